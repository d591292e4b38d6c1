#pragma once

#include "UVaveRectRoiState.h"
#include "UVaveRoi.h"
#include "UVaveRoiStateHolder.h"

#include <memory>
#include <vector>

class QGraphicsSceneMouseEvent;

// A rectangular region: the rectangle spanned by its anchor and its moving
// corner. Its mouse events go to its edit state: drawing, sizing, then
// selecting, moving and re-sizing once finished.
class UVaveRectRoi : public UVaveRoi
{
public:
    UVaveRectRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify, bool shellOn,
                 int shellIndex);
    ~UVaveRectRoi() override;

    int GetRoiType() const override { return 0; }
    QRectF GetOuterSceneRect() const override;
    QRectF GetRoiSceneRect() const override;
    QRectF GetShellSceneRect() const override;
    UVaveRoi* Clone() override;
    void UpdateShell() override;
    void CreateShapeItem() override;
    void SetShapeItem(QAbstractGraphicsShapeItem* item, int index) override;

    // Anchor and moving corner, in the shape item's coordinates.
    virtual void SetStartPoint(const QPointF& p);
    virtual void SetEndPoint(const QPointF& p);
    virtual QRectF GetRect() const;
    virtual void SetRect(const QRectF& rect);

    // The state takes over; a state replaced from inside its own handler
    // lives on until that handler has returned.
    void SetState(std::unique_ptr<UVaveRectRoiState> state);
    UVaveRectRoiState* GetState() const { return m_pState.Get(); }
    // The shell of a finished region, thinner options tried while the
    // chosen one leaves a side negative.
    void BuildFinishedShell();
    void DeleteShell();
    const QPointF& GetStartPoint() const { return m_ptStart; }
    const QPointF& GetEndPoint() const { return m_ptEnd; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    // The item kind of shape and shell, made as a child at (0, 0).
    virtual QAbstractGraphicsShapeItem* NewItem();
    virtual QRectF ItemRect(const QAbstractGraphicsShapeItem* item) const;
    virtual void SetItemRect(QAbstractGraphicsShapeItem* item, const QRectF& rect);
    // A region of the same kind.
    virtual UVaveRectRoi* NewRoi(int index, const QColor& colour);

    QPointF m_ptStart;
    QPointF m_ptEnd;
    UVaveRoiStateHolder<UVaveRectRoiState> m_pState;

private:
    QAbstractGraphicsShapeItem* NewShellItem();
};
