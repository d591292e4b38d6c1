/*
 * Draws one plot of stored results and answers the pointer over it. SetValues stores a copy of the
 * values, GetTrendRange derives an integer range from them, and GetPointPositions turns both into
 * positions inside the plot. Painting and hit testing both start from GetPointPositions, so a dot
 * and its hover area can't drift apart. A missing value stays in the list as -1 and gets y 0,
 * which keeps point i matched to value i.
 */
#include "UMeasKeenVTIGraph.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UMeasKeenVTITipWidget.h"
#include "UMessage.h"
#include "UPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr const char* kSourceFile = "series/src/AutoCalc/UMeasKeenVTIGraph";
constexpr double kLeast = 0.00001;
// Seven pixels squared, so the hit test needs no square root; the hover area reaches four pixels
// past a dot's radius of 3.
constexpr int kHitRadiusSquared = 49;
constexpr int kTipAbove = 33;
constexpr int kTipBelow = 20;
// A tip above a point this close to the widget's top would leave it.
constexpr int kTipRoom = 58;

int Round(double f)
{
    return int(std::lround(f));
}
} // namespace

trend_text::Fonts::Fonts() : m_pSystem(RudevUrudev::GetSystemFont()) {}

// Defined here because the header only forward-declares UFontDescriptor, and unique_ptr needs the
// complete type to delete it.
trend_text::Fonts::~Fonts() = default;

UFontDescriptor* trend_text::Fonts::At(int n_size)
{
    if (m_pSystem == nullptr)
        return nullptr;
    // Any size other than 10 and 15 lands in slot 2, so a further size would share the font made
    // there first.
    const size_t n_slot = n_size == s_nSmallFont ? 0 : n_size == s_nLegendFont ? 1 : 2;
    std::unique_ptr<UFontDescriptor>& p_font = m_apFonts[n_slot];
    if (p_font == nullptr)
    {
        UFontAttribute asc;
        UFontAttribute ext;
        m_pSystem->GetFontAttribute(asc, ext);
        asc.size = n_size;
        ext.size = n_size;
        p_font = std::make_unique<UFontDescriptor>();
        p_font->SetFontAttribute(asc, ext);
    }
    return p_font.get();
}

UFontGlyphDim trend_text::Measure(UFontDescriptor* p_font, const std::string& str_text)
{
    if (p_font == nullptr || str_text.empty())
        return UFontGlyphDim();
    return p_font->GetStringDim(str_text.c_str());
}

UMeasKeenVTIGraph::UMeasKeenVTIGraph(UObject* p_parent, short n_y_offset)
    : UColorChangableWidget(p_parent, -1, 0, n_y_offset, s_nWidth, s_nHeight), m_origin(0, n_y_offset)
{
    SetMouseTransparent(false);
    m_pWidget = dynamic_cast<UGraphObject*>(p_parent);
    // The tip's parent is the plot's parent, not the plot, since it may reach above or below the
    // plot's own band; the plot still owns and deletes it.
    m_pTip = new UMeasKeenVTITipWidget(p_parent);
}

UMeasKeenVTIGraph::~UMeasKeenVTIGraph()
{
    delete m_pTip;
}

// Replaces the list without asking for a repaint, so the caller has to bring one about. References
// from an earlier GetValues are dead after this call. An empty list still makes HasValues true.
void UMeasKeenVTIGraph::SetValues(const std::vector<float>& vec_values)
{
    m_pValues = std::make_unique<std::vector<float>>(vec_values);
}

const std::vector<float>& UMeasKeenVTIGraph::GetValues() const
{
    static const std::vector<float> s_none;
    return m_pValues != nullptr ? *m_pValues : s_none;
}

// Rounds the extremes outward to whole numbers and, when the mean is above 10, on to multiples of
// ten. Values 12.3 and 18.7 have mean 15.5: 19 and 12 become 20 and 10. Values 3.2 and 4.8 give 5
// and 3.
std::pair<int, int> UMeasKeenVTIGraph::GetTrendRange() const
{
    const std::vector<float>& values = GetValues();
    if (values.empty())
        return {0, 0};
    double f_max = values.front();
    double f_min = values.front();
    double f_sum = 0.0;
    for (float f : values)
    {
        if (f > f_max - kLeast)
            f_max = f;
        if (f < f_min - kLeast)
            f_min = f;
        f_sum += f;
    }
    const double f_mean = f_sum / double(values.size());
    int n_top = int(std::ceil(f_max));
    int n_bottom = int(std::floor(f_min));
    if (f_mean > 10.0)
    {
        if (n_top % 10 != 0)
            n_top = n_top / 10 * 10 + 10;
        if (n_bottom % 10 != 0)
            n_bottom = n_bottom / 10 * 10;
    }
    return {n_top, n_bottom};
}

