#pragma once

#include "UPoint.h"

#include <cstdint>
#include <map>
#include <vector>

// What a region-curve computation works on: the process's region curves
// (region index to one value per frame) and the tracked points of the
// global region's tracking pass (one per frame, null before a pass).
struct ContrastAlgmParam
{
    // Not owned.
    std::map<int32_t, std::vector<float>>* pResultMap = nullptr;
    // Not owned.
    const UPoint* pTrackPoints = nullptr;
};
