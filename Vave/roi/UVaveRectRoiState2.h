#pragma once

#include "UVaveFinishedRoiInput.h"
#include "UVaveRectRoiState.h"

// A finished region: a left press selects it and starts a drag, moves drag
// it inside the scene, a release reports a move; a left double click
// re-opens sizing from the same anchor.
class UVaveRectRoiState2 : public UVaveRectRoiState
{
public:
    // `finish`: after the shell, keep an outside shell in the scene and
    // finish editing (a region drawn by the user); false for a region
    // rebuilt from a saved study, which gets its shell only.
    UVaveRectRoiState2(UVaveRectRoi* roi, bool finish);

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseDoubleClick(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    bool IsDragging() const { return m_Input.m_bDragging; }

private:
    UVaveFinishedRoiInput m_Input;
};
