#pragma once

#include <cstdint>

// Which way a touch-panel drop-down box opens from its target.
enum ULayoutDirection : int32_t
{
    // Downwards, the entries from top to bottom.
    LayoutDirection_TopToBottom = 0,
    // Upwards, the entries from bottom to top.
    LayoutDirection_BottomToTop = 1,
};
