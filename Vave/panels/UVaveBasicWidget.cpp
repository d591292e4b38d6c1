/*
 * Builds and runs the panel where the global region is drawn: the player over the whole-loop
 * curve, the measurement result view beside them and the command column at the edge. Button
 * handlers pass the work to the player view, the curve view or the base class, which also keeps
 * the buttons' states. EnterWidget and LeaveWidget connect and disconnect the player, so they
 * belong in pairs. The measurement result view is borrowed from the parent through a signal, can
 * sit in another panel meanwhile, and is handed back on destruction. Drawing a region and
 * measuring exclude each other.
 */
#include "UVaveBasicWidget.h"

#include "UGeneralCommandPanel.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveImageLayout.h"
#include "UVaveMeasResultView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
UVaveExamDataMng* BasicExam()
{
    return UVaveExamDataMng::GetInstance();
}
} // namespace

UVaveBasicWidget::UVaveBasicWidget(QWidget* parent) : UVaveCentreWidgetBase(ButtonLook::Basic, parent)
{
    // Has to be connected before the constructor emits this signal further down, since the
    // parent's slot fills in the pointer during that emit.
    if (parent != nullptr)
        connect(this, SIGNAL(sigGetMeasResultView(UVaveMeasResultView*&)), parent,
                SLOT(slotGetMeasResultView(UVaveMeasResultView*&)));

    m_pRoiTypeButton = new UPushButtonWithMenu2(tr("Global ROI"), RoiTypeImages(), nullptr);
    // This button is not made by MakeCommandButton, so its state is entered by hand, with the
    // images of type 0 to begin with.
    m_mapButtonState[m_pRoiTypeButton] = ButtonState{m_pRoiTypeButton->m_bActivated, RoiTypeStem(0)};
    connect(m_pRoiTypeButton, SIGNAL(sigChangeChoose(int)), this, SLOT(slotChangeRoiType(int)));
    connect(m_pRoiTypeButton, SIGNAL(sigActiveButton()), this, SLOT(slotActiveROIBtn()));
    m_pCalcButton = MakeCommandButton(tr("Calculate"), "Button_Calculate_", SLOT(OnCalcButtonClicked()));
    m_pDeleteButton = MakeCommandButton(tr("Delete"), "Button_Delete_", SLOT(OnDeleteButtonClicked()));
    m_pMeasureButton = MakeCommandButton(tr("Measurement"), "Button_Measure_", SLOT(OnMeasureButtonClicked()));
    m_pExportButton = MakeCommandButton(tr("Export"), "Button_export_", SLOT(OnExportButtonClicked()));
    m_pSaveButton = MakeCommandButton(tr("Save"), "Button_Save_", SLOT(OnSaveButtonClicked()));
    m_pScreenShotButton = MakeCommandButton(tr("ScreenShot"), "Button_Screenshot_", nullptr);
    // Signal to signal: the panel has no screenshot handler of its own, which is why no slot was
    // given above.
    connect(m_pScreenShotButton, SIGNAL(clicked()), this, SIGNAL(sigOnScreenShotButtonClicked()));
    m_pCommandPanel = new UGeneralCommandPanel({m_pRoiTypeButton, m_pCalcButton, m_pDeleteButton, m_pMeasureButton,
                                                m_pExportButton, m_pSaveButton, m_pScreenShotButton},
                                               this);
    m_pCommandPanel->setFixedWidth(100);

    // The views are built in the column that lays them out: a widget moved
    // into another parent has the window's style sheets applied to its
    // whole tree again.
    auto* frame = new QFrame(this);
    auto* column = new QVBoxLayout(frame);
    m_pDcmPlayerView = new UVaveDcmPlayerView(0, frame);
    m_pTICView = new UVaveTICView(frame);

    // One strip per image of the picture shown; a region drawn in any strip
    // shows in every strip at the same place.
    const UVaveImageLayout layout(*BasicExam());
    m_pDcmPlayerView->SetSceneRect(layout.Picture());
    std::vector<QRectF> strips;
    for (size_t i = 0; i < layout.Count(); ++i)
        strips.push_back(layout.Strip(i));
    auto* scene = new UGraphicsRoiScene(nullptr);
    // Marked as global before it is attached, so the scene already has its role when the player
    // view gets it.
    scene->m_bGlobalRoi = true;
    AttachRoiScene(m_pDcmPlayerView, scene, strips, 0);

    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    // The stretch factors 4 and 2 share the height two to one: of 901 pixels, 1 is spacing, about
    // 600 go to the player and 300 to the curve, as far as the views' size limits allow.
    column->addWidget(m_pDcmPlayerView, 4);
    column->addWidget(m_pTICView, 2);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->addWidget(frame, 30);
    // The argument is a reference that the receiver writes to, so the pointer can be tested right
    // after the emit. The panel also works without the view, hence the null checks here and in
    // EnterWidget.
    emit sigGetMeasResultView(m_pMeasResultView);
    if (m_pMeasResultView != nullptr)
    {
        m_pMeasResultView->setParent(this);
        m_pMeasResultView->hide();
        // Added between the frame and the command column, which makes its place index 1;
        // EnterWidget puts it back at that index.
        m_pMainLayout->addWidget(m_pMeasResultView, 4);
    }
    // The callback goes through the button's own handler, so the region type button is switched
    // along with the measuring state.
    FollowPackageMeasuringEnd(m_pMeasResultView, m_pMeasureButton, [this] { OnMeasureButtonClicked(); });
    m_pMainLayout->addWidget(m_pCommandPanel, 2);

    // The basic panel has no zoom, and its curve never asks to recalculate.
    m_pDcmPlayerView->m_pZoomButton->hide();
    m_pTICView->GetZoomButton()->hide();
    m_pTICView->SetRemindEnabled(false);

    // Lets eventFilter below see the curve view's events before the view does.
    m_pTICView->installEventFilter(this);
    connect(m_pDcmPlayerView, SIGNAL(sigUpdateCentreWidget(bool, bool)), this,
            SIGNAL(sigUpdateCentreWidget(bool, bool)));
    connect(m_pTICView, SIGNAL(sigUpdateAnalysisResult()), this, SLOT(slotUpdateAnalysisResult()));
    // Its line still says why a trace was not taken.
    connect(m_pDcmPlayerView, SIGNAL(sigShowNotice(QString)), m_pTICView, SLOT(slotShowNotice(QString)));
}

