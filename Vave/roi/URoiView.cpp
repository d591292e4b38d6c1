#include "URoiView.h"

#include "UImageView.h"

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
    Place();
}

void URoiView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // The viewport has its place in the view only now.
    Place();
}

void URoiView::Place()
{
    // Qt's fitting would leave a margin of two pixels all round: a region
    // drawn over the image would be kept up to a pixel away from where the
    // image shows it.
    const auto* image = qobject_cast<const UImageView*>(parentWidget());
    if (image != nullptr && image->PinSubView(this))
        return;
    if (scene() != nullptr)
        fitInView(scene()->sceneRect(), Qt::IgnoreAspectRatio);
}
