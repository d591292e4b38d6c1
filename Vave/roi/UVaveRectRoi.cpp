/*
 * Keeps a region's shape and its optional shell as two child items and works out their rectangles
 * from corner points, shell options or a source region. Mouse events are not interpreted here but
 * passed to the current edit state, which is replaced through SetState. The geometry reaches the
 * items through NewItem, ItemRect and SetItemRect, so a subclass can change the kind of item
 * without touching it. CreateShapeItem or SetShapeItem has to come first: without a shape, setting
 * a rectangle does nothing and reading the region's gives an empty one.
 */
#include "UVaveRectRoi.h"

#include "UKeptOutlineItem.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRectRoiState.h"
#include "UVaveRectRoiState0.h"
#include "UVaveRectRoiState2.h"
#include "UVaveRoiNotify.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <algorithm>

namespace
{
constexpr qreal kShellPenWidth = 5;

// A copy lies this far right of and below its source, or as far on the other
// side where it would leave the scene.
constexpr qreal kCopyOffset = 10;

// Boxes and ellipses keep the picture of their outline per view (their
// items are UKeptOutlineItem); an outline item made elsewhere keeps Qt's
// picture of its whole bounding box.
void KeepPicture(QGraphicsItem* item)
{
    // UKeptOutlineItem already keeps its stroked picture, so Qt's cache on top would hold a second
    // one. A further item kind that keeps its own picture has to be added to this test.
    const bool kept = dynamic_cast<UKeptOutlineItem<QGraphicsRectItem>*>(item) != nullptr ||
                      dynamic_cast<UKeptOutlineItem<QGraphicsEllipseItem>*>(item) != nullptr;
    item->setCacheMode(kept ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache);
}
} // namespace

UVaveRectRoi::UVaveRectRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify,
                           bool shellOn, int shellIndex)
    : UVaveRoi(scene, index, colour, notify, shellOn, shellIndex),
      m_pState(std::make_unique<UVaveRectRoiState0>(this))
{
}

UVaveRectRoi::~UVaveRectRoi() = default;

void UVaveRectRoi::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An accepted press makes this item the scene's mouse grabber, so the moves and the release
    // that follow arrive here too.
    event->accept();
    m_pState.Dispatch([event](UVaveRectRoiState& state) { state.OnMousePress(event); });
}

void UVaveRectRoi::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveRectRoiState& state) { state.OnMouseMove(event); });
}

void UVaveRectRoi::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveRectRoiState& state) { state.OnMouseRelease(event); });
}

void UVaveRectRoi::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveRectRoiState& state) { state.OnMouseDoubleClick(event); });
}

void UVaveRectRoi::SetState(std::unique_ptr<UVaveRectRoiState> state)
{
    m_pState.Set(std::move(state));
}

QAbstractGraphicsShapeItem* UVaveRectRoi::NewItem()
{
    return new UKeptOutlineItem<QGraphicsRectItem>(this);
}

QRectF UVaveRectRoi::ItemRect(const QAbstractGraphicsShapeItem* item) const
{
    return static_cast<const QGraphicsRectItem*>(item)->rect();
}

void UVaveRectRoi::SetItemRect(QAbstractGraphicsShapeItem* item, const QRectF& rect)
{
    static_cast<QGraphicsRectItem*>(item)->setRect(rect);
}

UVaveRectRoi* UVaveRectRoi::NewRoi(int index, const QColor& colour)
{
    return new UVaveRectRoi(scene(), index, colour, m_pNotify, m_bShellOn, m_nShellIndex);
}

void UVaveRectRoi::CreateShapeItem()
{
    m_pShapeItem = NewItem();
    m_pShapeItem->setPos(0, 0);
    KeepPicture(m_pShapeItem);
}

void UVaveRectRoi::SetShapeItem(QAbstractGraphicsShapeItem* item, int index)
{
    if (item != nullptr)
        KeepPicture(item);
    UVaveRoi::SetShapeItem(item, index);
}

