#include "UVaveRectRoiState2.h"

#include "UVaveRectRoi.h"
#include "UVaveRectRoiState1.h"

#include <QAbstractGraphicsShapeItem>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWidget>

#include <memory>

UVaveRectRoiState2::UVaveRectRoiState2(UVaveRectRoi* roi, bool finish) : UVaveRectRoiState(roi)
{
    m_pRoi->BuildFinishedShell();
    if (!finish)
        return;
    if (m_pRoi->m_nShellIndex > UVaveRoi::ShellOptionCount() / 2)
        m_pRoi->KeepInScene();
    m_pRoi->FinishEditing();
}

void UVaveRectRoiState2::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    m_Input.Press(m_pRoi, event);
}

void UVaveRectRoiState2::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    m_Input.Move(m_pRoi, event);
}

void UVaveRectRoiState2::OnMouseDoubleClick(QGraphicsSceneMouseEvent* event)
{
    m_Input.DoubleClick(event);
}

void UVaveRectRoiState2::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (m_Input.Release(m_pRoi))
        return;
    // Re-opened for sizing from the same anchor, the pointer on the moving
    // corner; the shell comes back when the region is finished again.
    m_pRoi->SetSelected(true);
    m_pRoi->grabMouse();
    QAbstractGraphicsShapeItem* shape = m_pRoi->GetShapeItem();
    QGraphicsView* view = UVaveFinishedRoiInput::ViewOf(event);
    if (shape != nullptr && view != nullptr)
    {
        const QPoint corner = view->mapFromScene(shape->mapToScene(m_pRoi->GetEndPoint()));
        if (corner.x() >= 0 && corner.x() < view->width() && corner.y() >= 0 && corner.y() < view->height())
            QCursor::setPos(view->mapToGlobal(corner));
    }
    m_pRoi->DeleteShell();
    // This state is retired by the region until the release has returned.
    m_pRoi->SetState(std::make_unique<UVaveRectRoiState1>(m_pRoi));
}
