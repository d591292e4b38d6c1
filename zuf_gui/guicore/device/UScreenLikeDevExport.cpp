#include "UScreenLikeDevExport.h"

#include "UBlendPixPoint.h"
#include "UException.h"
#include "UOutputDevice.h"

#include <cstdint>

namespace
{
// The colour of a point of the given lightness (1 to 254) laid over below:
// the blend inline, the loop over a glyph's row calling it for each pixel
// (UBlendPixPoint::PointOver, which rows of pictures go through, applies
// the same rule).
unsigned int Blended(unsigned int front, unsigned int below, int lightness)
{
    // Over a transparent pixel there is nothing to mix with: the point keeps
    // its colour and its coverage becomes its alpha.
    return below != 0 ? UBlendPixPoint::Over(front, below, static_cast<uint32_t>(lightness))
                      : (front & 0x00FFFFFFu) | (static_cast<unsigned int>(lightness) << 24);
}
} // namespace

void UScreenLikeDevExport::Accept(int16_t x, int16_t y, int lightness, bool clip)
{
    ZUF_ASSERT(lightness >= 0 && lightness < 256);
    const URegion* mRgn = m_pRegion;
    ZUF_ASSERT(mRgn);
    if (lightness <= 0 || lightness > 255 || m_pCanvas == nullptr || m_pDevice == nullptr)
        return;
    if (!PassesClip(x, y, clip))
        return;
    if (lightness == 255)
    {
        m_pDevice->PutPixel(x, y, m_nFrontColor);
        return;
    }
    m_pDevice->PutPixel(x, y, Blended(m_nFrontColor, m_pCanvas->GetPixel(x, y), lightness));
}

uint32_t UScreenLikeDevExport::BlendedOver(uint32_t below, int lightness)
{
    if (below == 0)
        return Blended(m_nFrontColor, below, lightness);
    if (below != m_nMemoBelow || m_nFrontColor != m_nMemoFront)
    {
        m_nMemoBelow = below;
        m_nMemoFront = m_nFrontColor;
        for (uint64_t& bits : m_MemoKnown)
            bits = 0;
    }
    const uint64_t bit = uint64_t{1} << (lightness & 63);
    uint64_t& known = m_MemoKnown[lightness >> 6];
    if ((known & bit) == 0)
    {
        m_Memo[lightness] = Blended(m_nFrontColor, below, lightness);
        known |= bit;
    }
    return m_Memo[lightness];
}

unsigned int* UScreenLikeDevExport::DirectRowFor(int x, int y, int count) const
{
    // The points' coordinates are 16-bit: a row that a narrowing would move
    // goes point by point.
    int width = 0;
    unsigned int* row = nullptr;
    if (count > 0 && m_pRegion != nullptr && m_pDevice != nullptr && m_pCanvas == m_pDevice && x >= 0 && y >= 0 &&
        y <= INT16_MAX && x <= INT16_MAX - count + 1)
        row = m_pDevice->DirectRow(y, width);
    return row != nullptr && x <= width - count ? row : nullptr;
}

void UScreenLikeDevExport::AcceptColouredRow(int x, int y, const unsigned int* colours, const int* lightness,
                                             int count)
{
    unsigned int* row = DirectRowFor(x, y, count);
    bool inRange = true;
    for (int i = 0; i < count; ++i)
        inRange &= static_cast<unsigned int>(lightness[i]) <= 255u;
    if (row == nullptr || !inRange)
    {
        UDevExport::AcceptColouredRow(x, y, colours, lightness, count);
        return;
    }
    UBlendPixPoint::OverRow(row + x, colours, lightness, count);
    SetFrontColor(colours[count - 1]);
}

bool UScreenLikeDevExport::AcceptPictureRow(int x, int y, const unsigned int* pixels, int count)
{
    unsigned int* row = DirectRowFor(x, y, count);
    if (row == nullptr)
        return false;
    UBlendPixPoint::OverRowOwnAlpha(row + x, pixels, count);
    return true;
}

void UScreenLikeDevExport::AcceptRow(int x, int y, const unsigned char* lightness, int count, bool clip)
{
    unsigned int* row = clip ? nullptr : DirectRowFor(x, y, count);
    if (row == nullptr)
    {
        UDevExport::AcceptRow(x, y, lightness, count, clip);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const int value = lightness[i];
        if (value == 0)
            continue;
        unsigned int& pixel = row[x + i];
        pixel = value == 255 ? m_nFrontColor : BlendedOver(pixel, value);
    }
}