QAbstractGraphicsShapeItem* UVaveRectRoi::NewShellItem()
{
    QAbstractGraphicsShapeItem* shell = NewItem();
    shell->setPos(0, 0);
    KeepPicture(shell);
    shell->setPen(QPen(m_color, kShellPenWidth, Qt::DashLine));
    return shell;
}

QRectF UVaveRectRoi::GetRoiSceneRect() const
{
    // GetRect gives the same rectangle in the item's own coordinates; the mapping adds the item's
    // position, so the two differ once the item has been moved.
    return m_pShapeItem != nullptr ? m_pShapeItem->mapRectToScene(ItemRect(m_pShapeItem)) : QRectF();
}

QRectF UVaveRectRoi::GetShellSceneRect() const
{
    return m_pShellItem != nullptr ? m_pShellItem->mapRectToScene(ItemRect(m_pShellItem)) : QRectF(0, 0, 0, 0);
}

QRectF UVaveRectRoi::GetOuterSceneRect() const
{
    const QRectF shape = GetRoiSceneRect();
    if (m_pShellItem == nullptr)
        return shape;
    const QRectF shell = GetShellSceneRect();
    // A shell inside the region does not contain it, so the shape counts as the outer one: a 100
    // by 60 region with a shell 5 inside gives 100 by 60, with a shell 5 outside 110 by 70.
    return shell.contains(shape) ? shell : shape;
}

void UVaveRectRoi::SetStartPoint(const QPointF& p)
{
    m_ptStart = p;
    SetRect(QRectF(p.x(), p.y(), 0, 0));
}

void UVaveRectRoi::SetEndPoint(const QPointF& p)
{
    m_ptEnd = p;
    // The corner may be dragged to any side of the anchor, so the sides are sorted to keep width
    // and height from going negative: anchor (50, 40) and corner (20, 70) give left 20, top 40,
    // right 50, bottom 70.
    QRectF rect;
    rect.setTop(std::min(p.y(), m_ptStart.y()));
    rect.setBottom(std::max(p.y(), m_ptStart.y()));
    rect.setLeft(std::min(p.x(), m_ptStart.x()));
    rect.setRight(std::max(p.x(), m_ptStart.x()));
    SetRect(rect);
}

QRectF UVaveRectRoi::GetRect() const
{
    return m_pShapeItem != nullptr ? ItemRect(m_pShapeItem) : QRectF();
}

void UVaveRectRoi::SetRect(const QRectF& rect)
{
    if (m_pShapeItem != nullptr)
        SetItemRect(m_pShapeItem, rect);
}

void UVaveRectRoi::BuildFinishedShell()
{
    if (!HasShell() || m_pShapeItem == nullptr)
        return;
    // The pointer is overwritten, so an earlier shell has to be removed with DeleteShell first.
    m_pShellItem = NewShellItem();
    // The new shell's rectangle is still empty and contains nothing, so this is the shape's own
    // rectangle. Measuring after the shell is sized could add the thickness twice.
    const QRectF outer = GetOuterSceneRect();
    const int count = ShellOptionCount();
    // A local copy: falling back to a thinner shell leaves the chosen index as it was.
    int option = m_nShellIndex;
    float t = ShellThickness(option);
    // A positive thickness lies outside, a negative one inside. For a region at (20, 30) sized 100
    // by 60, 5 gives (15, 25) sized 110 by 70, and -5 gives (25, 35) sized 90 by 50.
    QRectF shell(outer.x() - t, outer.y() - t, outer.width() + 2 * t, outer.height() + 2 * t);
    // An inside shell too thick for the region: the next thinner options,
    // at the latest the zero thickness, which leaves the region's own.
    while ((shell.width() < 0 || shell.height() < 0) && option + 1 < count)
    {
        const bool bothNegative = shell.width() < 0 && shell.height() < 0;
        // If a region of 100 by 8 meets a thickness of -5, the height becomes -2; a next option of
        // -3 gives 94 by 2 and ends the search.
        t = ShellThickness(++option);
        shell = bothNegative ? QRectF(outer.x() - t, outer.y() - t, 0, 0)
                             : QRectF(outer.x() - t, outer.y() - t, outer.width() + 2 * t, outer.height() + 2 * t);
    }
    SetItemRect(m_pShellItem, shell);
}