UVaveBasicWidget::~UVaveBasicWidget()
{
    // The view may be a child of this panel, and Qt deletes children in the base destructor. It is
    // handed back here, before that happens.
    GiveBackMeasResultView(m_pMeasResultView);
}

// Nothing is redrawn here; the curve is refreshed by slotUpdateAnalysisResult and on entering the
// panel.
void UVaveBasicWidget::OnResultChanged() {}

void UVaveBasicWidget::EnterWidget(bool b_NeedCalc)
{
    m_pDcmPlayerView->ConnectPlayer(true);
    ListenToPlayer(true);
    // The player may have moved on while this panel was disconnected, so the picture is brought to
    // the current frame. Without a controller it stays where it was.
    if (const UVaveDcmPlayerController* controller = BasicExam()->GetPlayerController())
        m_pDcmPlayerView->JumpToFrame(controller->currentFrameNumber());
    m_pDcmPlayerView->ShowRoiViews();
    emit sigChangeButtonsState("Basic");
    m_pTICView->UpdateGapSegments();
    m_pTICView->UpdateExclusiveSegments();
    m_pTICView->UpdateFittingMarks();
    // The restored global region is put back once, not on every return.
    UGraphicsRoiScene* scene = m_pDcmPlayerView->GetRoiScene();
    if (SavedResultsRestored() && scene != nullptr && scene->GetRoiList().empty())
        m_pDcmPlayerView->RestoreGlobalRoi();
    if (b_NeedCalc)
    {
        // The old curves go before the whole-loop curve is drawn, and the exclusive segments are
        // updated once more because the chart was refilled after the update above.
        m_pTICView->ClearCurves();
        m_pTICView->ShowWholeTic(true);
        m_pTICView->UpdateExclusiveSegments();
    }
    if (m_pMeasResultView != nullptr)
    {
        // The view may be in another panel's layout or, on the first entry, still in this one from
        // the constructor. Removing it first and setting the parent again covers both cases.
        m_pMainLayout->removeWidget(m_pMeasResultView);
        m_pMeasResultView->setParent(this);
        m_pMeasResultView->hide();
        m_pMainLayout->insertWidget(1, m_pMeasResultView, 4);
    }
    // Each entry starts with measuring off, on the button and on the image alike.
    SetButtonStyle(m_pMeasureButton, false);
    m_pDcmPlayerView->m_pImageView->setZufScreenActive(false);
}

void UVaveBasicWidget::LeaveWidget()
{
    m_pDcmPlayerView->ConnectPlayer(false);
    ListenToPlayer(false);
    emit sigCloseMeasureScreen();
}

void UVaveBasicWidget::ClearAnalysisResult()
{
    // Unlike the Delete button, which only removes the regions, this also marks the player view as
    // needing a calculation.
    m_pDcmPlayerView->DeleteAllRois();
    m_pDcmPlayerView->m_bNeedCalc = true;
}

