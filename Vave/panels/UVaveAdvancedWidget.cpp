/*
 * Builds the advanced analysis panel: the contrast loop beside its parametric images in the upper
 * row, the curves above the result sheet in the lower row, and a column of command buttons at the
 * side. The constructor wires the views to one another and to the panel's slots, which pass a
 * change in one view on to the others. Results are read from the local studies of the shared exam
 * manager by region index, starting at 1, and go to the curves and the sheet together. EnterWidget
 * connects the player and rebuilds the region scene when needed, and LeaveWidget disconnects the
 * player. That scene is shared by the player view and the image tiles, so the tiles must let go of
 * it before the views are destroyed.
 */
#include "UVaveAdvancedWidget.h"

#include "UAdjustablePushButton.h"
#include "UGeneralCommandPanel.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu.h"
#include "UPushButtonWithMenu2.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveImageLayout.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveMeasResultView.h"
#include "UVaveParamImageView.h"
#include "UVaveRoi.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace
{
// The count is odd so that one entry lies exactly in the middle: entry 19 of 0 to 38, which is 0
// mm.
constexpr int kShellOptionCount = 39;

UVaveExamDataMng* AdvancedExam()
{
    return UVaveExamDataMng::GetInstance();
}

// The curve view is given a std::vector while MakeCurvePoints returns a QVector, so the points are
// copied across.
std::vector<QPointF> AsPoints(const QVector<QPointF>& points)
{
    return std::vector<QPointF>(points.begin(), points.end());
}
} // namespace

QStringList UVaveAdvancedWidget::ShellTexts()
{
    QStringList texts;
    // Half-millimetre steps from negative to positive: i = 0 gives "-9.5 mm", i = 1 "-9 mm", i =
    // 19 "0 mm" and i = 38 "9.5 mm". The position in this list is the index the button and the
    // regions exchange, so the order matters as much as the texts.
    for (int i = 0; i < kShellOptionCount; ++i)
        texts << QString::number(i * 0.5 - 9.5) + " mm";
    return texts;
}

