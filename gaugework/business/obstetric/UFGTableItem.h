#pragma once

#include <cstdint>

// One row of a fetal-growth table; rows ascend by GA.
struct UFGTableItem
{
    uint16_t nGA = 0;     // days
    float fLow = 0.0f;    // the lower curve (-SD or lower percentile)
    float fMean = 0.0f;   // the expected value
    float fHigh = 0.0f;   // the upper curve
};
