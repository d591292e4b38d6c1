#pragma once

#include "UVaveTraceRoiState.h"

#include <QPolygonF>

// Tracing: moves of at least 5 add points (kept on the scene); once the
// trace has been more than 30 from its first point, coming back within 30
// or a left release finishes it; the wheel takes points off and puts them
// back; a right press cancels.
class UVaveTraceRoiState1 : public UVaveTraceRoiState
{
public:
    static constexpr double kMinStep = 5;
    static constexpr double kStartZone = 30;

    // Sets the trace item's cross cursor.
    explicit UVaveTraceRoiState1(UVaveTraceRoi* roi);

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;
    void OnWheel(int steps, QGraphicsView* view) override;

    bool HasLeftStart() const { return m_bLeftStart; }
    const QPolygonF& GetRemovedPoints() const { return m_removedPoints; }

private:
    bool m_bLeftStart = false;
    QPolygonF m_removedPoints;
};
