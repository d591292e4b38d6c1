/*
 * Shows an exam's frames over a playback bar and keeps the regions drawn on them in step with the
 * exam's studies. Mode 0 works on one global region, mode 1 on up to kMaxLocalRois local ones. The
 * region scene reports a drawing, which becomes a record; in mode 1 that also creates or updates a
 * local study, while in mode 0 the study waits for Calculate. Finished calculations come back
 * through OnResultChanged, which starts the next local one or signals the end. A deleted region
 * returns through slotDelRoi, which drops its record and study.
 */
#include "UVaveDcmPlayerView.h"

#include "UEnvironmentConfig.h"
#include "UGraphicsRoiScene.h"
#include "UGraphicsTraceItem.h"
#include "UImageViewWithZufScreen.h"
#include "UKeptOutlineItem.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "URoiView.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveEllipseRoi.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveImageLayout.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveLocalRoiMenu.h"
#include "UVavePlayerCtrl.h"
#include "UVavePointsInShapeUtil.h"
#include "UVaveRectRoi.h"
#include "UVaveRectRoiState2.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState2.h"
#include "UViewConfirmDlg.h"
#include "UViewMenu.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineF>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <memory>

namespace
{
constexpr int kMaxLocalRois = UVaveExamDataMng::kMaxLocalRois;
// A move of the top-left corner below this (scene units) is a click.
constexpr double kMoveThreshold = 5.0;
const QColor kOutlineColour(0, 255, 0);
const QColor kDeleteAllColour(210, 210, 210);

UVaveExamDataMng* Exam()
{
    return UVaveExamDataMng::GetInstance();
}

QPen OutlinePen(int width)
{
    return QPen(kOutlineColour, width);
}

// The pixels a traced outline lies on, as a global region keeps them.
QPolygon TracePixels(const QPolygonF& outline)
{
    QPolygon pixels;
    for (const UPoint& p : UVavePointsInShapeUtil::TraceVertices(outline))
        pixels.append(QPoint(p.GetX(), p.GetY()));
    return pixels;
}
} // namespace

UVaveDcmPlayerView::UVaveDcmPlayerView(int mode, QWidget* parent) : QFrame(parent), m_nMode(mode)
{
    setStyleSheet("UVaveDcmPlayerView{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", true);
    const QString ui = QString::fromUtf8(location != nullptr ? location : "").replace('\\', '/');

    m_pImageView = new UImageViewWithZufScreen(this);
    // The filter lets eventFilter see a right press on the image view before the view handles it,
    // which is where the context menu starts.
    m_pImageView->installEventFilter(this);

    UVaveDcmPlayerController* player = Exam()->GetPlayerController();
    // An exam without frames has no player: the bar then plays an empty one
    // of its own.
    UPlayerControllerBase* controller = player;
    if (player != nullptr)
        player->SetExamData(Exam());
    else
        controller = new UVaveDcmPlayerController(this);
    // The bar needs its controller when it is built, so a stand-alone controller is first a child
    // of this view and is handed to the bar afterwards, to live as long as the bar does.
    m_pPlayerCtrl = new UVavePlayerCtrl(controller, this);
    if (player == nullptr)
        controller->setParent(m_pPlayerCtrl);
    m_pPlayerCtrl->Init();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pImageView, 12);
    layout->addWidget(m_pPlayerCtrl, 1);

    // The button is in no layout; resizeEvent keeps it in the top right corner.
    m_pZoomButton = new QPushButton(this);
    m_pZoomButton->setFixedSize(10, 10);
    m_pZoomButton->setStyleSheet(
        QString("QPushButton{background-color:transparent;border-image:url(%1Zoom_Button_Normal.png);}"
                "QPushButton:hover{background-color:transparent;border-image:url(%1Zoom_Button_Float.png);}"
                "QPushButton:pressed{background-color:#303030;border-image:url(%1Zoom_Button_Float.png);}")
            .arg(ui));
    connect(m_pZoomButton, &QPushButton::clicked, this, &UVaveDcmPlayerView::resizeClicked);
    connect(m_pPlayerCtrl, &UDcmPlayerCtrl::sigShowFrame, this, &UVaveDcmPlayerView::slotShowFrame);
}

UVaveDcmPlayerView::~UVaveDcmPlayerView()
{
    // A calculation still running must not report to a view that is gone.
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
    // The outlines go while the image view's scene still exists. That scene owns its items, so
    // deleting them after it would delete them twice.
    DeleteTrackItems();
    delete m_pMenu;
    // The scene goes before the region views that show it, and its regions
    // report nothing to this view any more.
    if (m_pRoiScene != nullptr)
    {
        disconnect(m_pRoiScene, nullptr, this, nullptr);
        delete m_pRoiScene;
    }
}

// Takes ownership of the scene and deletes the one before it. Passing the scene already held does
// nothing, or it would be deleted and then used. Null just drops the old scene. The records are
// not touched here.
void UVaveDcmPlayerView::SetRoiScene(UGraphicsRoiScene* scene)
{
    if (scene == m_pRoiScene)
        return;
    if (m_pRoiScene != nullptr)
    {
        // Disconnected before the deletion, so that regions going down with their scene cannot
        // reach slotDelRoi, which would remove their studies from the exam.
        disconnect(m_pRoiScene, nullptr, this, nullptr);
        delete m_pRoiScene;
    }
    m_pRoiScene = scene;
    if (scene != nullptr)
        scene->setParent(this);
}

