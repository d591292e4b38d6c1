/*
 * Stretches a rectangle from its start point to the pointer and records after each move whether it
 * is big enough. A release only reads that flag, so the last move decides whether the region goes
 * on to its finished state.
 */
#include "UVaveRectRoiState1.h"

#include "UVaveRectRoi.h"
#include "UVaveRectRoiState2.h"

#include <QAbstractGraphicsShapeItem>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <memory>

UVaveRectRoiState1::UVaveRectRoiState1(UVaveRectRoi* roi) : UVaveRectRoiState(roi)
{
    if (QAbstractGraphicsShapeItem* shape = m_pRoi->GetShapeItem(); shape != nullptr)
        shape->setCursor(Qt::CrossCursor);
}

void UVaveRectRoiState1::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    // Cancelled: the owner removes the region once this event has returned.
    if (event->button() == Qt::RightButton)
        m_pRoi->RemoveRoi();
}

void UVaveRectRoiState1::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    QAbstractGraphicsShapeItem* shape = m_pRoi->GetShapeItem();
    if (shape == nullptr || m_pRoi->scene() == nullptr)
        return;
    // Clamped before the mapping, because the limit is in scene coordinates and a grabbed mouse
    // can leave the scene.
    const QPointF inScene = UVaveRoi::ClampPointToRect(m_pRoi->scene()->sceneRect(), event->scenePos());
    m_pRoi->SetEndPoint(shape->mapFromScene(inScene));
    const QRectF rect = m_pRoi->GetRect();
    // Strictly greater: 30 by 80 is refused, 31 by 31 is taken.
    m_bSizeOk = rect.width() > kMinSide && rect.height() > kMinSide;
}

void UVaveRectRoiState1::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    // Too small: sizing goes on, and the next left release is tested again.
    if (event->button() == Qt::LeftButton && m_bSizeOk)
        m_pRoi->SetState(std::make_unique<UVaveRectRoiState2>(m_pRoi, true));
}