UVaveAdvancedWidget::UVaveAdvancedWidget(QWidget* parent) : UVaveCentreWidgetBase(ButtonLook::Advanced, parent)
{
    m_pRoiTypeButton = new UPushButtonWithMenu2(tr("Local ROI"), RoiTypeImages(), nullptr);
    m_mapButtonState[m_pRoiTypeButton] = ButtonState{false, RoiTypeStem(1)};
    connect(m_pRoiTypeButton, SIGNAL(sigChangeChoose(int)), this, SLOT(slotChangeRoiType(int)));
    connect(m_pRoiTypeButton, SIGNAL(sigActiveButton()), this, SLOT(slotActiveROIBtn()));

    const QStringList shells = ShellTexts();
    m_pShellButton = new UAdjustablePushButton(tr("Shell"), shells, shells.size() / 2, nullptr);
    m_pShellButton->setCheckable(true);
    // The shell slots return at once for a button without a record, so this entry has to exist
    // before the first click.
    m_mapButtonState[m_pShellButton] = ButtonState{false, "Button_Shell_"};
    // 39 / 2 is 19, the 0 mm entry. It must equal the index the button was just built with, as it
    // is what the button shows again whenever no region is selected.
    m_nShellIndex = shells.size() / 2;
    // The regions turn an entry into a width through the exam's list.
    AdvancedExam()->GetShellLabels().assign(shells.begin(), shells.end());
    connect(m_pShellButton, SIGNAL(clicked()), this, SLOT(OnShellButtonClicked()));
    connect(m_pShellButton, SIGNAL(SigMenuValue(int)), this, SLOT(OnShell(int)));

    m_pCalcButton = MakeCommandButton(tr("Calculate"), "Button_Calculate_", SLOT(OnCalcButtonClicked()));
    m_pCopyRoiButton = MakeCommandButton(tr("Copy ROI"), "Button_CopyROI_", SLOT(OnCopyButtonClicked()));
    m_pRawCurveButton =
        MakeCommandButton(tr("Raw Curve"), "Button_yuanshiquxian_", SLOT(OnRawCurveButtonClicked()));
    m_pFittedCurveButton =
        MakeCommandButton(tr("Fitted Curve"), "Button_nihequxian_", SLOT(OnFittedCurveButtonClicked()));
    m_pDataTableButton =
        MakeCommandButton(tr("Data Table"), "Button_DataTables_", SLOT(OnDataTableButtonClicked()));
    m_pSmoothButton = new UPushButtonWithMenu(tr("Smooth"), "Button_GROI_Activated.png",
                                              {"0", "1", "2", "3", "4", "5"}, nullptr);
    m_pMeasureButton = MakeCommandButton(tr("Measurement"), "Button_Measure_", SLOT(OnMeasureButtonClicked()));
    m_pExportButton = MakeCommandButton(tr("Export"), "Button_Export_", SLOT(OnExportButtonClicked()));
    m_pSaveButton = MakeCommandButton(tr("Save"), "Button_Save_", SLOT(OnSaveButtonClicked()));
    // This button gets no slot: its click leaves the panel as a signal of the panel itself,
    // connected on the next line.
    m_pScreenShotButton = MakeCommandButton(tr("ScreenShot"), "Button_Screenshot_", nullptr);
    connect(m_pScreenShotButton, SIGNAL(clicked()), this, SIGNAL(sigOnScreenShotButtonClicked()));
    m_pCommandPanel = new UGeneralCommandPanel(
        {m_pRoiTypeButton, m_pShellButton, m_pCalcButton, m_pCopyRoiButton, m_pRawCurveButton, m_pFittedCurveButton,
         m_pDataTableButton, m_pSmoothButton, m_pMeasureButton, m_pExportButton, m_pSaveButton, m_pScreenShotButton},
        this);
    // As wide as the basic panel's column, whatever the window's width: its
    // captions and menus are laid out for that width.
    m_pCommandPanel->setFixedWidth(100);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* rows = new QFrame(this);
    layout->addWidget(rows, 30);
    layout->addWidget(m_pCommandPanel, 2);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(1);
    m_pTopFrame = new QFrame(rows);
    m_pBottomFrame = new QFrame(rows);
    rowsLayout->addWidget(m_pTopFrame, 1);
    rowsLayout->addWidget(m_pBottomFrame, 1);
    m_pTopLayout = new QHBoxLayout(m_pTopFrame);
    m_pTopLayout->setContentsMargins(0, 0, 0, 0);
    m_pBottomLayout = new QHBoxLayout(m_pBottomFrame);
    m_pBottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* results = new QFrame(m_pBottomFrame);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);

    // The views are built in the frames that lay them out (a widget moved
    // into another parent has the window's style sheets applied to its
    // whole tree again), in the order of their focus chain; each row's
    // views are stacked as the row places them.
    m_pSheetView = new UVaveSheetView(results);
    m_pTICView = new UVaveTICView(results);
    m_pParamImageView = new UVaveParamImageView(m_pTopFrame);
    m_pDcmPlayerView = new UVaveDcmPlayerView(1, m_pTopFrame);
    m_pTICView->stackUnder(m_pSheetView);
    m_pDcmPlayerView->stackUnder(m_pParamImageView);
    m_pTopLayout->addWidget(m_pDcmPlayerView, 1);
    m_pTopLayout->addWidget(m_pParamImageView, 1);
    resultsLayout->addWidget(m_pTICView, 3);
    resultsLayout->addWidget(m_pSheetView, 2);
    m_pBottomLayout->addWidget(results);

    m_pDcmPlayerView->SetSceneRect(UVaveImageLayout(*AdvancedExam()).Picture());
    m_pDcmPlayerView->m_bNeedCalc = false;

    // Armed to draw, with the raw and fitted curves and the sheet shown.
    OnLocalButtonClicked();
    // These slots flip the recorded state of their button, so one call each turns them from off to
    // on and a second would turn them off again. They also call into the views, which therefore
    // have to be built by now.
    OnRawCurveButtonClicked();
    OnFittedCurveButtonClicked();
    OnDataTableButtonClicked();

    connect(m_pSmoothButton, SIGNAL(sigSmoothLevelChanged()), this, SLOT(slotSmoothLevelChanged()));
    connect(m_pDcmPlayerView, SIGNAL(sigUpdateCentreWidget(bool, bool)), this,
            SIGNAL(sigUpdateCentreWidget(bool, bool)));
    connect(m_pParamImageView, SIGNAL(resizeClicked()), this, SLOT(resizeParamImgView()));
    connect(m_pDcmPlayerView, SIGNAL(resizeClicked()), this, SLOT(resizeDcmPlayerView()));
    connect(m_pSheetView, SIGNAL(resizeClicked()), this, SLOT(resizeSheetView()));
    connect(m_pTICView, SIGNAL(resizeClicked()), this, SLOT(resizeTicView()));

    // A deletion asked for on the image tiles or on the curves takes the same way: the panel hands
    // it to the player view, which holds the regions.
    connect(m_pParamImageView, SIGNAL(sigDeleteLocalRoiTrigered(QAction*)), this,
            SLOT(slotDeleteLocalRoiTrigered(QAction*)));
    connect(m_pTICView, SIGNAL(sigDeleteLocalRoiTrigered(QAction*)), this,
            SLOT(slotDeleteLocalRoiTrigered(QAction*)));
    connect(m_pSheetView, SIGNAL(sigShowLocalRoiCurve(int, bool)), m_pTICView,
            SLOT(slotShowLocalRoiCurve(int, bool)));
    connect(m_pTICView, SIGNAL(sigUpdateAnalysisResult()), this, SLOT(slotUpdateAnalysisResult()));
    connect(m_pDcmPlayerView, SIGNAL(sigShowRemindInfo(bool)), m_pTICView, SLOT(slotShowRemindInfo(bool)));
    connect(m_pDcmPlayerView, SIGNAL(sigShowNotice(QString)), m_pTICView, SLOT(slotShowNotice(QString)));
    connect(m_pDcmPlayerView, SIGNAL(sigUpdateCalcResultInAdvanced()), this,
            SLOT(slotUpdateCalcResultInAdvanced()));
    // The player view also reports its own deletions here, so a deleted
    // region's curves and row go at once.
    connect(m_pDcmPlayerView, SIGNAL(sigDeleteLocalRoi(int)), this, SLOT(slotDeleteLocalRoi(int)));
    connect(m_pDcmPlayerView, SIGNAL(sigUpdateSelectedShow(int)), m_pTICView, SLOT(slotUpdateSelectedShow(int)));
    connect(m_pDcmPlayerView, SIGNAL(sigUpdateSelectedShow(int)), m_pSheetView,
            SLOT(slotUpdateSelectedShow(int)));
    connect(m_pParamImageView, SIGNAL(sigUpdateSheetTitle(QVector<ZuzudadoDOParamImgType>)), m_pSheetView,
            SLOT(slotUpdateSheetTitle(QVector<ZuzudadoDOParamImgType>)));
    connect(m_pSheetView, SIGNAL(sigDeleteRoiBySheet(int)), this, SLOT(slotDeleteRoiBySheet(int)));
}

