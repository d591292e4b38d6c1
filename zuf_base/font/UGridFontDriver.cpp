/*
 * Draws characters from a packed one-bit glyph table in memory. A code becomes a glyph number
 * through the index function, the glyph number becomes a grid that points into the table, and the
 * grid's ink bits go to a receiver as single points. No glyph bytes are copied, so the table must
 * outlive the driver and its grids.
 */
#include "UGridFontDriver.h"

#include "UPointExport.h"

#include <cstddef>

namespace
{
// A glyph outside the font shows the question mark (code 63).
constexpr unsigned kMissingGlyph = 62;
} // namespace

UGridFontDriver::UGridFontDriver(IndexFunction index, const uint8_t* data, int count, int width, int height)
    : m_Index(index), m_Data(data), m_Count(count), m_Width(width), m_Height(height)
{
}

unsigned UGridFontDriver::IndexOf(char16_t code)
{
    return m_Index != nullptr ? m_Index(code) : 0;
}

UFontGlyphGrids UGridFontDriver::GenerateGrids(unsigned glyph)
{
    UFontGlyphGrids grids;
    grids.width = m_Width;
    grids.height = m_Height;
    grids.rows = m_Height;
    grids.pitch = (m_Width + 7) / 8;
    if (glyph >= static_cast<unsigned>(m_Count))
        glyph = kMissingGlyph;
    // A 7 x 14 cell has a pitch of 1, so glyph 64 starts at byte 14 * 1 * 64 = 896.
    grids.bmpbuf = const_cast<unsigned char*>(m_Data + static_cast<size_t>(m_Height) * grids.pitch * glyph);
    return grids;
}

void UGridFontDriver::RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int, int, int,
                                  int) const
{
    if (receiver == nullptr)
        return;
    if (grids.bmpbuf != nullptr)
    {
        for (int r = 0; r < grids.rows; ++r)
        {
            const unsigned char* row = grids.bmpbuf + static_cast<size_t>(r) * grids.pitch;
            for (int c = 0; c < grids.width; ++c)
                if (row[c / 8] & (0x80 >> (c % 8)))
                    receiver->Accept(static_cast<int16_t>(x + c), static_cast<int16_t>(y + r), true);
        }
    }
    receiver->Finish();
}
