#pragma once

class QGraphicsSceneMouseEvent;
class UVaveRectRoi;

// An edit state of a rectangle or ellipse region: it receives the region's
// mouse events and moves the region on by installing the next state.
class UVaveRectRoiState
{
public:
    explicit UVaveRectRoiState(UVaveRectRoi* roi) : m_pRoi(roi) {}
    virtual ~UVaveRectRoiState() = default;

    virtual void OnMousePress(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseRelease(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseDoubleClick(QGraphicsSceneMouseEvent*) {}
    virtual void OnMouseMove(QGraphicsSceneMouseEvent*) {}

    UVaveRectRoiState(const UVaveRectRoiState&) = delete;
    UVaveRectRoiState& operator=(const UVaveRectRoiState&) = delete;

protected:
    UVaveRectRoi* m_pRoi;
};
