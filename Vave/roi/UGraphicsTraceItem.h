#pragma once

#include <QAbstractGraphicsShapeItem>
#include <QPolygonF>

class QBrush;
class QPen;

// The traced points of a region, drawn as a closed outline (odd-even, no
// fill of its own); its shape is the inside of that outline. A trace is
// made of pixels: each point is the middle of the pixel it was traced on,
// where pixel (x, y) covers the unit square from its corner (x, y).
class UGraphicsTraceItem : public QAbstractGraphicsShapeItem
{
public:
    UGraphicsTraceItem(QGraphicsItem* parent, const QPen& pen, const QBrush& brush);

    // The middle of the pixel a point lies on.
    static QPointF PixelMiddle(const QPointF& point);
    // The null rectangle when empty; else the rectangle of the pixels the
    // points lie on, in the item's coordinates.
    QRectF PixelRect() const;
    // The pixels' rectangle with the pen's half width round it, all that
    // the item paints.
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
