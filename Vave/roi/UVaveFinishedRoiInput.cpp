/*
 * Turns mouse events on a finished region into select, drag and report calls on that region, two
 * flags carrying the gesture from one event to the next.
 */
#include "UVaveFinishedRoiInput.h"

#include "UVaveRoi.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWidget>

void UVaveFinishedRoiInput::Press(UVaveRoi* roi, QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    roi->SetSelected(true);
    roi->BeginDrag(event->scenePos());
    m_bDragging = true;
}

void UVaveFinishedRoiInput::Move(UVaveRoi* roi, QGraphicsSceneMouseEvent* event) const
{
    if (m_bDragging)
        roi->DragTo(event->scenePos());
}

void UVaveFinishedRoiInput::DoubleClick(QGraphicsSceneMouseEvent* event)
{
    m_bDoubleClicked = event->button() == Qt::LeftButton;
}

bool UVaveFinishedRoiInput::Release(UVaveRoi* roi)
{
    // Qt sends press, release, double click, release: the first release has already reported a
    // move by the time this one returns false.
    if (m_bDoubleClicked)
        return false;
    roi->NotifyMoved();
    m_bDragging = false;
    return true;
}

QGraphicsView* UVaveFinishedRoiInput::ViewOf(QGraphicsSceneMouseEvent* event)
{
    QWidget* port = event->widget();
    return port != nullptr ? qobject_cast<QGraphicsView*>(port->parentWidget()) : nullptr;
}
