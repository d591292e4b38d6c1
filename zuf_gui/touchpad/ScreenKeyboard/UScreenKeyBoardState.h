#pragma once

#include <cstdint>

// The modifier state of an on-screen keyboard view, chosen from its Caps
// Lock, Shift and AltGr keys. Each of NORMAL to CAPS_ALTGR has a table of
// its own; SHIFT_ALTGR makes every character key produce nothing.
struct UScreenKeyBoardState
{
    enum State : int32_t
    {
        NORMAL = 0,
        CAPS = 1,
        SHIFT = 2,
        CAPS_SHIFT = 3,
        ALTGR = 4,
        CAPS_ALTGR = 5,
        // Shift and AltGr, with or without Caps Lock.
        SHIFT_ALTGR = 6,
        // The bound, never a state.
        MAX = 7,
    };
};
