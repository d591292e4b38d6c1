/*
 * Works out the figures of a line of gray values, plots the line as points and lists the figures
 * in the data window. ProcessValues takes the statistics from the raw values and then overwrites
 * the same array with pixel heights, so that order must stay.
 */
#include "UProfileGraphWindow.h"

#include "NLSTranslate.h"
#include "UDataResultWindow.h"
#include "UException.h"
#include "UPainter.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

UProfileGraphWindow::UProfileGraphWindow(UObject* p_parent, int n_window_index)
    : UGraphResultWindowBase(p_parent, n_window_index)
{
    m_nTickIntervals = 16;
}

UProfileGraphWindow::~UProfileGraphWindow() = default;

void UProfileGraphWindow::ProcessValues(int* p_values, int& n_count, short n_width, short n_height)
{
    (void)n_width;
    if (p_values == nullptr || n_count > GRAY_COUNT)
    {
        UException::Assert("values && count <= GRAY_COUNT", "", __FILE__, __LINE__);
        return;
    }
    // The extremes start at opposite ends of the gray range, so the first value replaces them; an
    // empty line keeps 0 and 255.
    m_fGmax = 0.0f;
    m_fGmin = 255.0f;
    m_fGmean = 0.0f;
    m_fGsd = 0.0f;
    long long n_sum = 0;
    for (int i = 0; i < n_count; ++i)
    {
        n_sum += p_values[i];
        m_fGmax = std::max(m_fGmax, static_cast<float>(p_values[i]));
        m_fGmin = std::min(m_fGmin, static_cast<float>(p_values[i]));
    }
    // Guards both divisions. The deviation divides by the full count: 10, 20 and 30 have mean 20
    // and squares summing to 200, giving about 8.16.
    if (n_count > 0)
    {
        m_fGmean = static_cast<float>(n_sum) / static_cast<float>(n_count);
        double f_sq = 0.0;
        for (int i = 0; i < n_count; ++i)
        {
            const double d = p_values[i] - static_cast<double>(m_fGmean);
            f_sq += d * d;
        }
        m_fGsd = static_cast<float>(std::sqrt(f_sq / n_count));
    }
    // Scales the maximum to n_height - 3: with height 103 and maximum 200, a value of 100 becomes
    // 50. An all-zero line would otherwise divide by zero.
    for (int i = 0; i < n_count; ++i)
        p_values[i] = m_fGmax == 0.0f
                          ? 0
                          : static_cast<int>(static_cast<float>(p_values[i]) / m_fGmax *
                                             static_cast<float>(n_height - 3));
    FitToWidth(n_count, p_values);
}

void UProfileGraphWindow::DrawCurve(UPainter* p_painter)
{
    p_painter->SetPenColor(s_nAxisPen);
    const int h = GetHeight();
    // Screen rows count downwards, so larger values are subtracted from the height.
    for (int i = 0; i < mValueCount; ++i)
        p_painter->WritePoint(i, h - m_pValues[i] - 3);
}

void UProfileGraphWindow::FillDataWindow(UPainter* /*p_painter*/)
{
    UDataResultWindow* p_data = AskDataWindow();
    if (p_data == nullptr)
        return;
    p_data->ClearRows();
    p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
    p_data->AddValueRow(Translated("Gmax:"), m_fGmax, 0);
    p_data->AddValueRow(Translated("Gmin:"), m_fGmin, 0);
    p_data->AddValueRow(Translated("Gmean:"), m_fGmean, 1);
    p_data->AddValueRow(Translated("Gsd:"), m_fGsd, 1);
    p_data->Show();
}