void UVaveRectRoi::DeleteShell()
{
    delete m_pShellItem;
    // The other methods take a non-null pointer as a shell that exists.
    m_pShellItem = nullptr;
}

void UVaveRectRoi::UpdateShell()
{
    // Read before the old shell is deleted, as its rectangle is needed again if the new thickness
    // leaves no room.
    const QRectF fallback = m_pShellItem != nullptr ? GetShellSceneRect() : GetOuterSceneRect();
    delete m_pShellItem;
    m_pShellItem = nullptr;
    if (HasShell() && m_pShapeItem != nullptr)
    {
        m_pShellItem = NewShellItem();
        const QRectF outer = GetOuterSceneRect();
        const float t = ShellThickness(m_nShellIndex);
        const QRectF candidate(outer.x() - t, outer.y() - t, outer.width() + 2 * t, outer.height() + 2 * t);
        // Unlike BuildFinishedShell, no thinner option is tried: a side of zero or less brings
        // back the previous shell's rectangle, or the region's own if there was no shell.
        SetItemRect(m_pShellItem, candidate.width() > 0 && candidate.height() > 0 ? candidate : fallback);
        // Integer division: with 7 options, indexes from 4 up call KeepInScene.
        if (m_nShellIndex > ShellOptionCount() / 2)
            KeepInScene();
    }
    // Reported even when the shell was just switched off and none was made.
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiShellChanged(this, m_nIndex);
}

UVaveRoi* UVaveRectRoi::Clone()
{
    if (m_pShapeItem == nullptr || scene() == nullptr)
        return nullptr;
    const int index = UVaveExamDataMng::GetInstance()->GetFreeLocalRoiIndex();
    // NewRoi is virtual, so an ellipse is copied as an ellipse.
    UVaveRectRoi* copy = NewRoi(index, UVaveLocalROIStudy::GetRoiColor(index));
    copy->m_bShellOn = m_bShellOn;
    copy->m_nShellIndex = m_nShellIndex;
    copy->m_ptStart = m_ptStart;
    copy->m_ptEnd = m_ptEnd;
    copy->CreateShapeItem();
    copy->m_pShapeItem->setPos(m_pShapeItem->pos());
    copy->SetRect(GetRect());
    copy->SetOutlinePen(false);

    copy->MoveItemsBy(QPointF(kCopyOffset, kCopyOffset));
    const QRectF r = GetRect();
    const QRectF bounds = scene()->sceneRect();
    // The rectangle stays as copied and the position carries the shift, so their sum is tested. In
    // a scene from 0 to 500, a right side at 495 goes to 505 and then back to 485, ten left of the
    // source.
    if (r.right() + copy->m_pShapeItem->pos().x() > bounds.right())
        copy->MoveItemsBy(QPointF(-2 * kCopyOffset, 0));
    // Tested after the right side, as the step back may overshoot: a region from 5 to 495 has its
    // left side go to 15, then -5, and this returns it to 5, level with the source.
    if (r.left() + copy->m_pShapeItem->pos().x() < bounds.left())
        copy->MoveItemsBy(QPointF(kCopyOffset, 0));
    if (r.bottom() + copy->m_pShapeItem->pos().y() > bounds.bottom())
        copy->MoveItemsBy(QPointF(0, -2 * kCopyOffset));
    if (r.top() + copy->m_pShapeItem->pos().y() < bounds.top())
        copy->MoveItemsBy(QPointF(0, kCopyOffset));
    // Finished only now, so that what it reports (and the study made of
    // it) is where the copy is shown, not where its source is.
    copy->SetState(std::make_unique<UVaveRectRoiState2>(copy, true));
    return copy;
}
