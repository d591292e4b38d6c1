#pragma once

#include <cstdint>

// The size of a character or a string in pixels.
struct UFontGlyphDim
{
    UFontGlyphDim() = default;
    UFontGlyphDim(int32_t w, int32_t h) : width(w), height(h) {}

    int32_t width = 0;
    int32_t height = 0;
};
