#pragma once

#include <cstdint>

// A range of timeline frames that the analysis leaves out; both bounds
// belong to the range.
struct FrameRange
{
    int32_t nFirst = 0;
    int32_t nLast = 0;
};
