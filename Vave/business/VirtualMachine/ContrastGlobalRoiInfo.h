#pragma once

#include "FrameRange.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

// The global region of interest whose parameter maps are asked for: the
// maps' size and place (the region's bounding box), the pixels and the
// frames to leave out.
struct ContrastGlobalRoiInfo
{
    // The maps' first cell unplaced: it is the pixel of the smallest x and
    // the smallest y of the region's pixels.
    static constexpr int32_t kOriginOfPixels = INT32_MIN;

    int32_t nMapWidth = 0;
    int32_t nMapHeight = 0;
    // The pixel of the maps' first cell, the box's top-left corner: cell
    // (cx, cy) is pixel (nMapLeft + cx, nMapTop + cy). A box wider than
    // its pixels (a traced outline through the middles of the pixels of
    // its edges) keeps its rows and columns without pixels in place.
    int32_t nMapLeft = kOriginOfPixels;
    int32_t nMapTop = kOriginOfPixels;
    // Non-zero: only the baseline image is computed.
    int32_t nSkipMaps = 0;
    int32_t nTrackStartFrame = 0;
    bool bTracking = false;
    std::vector<UPoint> Pixels;
    std::vector<FrameRange> ExcludedFrames;
};
