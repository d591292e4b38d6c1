/*
 * Holds one integer curve in a fixed buffer and paints it in layers with axes and a data window.
 * SetResultGroup copies the curve from a record and passes it to ProcessValues with the current
 * size, while FitToWidth can shrink a curve to the widget's width by averaging. The data window is
 * not held here but requested from the parent.
 */
#include "UGraphResultWindowBase.h"

#include "UDataResultWindow.h"
#include "UException.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasValue.h"
#include "UPainter.h"

#include <cmath>
#include <cstdint>
#include <vector>

UGraphResultWindowBase::UGraphResultWindowBase(UObject* p_parent, int n_window_index)
    : UColorChangableWidget(p_parent, -1, 0, 0, 0, 0), m_pValues(new int[GRAY_COUNT]()),
      m_nWindowIndex(n_window_index)
{
}

UGraphResultWindowBase::~UGraphResultWindowBase() { delete[] m_pValues; }

void UGraphResultWindowBase::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (p_group == nullptr)
        return;
    const UMeasValue* p_curve = p_group->m_pFirstValue;
    // A record without an integer array leaves the previous curve in place, though the ruler and
    // group ids below are still taken.
    if (p_curve != nullptr && p_curve->GetType() == MEAS_VALUE_INT_ARRAY)
    {
        // The buffer is fixed: a longer curve is reported and cut.
        if (p_curve->GetArrayLength() > GRAY_COUNT)
            UException::Assert("mValueCount <= GRAY_COUNT", "", __FILE__, __LINE__);
        mValueCount = GRAY_COUNT;
        // A failed read counts as an empty curve, so leftover buffer contents are not treated as
        // values.
        if (!p_curve->GetIntArrayValue(m_pValues, mValueCount))
            mValueCount = 0;
        m_nMaxValue = 0;
        ProcessValues(m_pValues, mValueCount, GetWidth(), GetHeight());
    }
    m_nRulerId = p_group->m_nRulerId;
    m_nGroupId = p_group->m_nGroupId;
}

void UGraphResultWindowBase::FitToWidth(int& n_count, int* p_values)
{
    const int16_t n_width = GetWidth();
    if (p_values == nullptr || n_count <= n_width)
        return;
    // Neighbouring values are averaged in place. Eight values in a width of 4 give r = 0.5 and m =
    // 4; the first group ends at 2.5 cut to 2, so 1 and 3 become 2. A curve that already fits is
    // left alone.
    const float r = static_cast<float>(n_width) / static_cast<float>(n_count);
    int m = static_cast<int>(static_cast<float>(n_count) * r);
    if (m > GRAY_COUNT)
    {
        UException::Assert("n_scaled_count <= UGraphResultWindowBase::GRAY_COUNT", "", __FILE__, __LINE__);
        m = GRAY_COUNT;
    }
    if (m <= 0)
    {
        n_count = 0;
        return;
    }
    std::vector<int> vec_out(static_cast<size_t>(m), 0);
    int n_begin = 0;
    for (int k = 0; k < m; ++k)
    {
        int n_end = n_count;
        // The last group runs to the end of the curve, so rounding loses no trailing values.
        if (k != m - 1)
            n_end = static_cast<int16_t>(static_cast<int>(static_cast<float>(k + 1) / r + 0.5f));
        n_end = std::min(n_end, n_count);
        // A wide sum keeps large values from overflowing before the division.
        long long n_sum = 0;
        int n_used = 0;
        for (int i = n_begin; i < n_end; ++i, ++n_used)
            n_sum += p_values[i];
        vec_out[static_cast<size_t>(k)] = n_used > 0 ? static_cast<int>(n_sum / n_used) : 0;
        if (n_end > n_begin)
            n_begin = n_end;
    }
    for (int k = 0; k < m; ++k)
        p_values[k] = vec_out[static_cast<size_t>(k)];
    n_count = m;
}

void UGraphResultWindowBase::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    // Colour 0 is none: a transparent window keeps what lies below.
    if (m_nBackColour != 0)
    {
        p_painter->SetBrushColor(m_nBackColour);
        p_painter->FillRectangle(0, 0, GetWidth(), GetHeight());
    }
    // Later layers cover earlier ones, so the curve is drawn over the axes.
    DrawAxes(p_painter);
    DrawCurve(p_painter);
    FillDataWindow(p_painter);
}

void UGraphResultWindowBase::DrawAxes(UPainter* p_painter)
{
    const int w = GetWidth(), h = GetHeight();
    p_painter->SetPenColor(s_nAxisPen);
    p_painter->WriteVLine(0, 0, h - 3);
    p_painter->WriteHLine(0, w, h - 3);
    // A count of zero or less is taken as one interval. A width of 200 with 4 intervals gives a
    // step of 50 and five ticks, at 0 through 200.
    const float f_step = static_cast<float>(w) / static_cast<float>(m_nTickIntervals > 0 ? m_nTickIntervals : 1);
    DrawTicks(p_painter, w, f_step, h - 3, h);
}

void UGraphResultWindowBase::DrawTicks(UPainter* p_painter, int n_width, float f_step, int y1, int y2)
{
    // A step that does not advance would never end.
    if (!(f_step > 0.0f))
        return;
    for (float s = 0.0f; s <= static_cast<float>(n_width); s += f_step)
        p_painter->WriteVLine(static_cast<int>(s + 0.5f), y1, y2);
}

UObject* UGraphResultWindowBase::AskChild(int n_request)
{
    // The parent's answer is an object address carried as an integer; 0 becomes null.
    return reinterpret_cast<UObject*>(RequestToParent(n_request, 0));
}

UDataResultWindow* UGraphResultWindowBase::AskDataWindow()
{
    // An answer of null or of another object type ends as null, so callers have to check the
    // result.
    return dynamic_cast<UDataResultWindow*>(AskChild(s_nReqDataWindow));
}