void UVaveDcmPlayerView::SetSceneRect(const QRectF& rect)
{
    m_pImageView->setSceneRect(rect);
}

// Call order matters: slotShowFrame takes the first view added as the one on the first image and
// the second as the one beside it. A width of 0 or less adds the view without an outline.
void UVaveDcmPlayerView::AddRoiView(URoiView* view, const QPointF& position, const QSizeF& size, int outlineWidth)
{
    m_pImageView->addSubView(view, position, size);
    m_vecRoiViews.push_back(view);
    m_nOutlineWidth = outlineWidth;
    if (outlineWidth <= 0)
        return;
    const UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
    QGraphicsScene* scene = m_pImageView->scene();
    if (global == nullptr || scene == nullptr)
        return;
    const QRectF place(position, size);
    QRect rect;
    QPolygon polygon;
    int32_t shape = 0;
    if (global->GetTraceRoi(rect, polygon))
    {
        // The study's polygon lies on the first image, so a view on the second image needs it
        // shifted by half the frame. With frames 1280 wide, half is 640: a view at x = 700 gets
        // the shift, one at x = 60 does not. A rectangle or ellipse needs none, being drawn from
        // the view's own place.
        const int half = Exam()->GetFrameWidth() / 2;
        if (position.x() >= half - 1)
            polygon.translate(half, 0);
        AddOutline(scene->addPolygon(UVavePointsInShapeUtil::TraceOutline(polygon), OutlinePen(outlineWidth),
                                     Qt::NoBrush));
    }
    else if (global->GetRectRoi(rect, shape) && shape == 1)
        AddOutline(scene->addEllipse(place, OutlinePen(outlineWidth), Qt::NoBrush));
    else
        AddOutline(scene->addRect(place, OutlinePen(outlineWidth), Qt::NoBrush));
}

void UVaveDcmPlayerView::AddOutline(QGraphicsItem* item)
{
    m_vecTrackItems.push_back(item);
}

void UVaveDcmPlayerView::ShowRoiViews()
{
    for (URoiView* view : m_vecRoiViews)
        view->show();
}

void UVaveDcmPlayerView::SetRoiType(int type)
{
    if (m_pRoiScene != nullptr)
        m_pRoiScene->m_nRoiType = type;
}

void UVaveDcmPlayerView::SetShellParam(bool on, int optionIndex)
{
    if (m_pRoiScene != nullptr)
        m_pRoiScene->SetShellParam(on, optionIndex);
}

// Asking for true is a request, not a command: the number of records decides. In mode 1
// kMaxLocalRois records keep drawing off, in mode 0 a single one does. Callers can therefore pass
// true after any deletion without counting first.
void UVaveDcmPlayerView::SetRoiDrawEnabled(bool enable)
{
    const size_t records = m_vecRoiRecords.size();
    if ((m_nMode == 1 && records >= static_cast<size_t>(kMaxLocalRois)) || (m_nMode == 0 && records >= 1))
        enable = false;
    if (m_pRoiScene != nullptr)
        m_pRoiScene->m_bDrawEnabled = enable;
    const QCursor cursor(enable ? Qt::CrossCursor : Qt::ArrowCursor);
    for (URoiView* view : m_vecRoiViews)
    {
        // The viewport is the widget under the pointer in a graphics view, so it needs the cursor
        // as well as the view around it.
        view->setCursor(cursor);
        view->viewport()->setCursor(cursor);
    }
}

void UVaveDcmPlayerView::JumpToFrame(int frame)
{
    m_pPlayerCtrl->JumpToFrame(frame, 0);
}

void UVaveDcmPlayerView::ConnectPlayer(bool showFrames)
{
    m_pPlayerCtrl->ConnectController(showFrames);
}

void UVaveDcmPlayerView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Keeps the 10 by 10 button 5 from the top and right edges: in a view 800 wide it starts at
    // 785 and ends at 795.
    m_pZoomButton->setGeometry(width() - 15, 5, 10, 10);
}

// Deleting a graphics item also takes it out of its scene. The list must be emptied with it, since
// the next frame or the destructor walks it again.
void UVaveDcmPlayerView::DeleteTrackItems()
{
    for (QGraphicsItem* item : m_vecTrackItems)
        delete item;
    m_vecTrackItems.clear();
}

