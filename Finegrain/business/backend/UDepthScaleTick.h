#pragma once

#include <cstdint>

// One tick of an image's depth scale: a line from (x, y) to (x + length, y)
// and, when labelled, the depth in centimetres as text.
struct UDepthScaleTick {
    std::int16_t length = 0;
    std::int16_t penWidth = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    double value = 0.0;
    bool label = false;
};
