#pragma once

#include "UVaveRoi.h"
#include "UVaveRoiNotify.h"
#include "UVaveRoiStateHolder.h"
#include "UVaveTraceRoiState.h"

#include <QPolygonF>

#include <memory>

class QGraphicsSceneMouseEvent;
class UGraphicsTraceItem;

// A region outlined free-hand: its shape and shell are traced polygons, the
// shell computed by the shape library outward or inward of the trace.
class UVaveTraceRoi : public UVaveRoi
{
public:
    UVaveTraceRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify, bool shellOn,
                  int shellIndex);
    ~UVaveTraceRoi() override;

    int GetRoiType() const override { return 2; }
    QRectF GetOuterSceneRect() const override;
    QRectF GetRoiSceneRect() const override;
    QRectF GetShellSceneRect() const override;
    void OnWheelSteps(int steps, QGraphicsView* view) override;
    UVaveRoi* Clone() override;
    void UpdateShell() override;
    void CreateShapeItem() override;

    QPolygonF GetTraceScenePolygon() const;
    // Empty without shell.
    QPolygonF GetShellScenePolygon() const;
    void SetState(std::unique_ptr<UVaveTraceRoiState> state);
    UVaveTraceRoiState* GetState() const { return m_pState.Get(); }
    // The pointer onto the last traced point, when that lies in the view.
    void MoveCursorToLastPoint(QGraphicsView* view);
    // The middle of the image pixel the screen shows under the pointer, in
    // the scene; `inScene`: of the scene's pixel nearest to it.
    QPointF PointerPixel(const QGraphicsSceneMouseEvent* event, bool inScene) const;
    // Whether the trace is large enough to be taken: one of its points lies
    // farther than the start zone from its first one. A trace that is not
    // cannot be closed, so it is never a region.
    bool IsLargeEnough() const;
    // Whether the trace's outline encloses a pixel centre: the pixels a
    // study of it measures. One that does not is no region either.
    bool HoldsAPixel() const;
    // Finishes the trace as a region, or drops it when it holds no pixel.
    void Take();
    // Removes a trace that is not taken: the owner says why and removes it
    // (nothing may touch the region afterwards but its owner).
    void Drop(UVaveRoiNotify::NotTaken why);

    UGraphicsTraceItem* GetTraceItem() const;
    // A new shell item of the chosen option, at the trace's position.
    void BuildShell();
    void DeleteShell();

protected:
    // Whole pixels: a trace stays on the pixels it was traced on.
    QPointF DragStep(const QPointF& delta) const override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    UGraphicsTraceItem* ShellItem() const;

    UVaveRoiStateHolder<UVaveTraceRoiState> m_pState;
};
