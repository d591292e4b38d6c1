#pragma once

// What the image side reports for one vessel-distance measurement: the
// extremes and mean of the distance profile along the drawn line, where the
// extremes lie, the profile itself and the curves fitted to it. The caller
// creates it with the "nothing found" values below.

#include <cstdint>
#include <vector>

struct UMeasAurelMSCQAVesDistImgRetData
{
    uint32_t maxValue = 0;
    uint32_t minValue = 0;
    uint32_t meanValue = 0;
    uint32_t maxValueIndex = UINT32_MAX;
    int32_t maxFwhCurveIndex = -1;
    uint32_t minValueIndex = UINT32_MAX;
    int32_t minFwhCurveIndex = -1;
    std::vector<float> profile;
    std::vector<std::vector<float>> fitCurves;
    bool hasProfile = false;
};