void UVaveDcmPlayerView::slotShowFrame(int frameNumber, QPixmap* pixmap)
{
    // The bar keeps the picture; the item shares its pixels.
    if (pixmap != nullptr)
        m_pImageView->updateImage(*pixmap);
    // From here on the region is made to follow the motion, which needs mode 1, tracking switched
    // on and exactly two region views, one for each image. Otherwise the new picture is the whole
    // update.
    if (m_nMode != 1 || !m_bTracking || m_vecRoiViews.size() != 2)
        return;
    const UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
    if (global == nullptr)
        return;
    // The outlines of the frame before go first; without this they would pile up in the scene as
    // the loop plays.
    DeleteTrackItems();
    const QRect r = global->GetTrackedRect(frameNumber);
    // The second image of the picture begins at half its width.
    const int half = Exam()->GetFrameWidth() / 2;
    // In frames 1280 wide, a tracked rectangle starting at x = 100 has its twin at x = 740 on the
    // second image, at the same height and size.
    const QRect r2 = r.translated(half, 0);
    QGraphicsScene* scene = m_pImageView->scene();
    if (m_nOutlineWidth > 0 && scene != nullptr)
    {
        const QPen pen = OutlinePen(m_nOutlineWidth);
        QRect unused;
        QPolygon traced;
        int32_t shape = 0;
        if (global->GetTraceRoi(unused, traced))
        {
            const QPolygon p = global->GetTrackedPolygon(frameNumber);
            AddOutline(scene->addPolygon(UVavePointsInShapeUtil::TraceOutline(p), pen, Qt::NoBrush));
            AddOutline(
                scene->addPolygon(UVavePointsInShapeUtil::TraceOutline(p.translated(half, 0)), pen, Qt::NoBrush));
        }
        else if (global->GetRectRoi(unused, shape) && shape == 1)
        {
            AddOutline(scene->addEllipse(r, pen, Qt::NoBrush));
            AddOutline(scene->addEllipse(r2, pen, Qt::NoBrush));
        }
        else
        {
            AddOutline(scene->addRect(r, pen, Qt::NoBrush));
            AddOutline(scene->addRect(r2, pen, Qt::NoBrush));
        }
    }
    // Outside the outline's condition, so the two views follow the tracked rectangle even when no
    // outline is drawn.
    m_pImageView->moveSubView(m_vecRoiViews[0], r.topLeft(), r.size());
    m_pImageView->moveSubView(m_vecRoiViews[1], r2.topLeft(), r2.size());
}

// Null when the region has no record. The pointer leads into m_vecRoiRecords, so it is good only
// until a record is stored or removed; callers that need the index after that copy it first.
UVaveRoiRecord* UVaveDcmPlayerView::FindRecord(const UVaveRoi* roi)
{
    auto found = std::find_if(m_vecRoiRecords.begin(), m_vecRoiRecords.end(),
                              [roi](const UVaveRoiRecord& r) { return r.pRoiItem == roi; });
    return found != m_vecRoiRecords.end() ? &*found : nullptr;
}

UVaveRoiRecord* UVaveDcmPlayerView::FindRecord(int index)
{
    auto found = std::find_if(m_vecRoiRecords.begin(), m_vecRoiRecords.end(),
                              [index](const UVaveRoiRecord& r) { return r.nRoiIndex == index; });
    return found != m_vecRoiRecords.end() ? &*found : nullptr;
}

void UVaveDcmPlayerView::RemoveRecord(const UVaveRoi* roi)
{
    m_vecRoiRecords.erase(std::remove_if(m_vecRoiRecords.begin(), m_vecRoiRecords.end(),
                                         [roi](const UVaveRoiRecord& r) { return r.pRoiItem == roi; }),
                          m_vecRoiRecords.end());
}

// Keeps one record per index: an older one with the same index is replaced, and the new one goes
// to the end. With twelve regions, reporting number 3 again leaves twelve records, not thirteen.
// Drawing is switched off as soon as the mode's limit is reached.
void UVaveDcmPlayerView::StoreRoiRecord(const UVaveRoiRecord& record)
{
    auto same = std::find_if(m_vecRoiRecords.begin(), m_vecRoiRecords.end(),
                             [&record](const UVaveRoiRecord& r) { return r.nRoiIndex == record.nRoiIndex; });
    if (same != m_vecRoiRecords.end())
        m_vecRoiRecords.erase(same);
    m_vecRoiRecords.push_back(record);
    if (m_nMode == 0)
    {
        SetRoiDrawEnabled(false);
        return;
    }
    emit sigShowRemindInfo(true);
    if (m_vecRoiRecords.size() >= static_cast<size_t>(kMaxLocalRois))
        SetRoiDrawEnabled(false);
}

// Writes the region's shape into the study of its index. With `create` false, as slotRoiMoved
// calls it, a region without a study stays without one. The shell's switch and index are read from
// the scene item, as the record does not supply them here.
void UVaveDcmPlayerView::UpdateLocalStudy(const UVaveRoiRecord& record, bool create)
{
    const UVaveRoi* roi = record.pRoiItem;
    const bool shellOn = roi->m_bShellOn;
    const int shellIndex = roi->m_nShellIndex;
    // Type 2 is a trace, described by polygons; types 0 (rectangle) and 1 (ellipse) are described
    // by a rectangle and the type number.
    const bool trace = record.nRoiType == 2;
    if (UVaveLocalROIStudy* study = Exam()->FindLocalStudy(record.nRoiIndex))
    {
        if (trace)
            shellOn ? study->SetTraceRoi(record.polygonRoi, record.polygonShell, shellIndex)
                    : study->SetTracePolygon(record.polygonRoi);
        else
            shellOn ? study->SetRectRoi(record.rectRoi, record.rectShell, record.nRoiType, shellIndex)
                    : study->SetRect(record.rectRoi, record.nRoiType);
        return;
    }
    if (!create)
        return;
    // An index the exam refuses (outside 1 to 12, or in use) gets no study;
    // the record stays.
    if (trace)
        shellOn ? Exam()->AddLocalStudy(record.polygonRoi, record.polygonShell, record.nRoiIndex, shellIndex)
                : Exam()->AddLocalStudy(record.polygonRoi, record.nRoiIndex);
    else
        shellOn ? Exam()->AddLocalStudy(record.rectRoi, record.rectShell, record.nRoiType, record.nRoiIndex, shellIndex)
                : Exam()->AddLocalStudy(record.rectRoi, record.nRoiType, record.nRoiIndex);
}

