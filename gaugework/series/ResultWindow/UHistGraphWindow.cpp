/*
 * Turns counts per bin into statistics, bar heights and rows of the data window. ProcessValues
 * takes the statistics from the raw counts before the same array is overwritten with pixel
 * heights, so its two steps cannot be swapped. SetResultGroup lets the base class work first and
 * then replaces mean, first and last bin and deviation by those of the group's third value, if
 * there is one. NewSize sets the horizontal scale that bars and ticks share.
 */
#include "UHistGraphWindow.h"

#include "NLSTranslate.h"
#include "UDataResultWindow.h"
#include "UException.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasValue.h"
#include "UPainter.h"

#include <cmath>

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

UHistGraphWindow::UHistGraphWindow(UObject* p_parent, int n_window_index)
    : UGraphResultWindowBase(p_parent, n_window_index)
{
    m_nTickIntervals = 4;
    SetTransparentToParent(false);
}

UHistGraphWindow::~UHistGraphWindow() = default;

bool UHistGraphWindow::ReadStatistics(const UMeasValue* p_value, double& f_mean, double& f_max, double& f_min,
                                      double& f_sd)
{
    if (p_value == nullptr)
        return false;
    float a_values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int n_count = 4;
    // The outputs are written only after a successful read, so on failure the caller keeps the
    // values it had.
    if (!p_value->GetFloatArrayValue(a_values, n_count))
        return false;
    f_mean = a_values[0];
    f_max = a_values[1];
    f_min = a_values[2];
    f_sd = a_values[3];
    return true;
}

void UHistGraphWindow::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    UGraphResultWindowBase::SetResultGroup(p_group);
    if (p_group != nullptr && p_group->m_pThirdValue != nullptr)
        ReadStatistics(p_group->m_pThirdValue, m_fMean, m_fLastBin, m_fFirstBin, m_fSD);
}

void UHistGraphWindow::ProcessValues(int* p_values, int& n_count, short n_width, short n_height)
{
    ComputeStatistics(p_values, n_count);
    ScaleToHeight(p_values, n_count, n_width, n_height);
}

void UHistGraphWindow::ComputeStatistics(const int* p_values, int& n_count)
{
    // Rejected input leaves the statistics of the previous curve in place.
    if (p_values == nullptr || n_count > GRAY_COUNT)
    {
        UException::Assert("values && count <= GRAY_COUNT", "", __FILE__, __LINE__);
        return;
    }
    m_fN = m_fMean = m_fLastBin = m_fFirstBin = m_fPeakShare = m_fSD = m_fWeightedSum = 0.0;
    m_nMaxValue = 0;
    double f_second = 0.0;
    // Gathers the sums for mean and variance in one pass. Counts {0, 2, 2} give N 4, a weighted
    // sum of 6 and a second moment of 10, hence mean 1.5, variance 2.5 - 2.25 = 0.25, deviation
    // 0.5 and a peak share of 50.
    for (int i = 0; i < n_count; ++i)
    {
        const double v = p_values[i];
        m_fN += v;
        m_fWeightedSum += static_cast<double>(i) * v;
        f_second += static_cast<double>(i) * static_cast<double>(i) * v;
        if (p_values[i] > m_nMaxValue)
            m_nMaxValue = p_values[i];
        if (p_values[i] > 0)
        {
            m_fLastBin = i;
            if (std::fabs(m_fFirstBin) < 1e-6)
                m_fFirstBin = i;
        }
    }
    // An empty curve stops here with its results at 0, before the divisions by N.
    if (std::abs(m_nMaxValue) < 1e-6 || std::fabs(m_fN) < 1e-6)
        return;
    m_fMean = m_fWeightedSum / m_fN;
    m_fPeakShare = m_nMaxValue / m_fN * 100.0;
    const double f_var = f_second / m_fN - m_fMean * m_fMean;
    // Rounding can push the variance of a single-bin curve slightly below 0; the deviation then
    // stays 0 instead of becoming NaN.
    if (f_var > 0.0)
        m_fSD = std::sqrt(f_var);
}

void UHistGraphWindow::ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height)
{
    (void)n_width;
    if (p_values == nullptr)
        return;
    // The highest count becomes n_height - 5: at height 100 with a maximum of 50, a count of 50
    // gives 95 and 25 gives 47. Small counts may be cut to 0 and then get no bar.
    for (int i = 0; i < n_count; ++i)
        p_values[i] = m_nMaxValue == 0
                          ? 0
                          : static_cast<int>(static_cast<float>(p_values[i]) / static_cast<float>(m_nMaxValue) *
                                             static_cast<float>(n_height - 5));
    // Works on the heights and may lower n_count, so the caller must go on with the changed count.
    FitToWidth(n_count, p_values);
}

void UHistGraphWindow::DrawBars(UPainter* p_painter, const int* p_values, int n_count, unsigned n_pen)
{
    const int y = GetHeight() - 3;
    if (y <= 0)
    {
        UException::Assert("y>0", "", __FILE__, __LINE__);
        return;
    }
    // A window of 3 pixels or less has no room for bars (and no scale).
    if (GetWidth() <= 3 || !(m_fXScale > 0.0))
        return;
    p_painter->SetPenColor(n_pen);
    for (int i = 0; i < n_count; ++i)
        if (p_values[i] != 0)
            p_painter->WriteVLine(static_cast<int>(i * m_fXScale + 3 + 0.5), y, y - p_values[i]);
}

void UHistGraphWindow::DrawCurve(UPainter* p_painter) { DrawBars(p_painter, m_pValues, mValueCount, s_nAxisPen); }

void UHistGraphWindow::DrawTicks(UPainter* p_painter, int n_width, float f_step, int y1, int y2)
{
    const float f_advance = static_cast<float>(f_step * m_fXScale);
    // An advance of 0 or less would keep the loop below from ever ending.
    if (n_width <= 3 || !(f_advance > 0.0f))
        return;
    for (float s = 3.0f; s <= static_cast<float>(n_width); s += f_advance)
        p_painter->WriteVLine(static_cast<int>(s + 0.5f), y1, y2);
}

void UHistGraphWindow::NewSize(short x, short y, short w, short h)
{
    UColorChangableWidget::NewSize(x, y, w, h);
    const int n_w = GetWidth();
    // Read after the base class has taken the new size. Until the first sizing the scale is 0, and
    // neither bars nor ticks are drawn.
    m_fXScale = n_w > 0 ? static_cast<double>(n_w - 3) / n_w : 0.0;
}

void UHistGraphWindow::FillDataWindow(UPainter* /*p_painter*/)
{
    UDataResultWindow* p_data = AskDataWindow();
    if (p_data == nullptr)
        return;
    p_data->ClearRows();
    p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
    p_data->AddValueRow(Translated("N:"), m_fN, 0);
    p_data->AddValueRow(Translated("M:"), m_fMean, 1);
    // This row shows the share of N held by the fullest bin, not its count.
    p_data->AddValueRow(Translated("MAX:"), m_fPeakShare, 0, "%");
    p_data->AddValueRow(Translated("SD:"), m_fSD, 1);
    p_data->Show();
}
