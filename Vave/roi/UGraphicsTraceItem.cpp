#include "UGraphicsTraceItem.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

UGraphicsTraceItem::UGraphicsTraceItem(QGraphicsItem* parent, const QPen& pen, const QBrush& brush)
    : QAbstractGraphicsShapeItem(parent)
{
    setPen(pen);
    setBrush(brush);
}

QRectF UGraphicsTraceItem::boundingRect() const
{
    if (m_polygon.isEmpty())
        return QRectF();
    qreal left = m_polygon.first().x();
    qreal right = left;
    qreal top = m_polygon.first().y();
    qreal bottom = top;
    for (int i = 1; i < m_polygon.size(); ++i)
    {
        const QPointF& p = m_polygon.at(i);
        const qreal x = static_cast<qreal>(static_cast<int>(p.x()));
        const qreal y = static_cast<qreal>(static_cast<int>(p.y()));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return QRectF(left - 1, top - 1, right - left + 2, bottom - top + 2);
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
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(m_polygon, Qt::OddEvenFill);
}

void UGraphicsTraceItem::AddPoint(const QPointF& point)
{
    prepareGeometryChange();
    m_polygon.append(point);
}

bool UGraphicsTraceItem::RemoveLastPoints(int n, QPolygonF& removed)
{
    prepareGeometryChange();
    if (n <= 0 || m_polygon.isEmpty())
        return false;
    for (int i = 0; i < n && !m_polygon.isEmpty(); ++i)
        removed.append(m_polygon.takeLast());
    return true;
}

void UGraphicsTraceItem::SetPolygon(const QPolygonF& polygon)
{
    prepareGeometryChange();
    m_polygon = polygon;
}
