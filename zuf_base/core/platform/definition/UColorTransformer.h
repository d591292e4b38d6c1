#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The colour-word formulas: 0xAARRGGBB words, blue in the lowest byte.
class ZUF_BASE_EXPORT UColorTransformer
{
public:
    // Grey in red, green and blue (only the low byte of g counts); alpha 0.
    static uint32_t Gray256ToTrueColor(uint32_t g);
    // The same grey, opaque.
    static uint32_t Gray256ToTrueColorAlpha(uint32_t g);
    // Equal channels are returned as they are; others are weighted in
    // 15-bit fixed point.
    static uint32_t TrueColorToGray256(uint32_t c);
    static uint32_t RedOfTrueColor(uint32_t c) { return (c >> 16) & 0xFFu; }
    static uint32_t GreenOfTrueColor(uint32_t c) { return (c >> 8) & 0xFFu; }
    static uint32_t BlueOfTrueColor(uint32_t c) { return c & 0xFFu; }
    // b + (a - b) x t / 255 over the whole words, modulo 2^32.
    static uint32_t Lighten(uint32_t a, uint32_t b, uint32_t t);
    // src over dst with the given alpha (see UBlendPixPoint).
    static uint32_t AmalgamateColor(uint32_t src, uint32_t dst, int alpha);

    UColorTransformer& operator=(const UColorTransformer&) { return *this; }
};
