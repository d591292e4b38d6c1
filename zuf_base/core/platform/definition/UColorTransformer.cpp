/*
 * Converts between grey values and colour words and blends two words, using integer arithmetic
 * without any state.
 */
#include "UColorTransformer.h"

#include "UBlendPixPoint.h"

uint32_t UColorTransformer::Gray256ToTrueColor(uint32_t g)
{
    return (g & 0xFFu) * 0x010101u;
}

uint32_t UColorTransformer::Gray256ToTrueColorAlpha(uint32_t g)
{
    return (g & 0xFFu) * 0x010101u + 0xFF000000u;
}

uint32_t UColorTransformer::TrueColorToGray256(uint32_t c)
{
    const uint32_t r = RedOfTrueColor(c);
    const uint32_t g = GreenOfTrueColor(c);
    const uint32_t b = BlueOfTrueColor(c);
    // Only a shortcut: equal channels would give the same value below. Pure red 255 gives 9798 x
    // 255 >> 15 = 76.
    if (r == g && g == b)
        return r;
    // The weights add up to 32768.
    return (19235u * g + 9798u * r + 3735u * b) >> 15;
}

uint32_t UColorTransformer::Lighten(uint32_t a, uint32_t b, uint32_t t)
{
    return b + ((a - b) * t) / 255u;
}

uint32_t UColorTransformer::AmalgamateColor(uint32_t src, uint32_t dst, int alpha)
{
    return UBlendPixPoint(src, dst).CalValue(static_cast<uint32_t>(alpha));
}
