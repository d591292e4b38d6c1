#pragma once

#include "FrameRange.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

// One region of interest whose time-intensity curve is asked for: its pixels
// in contrast-image coordinates and the frames to leave out (the exam's
// excluded segments and those the user marked).
struct ContrastRoiInfo
{
    bool bTracking = false;
    int32_t nRoiIndex = 0;
    int32_t nPixelCount = 0;
    std::vector<UPoint> Pixels;
    std::vector<FrameRange> ExcludedFrames;
};
