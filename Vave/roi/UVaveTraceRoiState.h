/*
 * Gives the states of a traced region their common base: each handler does nothing by default, so
 * a state overrides just the input it reacts to.
 */
#pragma once

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class UVaveTraceRoi;

// An edit state of a traced region: mouse events and wheel steps.
class UVaveTraceRoiState
{
public:
    explicit UVaveTraceRoiState(UVaveTraceRoi* roi) : m_pRoi(roi) {}
    // Virtual because the state holder deletes states through a pointer to this base.
    virtual ~UVaveTraceRoiState() = default;

    virtual void OnMousePress(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseRelease(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseDoubleClick(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseMove(QGraphicsSceneMouseEvent*) {}
    virtual void OnWheel(int, QGraphicsView*) {}

    UVaveTraceRoiState(const UVaveTraceRoiState&) = delete;
    UVaveTraceRoiState& operator=(const UVaveTraceRoiState&) = delete;

protected:
    UVaveTraceRoi* m_pRoi;
};
