#pragma once

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class UVaveRoi;

// What the finished states of every region kind do alike with the mouse:
// a left press selects and starts a drag, a move drags, a double click notes
// its button, a plain release reports the move and ends the drag.
struct UVaveFinishedRoiInput
{
    bool m_bDoubleClicked = false;
    bool m_bDragging = false;

    void Press(UVaveRoi* roi, QGraphicsSceneMouseEvent* event);
    void Move(UVaveRoi* roi, QGraphicsSceneMouseEvent* event) const;
    void DoubleClick(QGraphicsSceneMouseEvent* event);
    // False when the release re-opens the region (after a left double
    // click); otherwise the move is reported and the drag ends.
    bool Release(UVaveRoi* roi);
    // The view whose viewport delivered the event, or null.
    static QGraphicsView* ViewOf(QGraphicsSceneMouseEvent* event);
};
