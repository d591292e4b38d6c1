#include "UTraceShellOffset.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// Sub-unit precision for the offset: coordinates are scaled up before and
// rounded back after.
constexpr double kScale = 16.0;
// The most a round corner's arc may stray from the true arc, in scaled units
// (a sixteenth of a unit).
constexpr double kArcTolerance = 1.0;

int16_t Clamp16(double value)
{
    return static_cast<int16_t>(std::clamp(std::lround(value), long{INT16_MIN}, long{INT16_MAX}));
}
} // namespace

namespace trace_shell
{
Points16 Offset(const Points16& trace, double distance)
{
    Points16 shell;
    if (trace.size() < 3 || !std::isfinite(distance))
        return shell;
    ClipperLib::Path path;
    path.reserve(trace.size());
    for (const auto& [x, y] : trace)
        path.emplace_back(static_cast<ClipperLib::cInt>(x * kScale), static_cast<ClipperLib::cInt>(y * kScale));
    ClipperLib::ClipperOffset offset(2.0, kArcTolerance);
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, distance * kScale);
    // A self-crossing trace or an inward offset may split: the largest
    // outline is the shell.
    const ClipperLib::Path* largest = nullptr;
    double largestArea = 0;
    for (const ClipperLib::Path& outline : result)
    {
        const double area = std::fabs(ClipperLib::Area(outline));
        if (area > largestArea)
        {
            largestArea = area;
            largest = &outline;
        }
    }
    if (largest == nullptr)
        return shell;
    shell.reserve(largest->size());
    for (const ClipperLib::IntPoint& p : *largest)
        shell.emplace_back(Clamp16(static_cast<double>(p.X) / kScale), Clamp16(static_cast<double>(p.Y) / kScale));
    return shell;
}
} // namespace trace_shell
