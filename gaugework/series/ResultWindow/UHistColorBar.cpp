/*
 * Keeps its own copy of a colour table and paints it column by column, one vertical stroke for
 * each row band. The row count and the levels per row only tell Paint how to cut the flat table,
 * so they have to match the table given to SetSpectrum. Nothing is painted while the row count is
 * 0.
 */
#include "UHistColorBar.h"

#include "UException.h"
#include "UPainter.h"

#include <algorithm>
#include <cstring>

UHistColorBar::UHistColorBar(UObject* p_parent, int x, int y, int w, int h)
    : URectView(p_parent, -1, x, y, w, h), m_pSpectrum(new uint32_t[s_nSpectrumSize]())
{
}

UHistColorBar::~UHistColorBar() { delete[] m_pSpectrum; }

void UHistColorBar::SetSpectrum(const uint32_t* p_colours, int n_length)
{
    if (p_colours == nullptr || n_length <= 0)
    {
        std::fill(m_pSpectrum, m_pSpectrum + mSpectrumBufferSize, 0xFFFFFFFFu);
        return;
    }
    if (n_length > mSpectrumBufferSize)
        UException::Assert("length <= mSpectrumBufferSize", "Spectrum data buffer overflow!", __FILE__, __LINE__);
    // A shorter table replaces only the first entries; those past its end keep their earlier
    // colours.
    const int n = std::min(n_length, mSpectrumBufferSize);
    std::memcpy(m_pSpectrum, p_colours, sizeof(uint32_t) * static_cast<size_t>(n));
}

void UHistColorBar::Paint(UPainter* p_painter)
{
    const int W = GetWidth(), H = GetHeight();
    const int R = m_nRowCount, L = mLevelPerDimension;
    if (p_painter == nullptr || R <= 0 || W <= 0)
        return;
    const float f_row = static_cast<float>(H) / static_cast<float>(R);
    const float f_level = static_cast<float>(L) / static_cast<float>(W);
    for (int i = 0; i < W; ++i)
    {
        const int x = W - 1 - i;
        // Columns run from the right edge, and l counts levels from 1. With W 100 and L 50, the
        // rightmost column gets l 50 (entry 49 of its row) and the leftmost l 1 (entry 0).
        const int l = L - static_cast<int>(f_level * static_cast<float>(i));
        int n_prev_low = -1;
        for (int j = 0; j < R; ++j)
        {
            const int low = std::clamp(static_cast<int>(f_row * static_cast<float>(j)), 0, H);
            int high = std::clamp(static_cast<int>(f_row * static_cast<float>(j + 1)) - 1, 0, H);
            // Of several rows starting on the same pixel only the first is drawn: with H 4 and 8
            // rows, rows 0 and 1 both start at 0, and row 1 is skipped.
            if (j > 0 && low == n_prev_low)
                continue;
            n_prev_low = low;
            if (l - 1 < 0 || l - 1 >= L)
            {
                UException::Assert("level >= 0 && level < mLevelPerDimension", "", __FILE__, __LINE__);
                continue;
            }
            const int n_entry = j * L + l - 1;
            // Rows times levels may exceed the buffer; such entries are left unpainted.
            if (n_entry < 0 || n_entry >= mSpectrumBufferSize)
                continue;
            // With more rows than pixels a row's band may be empty (it ends
            // just before it starts): it is drawn as the one pixel it
            // starts at, so that every pixel band is drawn once.
            if (high < low - 1)
                UException::Assert("low <= high", "", __FILE__, __LINE__);
            high = std::max(high, low);
            uint32_t n_colour = m_pSpectrum[n_entry];
            if (n_colour == 0)
                n_colour = 0x010101;
            p_painter->SetPenColor(n_colour);
            p_painter->WriteVLine(x, low, high);
        }
    }
}