UVaveAdvancedWidget::~UVaveAdvancedWidget()
{
    // The measuring view is only borrowed, but EnterWidget made it a child of this panel. It is
    // handed back here, before the QWidget destructor deletes the children.
    GiveBackMeasResultView(m_pMeasResultView);
    // The image tiles show the player view's scene, which goes with it.
    m_pParamImageView->ClearRoiScene();
}

void UVaveAdvancedWidget::OnResultChanged() {}

// The scene is rebuilt only when the caller asks for it or saved results were restored; otherwise
// the regions and curves of the last visit stay. The rest brings the views and buttons up to date,
// as the player was disconnected while the panel was left.
void UVaveAdvancedWidget::EnterWidget(bool b_NeedCalc)
{
    m_pDcmPlayerView->ConnectPlayer(true);
    ListenToPlayer(true);
    // The player may have moved on since LeaveWidget, so the view goes to the frame it is at now.
    if (const UVaveDcmPlayerController* controller = AdvancedExam()->GetPlayerController())
        m_pDcmPlayerView->JumpToFrame(controller->currentFrameNumber());
    const bool restored = SavedResultsRestored();
    // When both are true, restored decides: the build then clears nothing and brings the saved
    // regions back instead of starting empty.
    if (b_NeedCalc || restored)
        BuildLocalRoiScene(restored);
    m_pDcmPlayerView->SetRoiType(m_nLocalRoiType);
    m_pTICView->SyncToCurrentFrame();
    m_pTICView->UpdateGapSegments();
    m_pTICView->UpdateExclusiveSegments();
    m_pTICView->UpdateFittingMarks();
    m_pDcmPlayerView->m_bNeedCalc = false;
    slotChangeRoiType(m_nLocalRoiType);
    m_pRoiTypeButton->SetCurrentChoice(m_nLocalRoiType);

    m_pMeasResultView = nullptr;
    // The signal is used as a question: the receiver writes its view into the argument before emit
    // returns, which needs a direct connection. If it stays null, the panel goes on without a
    // measuring view.
    emit sigGetMeasResultView(m_pMeasResultView);
    if (m_pMeasResultView != nullptr)
    {
        m_pMeasResultView->setParent(this);
        PlaceMeasResultView(m_pBottomLayout);
        m_pMeasResultView->hide();
    }
    // An end of measuring that comes from the measuring package runs the same handler as a click,
    // so the button, the drawing of regions and m_bMeasuring change together.
    FollowPackageMeasuringEnd(m_pMeasResultView, m_pMeasureButton, [this] { OnMeasureButtonClicked(); });
    SetButtonStyle(m_pMeasureButton, false);
    // Taken from the button after it was switched off, so that the flag and the button start in
    // step.
    m_bMeasuring = IsButtonActivated(m_pMeasureButton);
    m_pDcmPlayerView->m_pImageView->setZufScreenActive(false);
}

