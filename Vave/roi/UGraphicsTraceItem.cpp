/*
 * Keeps a polygon of traced points and derives from it the pixel rectangle, the bounds, the hit
 * shape and the painted outline. Nothing derived is stored, so each change to the points first
 * announces a geometry change to the graphics scene.
 */
#include "UGraphicsTraceItem.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

UGraphicsTraceItem::UGraphicsTraceItem(QGraphicsItem* parent, const QPen& pen, const QBrush& brush)
    : QAbstractGraphicsShapeItem(parent)
{
    setPen(pen);
    setBrush(brush);
}

QPointF UGraphicsTraceItem::PixelMiddle(const QPointF& point)
{
    // Floor also holds left of zero: 3.2 becomes 3.5 and -0.2 becomes -0.5, where truncation would
    // give 0.5.
    return QPointF(std::floor(point.x()) + 0.5, std::floor(point.y()) + 0.5);
}

QRectF UGraphicsTraceItem::PixelRect() const
{
    if (m_polygon.isEmpty())
        return QRectF();
    qreal left = std::floor(m_polygon.first().x());
    qreal right = left;
    qreal top = std::floor(m_polygon.first().y());
    qreal bottom = top;
    for (const QPointF& p : m_polygon)
    {
        left = std::min(left, std::floor(p.x()));
        right = std::max(right, std::floor(p.x()));
        top = std::min(top, std::floor(p.y()));
        bottom = std::max(bottom, std::floor(p.y()));
    }
    // The last pixel counts whole: points at 2.5 and 5.5 span pixels 2 to 5, a width of 4. A
    // single point gives 1 by 1.
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

QRectF UGraphicsTraceItem::boundingRect() const
{
    const QRectF pixels = PixelRect();
    // Without this the pen's margin would give an empty trace a size.
    if (pixels.isNull())
        return pixels;
    const qreal half = pen().widthF() / 2.0;
    return pixels.adjusted(-half, -half, half, half);
}

QPainterPath UGraphicsTraceItem::shape() const
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(m_polygon);
    path.closeSubpath();
    return path;
}

void UGraphicsTraceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_polygon.isEmpty())
        return;
    painter->setPen(pen());
    // The item's brush is left unused here, so the inside stays unpainted.
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(m_polygon, Qt::OddEvenFill);
}

void UGraphicsTraceItem::AddPoint(const QPointF& point)
{
    // Must come before the change, while boundingRect still gives the old area.
    prepareGeometryChange();
    m_polygon.append(point);
}

bool UGraphicsTraceItem::RemoveLastPoints(int n, QPolygonF& removed)
{
    prepareGeometryChange();
    if (n <= 0 || m_polygon.isEmpty())
        return false;
    // Stops early when the points run out: asking for 5 of 3 takes 3 and returns true.
    for (int i = 0; i < n && !m_polygon.isEmpty(); ++i)
        removed.append(m_polygon.takeLast());
    return true;
}

void UGraphicsTraceItem::SetPolygon(const QPolygonF& polygon)
{
    prepareGeometryChange();
    m_polygon = polygon;
}
