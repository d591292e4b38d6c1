#pragma once

#include <cstdint>

// One rendered glyph as a driver hands it out. The grid bytes belong to the
// driver's glyph cache, so a copy shares them and they stay valid only while
// the driver lives. The first two fields are the glyph's dimension, which is
// what text measuring reads.
struct UFontGlyphGrids
{
    int32_t width = 0;  // advance width
    int32_t height = 0; // cell height as the driver gives it
    int16_t xoff = 0;   // left column of the grid from the pen position
    int16_t yoff = 0;   // top row of the grid from the top of the line, extraYOffset included
    unsigned char* bmpbuf = nullptr; // null when the driver renders on demand
    int32_t pitch = 0;               // bytes per grid row
    int32_t rows = 0;
    // 0: one bit per pixel, most significant bit first; otherwise one
    // coverage byte (0 to 255) per pixel.
    int16_t graylevels = 0;
    int16_t extraYOffset = 0;
};