void UVaveBasicWidget::SetGlobalRoiType(int nType)
{
    // The type is applied directly, so it takes effect whether or not the menu reports the new
    // choice.
    slotChangeRoiType(nType);
    m_pRoiTypeButton->SetCurrentChoice(nType);
}

bool UVaveBasicWidget::UpdateWholeTic(bool bCalc)
{
    return m_pTICView->ShowWholeTic(bCalc);
}

void UVaveBasicWidget::SetXScale(int scale)
{
    m_pTICView->GetChart()->SetXScale(scale);
}

void UVaveBasicWidget::slotActiveROIBtn()
{
    // Ending the measurement can already arm the region type button, which is why its state is
    // tested only afterwards.
    if (IsButtonActivated(m_pMeasureButton))
        OnMeasureButtonClicked();
    if (IsButtonActivated(m_pRoiTypeButton))
        return;
    ArmRoiTypeButton(m_pRoiTypeButton, true);
}

void UVaveBasicWidget::slotChangeRoiType(int nType)
{
    ChooseRoiType(m_pRoiTypeButton, m_pDcmPlayerView, nType);
}

void UVaveBasicWidget::slotCanDrawRoi(bool bCan)
{
    AllowRoiDrawing(m_pRoiTypeButton, m_pDcmPlayerView, bCan);
}

void UVaveBasicWidget::OnGlobalButtonClicked()
{
    ToggleRoiDrawing(m_pRoiTypeButton, m_pDcmPlayerView);
}

void UVaveBasicWidget::OnCalcButtonClicked()
{
    // Checked before anything changes, so a refused calculation leaves a running measurement as it
    // is.
    if (UVaveAnalysisReadiness::RefuseIfNotReady(this, BasicExam(), UVaveAnalysisReadiness::Action::Calculate))
        return;
    if (IsButtonActivated(m_pMeasureButton))
        OnMeasureButtonClicked();
    m_pDcmPlayerView->Calculate();
}

void UVaveBasicWidget::OnDeleteButtonClicked()
{
    m_pDcmPlayerView->DeleteAllRois();
}

void UVaveBasicWidget::OnMeasureButtonClicked()
{
    const bool measuring = SwitchMeasuring(m_pMeasureButton, m_pMeasResultView, m_pDcmPlayerView->m_pImageView);
    // Keeps the region type button active exactly when measuring is off. If measuring starts
    // (true) while the button is active (true), the two are equal and the button is disarmed; if
    // they already differ, nothing is to be done.
    if (m_pRoiTypeButton->m_bActivated == measuring)
        ArmRoiTypeButton(m_pRoiTypeButton, !measuring);
    HideMeasurementResultWindow();
}

void UVaveBasicWidget::OnExportButtonClicked()
{
    RunExportDialog("Basic");
}

void UVaveBasicWidget::OnSaveButtonClicked()
{
    // The panel only passes the request on; saving is up to the receiver of the signal.
    emit sigOnSave();
}

void UVaveBasicWidget::slotUpdateAnalysisResult()
{
    m_pDcmPlayerView->update();
    // Cleared first, so the new curve does not join the old ones; segments and marks follow once
    // the curve is in place.
    m_pTICView->ClearCurves();
    m_pTICView->ShowWholeTic(true);
    m_pTICView->UpdateExclusiveSegments();
    m_pTICView->UpdateGapSegments();
    m_pTICView->UpdateFittingMarks();
}

bool UVaveBasicWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the curve view opens no context menu in this panel.
    if (watched == m_pTICView && event->type() == QEvent::ContextMenu)
        return true;
    return UVaveCentreWidgetBase::eventFilter(watched, event);
}

void UVaveBasicWidget::keyPressEvent(QKeyEvent* event)
{
    // Removes the selected region only, while the Delete button removes all of them. The key
    // arrives when the panel has the focus or a child widget left it unhandled.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        m_pDcmPlayerView->DeleteSelectedLocalRoi();
}

void UVaveBasicWidget::resizeEvent(QResizeEvent* event)
{
    UVaveCentreWidgetBase::resizeEvent(event);
    // Sized on its own because it is left out of the loop below. The other buttons are styled
    // again with their present state, so a resize never switches one on or off.
    m_pRoiTypeButton->setFixedSize(CommandButtonSize());
    for (QPushButton* button :
         {m_pCalcButton, m_pDeleteButton, m_pMeasureButton, m_pExportButton, m_pSaveButton, m_pScreenShotButton})
        SetButtonStyle(button, IsButtonActivated(button));
}
