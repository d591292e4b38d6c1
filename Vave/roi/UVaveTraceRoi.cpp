/*
 * Passes mouse and wheel input to the current edit state and keeps the traced outline and its
 * shell as two polygon items. Take ends a trace, going on to the finished state or, when no pixel
 * centre is enclosed, to Drop, which deletes the items and tells the owner why. The shell is
 * derived from the trace: it is rebuilt rather than edited, and both items are moved together.
 * Polygons are held in item coordinates and mapped to the scene on request.
 */
#include "UVaveTraceRoi.h"

#include "UGraphicsTraceItem.h"
#include "UTraceShellAlgorith.h"
#include "UTraceShellAlgorithm.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePointsInShapeUtil.h"
#include "UVaveRoiNotify.h"
#include "UVaveTraceRoiState0.h"
#include "UVaveTraceRoiState1.h"
#include "UVaveTraceRoiState2.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
constexpr qreal kShellPenWidth = 5;
constexpr qreal kCopyOffset = 10;
} // namespace

UVaveTraceRoi::UVaveTraceRoi(QGraphicsScene* scene, int index, const QColor& colour, UVaveRoiNotify* notify,
                             bool shellOn, int shellIndex)
    : UVaveRoi(scene, index, colour, notify, shellOn, shellIndex),
      m_pState(std::make_unique<UVaveTraceRoiState0>(this))
{
}

UVaveTraceRoi::~UVaveTraceRoi() = default;

void UVaveTraceRoi::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveTraceRoiState& state) { state.OnMousePress(event); });
}

void UVaveTraceRoi::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveTraceRoiState& state) { state.OnMouseMove(event); });
}

void UVaveTraceRoi::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveTraceRoiState& state) { state.OnMouseRelease(event); });
}

void UVaveTraceRoi::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    m_pState.Dispatch([event](UVaveTraceRoiState& state) { state.OnMouseDoubleClick(event); });
}

void UVaveTraceRoi::OnWheelSteps(int steps, QGraphicsView* view)
{
    m_pState.Dispatch([steps, view](UVaveTraceRoiState& state) { state.OnWheel(steps, view); });
}

void UVaveTraceRoi::SetState(std::unique_ptr<UVaveTraceRoiState> state)
{
    m_pState.Set(std::move(state));
}

UGraphicsTraceItem* UVaveTraceRoi::GetTraceItem() const
{
    // The cast is unchecked, so an item given to SetShapeItem has to be a UGraphicsTraceItem too;
    // null stays null.
    return static_cast<UGraphicsTraceItem*>(m_pShapeItem);
}

UGraphicsTraceItem* UVaveTraceRoi::ShellItem() const
{
    return static_cast<UGraphicsTraceItem*>(m_pShellItem);
}

void UVaveTraceRoi::CreateShapeItem()
{
    m_pShapeItem = new UGraphicsTraceItem(this, QPen(), QBrush());
    m_pShapeItem->setPos(0, 0);
}

QRectF UVaveTraceRoi::GetRoiSceneRect() const
{
    return m_pShapeItem != nullptr ? m_pShapeItem->mapRectToScene(GetTraceItem()->PixelRect()) : QRectF();
}

QRectF UVaveTraceRoi::GetShellSceneRect() const
{
    return m_pShellItem != nullptr ? m_pShellItem->mapRectToScene(ShellItem()->PixelRect()) : QRectF(0, 0, 0, 0);
}

QRectF UVaveTraceRoi::GetOuterSceneRect() const
{
    const QRectF trace = GetRoiSceneRect();
    if (m_pShellItem == nullptr)
        return trace;
    const QRectF shell = GetShellSceneRect();
    // An outside shell that encloses the trace is the outer rectangle; otherwise the trace is.
    // Dragging and KeepInScene work on this result, which is how an outside shell is kept in the
    // scene as well.
    return shell.contains(trace) ? shell : trace;
}

