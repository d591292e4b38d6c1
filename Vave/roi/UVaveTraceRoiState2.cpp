#include "UVaveTraceRoiState2.h"

#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWidget>

#include <memory>

UVaveTraceRoiState2::UVaveTraceRoiState2(UVaveTraceRoi* roi, bool finish) : UVaveTraceRoiState(roi)
{
    if (m_pRoi->HasShell())
    {
        m_pRoi->BuildShell();
        if (finish && m_pRoi->m_nShellIndex > UVaveRoi::ShellOptionCount() / 2)
            m_pRoi->KeepInScene();
    }
    if (finish)
        m_pRoi->FinishEditing();
}

void UVaveTraceRoiState2::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pRoi->SetSelected(true);
    m_pRoi->BeginDrag(event->scenePos());
    m_bDragging = true;
}

void UVaveTraceRoiState2::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    if (m_bDragging)
        m_pRoi->DragTo(event->scenePos());
}

void UVaveTraceRoiState2::OnMouseDoubleClick(QGraphicsSceneMouseEvent* event)
{
    m_bDoubleClicked = event->button() == Qt::LeftButton;
}

void UVaveTraceRoiState2::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (!m_bDoubleClicked)
    {
        m_pRoi->NotifyMoved();
        m_bDragging = false;
        return;
    }
    // Re-opened: tracing goes on after the last point.
    m_pRoi->SetSelected(true);
    m_pRoi->grabMouse();
    QWidget* port = event->widget();
    m_pRoi->MoveCursorToLastPoint(port != nullptr ? qobject_cast<QGraphicsView*>(port->parentWidget()) : nullptr);
    m_pRoi->DeleteShell();
    m_pRoi->SetState(std::make_unique<UVaveTraceRoiState1>(m_pRoi));
}