void UVaveAdvancedWidget::LeaveWidget()
{
    m_pDcmPlayerView->ConnectPlayer(false);
    ListenToPlayer(false);
    emit sigCloseMeasureScreen();
}

// A fresh build empties the views first; a restored one keeps them and fills the new scene from
// the saved studies. Both need the global study, as its region is the area the local regions are
// drawn in.
void UVaveAdvancedWidget::BuildLocalRoiScene(bool restored)
{
    if (!restored)
    {
        m_pSheetView->ClearRows();
        m_pTICView->ClearCurves();
        m_pDcmPlayerView->ResetLocalAnalysis();
        m_pParamImageView->ClearRoiScene();
        m_pDcmPlayerView->m_pImageView->setZufScreenActive(false);
    }
    // Without a global study the function ends here, after any clearing, and no region scene is
    // attached.
    const UVaveGlobalROIStudy* global = AdvancedExam()->GetGlobalStudy();
    if (global == nullptr)
        return;
    QRect box;
    QPolygon polygon;
    int32_t shape = 0;
    // A traced outline is asked for first and the plain shape only if there is none. Either way
    // just the bounding box is used; polygon and shape are there because the calls demand them.
    if (!global->GetTraceRoi(box, polygon))
        global->GetRectRoi(box, shape);
    const QRectF r(box);
    auto* scene = new UGraphicsRoiScene(nullptr);
    scene->m_bGlobalRoi = false;
    // One view over the global region's place in every image.
    const UVaveImageLayout layout(*AdvancedExam());
    std::vector<QRectF> places;
    for (size_t i = 0; i < layout.Count(); ++i)
        places.push_back(layout.OverImage(r, i));
    AttachRoiScene(m_pDcmPlayerView, scene, places, 4);
    // Each build makes a new scene, so its connections are made anew here; Qt drops those of an
    // earlier scene when that scene is destroyed.
    connect(scene, SIGNAL(sigRoiSelected(UVaveRoi*)), m_pDcmPlayerView, SLOT(slotRoiSelected(UVaveRoi*)));
    // Qt runs slots in the order they were connected, so the player view handles a selection
    // before the panel does. That matters on a deselection, where the panel's slot then gives the
    // default shell settings to the player view.
    connect(scene, SIGNAL(sigRoiSelected(UVaveRoi*)), this, SLOT(slotRoiSelected(UVaveRoi*)));
    connect(m_pSheetView, SIGNAL(sigOnRoiChosed(int)), scene, SLOT(slotOnRoiChosed(int)));
    m_pParamImageView->SetRoiScene(scene, r);
    m_pDcmPlayerView->ShowRoiViews();
    m_pParamImageView->ShowRoiViews();
    m_pParamImageView->LoadParamGroup();
    if (!restored)
        return;
    // The regions are restored into the scene attached above, so this cannot move further up.
    // Their results follow by index, and an index without a study is skipped.
    m_pDcmPlayerView->RestoreLocalRois();
    for (int i = 1; i <= UVaveExamDataMng::kMaxLocalRois; ++i)
        if (AdvancedExam()->FindLocalStudy(i) != nullptr)
            ShowLocalRoiResult(i);
}

