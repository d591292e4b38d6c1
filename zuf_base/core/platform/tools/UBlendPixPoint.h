#pragma once

#include "ZufBaseExport.h"

#include <array>
#include <cstdint>

// A colour laid over a background colour with an alpha. Colour words hold
// three channels in bits 0-23 and the alpha in bits 24-31.
class ZUF_BASE_EXPORT UBlendPixPoint
{
public:
    UBlendPixPoint(uint32_t colour, uint32_t background) : m_nColour(colour), m_nBackground(background) {}
    virtual ~UBlendPixPoint() = default;

    // The blended colour word for the colour drawn with alpha (0: nothing,
    // 255 and above: the colour itself with that alpha).
    uint32_t CalValue(uint32_t alpha) const;
    // Blends with the colour's own alpha.
    uint32_t CalValue() const { return CalValue(m_nColour >> 24); }

    // What CalValue (alpha) gives for an alpha of 1 to 254, inline for loops
    // over many pixels.
    static uint32_t Over(uint32_t colour, uint32_t background, uint32_t alpha)
    {
        const uint32_t beta = background >> 24, f = Coverage(alpha, beta);
        const uint64_t reciprocal = beta == 255 ? kOpaqueReciprocals[alpha] : (uint64_t{1} << 44) / f + 1;
        return Mixed(colour, background, alpha, f, reciprocal);
    }

    // A point of colour front laid at a lightness of 0 to 255 on the pixel
    // below as a screen shows it: 0 leaves the pixel, 255 writes the colour
    // made opaque, over a transparent pixel (0) the colour takes the
    // lightness as its alpha, else Over (front | 0xFF000000, below,
    // lightness).
    static uint32_t PointOver(uint32_t front, uint32_t below, uint32_t lightness)
    {
        if (lightness == 0)
            return below;
        front |= 0xFF000000u;
        if (lightness == 255)
            return front;
        return below != 0 ? Over(front, below, lightness) : (front & 0x00FFFFFFu) | (lightness << 24);
    }
    // Pixel i of row becomes PointOver (colours[i], row[i], lightness[i])
    // for i from 0 to count - 1 in turn; every lightness must lie in 0..255.
    // Eight pixels at a time where the processor has AVX2 and the rows do
    // not overlap, with the same results.
    static void OverRow(uint32_t* row, const uint32_t* colours, const int* lightness, int count);
    // The same with each colour's own alpha as its lightness.
    static void OverRowOwnAlpha(uint32_t* row, const uint32_t* colours, int count);

private:
    // floor(2^44 / f) + 1 for the divisors of an opaque background (f = 65280
    // + alpha), the common case of drawing on a window or a page.
    static constexpr std::array<uint64_t, 256> kOpaqueReciprocals = [] {
        std::array<uint64_t, 256> table{};
        for (uint32_t alpha = 0; alpha < 256; ++alpha)
            table[alpha] = (uint64_t{1} << 44) / (65280 + alpha) + 1;
        return table;
    }();
    // The combined coverage f of the colour at alpha over a background of
    // alpha beta: the background's share is weighted by its own alpha, so a
    // transparent background leaves the colour unchanged.
    static uint32_t Coverage(uint32_t alpha, uint32_t beta) { return 256 * alpha + (256 - alpha) * beta; }
    // The blend for an alpha of 1 to 254 and reciprocal floor(2^44 / f) + 1.
    // The three channel quotients share their divisor f: with that
    // reciprocal m, (n * m) >> 44 is n / f exactly while n * f < 2^44; here
    // n < 2^24 and f < 2^16.
    static uint32_t Mixed(uint32_t colour, uint32_t background, uint32_t alpha, uint32_t f, uint64_t reciprocal)
    {
        const uint32_t beta = background >> 24;
        uint32_t result = ((f >> 8) & 0xFFu) << 24;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const uint32_t c = (colour >> shift) & 0xFFu;
            const uint32_t k = (background >> shift) & 0xFFu;
            const uint64_t n = 256 * alpha * c + (256 - alpha) * beta * k;
            result |= (static_cast<uint32_t>((n * reciprocal) >> 44) & 0xFFu) << shift;
        }
        return result;
    }

    uint32_t m_nColour;
    uint32_t m_nBackground;
};