QPolygonF UVaveTraceRoi::GetTraceScenePolygon() const
{
    return m_pShapeItem != nullptr ? m_pShapeItem->mapToScene(GetTraceItem()->GetPolygon()) : QPolygonF();
}

QPolygonF UVaveTraceRoi::GetShellScenePolygon() const
{
    return m_pShellItem != nullptr ? m_pShellItem->mapToScene(ShellItem()->GetPolygon()) : QPolygonF();
}

void UVaveTraceRoi::MoveCursorToLastPoint(QGraphicsView* view)
{
    UGraphicsTraceItem* trace = GetTraceItem();
    if (trace == nullptr || trace->GetPolygon().isEmpty() || view == nullptr)
        return;
    const QPoint last = view->mapFromScene(trace->mapToScene(trace->GetPolygon().last()));
    if (last.x() >= 0 && last.x() < view->width() && last.y() >= 0 && last.y() < view->height())
        QCursor::setPos(view->mapToGlobal(last));
}

QPointF UVaveTraceRoi::PointerPixel(const QGraphicsSceneMouseEvent* event, bool inScene) const
{
    QPointF point = PointerPoint(event);
    if (!inScene || scene() == nullptr)
        return UGraphicsTraceItem::PixelMiddle(point);
    const QRectF bounds = scene()->sceneRect();
    // Clamping includes the edges: in a scene 512 wide starting at 0, a pointer beyond the right
    // edge gives x = 512 and middle 512.5, which steps back to 511.5 in the last column.
    QPointF middle = UGraphicsTraceItem::PixelMiddle(ClampPointToRect(bounds, point));
    // A point on the right or bottom edge lies on the pixel past it.
    if (middle.x() > bounds.right())
        middle.rx() -= 1.0;
    if (middle.y() > bounds.bottom())
        middle.ry() -= 1.0;
    return middle;
}

bool UVaveTraceRoi::IsLargeEnough() const
{
    const UGraphicsTraceItem* trace = GetTraceItem();
    if (trace == nullptr || trace->GetPolygon().isEmpty())
        return false;
    const QPolygonF& points = trace->GetPolygon();
    // One far point is enough and need not be the last, so a trace that went out and came back
    // still counts. A distance equal to the start zone is too short.
    return std::any_of(points.begin(), points.end(), [&points](const QPointF& p) {
        return QLineF(points.first(), p).length() > UVaveTraceRoiState1::kStartZone;
    });
}

bool UVaveTraceRoi::HoldsAPixel() const
{
    return UVavePointsInShapeUtil::TraceHoldsAPixel(GetTraceScenePolygon());
}

void UVaveTraceRoi::Take()
{
    if (!HoldsAPixel())
    {
        Drop(UVaveRoiNotify::NotTaken::kNoPixel);
        return;
    }
    SetState(std::make_unique<UVaveTraceRoiState2>(this, true));
}

void UVaveTraceRoi::Drop(UVaveRoiNotify::NotTaken why)
{
    if (m_pShapeItem == nullptr)
        return;
    DeleteShell();
    delete m_pShapeItem;
    m_pShapeItem = nullptr;
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiNotTaken(this, why);
}

QPointF UVaveTraceRoi::DragStep(const QPointF& delta) const
{
    // The remainder is not lost, since DragTo measures from where the items really are: a pointer
    // 0.4 from the press moves nothing, and at 0.8 the step rounds to 1.
    return QPointF(std::round(delta.x()), std::round(delta.y()));
}

