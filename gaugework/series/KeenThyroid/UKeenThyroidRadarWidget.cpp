#include "UKeenThyroidRadarWidget.h"

#include "ULayoutInfoFile.h"
#include "UPainter.h"
#include "UZavazevPainter.h"

#include <vector>

namespace
{
int LayoutKey(const char* sz_key)
{
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    return p_layout != nullptr ? p_layout->GetKeyValue(sz_key) : 0;
}
} // namespace

UKeenThyroidRadarWidget::UKeenThyroidRadarWidget(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                                 short n_height, const std::array<Vertex, kFeatureCount>& vertices,
                                                 int n_total)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height), m_aVertices(vertices), m_nTotal(n_total)
{
}

UKeenThyroidRadarWidget::~UKeenThyroidRadarWidget() = default;

uint32_t UKeenThyroidRadarWidget::FillColourOf(int n_total)
{
    if (n_total <= 1)
        return 0x99BBF99Bu;
    if (n_total == 2)
        return 0x99FCF16Du;
    if (n_total == 3)
        return 0x99FFCE00u;
    if (n_total <= 6)
        return 0x99F28106u;
    return 0x99F44E34u;
}

void UKeenThyroidRadarWidget::Paint(UPainter* p_painter)
{
    UZavazevPainter* p_vector = p_painter != nullptr ? p_painter->GetZavazevPainter() : nullptr;
    if (p_vector == nullptr)
        return;
    if (const URegion* p_region = p_painter->GetPaintRegion())
        p_vector->SetClipRects(p_region);
    p_vector->ResetLineDash();
    p_vector->SetStrokeColor(static_cast<unsigned int>(LayoutKey("INEEDLE_ANGLE_INDICATOR_NEEDLE_COLOR")));
    // Round ends and joins: a single vertex then strokes a dot.
    p_vector->SetLineWidth(static_cast<double>(LayoutKey("INEEDLE_ANGLE_INDICATOR_NEEDLELINE_WIDTH")));

    // Round the chart from the top: foci, shape, echogenicity, composition,
    // margin. The vertices are the markers' centres in system-layer (screen)
    // pixels, as the location table gives them: they are drawn where they
    // are, whatever the widget's own place.
    const double d_x0 = 0.0;
    const double d_y0 = 0.0;
    std::vector<Vertex> vec_shown;
    for (Feature e_feature : {kEchogenicFoci, kShape, kEchogenicity, kComposition, kMargin})
    {
        const Vertex& v = m_aVertices[e_feature];
        if (v.x != s_nUnsetCoordinate && v.y != s_nUnsetCoordinate)
            vec_shown.push_back(v);
    }
    if (!vec_shown.empty())
    {
        // One vertex strokes a dot: a line of no length with round ends.
        p_vector->MoveTo(d_x0 + vec_shown.front().x, d_y0 + vec_shown.front().y);
        for (size_t i = 1; i < vec_shown.size(); ++i)
            p_vector->LineTo(d_x0 + vec_shown[i].x, d_y0 + vec_shown[i].y);
        p_vector->LineTo(d_x0 + vec_shown.front().x, d_y0 + vec_shown.front().y);
        p_vector->Stroke();
    }
    if (vec_shown.size() >= 2)
    {
        p_vector->MoveTo(d_x0 + vec_shown.front().x, d_y0 + vec_shown.front().y);
        for (size_t i = 1; i < vec_shown.size(); ++i)
            p_vector->LineTo(d_x0 + vec_shown[i].x, d_y0 + vec_shown[i].y);
        p_vector->LineTo(d_x0 + vec_shown.front().x, d_y0 + vec_shown.front().y);
        p_vector->SetSourceColor(FillColourOf(m_nTotal));
        p_vector->Fill();
    }
    p_vector->ReSetClip();
}