// Empties the same views as a fresh build does, but attaches no new scene; that is left to the
// next BuildLocalRoiScene.
void UVaveAdvancedWidget::ClearAnalysisResult()
{
    m_pSheetView->ClearRows();
    m_pTICView->ClearCurves();
    m_pDcmPlayerView->ResetLocalAnalysis();
    m_pParamImageView->ClearRoiScene();
    m_pDcmPlayerView->m_pImageView->setZufScreenActive(false);
}

void UVaveAdvancedWidget::SetRawCurveShow(bool show)
{
    // The click handler flips the state, so it is called only when the wanted state differs;
    // asking for a curve already shown would otherwise hide it. The two setters below work the
    // same way.
    if (show != IsButtonActivated(m_pRawCurveButton))
        OnRawCurveButtonClicked();
}

void UVaveAdvancedWidget::SetFitCurveShow(bool show)
{
    if (show != IsButtonActivated(m_pFittedCurveButton))
        OnFittedCurveButtonClicked();
}

void UVaveAdvancedWidget::SetDataTableShow(bool show)
{
    if (show != IsButtonActivated(m_pDataTableButton))
        OnDataTableButtonClicked();
}

void UVaveAdvancedWidget::SetTracking(bool on)
{
    m_pDcmPlayerView->m_bTracking = on;
}

void UVaveAdvancedWidget::SetXScale(int scale)
{
    m_pTICView->GetChart()->SetXScale(scale);
}

// Writes the chosen parts into the folder and returns true only if each chosen one succeeded; with
// nothing chosen it returns true.
bool UVaveAdvancedWidget::ExportViewData(bool bCurveData, bool bParamData, bool bParamImageData, bool bTicPlot,
                                         const QString& strFolder)
{
    bool written = true;
    if (bCurveData)
        written = m_pTICView->ExportCurveData(strFolder) && written;
    if (bTicPlot)
        written = m_pTICView->ExportTICPlot(strFolder) && written;
    if (bParamData)
        written = m_pSheetView->ExportParamData(strFolder) && written;
    if (bParamImageData)
        written = m_pParamImageView->ExportParamImageData(strFolder) && written;
    return written;
}

bool UVaveAdvancedWidget::ExportImages(const QString& strFolder)
{
    return m_pParamImageView->ExportParamImages(strFolder);
}

// Turns one value per frame into points over time in seconds. A null pointer or a count of zero or
// less gives an empty list; otherwise pValues must hold at least nCount values.
QVector<QPointF> UVaveAdvancedWidget::MakeCurvePoints(int nCount, const float* pValues)
{
    QVector<QPointF> points;
    if (pValues == nullptr || nCount <= 0)
        return points;
    const int rate = AdvancedExam()->GetFrameRate();
    points.reserve(nCount);
    // The cast keeps the fraction: at 10 frames a second, frame 25 lies at 2.5, where whole-number
    // division would give 2. A rate of zero puts the points at time 0 instead of dividing by it.
    for (int i = 0; i < nCount; ++i)
        points.append(QPointF(rate > 0 ? static_cast<double>(i) / rate : 0.0, pValues[i]));
    return points;
}

// Adds the raw curve, the fitted curve and the sheet row of one region, all under the same index
// so that they can be removed together later. An index without a study is ignored.
void UVaveAdvancedWidget::ShowLocalRoiResult(int nIndex)
{
    const UVaveLocalROIStudy* study = AdvancedExam()->FindLocalStudy(nIndex);
    if (study == nullptr)
        return;
    int32_t count = 0;
    const float* raw = study->GetTIC(count);
    m_pTICView->AddCurve(nIndex, AsPoints(MakeCurvePoints(count, raw)), false);
    // Reset so that the raw curve's count cannot carry over to the fitted one. If there is no
    // fitted data, MakeCurvePoints returns no points and an empty curve is added.
    count = 0;
    const float* fitted = study->GetFittedTIC(count);
    m_pTICView->AddCurve(nIndex, AsPoints(MakeCurvePoints(count, fitted)), true);
    m_pSheetView->AddRoiRow(nIndex);
}

