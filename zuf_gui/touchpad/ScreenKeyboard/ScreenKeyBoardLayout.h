#pragma once

#include <cstdint>

// One placement record of an on-screen keyboard layout: the key's code
// (0: the next character key of the view's table) and its rectangle. The
// keyboard takes the low 16 bits of each coordinate, relative to the view.
// In a layout's part records the key byte carries a flag of the part.
struct ScreenKeyBoardLayout
{
    uint8_t key = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
