#pragma once

// A shape's interior as fill lines, and the walk over them less the
// interior of another shape: the pixels of a ring. The measurement package
// lists a region's area from the same pixels the image back end measures
// its density over, so both make them and walk them here.
//
// A region of the vessel analysis is measured over the pixels whose centres
// lie in its shape, whole or cut by the image's edge, and lists its shape's
// own area scaled by the share of those pixels inside the image. A shape's
// drawn fill (GetFillLine) runs from outline pixel to outline pixel, both
// included: about a pixel more per row than the shape covers, which put a
// region cut by the edge above its whole self and weighted a density by
// the values just outside the outline.

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zuf_fill
{
// Fill lines as (x begin, x end, y) triples, both ends included.
using FillLines = std::vector<std::int16_t>;

// The shape's fill lines, copied out; the shape's own buffer is cleared.
inline FillLines TakeFillLines(UShape& shape)
{
    std::int16_t* lines = nullptr;
    int count = 0;
    shape.GetFillLine(lines, count);
    FillLines out;
    if (lines != nullptr && count > 0)
        out.assign(lines, lines + (count / 3) * 3);
    shape.ClearFillLine();
    return out;
}

// The pixels whose centres lie in the ellipse with axis A from a1 to a2 and
// axis B from b1 to b2: the centre is A's midpoint, the half-axes are half
// the axes' lengths, B taken perpendicular to A (the ellipse whose area is
// pi / 4 times the two lengths). A centre on the outline is inside. Rows
// top down, one run each; none when an axis has no length.
inline FillLines EllipseCentreLines(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2)
{
    FillLines out;
    const double ax = double(a2.GetX()) - a1.GetX(), ay = double(a2.GetY()) - a1.GetY();
    const double bx = double(b2.GetX()) - b1.GetX(), by = double(b2.GetY()) - b1.GetY();
    const double lengthA = std::hypot(ax, ay), lengthB = std::hypot(bx, by);
    if (!(lengthA > 0.0) || !(lengthB > 0.0))
        return out;
    const double cx = (double(a1.GetX()) + a2.GetX()) / 2.0, cy = (double(a1.GetY()) + a2.GetY()) / 2.0;
    const double ux = ax / lengthA, uy = ay / lengthA;
    const double ia = 4.0 / (lengthA * lengthA), ib = 4.0 / (lengthB * lengthB); // 1 / half-axis squared
    // A little room for rounding, so that a centre on the outline (an axis
    // end) stays inside.
    constexpr double kOn = 1e-9;
    const auto inside = [&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        const double p = dx * ux + dy * uy, q = dy * ux - dx * uy;
        return p * p * ia + q * q * ib <= 1.0 + kOn;
    };
    // Row y: the centres x = cx + t with qa t^2 + qb t + qc <= 0.
    const double qa = ux * ux * ia + uy * uy * ib;
    const double halfHeight = std::sqrt(uy * uy / ia + ux * ux / ib);
    const int top = int(std::max(std::floor(cy - halfHeight) - 1.0, double(INT16_MIN)));
    const int bottom = int(std::min(std::ceil(cy + halfHeight) + 1.0, double(INT16_MAX)));
    for (int y = top; y <= bottom; ++y)
    {
        const double dy = y - cy;
        const double qb = 2.0 * dy * ux * uy * (ia - ib);
        const double qc = dy * dy * (uy * uy * ia + ux * ux * ib) - 1.0;
        const double root = std::sqrt(std::max(0.0, qb * qb - 4.0 * qa * qc));
        const double lo = std::clamp(cx + (-qb - root) / (2.0 * qa), double(INT16_MIN), double(INT16_MAX));
        const double hi = std::clamp(cx + (-qb + root) / (2.0 * qa), double(INT16_MIN), double(INT16_MAX));
        // The roots give the run to within rounding; the test of each end
        // centre decides.
        int first = int(std::ceil(lo)), last = int(std::floor(hi));
        while (first <= last && !inside(first, y))
            ++first;
        while (first > INT16_MIN && inside(first - 1, y))
            --first;
        while (last >= first && !inside(last, y))
            --last;
        while (last < INT16_MAX && last >= first && inside(last + 1, y))
            ++last;
        if (first > last)
            continue;
        out.push_back(std::int16_t(first));
        out.push_back(std::int16_t(last));
        out.push_back(std::int16_t(y));
    }
    return out;
}

// The pixels whose centres lie in the closed polygon through (xs[i], ys[i])
// by the even-odd rule, as fill lines: rows top down, runs left to right.
//
// A centre on the outline itself (a traced outline runs through pixel
// centres) is taken a hair to the right of it on even rows and a hair to
// the left on odd ones, and a hair below it in even columns and above it in
// odd ones. So about half of the centres on an outline count, none of its
// sides gaining what the opposite one loses: the pixels number about the
// polygon's area, and lie where it lies (taking the left or upper half of
// them puts the pixels half a pixel left of and above the outline). Each
// point of the plane is one such nudged centre, so shapes that tile share
// no pixel, and the pixels do not depend on where the outline starts or
// which way round it goes. None for fewer than three points, or when a
// coordinate of either axis is not finite or lies past the range of int.
ZUF_BASE_EXPORT FillLines PolygonCentreLines(const std::vector<double>& xs, const std::vector<double>& ys);

// The polygon through integer points, as the functions of a polygon's
// centres take it.
struct PolygonCoordinates
{
    std::vector<double> xs, ys;
    PolygonCoordinates(const UPoint* points, std::size_t count)
    {
        xs.reserve(count);
        ys.reserve(count);
        for (std::size_t i = 0; points != nullptr && i < count; ++i)
        {
            xs.push_back(points[i].GetX());
            ys.push_back(points[i].GetY());
        }
    }
};

inline FillLines PolygonCentreLines(const UPoint* points, std::size_t count)
{
    const PolygonCoordinates c(points, count);
    return PolygonCentreLines(c.xs, c.ys);
}

// Whether the polygon through integer points holds a pixel centre by
// PolygonCentreLines' rule (whether its lines are not empty), without
// making them all.
ZUF_BASE_EXPORT bool PolygonHoldsACentre(const UPoint* points, std::size_t count);

// The area of the region that even-odd filling of the closed polygon
// through the points covers, in square pixels, closing from the last point
// back to the first (a last point repeated on the first adds nothing). For
// an outline that neither touches nor crosses itself it is the shoelace
// area, exactly; where the outline crosses itself the lobes it makes each
// count (the shoelace sum would cancel those gone round the other way), and
// a part it goes round twice counts not at all, as the fill leaves it out.
// This is a drawn outline's own area; its fill (GetFillLine) runs from
// outline pixel to outline pixel and so holds about half a pixel more all
// round.
ZUF_BASE_EXPORT double PolygonArea(const UPoint* points, std::size_t count);

// The number of pixels of fill lines.
inline std::uint64_t LinePixelCount(const FillLines& lines)
{
    std::uint64_t n = 0;
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
        n += lines[i + 1] >= lines[i] ? std::uint64_t(lines[i + 1] - lines[i] + 1) : 0;
    return n;
}

// The area a region lists when `inside` of its `all` pixels lie in the
// image: its shape's own area times their share, the whole area when none
// is cut off. Never more than the shape's own.
inline float ShareOfArea(float area, std::uint64_t inside, std::uint64_t all)
{
    if (inside >= all)
        return area;
    return float(double(area) * double(inside) / double(all));
}

// The columns of row y that some exclusion line covers, as sorted closed
// intervals.
inline std::vector<std::pair<int, int>> ExcludedOnRow(const FillLines& exclusion, std::int16_t y)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i + 2 < exclusion.size(); i += 3)
        if (exclusion[i + 2] == y && exclusion[i] <= exclusion[i + 1])
            out.emplace_back(exclusion[i], exclusion[i + 1]);
    std::sort(out.begin(), out.end());
    return out;
}

// Calls take(x begin, x end, y) for the runs of every fill line left after
// the exclusion, in the fill lines' order, x ascending within each.
template <class Take>
void WalkFillLines(const FillLines& lines, const FillLines& exclusion, Take take)
{
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    {
        const std::int16_t y = lines[i + 2];
        int x = lines[i];
        const int end = lines[i + 1];
        if (!exclusion.empty())
            for (const auto& [from, to] : ExcludedOnRow(exclusion, y))
            {
                if (to < x || from > end)
                    continue;
                if (from > x)
                    take(x, from - 1, y);
                x = std::max(x, to + 1);
            }
        if (x <= end)
            take(x, end, y);
    }
}
} // namespace zuf_fill