void UVaveAdvancedWidget::PlaceMeasResultView(QHBoxLayout* row)
{
    if (m_pMeasResultView == nullptr)
        return;
    // The view may be in either row and nothing records which, so it is taken out of both;
    // removing a widget from a layout that does not hold it does nothing in Qt.
    m_pTopLayout->removeWidget(m_pMeasResultView);
    m_pBottomLayout->removeWidget(m_pMeasResultView);
    row->addWidget(m_pMeasResultView);
}

void UVaveAdvancedWidget::EndMeasuringForZoom()
{
    // The handler below is a toggle, so without this test a zoom would start measuring when it was
    // off.
    if (!m_bMeasuring)
        return;
    OnMeasureButtonClicked();
    m_bMeasuring = false;
}

void UVaveAdvancedWidget::resizeDcmPlayerView()
{
    EndMeasuringForZoom();
    // The same slot enlarges and restores, and the other row tells which is due. isHidden reports
    // only an explicit hide, so the answer also holds while the panel itself is not on screen.
    const bool zoomIn = !m_pBottomFrame->isHidden();
    m_pBottomFrame->setVisible(!zoomIn);
    m_pParamImageView->setVisible(!zoomIn);
    // The lower row disappears in the enlarged view, so the measuring view moves up beside the
    // loop. Measuring thus stays possible here, and the button is not disabled as in the other
    // three zooms.
    PlaceMeasResultView(zoomIn ? m_pTopLayout : m_pBottomLayout);
}

void UVaveAdvancedWidget::resizeParamImgView()
{
    EndMeasuringForZoom();
    const bool zoomIn = !m_pBottomFrame->isHidden();
    m_pBottomFrame->setVisible(!zoomIn);
    m_pDcmPlayerView->setVisible(!zoomIn);
    // Measuring works on the player view's image, which is hidden while the parametric images are
    // enlarged.
    m_pMeasureButton->setEnabled(!zoomIn);
}

void UVaveAdvancedWidget::resizeTicView()
{
    EndMeasuringForZoom();
    const bool zoomIn = !m_pTopFrame->isHidden();
    m_pTopFrame->setVisible(!zoomIn);
    m_pSheetView->setVisible(!zoomIn);
    // The player view is hidden with the upper row, so measuring is barred until the row returns.
    m_pMeasureButton->setEnabled(!zoomIn);
}

void UVaveAdvancedWidget::resizeSheetView()
{
    EndMeasuringForZoom();
    const bool zoomIn = !m_pTopFrame->isHidden();
    m_pTopFrame->setVisible(!zoomIn);
    m_pTICView->setVisible(!zoomIn);
    m_pMeasureButton->setEnabled(!zoomIn);
}

void UVaveAdvancedWidget::OnMeasureButtonClicked()
{
    m_bMeasuring = SwitchMeasuring(m_pMeasureButton, m_pMeasResultView, m_pDcmPlayerView->m_pImageView);
    // Measuring and region drawing exclude each other, so equal flags mean that one must change.
    // If measuring starts while the region button is armed, both are true and drawing is switched
    // off; if it ends with the button unarmed, both are false and drawing comes back. If they
    // already differ, nothing is touched.
    if (m_pRoiTypeButton->m_bActivated == m_bMeasuring)
    {
        ArmRoiTypeButton(m_pRoiTypeButton, !m_bMeasuring);
        m_pDcmPlayerView->SetRoiDrawEnabled(!m_bMeasuring);
        m_pParamImageView->SetRoiCursor(!m_bMeasuring);
    }
    HideMeasurementResultWindow();
}

void UVaveAdvancedWidget::OnExportButtonClicked()
{
    RunExportDialog("Advanced");
}

void UVaveAdvancedWidget::OnSaveButtonClicked()
{
    emit sigOnSave();
}

