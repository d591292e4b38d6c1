#pragma once

#include "ZufGuiExport.h"

#include <cmath>
#include <cstdint>

// The command of a path vertex. Curves and arcs take several consecutive
// records of the same command; each segment starts at the vertex stored just
// before its first record.
enum U2DVectorPathCommand : uint16_t
{
    PathStop = 0,    // end of the path, no point
    PathMoveTo = 1,  // starts a sub-path
    PathLineTo = 2,  // straight segment
    PathQuadTo = 3,  // control point, end point
    PathCubicTo = 4, // first control, second control, end point
    PathArcTo = 6,   // (rx, ry), (rotation, 0), (large arc, 0), (sweep, 0), end point
    PathClose = 7,   // back to the first vertex; no point of its own
};

struct ZUF_GUI_EXPORT U2DVectorVertex
{
    double x = 0;
    double y = 0;
    uint16_t command = PathStop;

    // Commands 1 to 6 draw; stop and close do not.
    static bool IsDrawing(uint16_t command) { return command >= PathMoveTo && command <= PathArcTo; }
};

// A value already truncated to an integer, kept as its low 16 bits. Values
// beyond the 64-bit range (and NaN) cannot come from sane input; they are
// pinned first so that hostile coordinates never reach an undefined cast.
inline int16_t U2DVectorLow16(double integral)
{
    if (!(integral == integral))
        return 0;
    if (integral >= 9.2e18)
        return static_cast<int16_t>(INT64_MAX);
    if (integral <= -9.2e18)
        return static_cast<int16_t>(INT64_MIN);
    return static_cast<int16_t>(static_cast<int64_t>(integral));
}

// trunc(v + 0.5), the rounding of the raster half, as a 16-bit value.
inline int16_t U2DVectorRoundHalfUp16(double v)
{
    return U2DVectorLow16(std::trunc(v + 0.5));
}
