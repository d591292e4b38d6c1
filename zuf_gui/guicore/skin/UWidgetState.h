#pragma once

#include <cstdint>

// The state that picks a widget's skin entry; every per-state skin table is
// indexed by it.
enum UWidgetState : int32_t
{
    STATE_NORMAL = 0,
    STATE_DISABLE = 1,
    STATE_FLOAT = 2,
    STATE_SINK = 3,
    STATE_ACTIVE = 4,
    STATE_READONLY = 5,
    STATE_REQUESTED = 6,
    STATE_SELECTED = 7,
    STATE_NORMAL_SELECTED = 8,
    STATE_SINK_SELECTED = 9,
    STATE_FLOAT_SELECTED = 10,
    STATE_DISABLE_SELECTED = 11,
    STATE_FOCUS_SELECTED = 12,
    STATE_FOCUS_UNSELECTED = 13,
    STATE_EDIT = 14,
    STATE_STORAGE_NORMAL = 15,
    STATE_STORAGE_DISABLE = 16,
    STATE_STORAGE_FLOAT = 17,
    // The number of states.
    STATE_MAX = 18
};
