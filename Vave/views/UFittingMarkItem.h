#pragma once

#include <QGraphicsPolygonItem>

// A fitting mark: a green triangle 10 wide and 8.5 high pointing up, its base
// centred on `position` (scene coordinates).
class UFittingMarkItem : public QGraphicsPolygonItem
{
public:
    explicit UFittingMarkItem(const QPointF& position);
};