// The common end of both report slots. `trace` is null for a rectangle or ellipse, whose polygons
// then stay empty in the record.
void UVaveDcmPlayerView::RecordReportedRoi(UVaveRoi* roi, int roi_index, const UVaveTraceRoi* trace)
{
    emit sigShowNotice(QString());
    UVaveRoiRecord record;
    record.pRoiItem = roi;
    record.nRoiType = roi->GetRoiType();
    record.rectRoi = roi->GetRoiSceneRect();
    record.rectShell = roi->GetShellSceneRect();
    if (trace != nullptr)
    {
        record.polygonRoi = trace->GetTraceScenePolygon();
        record.polygonShell = trace->GetShellScenePolygon();
    }
    // A region reported again keeps the index it was recorded under.
    const UVaveRoiRecord* known = FindRecord(roi);
    // Read out of the known record now, because StoreRoiRecord erases that record before it
    // appends the new one.
    record.nRoiIndex = known != nullptr ? known->nRoiIndex : roi_index;
    StoreRoiRecord(record);
    if (m_nMode == 1)
        UpdateLocalStudy(record, true);
}

void UVaveDcmPlayerView::slotRoiChanged(UVaveRoi* roi, int roi_index)
{
    if (roi != nullptr)
        RecordReportedRoi(roi, roi_index, nullptr);
}

void UVaveDcmPlayerView::slotTraceRoiChanged(UVaveRoi* roi, int roi_index)
{
    // The cast gives null for a null region as well as for one that is not a trace, and both are
    // ignored.
    if (const auto* trace = dynamic_cast<const UVaveTraceRoi*>(roi))
        RecordReportedRoi(roi, roi_index, trace);
}

// The distance is measured from the recorded corner, which small moves leave alone, so they add
// up: steps of 2 units in one direction are ignored at 2 and 4 and taken at 6. A move of 3 across
// and 4 down is exactly 5 long and counts.
void UVaveDcmPlayerView::slotRoiMoved(UVaveRoi* roi)
{
    UVaveRoiRecord* record = FindRecord(roi);
    if (record == nullptr)
        return;
    const QRectF now = roi->GetRoiSceneRect();
    if (QLineF(now.topLeft(), record->rectRoi.topLeft()).length() < kMoveThreshold)
        return;
    record->rectRoi = now;
    record->rectShell = roi->GetShellSceneRect();
    auto* trace = dynamic_cast<UVaveTraceRoi*>(roi);
    if (m_nMode == 1)
    {
        if (Exam()->FindLocalStudy(record->nRoiIndex) == nullptr)
            return;
        if (trace != nullptr)
        {
            record->polygonRoi = trace->GetTraceScenePolygon();
            record->polygonShell = trace->GetShellScenePolygon();
        }
        // The record must carry the new rectangle and polygons by now, since the study is filled
        // from it.
        UpdateLocalStudy(*record, false);
        emit sigShowRemindInfo(true);
    }
    else if (trace != nullptr)
        record->polygonRoi = trace->GetTraceScenePolygon();
}

void UVaveDcmPlayerView::slotRoiSelected(UVaveRoi* roi)
{
    if (roi == nullptr)
    {
        // -1 says that no region is selected; recorded regions are announced by their index.
        emit sigUpdateSelectedShow(-1);
        return;
    }
    if (const UVaveRoiRecord* record = FindRecord(roi))
        emit sigUpdateSelectedShow(record->nRoiIndex);
}

void UVaveDcmPlayerView::slotDelRoi(UVaveRoi* roi, bool byUser)
{
    // Makes eventFilter swallow the next right press it sees instead of opening a menu; that press
    // switches the menu on again.
    if (byUser)
        m_bMenuEnabled = false;
    const UVaveRoiRecord* record = FindRecord(roi);
    if (record == nullptr)
        return;
    if (m_nMode == 1)
    {
        // Copied because it is still needed for the signal after the study is gone. The signal is
        // sent here for a deletion by the user; deletions this view starts itself, such as
        // DeleteLocalByIndex, send their own.
        const int index = record->nRoiIndex;
        Exam()->RemoveLocalStudy(index);
        if (byUser)
        {
            emit sigDeleteLocalRoi(index);
            emit sigShowRemindInfo(true);
        }
    }
    else
        Exam()->DeleteStudies();
    // The record goes before drawing is asked for, because SetRoiDrawEnabled counts records: with
    // twelve, removing one leaves eleven and drawing comes back, while in the other order it would
    // stay off.
    RemoveRecord(roi);
    SetRoiDrawEnabled(true);
}

