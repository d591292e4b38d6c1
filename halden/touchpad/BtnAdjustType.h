#pragma once

#include <cstdint>

// How a pan-adjust button reacts to a drag. With type 2 a vertical pan
// neither moves the block nor adjusts the value (it is left to whatever
// scrolls the page); the other values adjust on any drag. Nothing in the
// library sets a type other than the button's default of 2.
enum BTN_ADJUST_TYPE : int32_t
{
    BTN_ADJUST_TYPE_0 = 0,
    BTN_ADJUST_TYPE_1 = 1,
    BTN_ADJUST_TYPE_2 = 2,
};
