/*
 * Turns mouse events and the regions' own reports into one list of regions, one current region and
 * Qt signals. A press on empty area creates a region and makes it current. The region then calls
 * back through the OnRoi methods, which update the shared current pointer, index and mouse grab
 * before they emit. Removal takes a region out of the list at once, but while event() is on the
 * stack its destruction waits until the outermost call has returned.
 */
#include "UGraphicsRoiScene.h"

#include "UVaveEllipseRoi.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRectRoi.h"
#include "UVaveRoi.h"
#include "UVaveTraceRoi.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QTransform>
#include <QWidget>

#include <algorithm>

// The shell starts at the middle option by integer division, so 5 options would give index 2.
UGraphicsRoiScene::UGraphicsRoiScene(QObject* parent)
    : QGraphicsScene(parent), m_dShellIndex(static_cast<double>(UVaveRoi::ShellOptionCount() / 2))
{
    // Queued connections can carry a UVaveRoi* argument only once its type is registered.
    qRegisterMetaType<UVaveRoi*>("UVaveRoi*");
}

UGraphicsRoiScene::~UGraphicsRoiScene()
{
    // The regions, those waiting to be destroyed among them, go with the
    // base scene.
    m_roiList.clear();
    m_Doomed.clear();
}

bool UGraphicsRoiScene::event(QEvent* event)
{
    // Handling one event can deliver another to this scene, so a depth is counted rather than a
    // flag set; only the outermost call destroys the waiting regions.
    ++m_nEventDepth;
    const bool handled = QGraphicsScene::event(event);
    if (--m_nEventDepth == 0 && !m_Doomed.empty())
    {
        std::vector<UVaveRoi*> doomed;
        // Swapped out first, so that the member list is already empty while the destructors run.
        doomed.swap(m_Doomed);
        for (UVaveRoi* roi : doomed)
            delete roi;
    }
    return handled;
}

// Neither lists the region nor makes it current: the caller does both. The index is settled first
// because the local colour and the constructors depend on it.
UVaveRoi* UGraphicsRoiScene::CreateRoi(bool global)
{
    QColor colour;
    if (global)
    {
        m_nCurIndex = 0;
        colour = Qt::green;
    }
    else
    {
        m_nCurIndex = UVaveExamDataMng::GetInstance()->GetFreeLocalRoiIndex();
        colour = UVaveLocalROIStudy::GetRoiColor(m_nCurIndex);
    }
    const int shellIndex = static_cast<int>(m_dShellIndex);
    UVaveRoi* roi = nullptr;
    switch (m_nRoiType)
    {
    case 0: roi = new UVaveRectRoi(this, m_nCurIndex, colour, this, m_bShellOn, shellIndex); break;
    case 1: roi = new UVaveEllipseRoi(this, m_nCurIndex, colour, this, m_bShellOn, shellIndex); break;
    case 2: roi = new UVaveTraceRoi(this, m_nCurIndex, colour, this, m_bShellOn, shellIndex); break;
    default: return nullptr;
    }
    // Moves outside the viewport still arrive while the region is drawn.
    if (m_pGrabWidget != nullptr)
        m_pGrabWidget->grabMouse();
    return roi;
}

void UGraphicsRoiScene::AddRoi(UVaveRoi* roi)
{
    m_roiList.push_back(roi);
}

void UGraphicsRoiScene::CopyCurrentRoi()
{
    if (m_pCurRoi == nullptr)
        return;
    m_nCurIndex = UVaveExamDataMng::GetInstance()->GetFreeLocalRoiIndex();
    if (UVaveRoi* copy = m_pCurRoi->Clone(); copy != nullptr)
        m_roiList.push_back(copy);
}

// Of several regions with the same index only the first goes, whereas slotOnRoiChosed selects them
// all.
void UGraphicsRoiScene::DeleteRoiByIndex(int index)
{
    auto found = std::find_if(m_roiList.begin(), m_roiList.end(),
                              [index](const UVaveRoi* roi) { return roi->m_nIndex == index; });
    if (found != m_roiList.end())
        OnRoiDelete(*found, false);
}

void UGraphicsRoiScene::SetShellParam(bool on, int optionIndex)
{
    m_bShellOn = on;
    m_dShellIndex = optionIndex;
    // Of the existing regions only the current one changes; the stored values serve regions
    // created later.
    if (m_pCurRoi != nullptr)
        m_pCurRoi->SetShell(on, optionIndex);
}

void UGraphicsRoiScene::ClearSelection()
{
    OnRoiSelected(nullptr);
}

void UGraphicsRoiScene::slotOnRoiChosed(int n_index)
{
    // Copied first: a receiver of the selection may change the list.
    const std::vector<UVaveRoi*> rois = m_roiList;
    for (UVaveRoi* roi : rois)
        if (roi->m_nIndex == n_index)
            roi->SetSelected(true);
}

void UGraphicsRoiScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (mouseGrabberItem() == nullptr && event->button() == Qt::LeftButton &&
        itemAt(event->scenePos(), QTransform()) == nullptr)
    {
        // With a region current, the press only deselects it; it takes another press to start a
        // new one.
        if (m_pCurRoi != nullptr)
        {
            OnRoiSelected(nullptr);
            event->accept();
        }
        else if (m_bDrawEnabled && sceneRect().contains(event->scenePos()))
        {
            // Set before CreateRoi, which grabs the mouse for this widget.
            m_pGrabWidget = event->widget();
            if (UVaveRoi* roi = CreateRoi(m_bGlobalRoi); roi != nullptr)
            {
                m_pCurRoi = roi;
                m_roiList.push_back(roi);
            }
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void UGraphicsRoiScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // The base class goes first, since an item's handler may take the mouse grab that is tested
    // next.
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && mouseGrabberItem() != nullptr && event->widget() != nullptr)
    {
        m_pGrabWidget = event->widget();
        m_pGrabWidget->grabMouse();
    }
}

void UGraphicsRoiScene::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // Integer steps: a delta of 120 gives 120 / 8 / 3 = 5, and one below 24 in size gives 0. The
    // grab widget is the view's viewport, hence its parent is the view.
    if (auto* roi = dynamic_cast<UVaveRoi*>(mouseGrabberItem()); roi != nullptr && m_pGrabWidget != nullptr)
        roi->OnWheelSteps(event->delta() / 8 / 3, qobject_cast<QGraphicsView*>(m_pGrabWidget->parentWidget()));
    QGraphicsScene::wheelEvent(event);
}

void UGraphicsRoiScene::ReleaseGrabWidget()
{
    if (m_pGrabWidget == nullptr)
        return;
    m_pGrabWidget->releaseMouse();
    m_pGrabWidget = nullptr;
}

void UGraphicsRoiScene::EmitChanged(UVaveRoi* roi)
{
    // Type 2 is the trace, as in CreateRoi. The signals carry m_nCurIndex, so callers update it
    // beforehand.
    if (roi->GetRoiType() == 2)
        emit traceRoiChanged(roi, m_nCurIndex);
    else
        emit roiChanged(roi, m_nCurIndex);
}

void UGraphicsRoiScene::OnRoiBeginDraw(UVaveRoi*)
{
}

void UGraphicsRoiScene::OnRoiFinished(UVaveRoi* roi, int index)
{
    // An index of -1 keeps the current one.
    if (index != -1)
        m_nCurIndex = index;
    m_pCurRoi = nullptr;
    ReleaseGrabWidget();
    // The change is announced before the deselection, with the mouse already released.
    EmitChanged(roi);
    OnRoiSelected(nullptr);
}

void UGraphicsRoiScene::OnRoiSelected(UVaveRoi* roi)
{
    m_pCurRoi = roi;
    // The chosen region itself is not called, only the others; null deselects every listed region
    // and is still announced.
    for (UVaveRoi* other : m_roiList)
        if (other != roi)
            other->SetSelected(false);
    emit sigRoiSelected(roi);
}

void UGraphicsRoiScene::OnRoiMoved(UVaveRoi* roi)
{
    emit sigRoiMoved(roi);
}

void UGraphicsRoiScene::OnRoiDelete(UVaveRoi* roi, bool cancelled)
{
    if (roi == m_pCurRoi)
        m_pCurRoi = nullptr;
    if (auto found = std::find(m_roiList.begin(), m_roiList.end(), roi); found != m_roiList.end())
        m_roiList.erase(found);
    if (m_pGrabWidget != nullptr && mouseGrabberItem() == roi)
        ReleaseGrabWidget();
    // Receivers no longer find the region in the list, but the pointer is still valid during a
    // direct call.
    emit sigDelRoi(roi, cancelled);
    if (m_nEventDepth > 0)
    {
        // Reported from inside an event this scene is handling (a region's
        // own handler among them): out of sight now, destroyed afterwards.
        roi->ungrabMouse();
        roi->setVisible(false);
        m_Doomed.push_back(roi);
        return;
    }
    delete roi;
}

void UGraphicsRoiScene::OnRoiNotTaken(UVaveRoi* roi, NotTaken why)
{
    // The reason goes out while the region is still listed, since OnRoiDelete may destroy it.
    emit sigRoiNotTaken(roi, static_cast<int>(why));
    OnRoiDelete(roi, false);
}

void UGraphicsRoiScene::OnRoiShellChanged(UVaveRoi* roi, int index)
{
    // Reports from regions other than the current one are dropped, as the index sent along belongs
    // to that one.
    if (roi != m_pCurRoi)
        return;
    if (index != -1)
        m_nCurIndex = index;
    EmitChanged(roi);
}
