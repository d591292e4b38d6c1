/*
 * Creates the shape item on a left press and anchors it there, then hands over to sizing once that
 * item exists.
 */
#include "UVaveRectRoiState0.h"

#include "UVaveRectRoi.h"
#include "UVaveRectRoiState1.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsSceneMouseEvent>

#include <memory>

void UVaveRectRoiState0::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pRoi->BeginDrawing();
    m_pRoi->SetStartPoint(m_pRoi->GetShapeItem()->mapFromScene(event->scenePos()));
}

void UVaveRectRoiState0::OnMouseRelease(QGraphicsSceneMouseEvent*)
{
    Sizing();
}

void UVaveRectRoiState0::OnMouseMove(QGraphicsSceneMouseEvent*)
{
    Sizing();
}

void UVaveRectRoiState0::Sizing()
{
    // The region holds the mouse from construction, so moves before any press arrive here too and
    // change nothing.
    if (m_pRoi->GetShapeItem() != nullptr)
        m_pRoi->SetState(std::make_unique<UVaveRectRoiState1>(m_pRoi));
}