void UVaveDcmPlayerView::slotRoiNotTaken(UVaveRoi* roi, int why)
{
    // A refused drawing may belong to a region recorded earlier. In mode 1 its index is then
    // announced as deleted; a drawing never recorded brings the notice alone.
    if (const UVaveRoiRecord* record = FindRecord(roi); record != nullptr && m_nMode == 1)
    {
        emit sigDeleteLocalRoi(record->nRoiIndex);
        emit sigShowRemindInfo(true);
    }
    if (why == static_cast<int>(UVaveRoiNotify::NotTaken::kNoPixel))
        emit sigShowNotice(tr("The trace encloses no pixel."));
    else
        emit sigShowNotice(tr("The trace was too small to take."));
}

// Mode 0 measures the one global region, mode 1 runs the local studies one after another. Both
// return once the first calculation is started; the rest happens in OnResultChanged.
void UVaveDcmPlayerView::Calculate()
{
    auto* observers = UResultChangeObserverList::GetInstance();
    if (m_nMode == 0)
    {
        // Nothing is due, so the centre widget is switched straight away, without a progress
        // dialog or a new study.
        if (!m_bNeedCalc)
        {
            emit sigUpdateCentreWidget(false, false);
            if (m_pRoiScene != nullptr)
                m_pRoiScene->ClearSelection();
            return;
        }
        if (m_vecRoiRecords.size() != 1)
            return;
        const UVaveRoiRecord record = m_vecRoiRecords.front();
        // What is measured: the region's whole pixels, on the contrast image
        // and, for the tracking, on the tissue image beside it (a trace's
        // rectangle is that of its pixels).
        const QRectF measured(record.rectRoi.toRect());
        // Checked before the dialog, the observer and the study exist, so a refusal has nothing to
        // undo. The rounded rectangle is the same one handed to CreateGlobalStudy below.
        if (!UVaveImageLayout(*Exam()).HoldsRegion(measured))
        {
            UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Warning"),
                            tr("The region reaches outside the image, so Velmora can't calculate it."), tr("OK"),
                            QString(), QString());
            return;
        }
        // The frame on show when the calculation is asked for becomes the study's base frame.
        const int baseFrame = m_pPlayerCtrl->currentFrameNumber();
        UProgressDlgManager::GetInstance()->CreateProgressDlg(window());
        // Registered before the calculation starts; a result reported earlier than that would not
        // reach OnResultChanged.
        observers->AddObserver(this);
        Exam()->SetExpectedPasses(1);
        UVaveGlobalROIStudy* study =
            record.nRoiType == 2
                ? Exam()->CreateGlobalStudy(baseFrame, record.rectRoi.toRect(), TracePixels(record.polygonRoi), -1)
                : Exam()->CreateGlobalStudy(baseFrame, record.rectRoi.toRect(), record.nRoiType, -1);
        if (study != nullptr)
            study->StartCalc();
        if (m_pRoiScene != nullptr)
            m_pRoiScene->ClearSelection();
        return;
    }
    const int n = static_cast<int>(Exam()->GetLocalStudyCount());
    if (n <= 0)
    {
        // Without local studies there is nothing to wait for, so the signal that normally follows
        // the last result is sent at once.
        emit sigUpdateCalcResultInAdvanced();
        return;
    }
    UProgressDlgManager::GetInstance()->CreateProgressDlg(window());
    observers->AddObserver(this);
    // Set before the first study starts, because OnResultChanged counts it down. With studies at 2
    // and 5 it starts at 2: study 2 runs, its result leaves 1 and starts study 5, whose result
    // leaves 0 and ends the run.
    m_nPendingCalcs = n;
    Exam()->SetExpectedPasses(n);
    StartNextLocalCalc(1);
    if (m_pRoiScene != nullptr)
        m_pRoiScene->ClearSelection();
}

// Starts the first study found at `firstIndex` or above and returns. Deletions leave gaps in the
// numbering, so indices without a study are passed over. When none is left, nothing is started.
void UVaveDcmPlayerView::StartNextLocalCalc(int firstIndex)
{
    for (int i = std::max(firstIndex, 1); i <= kMaxLocalRois; ++i)
    {
        if (UVaveLocalROIStudy* study = Exam()->FindLocalStudy(i))
        {
            // Noted before the start, so that the result, however soon it comes, continues the
            // search after this index.
            m_nCalcIndex = i;
            study->StartCalc();
            return;
        }
    }
}

