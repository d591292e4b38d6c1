#pragma once

#include <cstdint>

// The size of the page control of the measurement touch page.
struct UTouchMeasLayout
{
    static constexpr int32_t PAGE_WIDTH = 1536;
    static constexpr int32_t PAGE_HEIGHT = 918;
};
