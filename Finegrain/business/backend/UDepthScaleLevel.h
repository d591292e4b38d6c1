#pragma once

#include <cstdint>

// One tick spacing of a depth scale: used while the visible depth is below
// `limit`, its ticks labelled while the visible depth is below
// `labelLimit` (centimetres).
struct UDepthScaleLevel {
    double step = 0.0;
    double limit = 0.0;
    double labelLimit = 0.0;
    std::int16_t length = 0;
    std::int16_t penWidth = 0;
    std::int32_t factor = 0;
};
