/*
 * Turns a shape into the list of pixels it covers. A rectangle is counted out directly, while
 * ellipses and traces are painted black on a white image the size of their bounding area, which
 * getPointsInShape then scans. The drawing callbacks shift the shape to the image's origin, and
 * the scan adds the area's corner back.
 */
#include "UPointsInShapeUtil.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>

namespace
{
UPoint WrappedPoint(std::int64_t x, std::int64_t y)
{
    // Going through the unsigned type keeps the low 16 bits: 40000 becomes -25536 and 70000
    // becomes 4464.
    return UPoint(static_cast<int16_t>(static_cast<uint16_t>(x)), static_cast<int16_t>(static_cast<uint16_t>(y)));
}
} // namespace

std::uint64_t UPointsInShapeUtil::getPointsInRect(const QRect& rect, std::vector<UPoint>& points)
{
    // Widened: a rectangle may reach the end of the int range.
    for (std::int64_t y = rect.top(); y <= rect.bottom(); ++y)
    {
        // QRect's right and bottom are inclusive, so a 3 by 2 rectangle at (10, 20) gives six
        // points, (10, 20) to (12, 21); an empty one has right below left or bottom below top and
        // gives none.
        for (std::int64_t x = rect.left(); x <= rect.right(); ++x)
            points.push_back(WrappedPoint(x, y));
    }
    return points.size();
}

std::uint64_t UPointsInShapeUtil::getPointsInEllipse(const QRect& rect, std::vector<UPoint>& points)
{
    return getPointsInShape(
        rect,
        [&rect](QPainter& painter) {
            painter.translate(-rect.left(), -rect.top());
            painter.drawEllipse(rect);
        },
        points);
}

std::uint64_t UPointsInShapeUtil::getPointsInTrace(const QPolygonF& polygon, std::vector<UPoint>& points)
{
    const QRect area = polygon.boundingRect().toRect();
    return getPointsInShape(
        area,
        [&area, &polygon](QPainter& painter) {
            painter.translate(-area.left(), -area.top());
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        },
        points);
}

std::uint64_t UPointsInShapeUtil::getPointsInShape(const QRect& area, const std::function<void(QPainter&)>& draw,
                                                   std::vector<UPoint>& points)
{
    QImage image(area.width(), area.height(), QImage::Format_Mono);
    // An empty area (or one too large to allocate) holds no pixels; painting
    // on it would only draw complaints from the painter.
    if (image.isNull())
        return points.size();
    // Index 1 is white and index 0 black in the image's own colour table.
    image.fill(1);
    {
        // The painter's block ends before the scan, so the image is read only once painting is
        // finished.
        QPainter painter(&image);
        painter.setPen(QPen(QColor(Qt::black)));
        painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        draw(painter);
        painter.end();
    }
    const QRgb black = QColor(Qt::black).rgb();
    for (int row = 0; row < image.height(); ++row)
    {
        for (int column = 0; column < image.width(); ++column)
        {
            // pixel() looks the bit up in the colour table, hence the comparison with a full
            // colour value and not with index 0.
            if (image.pixel(column, row) == black)
                points.push_back(
                    WrappedPoint(static_cast<std::int64_t>(area.left()) + column, static_cast<std::int64_t>(area.top()) + row));
        }
    }
    return points.size();
}
