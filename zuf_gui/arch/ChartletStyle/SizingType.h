#pragma once

#include <cstdint>

// How a state image is stretched. A default entry has SIZING_TYPE_NONE;
// setting an image through the widget UI-info library stores
// SIZING_TYPE_STRETCH.
enum SizingType : int32_t
{
    SIZING_TYPE_NONE = 0,
    SIZING_TYPE_STRETCH = 2
};
