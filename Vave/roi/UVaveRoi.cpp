/*
 * Carries what regions of different shapes share: the start and end of drawing, the outline,
 * dragging, staying within the scene and the shell's thickness. Drawing runs from the mouse grab
 * in the constructor through BeginDrawing to Finished, which gives the mouse up; a drag is
 * BeginDrag, then DragTo for each move. Both item pointers may be null and are tested before use.
 * The owner is told last, after the region has changed.
 */
#include "UVaveRoi.h"

#include "URegionDcmFormat.h"
#include "UVaveExamDataMng.h"
#include "UVaveRoiNotify.h"

#include <QAbstractGraphicsShapeItem>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
constexpr qreal kOutlineWidth = 5;
} // namespace

UVaveRoi::UVaveRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify, bool shellOn,
                   int shellIndex)
    : QGraphicsItemGroup(nullptr), m_nIndex(index), m_bShellOn(shellOn), m_nShellIndex(shellIndex), m_color(colour),
      m_pNotify(notify)
{
    // addItem comes first: grabMouse works only for an item that is in a scene.
    scene->addItem(this);
    grabMouse();
}

UVaveRoi::~UVaveRoi() = default;

void UVaveRoi::SetSelected(bool selected)
{
    setZValue(selected ? 0 : -1);
    SetOutlinePen(selected);
    if (selected && m_pNotify != nullptr)
        m_pNotify->OnRoiSelected(this);
}

void UVaveRoi::Finished(int index)
{
    SetOutlinePen(false);
    if (m_pShapeItem != nullptr)
        m_pShapeItem->setCursor(Qt::SizeAllCursor);
    ungrabMouse();
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiFinished(this, index);
}

void UVaveRoi::SetShapeItem(QAbstractGraphicsShapeItem* item, int index)
{
    m_pShapeItem = item;
    Finished(index);
}

void UVaveRoi::OnWheelSteps(int, QGraphicsView*)
{
}

UVaveRoi* UVaveRoi::Clone()
{
    return nullptr;
}

void UVaveRoi::SetShell(bool on, int optionIndex)
{
    m_bShellOn = on;
    m_nShellIndex = optionIndex;
    UpdateShell();
}

void UVaveRoi::FinishEditing()
{
    Finished(-1);
}

void UVaveRoi::BeginDrawing()
{
    // SetOutlinePen skips a null shape item, so the item has to exist before it can get its dotted
    // outline.
    CreateShapeItem();
    SetOutlinePen(true);
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiBeginDraw(this);
}

void UVaveRoi::SetOutlinePen(bool dotted)
{
    if (m_pShapeItem != nullptr)
        m_pShapeItem->setPen(QPen(m_color, kOutlineWidth, dotted ? Qt::DotLine : Qt::SolidLine));
}

void UVaveRoi::RemoveRoi()
{
    // A second call finds no shape and returns, so the owner is not asked twice to remove the
    // region.
    if (m_pShapeItem == nullptr)
        return;
    delete m_pShapeItem;
    m_pShapeItem = nullptr;
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiDelete(this, true);
}

void UVaveRoi::NotifyMoved()
{
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiMoved(this);
}

void UVaveRoi::BeginDrag(const QPointF& scenePos)
{
    // The group lies at the scene origin and items only move: the offset is
    // the same in the shape item's coordinates and in the scene's.
    m_ptDragOffset = GetOuterSceneRect().topLeft() - scenePos;
}

void UVaveRoi::DragTo(const QPointF& scenePos)
{
    QRectF target = GetOuterSceneRect();
    const QPointF former = target.topLeft();
    // The target comes from the offset stored at the press, not from the last step, so movement
    // lost at the scene's edge does not build up. With the outer corner at (100, 100) and a press
    // at (120, 130) the offset is (-20, -30); a pointer at (150, 130) puts the corner at (130,
    // 100), a step of (30, 0).
    target.moveTopLeft(scenePos + m_ptDragOffset);
    MoveItemsBy(DragStep(PushedIntoScene(target).topLeft() - former));
}