void UVaveAdvancedWidget::slotUpdateAnalysisResult()
{
    m_pDcmPlayerView->update();
    m_pDcmPlayerView->m_bNeedCalc = true;
}

void UVaveAdvancedWidget::slotActiveROIBtn()
{
    if (IsButtonActivated(m_pMeasureButton))
        OnMeasureButtonClicked();
    // Ending the measuring above may have armed the button already, so its state is asked again at
    // this point.
    if (IsButtonActivated(m_pRoiTypeButton))
        return;
    ArmRoiTypeButton(m_pRoiTypeButton, true);
}

void UVaveAdvancedWidget::slotChangeRoiType(int nType)
{
    ChooseRoiType(m_pRoiTypeButton, m_pDcmPlayerView, nType);
    // Remembered so that EnterWidget can apply the same type again on the next visit.
    m_nLocalRoiType = nType;
}

void UVaveAdvancedWidget::slotCanDrawRoi(bool bCan)
{
    AllowRoiDrawing(m_pRoiTypeButton, m_pDcmPlayerView, bCan);
}

void UVaveAdvancedWidget::OnLocalButtonClicked()
{
    ToggleRoiDrawing(m_pRoiTypeButton, m_pDcmPlayerView);
}

// There is no scene until a global study exists, and that counts as nothing selected.
bool UVaveAdvancedWidget::HasSelectedRoi() const
{
    const UGraphicsRoiScene* scene = m_pDcmPlayerView->GetRoiScene();
    return scene != nullptr && scene->m_pCurRoi != nullptr;
}

void UVaveAdvancedWidget::OnShellButtonClicked()
{
    if (!m_mapButtonState.contains(m_pShellButton))
        return;
    ButtonState& state = m_mapButtonState[m_pShellButton];
    state.bActivated = !state.bActivated;
    // The button is checkable, so Qt has already changed its checked state when clicked() arrives;
    // this reads the new state.
    const bool on = m_pShellButton->isChecked();
    m_pShellButton->SetHighlighted(on);
    // Asked before SetShellParam, so that the decision below rests on the selection as it was at
    // the click.
    const bool selected = HasSelectedRoi();
    m_pDcmPlayerView->SetShellParam(on, m_pShellButton->GetCurrentIndex());
    // With a region selected the setting concerns that region only. With none, it becomes the
    // default that is shown and applied while nothing is selected.
    if (!selected)
        m_bShellDefault = on;
}

void UVaveAdvancedWidget::OnShell(int)
{
    if (!m_mapButtonState.contains(m_pShellButton))
        return;
    const bool selected = HasSelectedRoi();
    // The menu value in the signal is ignored; the index is read from the button, as in the click
    // handler, so both pass on the same pair.
    m_pDcmPlayerView->SetShellParam(m_pShellButton->isChecked(), m_pShellButton->GetCurrentIndex());
    if (!selected)
        m_nShellIndex = m_pShellButton->GetCurrentIndex();
}

// Makes the shell button show the selected region's own settings, or the panel's defaults after a
// deselection (a null region).
void UVaveAdvancedWidget::slotRoiSelected(UVaveRoi* pRoi)
{
    const bool on = pRoi != nullptr ? pRoi->m_bShellOn : m_bShellDefault;
    const int index = pRoi != nullptr ? pRoi->m_nShellIndex : m_nShellIndex;
    // setChecked does not emit clicked(), so showing a region's setting does not run
    // OnShellButtonClicked and change the region or the default.
    m_pShellButton->setChecked(on);
    m_pShellButton->SetHighlighted(on);
    m_pShellButton->SetCurrentIndex(index);
    // Only a deselection sends settings back, so that the defaults replace those of the region
    // selected before. A selected region already carries its own.
    if (pRoi == nullptr)
        m_pDcmPlayerView->SetShellParam(m_bShellDefault, m_nShellIndex);
}

void UVaveAdvancedWidget::OnCopyButtonClicked()
{
    m_pDcmPlayerView->CopyLocalRoi();
}

void UVaveAdvancedWidget::slotDeleteLocalRoiTrigered(QAction* action)
{
    m_pDcmPlayerView->slotDeleteLocalRoiTrigered(action);
}

