/*
 * Follows the pointer while a region is traced by hand: moves append points in the trace item's
 * own coordinates, the wheel takes points off and puts them back, and closing the outline or
 * releasing the left button ends in Take or Drop. m_bLeftStart tells whether nearness to the first
 * point closes the trace, and both the move and the wheel handler keep it current. Drop and
 * RemoveRoi leave the removal to the owner, so the handlers still run to their end on a living
 * region.
 */
#include "UVaveTraceRoiState1.h"

#include "UGraphicsTraceItem.h"
#include "UVaveTraceRoi.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>

namespace
{
double Distance(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}
} // namespace

UVaveTraceRoiState1::UVaveTraceRoiState1(UVaveTraceRoi* roi) : UVaveTraceRoiState(roi)
{
    if (UGraphicsTraceItem* trace = m_pRoi->GetTraceItem(); trace != nullptr)
        trace->setCursor(Qt::CrossCursor);
}

void UVaveTraceRoiState1::OnMousePress(QGraphicsSceneMouseEvent* event)
{
    // Cancelled: the owner removes the region once this event has returned.
    if (event->button() == Qt::RightButton)
        m_pRoi->RemoveRoi();
}

void UVaveTraceRoiState1::OnMouseMove(QGraphicsSceneMouseEvent* event)
{
    UGraphicsTraceItem* trace = m_pRoi->GetTraceItem();
    if (trace == nullptr || trace->GetPolygon().isEmpty() || m_pRoi->scene() == nullptr)
        return;
    // Jitter under 5 from the last point returns before anything changes, so points taken off by
    // the wheel can still be put back.
    if (Distance(trace->mapFromScene(m_pRoi->PointerPixel(event, false)), trace->GetPolygon().last()) < kMinStep)
        return;
    // From here the trace takes a new course; points kept from the old one would be joined on in
    // the wrong place.
    m_removedPoints.clear();
    const QPointF q = trace->mapFromScene(m_pRoi->PointerPixel(event, true));
    const double d = Distance(q, trace->GetPolygon().first());
    if (!m_bLeftStart)
    {
        // Still near the start, so a point is added whatever its distance. Points at 20 and then
        // 40 from the first are both added, and the second sets the flag; a move back to 25 then
        // takes the trace without adding that point.
        trace->AddPoint(q);
        m_bLeftStart = d > kStartZone;
    }
    else if (d > kStartZone)
        trace->AddPoint(q);
    else
        m_pRoi->Take();
}

void UVaveTraceRoiState1::OnMouseRelease(QGraphicsSceneMouseEvent* event)
{
    UGraphicsTraceItem* trace = m_pRoi->GetTraceItem();
    if (event->button() != Qt::LeftButton || trace == nullptr || trace->GetPolygon().isEmpty())
        return;
    // A trace dropped is removed by the owner once this event has returned.
    if (!m_pRoi->IsLargeEnough())
    {
        m_pRoi->Drop(UVaveRoiNotify::NotTaken::kTooSmall);
        return;
    }
    // The trace ends where the hand let go, unless that closes it anyway.
    const QPointF q = trace->mapFromScene(m_pRoi->PointerPixel(event, true));
    // A release on the last point adds no duplicate, and one at 30 or less from the first point
    // leaves the closing to the outline.
    if (q != trace->GetPolygon().last() && Distance(q, trace->GetPolygon().first()) > kStartZone)
        trace->AddPoint(q);
    m_pRoi->Take();
}

void UVaveTraceRoiState1::OnWheel(int steps, QGraphicsView* view)
{
    UGraphicsTraceItem* trace = m_pRoi->GetTraceItem();
    if (trace == nullptr)
        return;
    bool changed = false;
    if (steps > 0)
        changed = trace->RemoveLastPoints(steps, m_removedPoints);
    // A negative count puts points back from the end of the list: at -3 with two points kept, two
    // return and the loop stops on the empty list.
    for (int i = steps; i < 0 && !m_removedPoints.isEmpty(); ++i)
    {
        trace->AddPoint(m_removedPoints.takeLast());
        changed = true;
    }
    if (trace->GetPolygon().isEmpty())
    {
        // The owner removes the region once the wheel event has returned.
        m_pRoi->RemoveRoi();
        return;
    }
    if (!changed)
        return;
    // Brings the pointer to the new end; otherwise the next move would draw a line from there to
    // wherever the pointer was left.
    m_pRoi->MoveCursorToLastPoint(view);
    // A trace wound back to within 30 of its start must leave that zone again; with the flag still
    // set, the next move there would close it.
    m_bLeftStart = Distance(trace->GetPolygon().first(), trace->GetPolygon().last()) > kStartZone;
}