void UVaveRoi::KeepInScene()
{
    const QRectF outer = GetOuterSceneRect();
    MoveItemsBy(PushedIntoScene(outer).topLeft() - outer.topLeft());
}

QRectF UVaveRoi::PushedIntoScene(QRectF rect) const
{
    // Without a scene the rectangle is its own limit and comes back unchanged. In a scene from 0
    // to 100, a rectangle from 90 to 120 ends at 70 to 100.
    const QRectF bounds = scene() != nullptr ? scene()->sceneRect() : rect;
    if (rect.left() < bounds.left())
        rect.moveLeft(bounds.left());
    if (rect.right() > bounds.right())
        rect.moveRight(bounds.right());
    if (rect.top() < bounds.top())
        rect.moveTop(bounds.top());
    if (rect.bottom() > bounds.bottom())
        rect.moveBottom(bounds.bottom());
    return rect;
}

void UVaveRoi::MoveItemsBy(const QPointF& delta)
{
    if (m_pShapeItem != nullptr)
        m_pShapeItem->moveBy(delta.x(), delta.y());
    if (m_pShellItem != nullptr)
        m_pShellItem->moveBy(delta.x(), delta.y());
}

QPointF UVaveRoi::ClampPointToRect(const QRectF& rect, const QPointF& point)
{
    if (rect.contains(point))
        return point;
    return QPointF(std::clamp(point.x(), rect.left(), rect.right()), std::clamp(point.y(), rect.top(), rect.bottom()));
}

QPointF UVaveRoi::PointerPoint(const QGraphicsSceneMouseEvent* event)
{
    const QWidget* port = event->widget();
    const auto* view = port != nullptr ? qobject_cast<const QGraphicsView*>(port->parentWidget()) : nullptr;
    if (view == nullptr)
        return event->scenePos();
    // The event's scene position is the viewport pixel's corner mapped.
    const QTransform toPort = view->viewportTransform();
    const QPointF corner = toPort.map(event->scenePos());
    // Rounding first removes the small error of mapping to the scene and back: 99.9998 becomes
    // 100, and 100.5 is the pixel's middle.
    const QPointF middle(std::round(corner.x()) + 0.5, std::round(corner.y()) + 0.5);
    return toPort.inverted().map(middle);
}

bool UVaveRoi::HasShell() const
{
    // The middle option stands for no shell: with 9 options that is index 4.
    return m_bShellOn && m_nShellIndex != ShellOptionCount() / 2;
}

int UVaveRoi::ShellOptionCount()
{
    return static_cast<int>(UVaveExamDataMng::GetInstance()->GetShellLabels().size());
}

float UVaveRoi::ShellThickness(int optionIndex)
{
    const std::vector<QString>& options = UVaveExamDataMng::GetInstance()->GetShellLabels();
    if (optionIndex < 0 || optionIndex >= static_cast<int>(options.size()))
        return 0.0f;
    const std::vector<URegionDcmFormat> regions = UVaveExamDataMng::GetInstance()->GetRegionList();
    // Without a usable pixel size the shell is off rather than infinitely
    // far away.
    const float pixel = regions.empty() ? 0.0f : static_cast<float>(regions.front().PhysicalDeltaX);
    if (!std::isfinite(pixel) || pixel == 0.0f)
        return 0.0f;
    bool number = false;
    // The number is the text before the first space: "2 mm" gives 2, and with a pixel size of 0.05
    // the result is 2 / 0.05 / 10 = 4 scene units. A minus sign is kept, so the thickness can be
    // negative.
    const float millimetres = options[static_cast<std::size_t>(optionIndex)].section(' ', 0, 0).toFloat(&number);
    if (!number || !std::isfinite(millimetres))
        return 0.0f;
    return millimetres / pixel / 10.0f;
}
