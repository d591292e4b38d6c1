#pragma once

#include "UVaveRectRoiState.h"

// Sizing: moves drag the moving corner (kept on the scene); a left release
// with both sides over 30 finishes the region; a right press cancels it.
class UVaveRectRoiState1 : public UVaveRectRoiState
{
public:
    static constexpr double kMinSide = 30;

    // Sets the shape item's cross cursor.
    explicit UVaveRectRoiState1(UVaveRectRoi* roi);

    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    bool IsSizeOk() const { return m_bSizeOk; }

private:
    bool m_bSizeOk = false;
};
