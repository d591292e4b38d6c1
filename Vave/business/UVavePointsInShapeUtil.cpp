#include "UVavePointsInShapeUtil.h"

#include "UException.h"
#include "UFillLines.h"
#include "UPointsInShapeUtil.h"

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

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil&, int shapeType, const QPolygonF& polygon,
                                              std::vector<UPoint>& points)
{
    if (shapeType != 2)
        return;
    // Pixel centres at whole coordinates: the outline half a pixel up and
    // left.
    std::vector<double> xs, ys;
    for (const UPoint& p : TraceVertices(polygon))
    {
        xs.push_back(p.GetX() - 0.5);
        ys.push_back(p.GetY() - 0.5);
    }
    zuf_fill::WalkFillLines(zuf_fill::PolygonCentreLines(xs, ys), {}, [&points](int from, int to, std::int16_t y) {
        for (int x = from; x <= to; ++x)
            points.emplace_back(std::int16_t(x), y);
    });
}

std::vector<UPoint> UVavePointsInShapeUtil::TraceVertices(const QPolygonF& polygon)
{
    const auto truncated = [](double v) {
        if (!std::isfinite(v))
            return std::int16_t(0);
        return std::int16_t(std::clamp(std::trunc(v), double(INT16_MIN), double(INT16_MAX)));
    };
    std::vector<UPoint> vertices;
    vertices.reserve(std::size_t(polygon.size()));
    for (const QPointF& p : polygon)
        vertices.emplace_back(truncated(p.x()), truncated(p.y()));
    return vertices;
}
