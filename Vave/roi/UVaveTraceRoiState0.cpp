/*
 * Starts a trace at the pixel under a left press and hands over to tracing at the first move after
 * it. A left release before any move leaves a trace of one point, which is dropped as too small.
 */
#include "UVaveTraceRoiState0.h"

#include "UGraphicsTraceItem.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"

#include <QGraphicsSceneMouseEvent>

#include <memory>

void UVaveTraceRoiState0::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pRoi->BeginDrawing();
    UGraphicsTraceItem* trace = m_pRoi->GetTraceItem();
    // The point is stored in item coordinates, so BeginDrawing has to come first: it creates the
    // item.
    trace->AddPoint(trace->mapFromScene(m_pRoi->PointerPixel(event, true)));
}

void UVaveTraceRoiState0::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pRoi->GetTraceItem() != nullptr)
    {
        // The owner removes the region once this event has returned.
        m_pRoi->Drop(UVaveRoiNotify::NotTaken::kTooSmall);
        return;
    }
    Tracing();
}

void UVaveTraceRoiState0::OnMouseMove(QGraphicsSceneMouseEvent*)
{
    Tracing();
}

void UVaveTraceRoiState0::Tracing()
{
    if (m_pRoi->GetTraceItem() != nullptr)
        m_pRoi->SetState(std::make_unique<UVaveTraceRoiState1>(m_pRoi));
}
