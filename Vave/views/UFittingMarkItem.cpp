/*
 * Builds the green triangle; y grows downwards, so subtracting 8.5 puts the tip above the base.
 */
#include "UFittingMarkItem.h"

#include <QBrush>
#include <QPolygonF>

UFittingMarkItem::UFittingMarkItem(const QPointF& position)
    : QGraphicsPolygonItem(QPolygonF({QPointF(position.x() - 5, position.y()), QPointF(position.x() + 5, position.y()),
                                      QPointF(position.x(), position.y() - 8.5)}))
{
    setBrush(QBrush(Qt::green));
}
