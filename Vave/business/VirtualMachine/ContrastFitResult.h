#pragma once

#include <cstddef>
#include <cstdint>

// The smoothed curve of a region and its perfusion parameters. The twenty
// floats are handed out as one 80-byte block, in this order: goodness of
// fit, 0, half-fall time, arrival time, rising time, falling time, time to
// peak, peak intensity, mean transit time, wash-in area, wash-out area, area
// under the curve, ascending slope, descending slope, slope ratio, four 0s,
// curve mean. A value that could not be found is -1.
struct ContrastFitResult
{
    static constexpr int kParamCount = 20;

    // One value per frame, owned by the analysis process.
    float* pFittedTic = nullptr;
    // First analysed frame and the number of analysed frames.
    int32_t nStartPage = 0;
    int32_t nPageCount = 0;
    float fParams[kParamCount] = {};
};

static_assert(sizeof(ContrastFitResult::fParams) == 80, "the parameter block is twenty 32-bit floats");
static_assert(offsetof(ContrastFitResult, fParams) == 16);
