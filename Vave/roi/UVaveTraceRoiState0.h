#pragma once

#include "UVaveTraceRoiState.h"

// A new trace: a left press begins it at the press point; the next move or
// release goes on to tracing and adds nothing.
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