// Called once for each finished calculation, and counts it against the number given to
// SetExpectedPasses. The view stays registered as an observer until the last expected result is
// in.
void UVaveDcmPlayerView::OnResultChanged()
{
    Exam()->AddFinishedPass();
    if (m_nMode == 0)
    {
        UResultChangeObserverList::GetInstance()->RemoveObserver(this);
        // Maps the machine kept from being read are none: the panel stays,
        // its region still to be calculated, and the window says why.
        const UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
        if (global != nullptr && !global->GetReadFailure().empty())
            return;
        // Kept in a local because the flag is cleared before the signal goes out: receivers get
        // the old value while the view already counts as calculated.
        const bool needCalc = m_bNeedCalc;
        m_bNeedCalc = false;
        emit sigUpdateCentreWidget(needCalc, false);
        return;
    }
    if (--m_nPendingCalcs <= 0)
    {
        m_nPendingCalcs = 0;
        UResultChangeObserverList::GetInstance()->RemoveObserver(this);
        emit sigUpdateCalcResultInAdvanced();
        return;
    }
    StartNextLocalCalc(m_nCalcIndex + 1);
}

bool UVaveDcmPlayerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pImageView || event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return QFrame::eventFilter(watched, event);
    // The press that follows a deletion by the user ends here, without a menu, and the one after
    // it opens the menu as usual.
    if (!m_bMenuEnabled)
    {
        m_bMenuEnabled = true;
        return true;
    }
    // A menu built already waits for its press to be delivered.
    if (m_pMenu != nullptr)
        return true;
    // Built now but run later. Until it has run, m_pMenu is set, and that is what keeps a second
    // press from queueing another menu.
    CreateContextMenu(m_nMode);
    // Run after the press: Qt still hands the rest of it (its context menu
    // event) to the widget under the pointer, a region view that "Back"
    // deletes, and a menu run from here would run its entries first.
    QMetaObject::invokeMethod(this, [this] { RunContextMenu(); }, Qt::QueuedConnection);
    return true;
}

void UVaveDcmPlayerView::RunContextMenu()
{
    if (m_pMenu == nullptr)
        return;
    // Owned here while it runs (the basic entries find their position
    // through m_pMenu meanwhile) and deleted once it has run.
    std::unique_ptr<UViewMenu> menu(m_pMenu);
    menu->exec(QCursor::pos());
    // Cleared once exec has returned, not before: slotOnBasicMenuTrigered looks its entry up
    // through m_pMenu while the menu runs. A null pointer lets the next right press build a new
    // menu.
    m_pMenu = nullptr;
}

void UVaveDcmPlayerView::CreateContextMenu(int mode)
{
    m_pMenu = new UViewMenu(this);
    if (mode == 0)
    {
        // The order is part of the contract: slotOnBasicMenuTrigered knows Calculate as position 0
        // and Delete as position 1, so an entry put before them needs a change there too.
        m_pMenu->addNormalAction(tr("Calculate"));
        m_pMenu->addNormalAction(tr("Delete"));
        connect(m_pMenu, &QMenu::triggered, this, &UVaveDcmPlayerView::slotOnBasicMenuTrigered);
        return;
    }
    // The submenu has its own connection for deletions, so "Back" in the outer menu is handled
    // separately, by its action.
    auto* local = new UVaveLocalRoiMenu(tr("Delete"), m_pMenu);
    local->AddColoredItem(tr("Delete all"), kDeleteAllColour);
    local->AddLocalRoiItems();
    connect(local, &QMenu::triggered, this, &UVaveDcmPlayerView::slotDeleteLocalRoiTrigered);
    m_pMenu->addMenu(local);
    QAction* back = m_pMenu->addNormalAction(tr("Back"));
    connect(back, &QAction::triggered, this, &UVaveDcmPlayerView::slotOnBackBasic);
}

void UVaveDcmPlayerView::slotOnBasicMenuTrigered(QAction* action)
{
    if (m_pMenu == nullptr || action == nullptr)
        return;
    // An action that is not in the menu gives -1 and matches neither entry.
    const int position = static_cast<int>(m_pMenu->actions().indexOf(action));
    if (position == 0)
        Calculate();
    else if (position == 1)
        DeleteAllRois();
}

namespace
{
// The text of a menu entry: its label's for the coloured entries.
QString EntryText(const QAction* action)
{
    if (const auto* widgetAction = qobject_cast<const QWidgetAction*>(action))
        if (const auto* label = qobject_cast<const QLabel*>(widgetAction->defaultWidget()))
            return label->text();
    return action->text();
}
} // namespace

void UVaveDcmPlayerView::slotDeleteLocalRoiTrigered(QAction* action)
{
    if (action == nullptr)
        return;
    // "Delete all" as the menu shows it, translated.
    if (EntryText(action).contains(tr("Delete all")))
        slotDeleteAllLocalTrigered();
    else
        slotDeleteOneLocalTrigered(action);
    emit sigShowRemindInfo(true);
}

void UVaveDcmPlayerView::slotDeleteOneLocalTrigered(QAction* action)
{
    if (action == nullptr)
        return;
    bool ok = false;
    // The index is read from the last two characters of the entry: one ending in " 7" gives 7, one
    // ending in "12" gives 12. Where they are not a number, nothing is deleted.
    const int index = EntryText(action).right(2).trimmed().toInt(&ok);
    if (ok)
        DeleteLocalByIndex(index);
}

