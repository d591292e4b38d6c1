#pragma once

// Finds the structure a point lies in on a grey image, for the automatic
// Keen tools: inside a search disc round the point the grey levels are
// split in two by Otsu's threshold, and the pixels of the point's side
// that connect to it (4-neighbours, within the disc) form the region. The
// region gives a closed outline (its farthest pixel along 72 rays from its
// centroid), its longest extent as the long axis and the chord through
// that axis' middle, at right angles to it, as the short axis.

#include "OutlinerExport.h"
#include "UGUID.h"
#include "ULine.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT UKeenRegionFinder
{
public:
    struct Region
    {
        std::vector<UPoint> outline;
        ULine longAxis;
        ULine shortAxis;
        int nPixels = 0;
        // The region reaches the search disc's edge: it is not closed
        // within the disc.
        bool bTouchesEdge = false;
    };

    // Regions of fewer pixels are noise, not a structure.
    static constexpr int s_nMinPixels = 12;

    // The image is n_height rows of n_width grey values whose first pixel
    // lies at origin on the screen; points are screen points. False (and
    // the region untouched) without pixels, for a seed off the image, a
    // disc of a single grey level or a region too small.
    static bool Find(const uint8_t* p_pixels, int n_width, int n_height, const UPoint& origin, const UPoint& seed,
                     int n_radius, Region& region);
    // The same on the image the host program gives for img, lying at the
    // canvas region's corner (the screen's corner for an empty region).
    static bool FindOnHost(const UGUID& img, const URect& canvas, const UPoint& seed, int n_radius, Region& region);
};
