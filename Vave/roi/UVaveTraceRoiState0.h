#pragma once

#include "UVaveTraceRoiState.h"

// A new trace: a left press begins it on the pixel under the pointer; the
// next move goes on to tracing and adds nothing; a left release before any
// move ends a trace of one point, too small to take.
class UVaveTraceRoiState0 : public UVaveTraceRoiState
{
public:
    explicit UVaveTraceRoiState0(UVaveTraceRoi* roi) : UVaveTraceRoiState(roi) {}

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

private:
    void Tracing();
};
