#pragma once

#include <cstdint>

// A range of timeline frames the user leaves out of the analysis.
struct UVaveExclusiveFrames
{
    // 1 or more, unique among the excluded ranges.
    int32_t SegmentId = 0;
    int32_t BeginIndex = 0;
    int32_t EndIndex = 0;
};