void UVaveDcmPlayerView::DeleteLocalByIndex(int index)
{
    // The study is removed here as well as in slotDelRoi, so it goes even when the index has no
    // record or there is no scene to report the deletion.
    Exam()->RemoveLocalStudy(index);
    if (const UVaveRoiRecord* record = FindRecord(index); record != nullptr && m_pRoiScene != nullptr)
        m_pRoiScene->OnRoiDelete(record->pRoiItem, false);
    SetRoiDrawEnabled(true);
    emit sigDeleteLocalRoi(index);
}

void UVaveDcmPlayerView::slotDeleteAllLocalTrigered()
{
    // Copied: each deletion comes back through slotDelRoi.
    const std::vector<UVaveRoiRecord> records = m_vecRoiRecords;
    // Goes through the regions from the most recently stored to the oldest, dropping each study
    // before its scene item.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
    {
        Exam()->RemoveLocalStudy(r->nRoiIndex);
        if (m_pRoiScene != nullptr)
            m_pRoiScene->OnRoiDelete(r->pRoiItem, false);
    }
    // Records of a scene already gone have no item to wait for.
    if (m_pRoiScene == nullptr)
        m_vecRoiRecords.clear();
    else
        SetRoiDrawEnabled(true);
    // -1 stands for all the local regions at once, where a single deletion names its index.
    emit sigDeleteLocalRoi(-1);
}

void UVaveDcmPlayerView::slotOnBackBasic()
{
    const bool needCalc = m_bNeedCalc;
    m_bNeedCalc = false;
    // The second argument is true for this return by the menu and false where Calculate or
    // OnResultChanged sends the same signal.
    emit sigUpdateCentreWidget(needCalc, true);
}

// The types are 0 for a rectangle, 1 for an ellipse and 2 for a trace. Records carry the same
// numbers, and Calculate and UpdateLocalStudy choose by them, so they must change together.
void UVaveDcmPlayerView::slotOnRectROITrigered()
{
    SetRoiType(0);
}

void UVaveDcmPlayerView::slotOnEllipseROITrigered()
{
    SetRoiType(1);
}

void UVaveDcmPlayerView::slotOnTraceROITrigered()
{
    SetRoiType(2);
}

void UVaveDcmPlayerView::DeleteAllRois()
{
    if (m_pRoiScene == nullptr)
        return;
    // A copy, since slotDelRoi erases from m_vecRoiRecords while the scene deletes the regions. In
    // mode 0 that slot also deletes the exam's studies.
    const std::vector<UVaveRoiRecord> records = m_vecRoiRecords;
    for (const UVaveRoiRecord& record : records)
        m_pRoiScene->OnRoiDelete(record.pRoiItem, false);
}

void UVaveDcmPlayerView::CopyMessage(const QString& text)
{
    UViewConfirmBox(this, UVIEW_DLG_WARNING, tr("Copy Local ROI"), text, tr("OK"), QString(), QString());
}

void UVaveDcmPlayerView::CopyLocalRoi()
{
    if (m_pRoiScene == nullptr || m_pRoiScene->m_pCurRoi == nullptr)
    {
        CopyMessage(tr("No Local ROI is selected."));
        return;
    }
    // The drawing switch doubles as the test for room: StoreRoiRecord turns it off when the last
    // free place is taken.
    if (!m_pRoiScene->m_bDrawEnabled)
    {
        CopyMessage(tr("Local ROI Count has reached maximum."));
        return;
    }
    m_pRoiScene->CopyCurrentRoi();
    emit sigShowRemindInfo(true);
}

void UVaveDcmPlayerView::DeleteSelectedLocalRoi()
{
    if (m_pRoiScene == nullptr)
        return;
    UVaveRoi* current = m_pRoiScene->m_pCurRoi;
    const UVaveRoiRecord* record = FindRecord(current);
    if (current == nullptr || record == nullptr || record->nRoiIndex == -1)
        return;
    // Taken from the record now: the deletion below erases the record, and both the study and the
    // signal go by the index.
    const int index = record->nRoiIndex;
    Exam()->RemoveLocalStudy(index);
    m_pRoiScene->OnRoiDelete(current, false);
    SetRoiDrawEnabled(true);
    emit sigDeleteLocalRoi(index);
    emit sigShowRemindInfo(true);
}

// Unlike the other deletions by index, this one sends no sigDeleteLocalRoi itself; it announces
// -1, no selection.
void UVaveDcmPlayerView::DeleteLocalRoiByIndex(int index)
{
    Exam()->RemoveLocalStudy(index);
    if (m_pRoiScene != nullptr)
        m_pRoiScene->DeleteRoiByIndex(index);
    SetRoiDrawEnabled(true);
    emit sigUpdateSelectedShow(-1);
}

