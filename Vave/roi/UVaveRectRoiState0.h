#pragma once

#include "UVaveRectRoiState.h"

// A new region before its shape exists: a left press begins drawing at the
// press point; the next move or release goes on to sizing.
class UVaveRectRoiState0 : public UVaveRectRoiState
{
public:
    explicit UVaveRectRoiState0(UVaveRectRoi* roi) : UVaveRectRoiState(roi) {}

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

private:
    void Sizing();
};
