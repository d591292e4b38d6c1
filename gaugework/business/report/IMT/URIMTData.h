#pragma once

#include "UDate.h"

// One exam's automatic intima-media thickness values of one side, in mm;
// -1 means no value.
struct URIMTData
{
    UDate date;
    float mean = -1.0f;
    float sd = -1.0f;
    float roiLength = -1.0f;
};
