/*
 * Turns a region's shape into pixels and converts a trace between free points and kept pixels.
 * Rectangles and ellipses go to the collector passed in. A trace first becomes whole-pixel
 * vertices, from which the fill-line code makes row spans; the pixel list and the test for an
 * empty trace share those vertices, so they judge the same outline. Nothing is stored between
 * calls.
 */
#include "UVavePointsInShapeUtil.h"

#include "UException.h"
#include "UFillLines.h"
#include "UPointsInShapeUtil.h"

#include <QPolygon>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QRect& rect,
                                              std::vector<UPoint>& points)
{
    switch (shapeType)
    {
    case 0:
        util.getPointsInRect(rect, points);
        break;
    case 1:
        util.getPointsInEllipse(rect, points);
        break;
    case 2:
        ZUF_ASSERT(false);
        break;
    default:
        break;
    }
}

namespace
{
// The fill lines of the pixels whose centres lie in a trace's kept outline.
// Pixel centres at whole coordinates: the kept outline runs through the
// centres of its pixels.
zuf_fill::FillLines TraceCentreLines(const QPolygonF& polygon)
{
    const std::vector<UPoint> vertices = UVavePointsInShapeUtil::TraceVertices(polygon);
    return zuf_fill::PolygonCentreLines(vertices.data(), vertices.size());
}
} // namespace

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil&, int shapeType, const QPolygonF& polygon,
                                              std::vector<UPoint>& points)
{
    if (shapeType != 2)
        return;
    zuf_fill::WalkFillLines(TraceCentreLines(polygon), {}, [&points](int from, int to, std::int16_t y) {
        // Both ends belong to the span: 4 to 6 gives three pixels, 4 to 4 gives one.
        for (int x = from; x <= to; ++x)
            points.emplace_back(std::int16_t(x), y);
    });
}

bool UVavePointsInShapeUtil::TraceHoldsAPixel(const QPolygonF& polygon)
{
    const std::vector<UPoint> vertices = TraceVertices(polygon);
    return zuf_fill::PolygonHoldsACentre(vertices.data(), vertices.size());
}

std::vector<UPoint> UVavePointsInShapeUtil::TraceVertices(const QPolygonF& polygon)
{
    const auto pixel = [](double v) {
        // Tested first because std::clamp lets a NaN through and converting one to an integer is
        // undefined. Infinities also become 0 here, not an end of the range.
        if (!std::isfinite(v))
            return std::int16_t(0);
        // A bare cast would round towards zero: -0.2 must give pixel -1, not 0. 40000.0 is held at
        // 32767.
        return std::int16_t(std::clamp(std::floor(v), double(INT16_MIN), double(INT16_MAX)));
    };
    std::vector<UPoint> vertices;
    vertices.reserve(std::size_t(polygon.size()));
    for (const QPointF& p : polygon)
        vertices.emplace_back(pixel(p.x()), pixel(p.y()));
    return vertices;
}

QPolygonF UVavePointsInShapeUtil::TraceOutline(const std::vector<UPoint>& vertices)
{
    QPolygonF outline;
    outline.reserve(int(vertices.size()));
    // The half pixel makes the way back exact: pixel 3 becomes 3.5, which TraceVertices floors to
    // 3 again.
    for (const UPoint& p : vertices)
        outline.append(QPointF(p.GetX() + 0.5, p.GetY() + 0.5));
    return outline;
}

QPolygonF UVavePointsInShapeUtil::TraceOutline(const QPolygon& vertices)
{
    QPolygonF outline;
    outline.reserve(vertices.size());
    for (const QPoint& p : vertices)
        outline.append(QPointF(p.x() + 0.5, p.y() + 0.5));
    return outline;
}
