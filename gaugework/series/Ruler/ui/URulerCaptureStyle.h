#pragma once

// What a ruler brings when it captures the mouse: the track-ball icon of
// its kind and, for the tracing kinds, the acceleration of its cursor.

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <vector>

class UMouseAcceleratorStrategy;

class GAUGEWORK_EXPORT URulerCaptureStyle
{
public:
    // Trace and spline icons tell area measurements from length ones by the
    // ruler's output meanings.
    static const char* GetIconName(RULER_TYPE e_type, const std::vector<int32_t>& meanings);
    // A new strategy owned by the caller, or null for the resource's
    // default movement. Read afresh at every capture: the environment
    // switch "OLDTRACE" picks the three-area curve over the linear rate.
    static UMouseAcceleratorStrategy* CreateAccelerateStrategy(RULER_TYPE e_type);
};