// Rebuilds the scene item of the global region from the study the exam still holds, under index 0
// and without a shell. A trace is tried first, then the rectangle, whose shape 1 means an ellipse.
// Without a study, a scene or a stored region nothing changes.
void UVaveDcmPlayerView::RestoreGlobalRoi()
{
    const UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy();
    if (global == nullptr || m_pRoiScene == nullptr)
        return;
    const QColor colour = UVaveLocalROIStudy::GetRoiColor(0);
    QRect rect;
    QPolygon polygon;
    int32_t shape = 0;
    UVaveRoi* roi = nullptr;
    if (global->GetTraceRoi(rect, polygon))
    {
        auto* trace = new UVaveTraceRoi(m_pRoiScene, 0, colour, m_pRoiScene, false, 0);
        auto* item = new UGraphicsTraceItem(trace, QPen(colour), Qt::NoBrush);
        item->SetPolygon(UVavePointsInShapeUtil::TraceOutline(polygon));
        trace->SetShapeItem(item, 0);
        roi = trace;
    }
    else if (global->GetRectRoi(rect, shape))
    {
        if (shape == 1)
        {
            auto* ellipse = new UVaveEllipseRoi(m_pRoiScene, 0, colour, m_pRoiScene, false, 0);
            ellipse->SetShapeItem(new UKeptOutlineItem<QGraphicsEllipseItem>(QRectF(rect), ellipse), 0);
            roi = ellipse;
        }
        else
        {
            auto* box = new UVaveRectRoi(m_pRoiScene, 0, colour, m_pRoiScene, false, 0);
            box->SetShapeItem(new UKeptOutlineItem<QGraphicsRectItem>(QRectF(rect), box), 0);
            roi = box;
        }
    }
    if (roi == nullptr)
        return;
    roi->setCursor(Qt::SizeAllCursor);
    m_pRoiScene->AddRoi(roi);
    // The restored region already has its study, so Calculate goes straight to the centre widget
    // instead of measuring it again.
    m_bNeedCalc = false;
}

// Puts each local study's region back in the scene under its old index and colour. Gaps stay gaps:
// studies at 1 and 4 return as regions 1 and 4. A shell counts as switched on when its stored
// rectangle is not empty.
void UVaveDcmPlayerView::RestoreLocalRois()
{
    if (m_pRoiScene == nullptr)
        return;
    for (int i = 1; i <= kMaxLocalRois; ++i)
    {
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(i);
        if (study == nullptr)
            continue;
        const QColor colour = UVaveLocalROIStudy::GetRoiColor(i);
        QRectF rect;
        QRectF shellRect;
        QPolygonF polygon;
        QPolygonF shellPolygon;
        int32_t shape = 0;
        int32_t shellIndex = 0;
        UVaveRoi* roi = nullptr;
        if (study->GetTraceRoi(rect, shellRect, polygon, shellPolygon, shellIndex))
        {
            auto* trace = new UVaveTraceRoi(m_pRoiScene, i, colour, m_pRoiScene, !shellRect.isEmpty(), shellIndex);
            auto* item = new UGraphicsTraceItem(trace, QPen(colour), Qt::NoBrush);
            item->SetPolygon(polygon);
            trace->SetShapeItem(item, i);
            trace->SetState(std::make_unique<UVaveTraceRoiState2>(trace, false));
            roi = trace;
        }
        else if (study->GetRectRoi(rect, shellRect, shape, shellIndex))
        {
            UVaveRectRoi* box = shape == 1
                                    ? new UVaveEllipseRoi(m_pRoiScene, i, colour, m_pRoiScene, !shellRect.isEmpty(),
                                                          shellIndex)
                                    : new UVaveRectRoi(m_pRoiScene, i, colour, m_pRoiScene, !shellRect.isEmpty(),
                                                       shellIndex);
            QAbstractGraphicsShapeItem* item = shape == 1
                                                   ? static_cast<QAbstractGraphicsShapeItem*>(
                                                         new UKeptOutlineItem<QGraphicsEllipseItem>(rect, box))
                                                   : new UKeptOutlineItem<QGraphicsRectItem>(rect, box);
            box->SetShapeItem(item, i);
            // Start and end are taken from the corners of the stored rectangle, so the region and
            // its shape item agree before the state object is created.
            box->SetStartPoint(rect.topLeft());
            box->SetEndPoint(rect.bottomRight());
            box->SetState(std::make_unique<UVaveRectRoiState2>(box, false));
            roi = box;
        }
        if (roi == nullptr)
            continue;
        roi->setCursor(Qt::SizeAllCursor);
        // Added last, when shape, state and cursor are all in place.
        m_pRoiScene->AddRoi(roi);
    }
}

// Takes the local analysis apart in an order that matters; in mode 0 it does nothing. Outlines go
// before the image view is reset, while the pointers to them still hold.
void UVaveDcmPlayerView::ResetLocalAnalysis()
{
    if (m_nMode != 1)
        return;
    m_bNeedCalc = true;
    DeleteTrackItems();
    for (URoiView* view : m_vecRoiViews)
        delete view;
    // Emptied before the regions are deleted: that ends in SetRoiDrawEnabled, which sets the
    // cursor of each view in the list and would touch the ones just deleted.
    m_vecRoiViews.clear();
    m_pImageView->reset();
    Exam()->ClearLocalStudies();
    // Runs while the scene is still connected, so slotDelRoi clears the records; the scene itself
    // is dropped after that.
    slotDeleteAllLocalTrigered();
    SetRoiScene(nullptr);
}
