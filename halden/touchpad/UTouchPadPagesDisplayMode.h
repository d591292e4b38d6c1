#pragma once

#include <cstdint>

// How an assistant's pages share the touch panel's tab widget.
enum UTouchPadPagesDisplayMode : int32_t
{
    // Shown together with the pages of the other sharing assistants.
    ShareDisplayMode = 0,
    // Shown alone.
    UnShareDisplayMode = 1,
};