// Overwrites m_pShellItem without deleting the old item, so DeleteShell has to run first, as in
// UpdateShell.
void UVaveTraceRoi::BuildShell()
{
    UGraphicsTraceItem* trace = GetTraceItem();
    if (trace == nullptr)
        return;
    // The shape library works on the pixels the points lie on; the shell
    // it gives runs through the middles of its pixels, as the trace does.
    std::vector<std::pair<int16_t, int16_t>> points;
    points.reserve(static_cast<std::size_t>(trace->GetPolygon().size()));
    for (const UPoint& p : UVavePointsInShapeUtil::TraceVertices(trace->GetPolygon()))
        points.emplace_back(p.GetX(), p.GetY());
    const float t = ShellThickness(m_nShellIndex);
    std::vector<std::pair<int16_t, int16_t>> result;
    // The sign of the thickness picks the algorithm; the two class names differ only in their
    // final letter.
    if (t >= 0)
        UTraceShellAlgorith().CalcShell(points, t, result);
    else
        UTraceShellAlgorithm().CalcShell(points, t, result);
    QPolygonF shell;
    for (const auto& [x, y] : result)
        shell.append(QPointF(x + 0.5, y + 0.5));
    auto* item = new UGraphicsTraceItem(this, QPen(m_color, kShellPenWidth, Qt::DashLine), QBrush());
    item->SetPolygon(shell);
    // The points are in the trace item's coordinates, which a drag does not change; without the
    // same position the shell would appear where the trace was first drawn.
    item->setPos(trace->pos());
    m_pShellItem = item;
}

void UVaveTraceRoi::DeleteShell()
{
    delete m_pShellItem;
    m_pShellItem = nullptr;
}

void UVaveTraceRoi::UpdateShell()
{
    DeleteShell();
    if (HasShell())
    {
        BuildShell();
        // Indexes above the middle are outside shells, which can reach past the scene: with 9
        // options, 5 to 8. The push moves trace and shell together.
        if (m_nShellIndex > ShellOptionCount() / 2)
            KeepInScene();
    }
    // Reported with the shell off as well, so the owner hears of its removal.
    if (m_pNotify != nullptr)
        m_pNotify->OnRoiShellChanged(this, m_nIndex);
}

UVaveRoi* UVaveTraceRoi::Clone()
{
    UGraphicsTraceItem* trace = GetTraceItem();
    if (trace == nullptr || scene() == nullptr)
        return nullptr;
    const int index = UVaveExamDataMng::GetInstance()->GetFreeLocalRoiIndex();
    auto* copy = new UVaveTraceRoi(scene(), index, UVaveLocalROIStudy::GetRoiColor(index), m_pNotify, m_bShellOn,
                                   m_nShellIndex);
    copy->CreateShapeItem();
    // The polygon is in item coordinates, so the position has to be copied too, or the copy would
    // miss the moves its source has made.
    copy->m_pShapeItem->setPos(trace->pos());
    copy->GetTraceItem()->SetPolygon(trace->GetPolygon());

    copy->MoveItemsBy(QPointF(kCopyOffset, kCopyOffset));
    const QRectF bounds = scene()->sceneRect();
    auto box = [copy] { return copy->GetTraceItem()->PixelRect(); };
    auto at = [copy] { return copy->m_pShapeItem->pos(); };
    // box() and at() read the copy afresh, so each test sees the moves before it. In a scene
    // ending at 512, a source ending at 505 puts the copy at 515, and the step of -20 leaves it at
    // 495. A trace too wide for that gets 10 back and keeps its source's x. No shell exists yet,
    // so just the trace is tested.
    if (box().right() + at().x() > bounds.right())
        copy->MoveItemsBy(QPointF(-2 * kCopyOffset, 0));
    if (box().left() + at().x() < bounds.left())
        copy->MoveItemsBy(QPointF(kCopyOffset, 0));
    if (box().bottom() + at().y() > bounds.bottom())
        copy->MoveItemsBy(QPointF(0, -2 * kCopyOffset));
    if (box().top() + at().y() < bounds.top())
        copy->MoveItemsBy(QPointF(0, kCopyOffset));
    // Finished only now, so that what it reports (and the study made of
    // it) is where the copy is shown, not where its source is.
    copy->SetState(std::make_unique<UVaveTraceRoiState2>(copy, true));
    return copy;
}
