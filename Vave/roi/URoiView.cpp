#include "URoiView.h"

#include <QGraphicsScene>

URoiView::URoiView(QWidget* parent) : QGraphicsView(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setCursor(Qt::CrossCursor);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void URoiView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (scene() != nullptr)
        fitInView(scene()->sceneRect(), Qt::IgnoreAspectRatio);
}