void UVaveAdvancedWidget::slotDeleteLocalRoi(int nIndex)
{
    // An index of -1 means that all regions went. The segment marks and the current frame are then
    // set again on the emptied curve view; for a single region only its curve and row go.
    if (nIndex == -1)
    {
        m_pTICView->ClearCurves();
        m_pSheetView->ClearRows();
        m_pTICView->UpdateGapSegments();
        m_pTICView->UpdateExclusiveSegments();
        m_pTICView->SyncToCurrentFrame();
    }
    else
    {
        m_pTICView->RemoveCurve(nIndex);
        m_pSheetView->RemoveRoiRow(nIndex);
    }
    update();
}

void UVaveAdvancedWidget::slotDeleteRoiBySheet(int nIndex)
{
    m_pDcmPlayerView->DeleteLocalRoiByIndex(nIndex);
    m_pTICView->RemoveCurve(nIndex);
}

void UVaveAdvancedWidget::OnCalcButtonClicked()
{
    // When the exam is not ready, the click ends here and the results shown stay as they are.
    if (UVaveAnalysisReadiness::RefuseIfNotReady(this, AdvancedExam(), UVaveAnalysisReadiness::Action::Calculate))
        return;
    m_pDcmPlayerView->Calculate();
}

// Shows the results anew after a calculation. Everything is cleared and read again from the
// studies, so no curve appears twice and none stays for a region whose study is gone.
void UVaveAdvancedWidget::slotUpdateCalcResultInAdvanced()
{
    m_pTICView->slotShowRemindInfo(false);
    m_pTICView->ClearCurves();
    m_pTICView->UpdateGapSegments();
    m_pTICView->UpdateExclusiveSegments();
    m_pSheetView->ClearRows();
    for (int i = 1; i <= UVaveExamDataMng::kMaxLocalRois; ++i)
        if (AdvancedExam()->FindLocalStudy(i) != nullptr)
            ShowLocalRoiResult(i);
}

void UVaveAdvancedWidget::OnRawCurveButtonClicked()
{
    const bool show = !IsButtonActivated(m_pRawCurveButton);
    SetButtonStyle(m_pRawCurveButton, show);
    m_pTICView->SetRawCurveShow(show);
}

void UVaveAdvancedWidget::OnFittedCurveButtonClicked()
{
    const bool show = !IsButtonActivated(m_pFittedCurveButton);
    SetButtonStyle(m_pFittedCurveButton, show);
    m_pTICView->SetFitCurveShow(show);
}

void UVaveAdvancedWidget::OnDataTableButtonClicked()
{
    const bool show = !IsButtonActivated(m_pDataTableButton);
    SetButtonStyle(m_pDataTableButton, show);
    m_pSheetView->setVisible(show);
}

void UVaveAdvancedWidget::slotSmoothLevelChanged()
{
    // Only the parametric images are updated; the curves and the sheet are left as they are.
    m_pParamImageView->UpdateParamImages();
}

void UVaveAdvancedWidget::OnSmoothButtonClicked()
{
    m_pSmoothButton->RefreshStyle();
}

void UVaveAdvancedWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        m_pDcmPlayerView->DeleteSelectedLocalRoi();
}

void UVaveAdvancedWidget::resizeEvent(QResizeEvent* event)
{
    UVaveCentreWidgetBase::resizeEvent(event);
    const QSize size = CommandButtonSize();
    m_pRoiTypeButton->setFixedSize(size);
    // Each button is restyled with the state it already has, so a resize never switches one on or
    // off.
    for (QPushButton* button : {m_pCopyRoiButton, m_pRawCurveButton, m_pFittedCurveButton, m_pDataTableButton})
        SetButtonStyle(button, IsButtonActivated(button));
    // This button and the shell button take their size from the region button, which therefore has
    // to be sized first.
    m_pSmoothButton->setFixedSize(m_pRoiTypeButton->size());
    for (QPushButton* button : {m_pMeasureButton, m_pExportButton, m_pSaveButton, m_pCalcButton, m_pScreenShotButton})
        SetButtonStyle(button, IsButtonActivated(button));
    m_pShellButton->setFixedSize(m_pRoiTypeButton->size());
}