std::vector<UPoint> UMeasKeenVTIGraph::GetPointPositions() const
{
    const int w = GetBoundRect().Width();
    const int h = GetBoundRect().Height();
    const std::vector<float>& values = GetValues();
    const auto [n_top, n_bottom] = GetTrendRange();
    const int n_span = std::abs(n_top - n_bottom);
    // At the default width of 420 the step is (420 - 95) / 5 = 65, so the columns are 55, 120,
    // 185, 250, 315 and 380, the last being w - 40.
    const double f_step = double(w - 95) / 5.0;
    std::vector<UPoint> points;
    int i = 0;
    for (double f_x = s_nFirstColumn; Round(f_x) <= w - 40 && i < int(values.size()) && i < s_nMaxPoints;
         f_x += f_step, ++i)
    {
        const float v = values[size_t(i)];
        int y = 0;
        // y runs from h - 5 at the range's bottom to 5 at its top. With h 100 and range 10 to 20,
        // 18.7 gives 100 - 78 - 5 = 17. The margin also keeps real points off y 0, the mark of a
        // missing value.
        if (v != -1.0F)
        {
            // One integer value spans no range: its points lie on the
            // plot's vertical middle.
            y = n_span == 0 ? h / 2 : h - int(std::trunc((double(v) - n_bottom) * (h - 10) / n_span)) - 5;
        }
        points.emplace_back(static_cast<int16_t>(Round(f_x)), static_cast<int16_t>(y));
    }
    return points;
}

void UMeasKeenVTIGraph::DrawDot(UPainter* p_painter, int x, int y, int n_radius)
{
    for (int dy = -n_radius; dy <= n_radius; ++dy)
    {
        const int n_half = int(std::floor(std::sqrt(double(n_radius * n_radius - dy * dy))));
        p_painter->WriteHLine(x - n_half, x + n_half, y + dy);
    }
}

void UMeasKeenVTIGraph::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    const URect& r = GetBoundRect();
    p_painter->FillRectangle(0, 0, r.Width(), r.Height(), GetBgColor());
    const std::vector<float>& values = GetValues();
    const bool b_any = std::any_of(values.begin(), values.end(), [](float f) { return f > -1.0F; });
    if (m_pValues != nullptr && b_any)
    {
        Show();
        SetCanBeVisible(true);
        DrawCoordinate(p_painter);
        DrawTrendPoints(p_painter);
        return;
    }
    // Without a value to plot it takes itself off the screen; the owning widget's Paint shows it
    // again when some list has a value.
    Hide();
    SetCanBeVisible(false);
}

void UMeasKeenVTIGraph::DrawCoordinate(UPainter* p_painter)
{
    const int h = GetBoundRect().Height();
    const int w = GetBoundRect().Width();
    p_painter->SetPenColor(s_nAxisColour);
    p_painter->WriteLine(s_nAxisX, 5, s_nAxisX, h - 5);
    DrawYTicks(p_painter, 5, h - 5, 3, s_nAxisX, s_nAxisX + 3);
    const auto [n_top, n_bottom] = GetTrendRange();
    m_aLabels = {std::to_string(n_top), std::to_string(n_bottom)};
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    trend_text::Fonts fonts;
    p_painter->SetFont(fonts.At(trend_text::s_nSmallFont));
    // Widths come from the system font though the text is written at size 10, so x 30 is the right
    // edge it would have in the system font.
    const UFontGlyphDim top_dim = trend_text::Measure(p_font, m_aLabels[0]);
    const UFontGlyphDim bottom_dim = trend_text::Measure(p_font, m_aLabels[1]);
    const int h0 = top_dim.height;
    p_painter->WriteString(30 - top_dim.width, 5 - (h0 / 4) * 3, m_aLabels[0].c_str(), int(m_aLabels[0].size()));
    p_painter->WriteString(30 - bottom_dim.width, h - (h0 / 5) * 4 - 5, m_aLabels[1].c_str(),
                           int(m_aLabels[1].size()));
    // The painter outlives these fonts.
    p_painter->SetFont(p_font);
    if (m_bDrawXAxis)
    {
        p_painter->WriteLine(s_nAxisX, h - 5, w - 20, h - 5);
        // These ticks have to match the columns of GetPointPositions: 55 to w - 40 in five equal
        // steps.
        DrawXTicks(p_painter, s_nFirstColumn, w - 40, s_nMaxPoints, h - 8, h - 5);
    }
}

void UMeasKeenVTIGraph::DrawXTicks(UPainter* p_painter, int n_first, int n_last, int n_count, int n_top,
                                   int n_bottom)
{
    if (n_count <= 0)
    {
        UException::Assert("regional_num > 0", "", kSourceFile, 0);
        return;
    }
    // A single tick sits at n_first; the test avoids dividing by zero.
    const double f_step = n_count > 1 ? double(n_last - n_first) / double(n_count - 1) : 0.0;
    for (int i = 0; i < n_count; ++i)
    {
        const int x = Round(n_first + f_step * i);
        p_painter->WriteLine(x, n_top, x, n_bottom);
    }
}

