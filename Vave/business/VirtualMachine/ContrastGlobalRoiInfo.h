#pragma once

#include "FrameRange.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

// The global region of interest whose parameter maps are asked for: the
// maps' size (the region's bounding box), the pixels and the frames to leave
// out.
struct ContrastGlobalRoiInfo
{
    int32_t nMapWidth = 0;
    int32_t nMapHeight = 0;
    // Non-zero: only the baseline image is computed.
    int32_t nSkipMaps = 0;
    int32_t nTrackStartFrame = 0;
    bool bTracking = false;
    std::vector<UPoint> Pixels;
    std::vector<FrameRange> ExcludedFrames;
};
