/*
 * Keeps the value and the change of one point and paints them as two centred lines of text.
 * SetData only stores the numbers; the two text methods format them when Paint asks, so new data
 * shows at the next paint.
 */
#include "UMeasKeenVTITipWidget.h"

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UMeasKeenVTIGraph.h"
#include "UPainter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

UMeasKeenVTITipWidget::UMeasKeenVTITipWidget(UObject* p_parent)
    : UColorChangableWidget(p_parent, 0, 0, 0, s_nWidth, s_nHeight)
{
    // Starts hidden and barred from showing, so creating the tip puts nothing on the screen.
    SetCanBeVisible(false);
    Hide();
}

UMeasKeenVTITipWidget::~UMeasKeenVTITipWidget() = default;

void UMeasKeenVTITipWidget::SetData(float f_value, float f_change, bool b_show_change)
{
    m_fValue = f_value;
    m_fChange = f_change;
    m_bShowChange = b_show_change;
}

std::string UMeasKeenVTITipWidget::ValueText() const
{
    char sz[48] = {};
    std::snprintf(sz, sizeof(sz), "%.1f", double(m_fValue));
    return sz;
}

std::string UMeasKeenVTITipWidget::ChangeText() const
{
    // Cut and not rounded: a change of 0.129 gives 12, and -0.129 gives -12.
    const double f_percent = std::trunc(double(m_fChange) * 100.0);
    // A change too large for a whole number is shown at the bound.
    const int n_percent = std::fabs(f_percent) < 1e9 ? int(f_percent) : (f_percent < 0 ? -1000000000 : 1000000000);
    char sz[32] = {};
    // The sign follows the change and not the cut number: 0.004 reads "+0%", while -0.004 reads
    // "0%".
    std::snprintf(sz, sizeof(sz), m_fChange > 0.00001F ? "+%d%%" : "%d%%", n_percent);
    return sz;
}

void UMeasKeenVTITipWidget::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    const URect& r = GetBoundRect();
    p_painter->FillRectangle(0, 0, r.Width(), r.Height(), GetBgColor());
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    trend_text::Fonts fonts;
    p_painter->SetFont(fonts.At(trend_text::s_nSmallFont));
    p_painter->SetPenColor(0xFFFFFF);
    const std::string str_value = ValueText();
    const UFontGlyphDim value_dim = trend_text::Measure(p_font, str_value);
    p_painter->WriteString((m_nWidth - value_dim.width) / 2, 0, str_value.c_str(), int(str_value.size()));
    if (m_bShowChange)
    {
        const std::string str_change = ChangeText();
        const UFontGlyphDim change_dim = trend_text::Measure(p_font, str_change);
        // The second line starts one measured text height below the first.
        p_painter->WriteString((m_nWidth - change_dim.width) / 2, value_dim.height, str_change.c_str(),
                               int(str_change.size()));
    }
    // The painter outlives these fonts.
    p_painter->SetFont(p_font);
    p_painter->SetPenColor(UMeasKeenVTIGraph::s_nAxisColour);
}