void UMeasKeenVTIGraph::DrawYTicks(UPainter* p_painter, int n_first, int n_last, int n_count, int n_left,
                                   int n_right)
{
    if (n_count <= 0)
    {
        UException::Assert("regional_num > 0", "", kSourceFile, 0);
        return;
    }
    const double f_step = n_count > 1 ? double(n_last - n_first) / double(n_count - 1) : 0.0;
    for (int i = 0; i < n_count; ++i)
    {
        const int y = Round(n_first + f_step * i);
        p_painter->WriteLine(n_left, y, n_right, y);
    }
}

void UMeasKeenVTIGraph::DrawTrendPoints(UPainter* p_painter)
{
    p_painter->SetPenColor(m_nColour);
    bool b_previous = false;
    UPoint previous;
    for (const UPoint& p : GetPointPositions())
    {
        // previous is left alone here, so the line runs from the last real point to the next one
        // across the gap.
        if (p.GetY() == 0)
            continue;
        DrawDot(p_painter, p.GetX(), p.GetY(), s_nDotRadius);
        if (b_previous)
        {
            p_painter->WriteLine(previous.GetX(), previous.GetY(), p.GetX(), p.GetY());
            p_painter->WriteLine(previous.GetX(), previous.GetY() - 1, p.GetX(), p.GetY() - 1);
        }
        previous = p;
        b_previous = true;
    }
    p_painter->SetPenColor(s_nAxisColour);
}

void UMeasKeenVTIGraph::MouseMove(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const auto n_pos = static_cast<uint32_t>(p_msg->LParam);
    const URect& r = GetBoundRect();
    // The message packs x in the low and y in the high 16 bits; the int16_t casts keep negative
    // coordinates negative, 0xFFFF being -1.
    const int px = int(static_cast<int16_t>(n_pos & 0xFFFF)) - r.Left();
    const int py = int(static_cast<int16_t>(n_pos >> 16)) - r.Top();
    const std::vector<UPoint> points = GetPointPositions();
    const std::vector<float>& values = GetValues();
    int n_hit = -1;
    for (int i = 0; i < int(points.size()); ++i)
    {
        const int x = points[size_t(i)].GetX();
        const int y = points[size_t(i)].GetY();
        if (x != 0 && y != 0 && (py - y) * (py - y) + (px - x) * (px - x) <= kHitRadiusSquared)
        {
            n_hit = i;
            break;
        }
    }
    if (n_hit >= 0 && m_pTip != nullptr)
    {
        const UPoint& p = points[size_t(n_hit)];
        int n_tip_y = r.Top() + p.GetY() - kTipAbove;
        const int n_widget_top =
            m_pWidget != nullptr ? m_pWidget->GetBoundRect().Top() : r.Top() - m_origin.GetY();
        // In a plot at the widget's top, a point at y 17 gives 17 - 58 < 0, so the tip goes below
        // it, at 37. In a plot 100 lower, 117 - 58 = 59 fits and the tip goes to 84.
        if (r.Top() + p.GetY() - kTipRoom < n_widget_top)
            n_tip_y = r.Top() + p.GetY() + kTipBelow;
        m_pTip->NewSize(static_cast<short>(r.Left() + p.GetX() - 20), static_cast<short>(n_tip_y),
                        UMeasKeenVTITipWidget::s_nWidth, UMeasKeenVTITipWidget::s_nHeight);
        const float v = values[size_t(n_hit)];
        float f_change = 0.0F;
        bool b_show_change = false;
        // The change is a fraction of the nearest earlier value that isn't missing: over 16, -1,
        // 20 the last point gives (20 - 16) / 16 = 0.25. If that earlier value is about zero, no
        // change is shown and the search goes no further back.
        if (n_hit > 0 && v > kLeast)
        {
            float f_previous = 0.0F;
            for (int j = n_hit - 1; j >= 0; --j)
            {
                if (values[size_t(j)] > -1.0F)
                {
                    f_previous = values[size_t(j)];
                    break;
                }
            }
            if (f_previous > kLeast)
            {
                f_change = (v - f_previous) / f_previous;
                b_show_change = true;
            }
        }
        m_pTip->SetData(v, f_change, b_show_change);
        m_pTip->SetBgColor(m_nColour);
        m_pTip->SetCanBeVisible(true);
        m_pTip->Show();
    }
    else if (m_pTip != nullptr)
    {
        m_pTip->SetCanBeVisible(false);
        m_pTip->Hide();
    }
    UGraphObject::MouseMove(p_msg);
}

// MouseMove hides the tip only when a move reaches the plot away from a point; this covers a
// pointer that leaves the plot straight from one.
void UMeasKeenVTIGraph::OnMouseOut()
{
    if (m_pTip != nullptr)
    {
        m_pTip->SetCanBeVisible(false);
        m_pTip->Hide();
    }
    UWidget::OnMouseOut();
}
