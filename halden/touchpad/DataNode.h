#pragma once

#include "URect.h"

// One numbered slot of a touch-panel zone where a control may sit.
struct DataNode
{
    int Position = -1;
    URect Rect;
    // 1 once a fixed control occupies the slot.
    int Reserved = 0;
};
