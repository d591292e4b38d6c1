#pragma once

#include <cstdint>

// One row of a gestational-age table; rows ascend by measured value.
struct UGATableItem
{
    float fMeasValue = 0.0f; // in the table's value unit
    int16_t nSdMinus = 0;    // days below the GA the spread reaches
    uint16_t nGA = 0;        // days
    int16_t nSdPlus = 0;     // days above the GA
};
