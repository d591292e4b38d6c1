#pragma once

#include "UVaveTraceRoiState.h"

#include <QPolygonF>

// Tracing: moves of at least 5 add points, each the middle of the pixel
// under the pointer (kept on the scene); once the trace has been more than
// 30 from its first point, coming back within 30 closes and finishes it. A
// left release ends the trace: one large enough (a point of it more than 30
// from its first) is finished with the pixel the button was let go on, one
// that is not is dropped at once. A trace whose outline then encloses no
// pixel centre is dropped where it would have been finished. A re-opened
// trace, followed without a button, ends the same way at the release after
// its next press. The wheel takes points off and puts them back; a right
// press cancels.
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
