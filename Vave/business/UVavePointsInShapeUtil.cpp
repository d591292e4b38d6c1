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

void UVavePointsInShapeUtil::GetPointsInShape(UPointsInShapeUtil&, int shapeType, const QPolygonF& polygon,
                                              std::vector<UPoint>& points)
{
    if (shapeType != 2)
        return;
    // Pixel centres at whole coordinates: the kept outline runs through
    // the centres of its pixels.
    std::vector<double> xs, ys;
    for (const UPoint& p : TraceVertices(polygon))
    {
        xs.push_back(p.GetX());
        ys.push_back(p.GetY());
    }
    zuf_fill::WalkFillLines(zuf_fill::PolygonCentreLines(xs, ys), {}, [&points](int from, int to, std::int16_t y) {
        for (int x = from; x <= to; ++x)
            points.emplace_back(std::int16_t(x), y);
    });
}

std::vector<UPoint> UVavePointsInShapeUtil::TraceVertices(const QPolygonF& polygon)
{
    const auto pixel = [](double v) {
        if (!std::isfinite(v))
            return std::int16_t(0);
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
