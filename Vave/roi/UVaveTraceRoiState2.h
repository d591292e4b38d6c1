#pragma once

#include "UVaveFinishedRoiInput.h"
#include "UVaveTraceRoiState.h"

// A finished trace: selected, dragged and re-opened as a finished rectangle
// is; a re-opened trace goes on after its last point.
class UVaveTraceRoiState2 : public UVaveTraceRoiState
{
public:
    // `finish` as for the rectangle's finished state.
    UVaveTraceRoiState2(UVaveTraceRoi* roi, bool finish);

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseDoubleClick(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

private:
    UVaveFinishedRoiInput m_Input;
};
