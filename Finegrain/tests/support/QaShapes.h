#pragma once

// The landed shapes' pixels as the tests read them back: the pixels whose
// centres lie in the ellipse of four sorted points (axis from the first to
// the last, the other between the middle two) and in the polygon of a
// trace's points in the order drawn, and the rasterised points of a line. Which pixels
// those are is checked against numpy in the window tests of a region at the
// image's edge; here they only name the pixels whose values must arrive.

#include "UEllipse.h"
#include "UFillLines.h"
#include "ULine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<UPoint> SortedPoints(std::vector<UPoint> points)
{
    std::sort(points.begin(), points.end(), [](const UPoint& a, const UPoint& b) {
        return a.GetX() != b.GetX() ? a.GetX() < b.GetX() : a.GetY() < b.GetY();
    });
    return points;
}

inline std::vector<UPoint> RunPixels(const zuf_fill::FillLines& lines)
{
    std::vector<UPoint> pixels;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
        for (int x = lines[i]; x <= lines[i + 1]; ++x)
            pixels.emplace_back(std::int16_t(x), lines[i + 2]);
    return pixels;
}

inline std::vector<UPoint> FillPixels(UShape& shape)
{
    return RunPixels(zuf_fill::TakeFillLines(shape));
}

inline std::vector<UPoint> EllipsePixels(const std::vector<UPoint>& given)
{
    const std::vector<UPoint> p = SortedPoints(given);
    return RunPixels(zuf_fill::EllipseCentreLines(p[0], p[3], p[1], p[2]));
}

inline std::vector<UPoint> TracePixels(const std::vector<UPoint>& given)
{
    return RunPixels(zuf_fill::PolygonCentreLines(given.data(), given.size()));
}

inline std::vector<UPoint> Without(const std::vector<UPoint>& pixels, const std::vector<UPoint>& removed)
{
    std::vector<UPoint> kept;
    for (const UPoint& p : pixels)
        if (std::find(removed.begin(), removed.end(), p) == removed.end())
            kept.push_back(p);
    return kept;
}

inline std::vector<UPoint> LinePixels(const UPoint& from, const UPoint& to)
{
    ULine line(from, to);
    std::int16_t* xy = nullptr;
    int count = 0;
    line.GetPoints(xy, count);
    std::vector<UPoint> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(xy[2 * i], xy[2 * i + 1]);
    return out;
}

// The value of a plane of width x height at a pixel (0 outside).
inline float PlaneValue(const float* plane, int width, int height, const UPoint& p)
{
    if (p.GetX() < 0 || p.GetY() < 0 || p.GetX() >= width || p.GetY() >= height)
        return 0.0f;
    return plane[std::size_t(p.GetY()) * std::size_t(width) + std::size_t(p.GetX())];
}
