#pragma once

#include "UDate.h"

// One exam's manual intima-media thickness values of one op and qualifier
// choice, in mm; -1 means no value.
struct UIMTData
{
    UDate date;
    float max = -1.0f;
    float mean = -1.0f;
    float min = -1.0f;
    float sd = -1.0f;
};
