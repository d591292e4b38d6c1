#pragma once

#include <QColor>
#include <QGraphicsItemGroup>
#include <QPointF>
#include <QMetaType>
#include <QRectF>

class QAbstractGraphicsShapeItem;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class UVaveRoiNotify;

// A region of interest on the contrast image: a graphics item group at the
// scene origin (its coordinates are the scene's), owning one shape item and
// at most one shell item, an outline at a chosen distance inside or outside
// the shape. Moving a region moves its child items. What the owner must
// know is reported through UVaveRoiNotify. GUI thread only.
class UVaveRoi : public QGraphicsItemGroup
{
public:
    // Adds itself to the scene and grabs the mouse, so that every mouse
    // event of the scene reaches it until it finishes drawing.
    UVaveRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify, bool shellOn,
             int shellIndex);
    ~UVaveRoi() override;

    // 0 rectangle, 1 ellipse, 2 trace.
    virtual int GetRoiType() const = 0;
    // Selected: z 0 and the dotted outline, reported; else z -1 and solid.
    virtual void SetSelected(bool selected);
    // The rectangle enclosing shape and shell, in the scene.
    virtual QRectF GetOuterSceneRect() const = 0;
    virtual QRectF GetRoiSceneRect() const = 0;
    // QRectF(0, 0, 0, 0) without shell.
    virtual QRectF GetShellSceneRect() const = 0;
    // Takes a shape item made elsewhere (a child of this group) and finishes
    // as FinishEditing does, reporting `index`.
    virtual void SetShapeItem(QAbstractGraphicsShapeItem* item, int index);
    virtual void OnWheelSteps(int steps, QGraphicsView* view);
    // A copy with the next free local index; null where copying is unknown.
    virtual UVaveRoi* Clone();
    virtual void SetShell(bool on, int optionIndex);
    virtual void UpdateShell() = 0;
    // Solid outline, move cursor, mouse released, reported with index -1.
    virtual void FinishEditing();
    virtual void CreateShapeItem() = 0;

    void BeginDrawing();
    void SetOutlinePen(bool dotted);
    // Deletes the shape item and asks the owner to remove the region; nothing
    // may touch the region afterwards but its owner.
    void RemoveRoi();
    void NotifyMoved();
    void BeginDrag(const QPointF& scenePos);
    void DragTo(const QPointF& scenePos);
    // Pushes the outer rectangle into the scene rectangle.
    void KeepInScene();
    static QPointF ClampPointToRect(const QRectF& rect, const QPointF& point);
    // The scene point under the middle of the screen pixel the pointer is
    // on, as the view that delivered the event maps it; the event's own
    // scene position (the pixel's corner) when no view delivered it.
    static QPointF PointerPoint(const QGraphicsSceneMouseEvent* event);

    QAbstractGraphicsShapeItem* GetShapeItem() const { return m_pShapeItem; }
    QAbstractGraphicsShapeItem* GetShellItem() const { return m_pShellItem; }
    const QColor& GetColor() const { return m_color; }

    // Whether the shell is on with a thickness other than none.
    bool HasShell() const;
    // The option's thickness in scene units: millimetres / Physical Delta X
    // of the first image region / 10. 0 for an index outside the list, a
    // text without a number, or a Delta X that is 0, missing or not finite.
    static float ShellThickness(int optionIndex);
    static int ShellOptionCount();

    int m_nIndex;
    bool m_bShellOn;
    int m_nShellIndex;

protected:
    // `rect` pushed into the scene rectangle edge by edge: left, right, top,
    // bottom (so the right and bottom edges win for a region larger than it).
    QRectF PushedIntoScene(QRectF rect) const;
    // Moves the shape and the shell item by the change of the top-left corner.
    void MoveItemsBy(const QPointF& delta);
    // What a drag by `delta` moves the region by: all of it here.
    virtual QPointF DragStep(const QPointF& delta) const { return delta; }

    QColor m_color;
    QAbstractGraphicsShapeItem* m_pShapeItem = nullptr;
    QAbstractGraphicsShapeItem* m_pShellItem = nullptr;
    UVaveRoiNotify* m_pNotify;
    QPointF m_ptDragOffset;

private:
    void Finished(int index);
};

// Signals carry regions as plain pointers.
Q_DECLARE_METATYPE(UVaveRoi*)
