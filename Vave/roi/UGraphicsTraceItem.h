#pragma once

#include <QAbstractGraphicsShapeItem>
#include <QPolygonF>

class QBrush;
class QPen;

// The traced points of a region, drawn as a closed outline (odd-even, no
// fill of its own); its shape is the inside of that outline.
class UGraphicsTraceItem : public QAbstractGraphicsShapeItem
{
public:
    UGraphicsTraceItem(QGraphicsItem* parent, const QPen& pen, const QBrush& brush);

    // The null rectangle when empty; else the rectangle of the points (x and
    // y truncated toward zero) grown by 1 on every side.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void AddPoint(const QPointF& point);
    // Up to n points off the end, each appended to `removed` (the last traced
    // first); false when none was taken.
    bool RemoveLastPoints(int n, QPolygonF& removed);
    void SetPolygon(const QPolygonF& polygon);
    const QPolygonF& GetPolygon() const { return m_polygon; }

private:
    QPolygonF m_polygon;
};
