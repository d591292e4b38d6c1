// The advanced panel over a loop of two image regions with its global
// region calculated, under a stand-in of the main window: its command
// column, zoom of each view, measuring, the local region scene inside the
// global region's box, local calculations and their curves and rows,
// restored results, shell defaults and deletions.

#include "ModalBoxAnswer.h"
#include "PanelTestSupport.h"
#include "PlainTextLabels.h"
#include "UAdjustablePushButton.h"
#include "UGeneralCommandPanel.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu.h"
#include "UPushButtonWithMenu2.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveCommandButton.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveParamImageView.h"
#include "UVaveRoi.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"
#include "UViewExportDialog.h"
#include "UViewLoadingDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <set>

namespace
{
using panel_test::MessageRecorder;

// Each test starts with the global calculation done but without a panel. A test makes the panel
// itself, so it can first prepare the exam, as the restored results need, or build a panel several
// times, as the zoom cases do.
class AdvancedWidgetTest : public panel_test::PanelInWindowTest<UVaveAdvancedWidget>
{
protected:
    void SetUp() override
    {
        // The global result must be there before a test enters the panel, because the local scene
        // is laid out inside the global region's box.
        PanelInWindowTest::SetUp();
        CalculateGlobal();
    }
    // The panel under the window, as the window builds and connects it.
    void MakePanel() { PanelInWindowTest::MakePanel(QSize(1600, 900), true); }
    // Looked up anew at each call, so it follows m_pPanel when a test builds another panel.
    UVaveTrendChart* Chart() const { return m_pPanel->GetTICView()->GetChart(); }
    // Counts raw and fitted curves together, so a region with both adds two: five regions give 10,
    // twelve give 24. A curve that is only hidden still counts, since just its existence is
    // tested.
    int Curves() const
    {
        int n = 0;
        // Region indexes run from 1 to 12, not from 0.
        for (int i = 1; i <= 12; ++i)
            n += (Chart()->GetRawSeries(i) != nullptr ? 1 : 0) + (Chart()->GetFitSeries(i) != nullptr ? 1 : 0);
        return n;
    }
    // Gives the numbers of the visible rows in ascending order. Rows count from 0 and regions from
    // 1, so region 5 stands in row 4.
    std::vector<int> ShownRows() const
    {
        std::vector<int> rows;
        const UVaveSheetView* sheet = m_pPanel->GetSheetView();
        for (int r = 0; r < sheet->rowCount(); ++r)
            if (!sheet->isRowHidden(r))
                rows.push_back(r);
        return rows;
    }
    // Computes the local studies of the exam one after the other, as the
    // progress timer reports them; the loading dialogs seen on the way.
    std::set<UViewLoadingDlg*> RunLocalCalculation(QSignalSpy& done, std::vector<int>& order)
    {
        // A set, so one dialog seen in many rounds counts once. The pointers are only for
        // counting: a dialog may be gone by the time the set is returned.
        std::set<UViewLoadingDlg*> dialogs;
        // The bound keeps a calculation that never reports from hanging the test. The loop then
        // just ends with done still empty, which the caller has to check.
        for (int round = 0; round < 5000 && done.count() == 0; ++round)
        {
            // Looked for before the first tick, so a dialog already open after the click on
            // Calculate is not missed.
            for (UViewLoadingDlg* dialog : m_pWindow->findChildren<UViewLoadingDlg*>())
                if (dialog->isVisible())
                    dialogs.insert(dialog);
            for (int index = 1; index <= 12; ++index)
            {
                // Null for an index without a region; such gaps are skipped.
                UVaveLocalROIStudy* study = Exam()->FindLocalStudy(index);
                if (study == nullptr)
                    continue;
                // A study enters the order when first seen running or finished. Testing for
                // finished too catches one that was done before this look, and the search keeps
                // each index to a single entry.
                if ((study->IsCalculating() || study->IsCalculated()) &&
                    std::find(order.begin(), order.end(), index) == order.end())
                    order.push_back(index);
                // Blocking until the computation ends, instead of sleeping, makes the number of
                // rounds independent of the machine's speed.
                study->WaitForCalc();
            }
            // Gives the panel its turn to notice the finished study and go on to the next one. It
            // comes after the waiting, so each round can make progress.
            Tick();
        }
        return dialogs;
    }
};

TEST_F(AdvancedWidgetTest, AFreshPanelShowsBothCurvesAndTheSheet)
{
    MakePanel();
    EXPECT_EQ(m_pPanel->GetCommandPanel()->width(), 100);
    // Twelve buttons 75 high would not fit the 900 pixels of the column
    // with their spacing: they are made (900 - 12 x 10) / 12 = 65 high.
    EXPECT_EQ(m_pPanel->GetCalcButton()->size(), QSize(100, 65));
    EXPECT_EQ(m_pPanel->GetCalcButton()->size(), m_pPanel->GetCommandPanel()->ButtonSize());
    EXPECT_EQ(m_pPanel->GetShellButton()->size(), m_pPanel->GetRoiTypeButton()->size());
    EXPECT_EQ(m_pPanel->GetSmoothButton()->size(), m_pPanel->GetRoiTypeButton()->size());
    // No label of the panel (curves, sheet, parameter images, player,
    // buttons) is left to guess whether its text is rich text.
    EXPECT_EQ(LabelsLeftToGuess(*m_pPanel), std::vector<std::string>{});
    for (QPushButton* button :
         {m_pPanel->GetRawCurveButton(), m_pPanel->GetFittedCurveButton(), m_pPanel->GetDataTableButton()})
    {
        EXPECT_TRUE(Activated(button));
        EXPECT_TRUE(button->styleSheet().contains("rgb(0,42,42)"));
    }
    // Region drawing and measuring exclude each other; a fresh panel starts with drawing.
    EXPECT_TRUE(Activated(m_pPanel->GetRoiTypeButton()));
    EXPECT_FALSE(Activated(m_pPanel->GetMeasureButton()));
    EXPECT_FALSE(m_pPanel->GetSheetView()->isHidden());
    EXPECT_EQ(m_pPanel->GetLocalRoiType(), 1);
    EXPECT_FALSE(m_pPanel->GetPlayerView()->m_bNeedCalc);
    // The shell entries, also the exam's list of widths.
    const std::vector<QString>& shells = Exam()->GetShellLabels();
    // From -9.5 to 9.5 mm in steps of 0.5 makes 19 / 0.5 + 1 = 39 entries. Entry i stands for (i -
    // 19) x 0.5 mm, so 19 is 0 mm, 21 is 1 mm and 25 is 3 mm.
    ASSERT_EQ(shells.size(), 39U);
    EXPECT_EQ(shells.front(), "-9.5 mm");
    EXPECT_EQ(shells[19], "0 mm");
    EXPECT_EQ(shells[20], "0.5 mm");
    EXPECT_EQ(shells.back(), "9.5 mm");
    EXPECT_EQ(m_pPanel->GetShellIndex(), 19);
    EXPECT_EQ(m_pPanel->GetShellButton()->GetCurrentIndex(), 19);

    // The settings' switches only change what differs.
    m_pPanel->SetRawCurveShow(true);
    // The button was already on, so a setter that merely toggled would have switched it off here.
    EXPECT_TRUE(Activated(m_pPanel->GetRawCurveButton()));
    m_pPanel->SetRawCurveShow(false);
    EXPECT_FALSE(Activated(m_pPanel->GetRawCurveButton()));
    // In a column too low for its twelve buttons, the button paints its
    // pictures (made smaller) itself.
    const auto* rawCurve = qobject_cast<const UVaveCommandButton*>(m_pPanel->GetRawCurveButton());
    // The cast gives null if the button is of another class, and the next lines dereference it.
    ASSERT_NE(rawCurve, nullptr);
    // The normal picture is expected because the raw curves were switched off just above.
    EXPECT_TRUE(rawCurve->GetPaintedPictures().normal.endsWith("Button_yuanshiquxian_Normal.png"));
    EXPECT_FALSE(rawCurve->styleSheet().contains("background-image"));
    m_pPanel->SetDataTableShow(false);
    EXPECT_TRUE(m_pPanel->GetSheetView()->isHidden());
    // The same value a second time: the button must stay off and not flip back.
    m_pPanel->SetDataTableShow(false);
    EXPECT_FALSE(Activated(m_pPanel->GetDataTableButton()));
}

TEST_F(AdvancedWidgetTest, EnteringBuildsTheLocalSceneInsideTheGlobalBox)
{
    MakePanel();
    // True says that a calculation was made, which starts with a new, empty set of local regions;
    // false keeps the regions there are.
    m_pPanel->EnterWidget(true);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_FALSE(Scene()->m_bGlobalRoi);
    // The box spans x from 2 to 38 and y from 2 to 36. The drags from (3, 3) to (36, 36) in these
    // tests therefore stay within it, ending right on its lower edge.
    EXPECT_EQ(Scene()->sceneRect(), QRectF(2, 2, 36, 34));
    // The box repeated in both image regions, each with the outline.
    ASSERT_EQ(m_pPanel->GetPlayerView()->GetRoiViews().size(), 2U);
    EXPECT_EQ(m_pPanel->GetPlayerView()->GetTrackItems().size(), 2U);
    // Both views hold the very same scene object, not a copy.
    EXPECT_EQ(m_pPanel->GetParamImageView()->m_pRoiScene, Scene());
    // One entry makes one request to the window; the second entry below brings the count to 2.
    EXPECT_EQ(m_pWindow->Requests(), 1);
    EXPECT_EQ(m_pPanel->GetMeasResultView(), m_pWindow->GetView());
    // indexOf gives -1 for a widget that is not in the layout, so at least 1 means it is there and
    // behind another item. It stays hidden until measuring starts.
    EXPECT_GE(m_pPanel->GetBottomLayout()->indexOf(m_pWindow->GetView()), 1);
    EXPECT_TRUE(m_pWindow->GetView()->isHidden());
    EXPECT_EQ(m_pPanel->GetButtonStates().value(m_pPanel->GetRoiTypeButton()).strStem, "Button_LocalROI_");
    EXPECT_EQ(Scene()->m_nRoiType, 1);

    // Entering again without a calculation keeps the scene and its regions.
    panel_test::SceneMouse mouse(m_pPanel->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    ASSERT_EQ(m_pPanel->GetPlayerView()->GetRoiRecords().size(), 1U);
    // The address is kept to show that the second entry reuses the object instead of building an
    // equal one.
    UGraphicsRoiScene* scene = Scene();
    m_pPanel->LeaveWidget();
    m_pPanel->EnterWidget(false);
    EXPECT_EQ(Scene(), scene);
    EXPECT_EQ(m_pPanel->GetPlayerView()->GetRoiRecords().size(), 1U);
    EXPECT_EQ(m_pWindow->Requests(), 2);
    // With a calculation the regions and their studies go.
    m_pPanel->EnterWidget(true);
    EXPECT_TRUE(m_pPanel->GetPlayerView()->GetRoiRecords().empty());
    // The records belong to the player view and the studies to the exam, so both are checked.
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
}

// One row of the table below: which view is zoomed and what has to disappear with it. The views
// form two rows, player and parameter images on top, curves and sheet at the bottom.
struct ZoomCase
{
    const char* title;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*zoom)(UVaveAdvancedWidget*);
    bool topHidden;      // zoomed in: which row goes
    const char* partner; // the view of the same row that goes too
    // Measuring works on the player's image, so the button stays usable only when the player is
    // the view that fills the panel.
    bool measureEnabled; // while zoomed in
};

// Turns the table's name into the view of the current panel; the table cannot hold the pointer, as
// each case makes a new panel. A name other than the first three gives the curves.
QWidget* Partner(UVaveAdvancedWidget* panel, const std::string& name)
{
    if (name == "player")
        return panel->GetPlayerView();
    if (name == "images")
        return panel->GetParamImageView();
    if (name == "sheet")
        return panel->GetSheetView();
    return panel->GetTICView();
}

const ZoomCase kZoomCases[] = {
    {"Player", [](UVaveAdvancedWidget* p) { p->resizeDcmPlayerView(); }, false, "images", true},
    {"Images", [](UVaveAdvancedWidget* p) { p->resizeParamImgView(); }, false, "player", false},
    {"Curves", [](UVaveAdvancedWidget* p) { p->resizeTicView(); }, true, "sheet", false},
    {"Sheet", [](UVaveAdvancedWidget* p) { p->resizeSheetView(); }, true, "curves", false},
};

TEST_F(AdvancedWidgetTest, AZoomedViewFillsThePanelAndMeasuringEndsFirst)
{
    for (const ZoomCase& c : kZoomCases)
    {
        // Adds the case's title to failures inside the loop, which would otherwise look alike for
        // all four.
        SCOPED_TRACE(c.title);
        MakePanel();
        m_pPanel->EnterWidget(true);
        // Made after entering, so messages sent by the entry are not recorded, and inside the
        // loop, so each case counts from zero.
        MessageRecorder manager(2471);
        m_pPanel->GetMeasureButton()->click();
        ASSERT_TRUE(m_pPanel->IsMeasuring());
        // Called while measuring is on: zooming has to end it first, which sends message 26158
        // once.
        c.zoom(m_pPanel);
        EXPECT_FALSE(m_pPanel->IsMeasuring());
        EXPECT_FALSE(Activated(m_pPanel->GetMeasureButton()));
        EXPECT_EQ(manager.Count(26158), 1);
        // For the player topHidden is false: the bottom frame goes and the top one stays.
        QFrame* gone = c.topHidden ? m_pPanel->GetTopFrame() : m_pPanel->GetBottomFrame();
        QFrame* kept = c.topHidden ? m_pPanel->GetBottomFrame() : m_pPanel->GetTopFrame();
        EXPECT_TRUE(gone->isHidden());
        EXPECT_FALSE(kept->isHidden());
        EXPECT_TRUE(Partner(m_pPanel, c.partner)->isHidden());
        EXPECT_EQ(m_pPanel->GetMeasureButton()->isEnabled(), c.measureEnabled);
        // The result view goes where the player is visible. With the player zoomed the bottom row
        // is hidden, so the view moves to the top layout; in the other cases it stays at the
        // bottom.
        QHBoxLayout* measuredIn =
            std::string(c.title) == "Player" ? m_pPanel->GetTopLayout() : m_pPanel->GetBottomLayout();
        EXPECT_GE(measuredIn->indexOf(m_pWindow->GetView()), 0);

        // The second click zooms out; nothing was measuring any more.
        c.zoom(m_pPanel);
        EXPECT_EQ(manager.Count(26158), 1);
        EXPECT_FALSE(gone->isHidden());
        EXPECT_FALSE(Partner(m_pPanel, c.partner)->isHidden());
        EXPECT_TRUE(m_pPanel->GetMeasureButton()->isEnabled());
        // After the player's zoom this shows that the result view has moved back down.
        EXPECT_GE(m_pPanel->GetBottomLayout()->indexOf(m_pWindow->GetView()), 0);
        // Takes the panel down with its window, so m_pPanel must not be used again until the next
        // round has made a new one.
        m_pWindow.reset();
    }
}

// The views' zoom buttons reach the panel.
TEST_F(AdvancedWidgetTest, EachViewsZoomButtonZooms)
{
    MakePanel();
    m_pPanel->GetTICView()->GetZoomButton()->click();
    EXPECT_TRUE(m_pPanel->GetTopFrame()->isHidden());
    // Each view is zoomed out again before the next one is tried, so every zoom starts from the
    // full layout.
    m_pPanel->GetTICView()->GetZoomButton()->click();
    m_pPanel->GetSheetView()->GetZoomButton()->click();
    EXPECT_TRUE(m_pPanel->GetTICView()->isHidden());
    m_pPanel->GetSheetView()->GetZoomButton()->click();
    m_pPanel->GetPlayerView()->m_pZoomButton->click();
    EXPECT_TRUE(m_pPanel->GetBottomFrame()->isHidden());
    m_pPanel->GetPlayerView()->m_pZoomButton->click();
    m_pPanel->GetParamImageView()->m_pZoomButton->click();
    EXPECT_TRUE(m_pPanel->GetPlayerView()->isHidden());
    m_pPanel->GetParamImageView()->m_pZoomButton->click();
    // What the four zooms hid must be back at the end, which shows that the second clicks arrived
    // too.
    EXPECT_FALSE(m_pPanel->GetPlayerView()->isHidden());
    EXPECT_FALSE(m_pPanel->GetTopFrame()->isHidden());
    EXPECT_FALSE(m_pPanel->GetBottomFrame()->isHidden());
}

TEST_F(AdvancedWidgetTest, MeasuringTwiceStopsAndStartsDrawing)
{
    // The shipped definitions hold the distance the result view starts.
    UseDefinitions(GAUGEWORK_FACTORY_DEFINITIONS_FILE);
    MakePanel();
    m_pPanel->EnterWidget(true);
    MessageRecorder manager(2471);
    // A second recorder, since measuring informs two receivers and each is checked on its own.
    MessageRecorder layer(2469);
    UPushButtonWithMenu2* roiButton = m_pPanel->GetRoiTypeButton();
    m_pPanel->GetMeasureButton()->click();
    EXPECT_TRUE(m_pPanel->IsMeasuring());
    EXPECT_FALSE(m_pWindow->GetView()->isHidden());
    EXPECT_TRUE(m_pPanel->GetPlayerView()->m_pImageView->IsZufScreenActive());
    // While measuring, the mouse belongs to the measurement: the region button is off and the
    // scene takes no new regions.
    EXPECT_FALSE(roiButton->m_bActivated);
    EXPECT_FALSE(Scene()->m_bDrawEnabled);
    // The result view starts its chosen measurement, the distance.
    EXPECT_EQ(manager.messages, (std::vector<std::pair<int, int>>{{26239, 1}}));
    EXPECT_EQ(layer.messages, (std::vector<std::pair<int, int>>{{26323, 0}}));
    // Calculate does not end measuring here.
    QSignalSpy done(m_pPanel->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    // There are no local regions, so the result is reported during the click and no ticks are
    // needed.
    m_pPanel->GetCalcButton()->click();
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(m_pPanel->IsMeasuring());

    m_pPanel->GetMeasureButton()->click();
    EXPECT_FALSE(m_pPanel->IsMeasuring());
    EXPECT_TRUE(m_pWindow->GetView()->isHidden());
    EXPECT_FALSE(m_pPanel->GetPlayerView()->m_pImageView->IsZufScreenActive());
    EXPECT_TRUE(roiButton->m_bActivated);
    EXPECT_TRUE(Scene()->m_bDrawEnabled);
    EXPECT_EQ(manager.messages, (std::vector<std::pair<int, int>>{{26239, 1}, {26158, 0}}));
    // The total since the start: one from starting to measure and one from stopping.
    EXPECT_EQ(layer.Count(26323), 2);
}

TEST_F(AdvancedWidgetTest, CalculateWithoutLocalRegionsShowsTheEmptyResultsAtOnce)
{
    MakePanel();
    m_pPanel->EnterWidget(true);
    // The spy has to be connected before the click, because the signal is already emitted while
    // the click is handled.
    QSignalSpy done(m_pPanel->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    m_pPanel->GetCalcButton()->click();
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(m_pWindow->findChildren<UViewLoadingDlg*>().empty());
    EXPECT_EQ(Curves(), 0);
    EXPECT_TRUE(ShownRows().empty());
}

TEST_F(AdvancedWidgetTest, FiveRegionsAreComputedInIndexOrderUnderOneDialog)
{
    MakePanel();
    m_pPanel->EnterWidget(true);
    panel_test::SceneMouse mouse(m_pPanel->GetPlayerView()->GetRoiViews().front());
    // The same drag five times: regions may lie on top of each other, and each still gets its own
    // study and index.
    for (int i = 0; i < 5; ++i)
        mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 5U);
    QSignalSpy done(m_pPanel->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    m_pPanel->GetCalcButton()->click();
    std::vector<int> order;
    const std::set<UViewLoadingDlg*> dialogs = RunLocalCalculation(done, order);
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(dialogs.size(), 1U);
    // Five regions with a raw and a fitted curve each.
    EXPECT_EQ(Curves(), 10);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The raw curve is the study's, over time in seconds.
    int32_t count = 0;
    const float* raw = Exam()->FindLocalStudy(3)->GetTIC(count);
    // Asserted, as count bounds the loop below that reads both the study's values and the chart's
    // points.
    ASSERT_EQ(count, 32);
    const QVector<QPointF> points = Chart()->GetRawSeries(3)->pointsVector();
    ASSERT_EQ(points.size(), 32);
    for (int i = 0; i < count; ++i)
    {
        // Ten images per second: point 0 lies at 0 s and the last, point 31, at 3.1 s.
        EXPECT_DOUBLE_EQ(points[i].x(), i / 10.0) << i;
        // The chart stores doubles and the study floats, so the value is taken back to float
        // before comparing.
        EXPECT_FLOAT_EQ(static_cast<float>(points[i].y()), raw[i]) << i;
    }
    // Hiding the raw curves leaves the fitted ones.
    m_pPanel->GetRawCurveButton()->click();
    EXPECT_FALSE(Chart()->GetRawSeries(3)->isVisible());
    EXPECT_TRUE(Chart()->GetFitSeries(3)->isVisible());
}

TEST_F(AdvancedWidgetTest, TheShellDefaultsComeBackWhenTheSelectionIsCleared)
{
    MakePanel();
    m_pPanel->EnterWidget(true);
    panel_test::SceneMouse mouse(m_pPanel->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    ASSERT_EQ(Scene()->GetRoiList().size(), 1U);
    // Valid only until the region is deleted further down; after that the test asks the scene's
    // list again.
    UVaveRoi* roi = Scene()->GetRoiList().front();
    UAdjustablePushButton* shell = m_pPanel->GetShellButton();

    // With the region selected the shell is the region's.
    Scene()->OnRoiSelected(roi);
    // Stands for picking a menu entry: the index is set and the signal emitted by hand, then the
    // click switches the shell on. Entry 25 is (25 - 19) x 0.5 = 3 mm.
    shell->SetCurrentIndex(25);
    emit shell->SigMenuValue(25);
    shell->click();
    EXPECT_TRUE(roi->m_bShellOn);
    EXPECT_EQ(roi->m_nShellIndex, 25);
    // The panel's own defaults, off and entry 19, must not take over what was set for one region.
    EXPECT_FALSE(m_pPanel->GetShellDefault());
    EXPECT_EQ(m_pPanel->GetShellIndex(), 19);

    Scene()->OnRoiSelected(nullptr);
    // The button shows the defaults again, while the region keeps its own values, as selecting it
    // once more proves.
    EXPECT_FALSE(shell->isChecked());
    EXPECT_EQ(shell->GetCurrentIndex(), 19);
    Scene()->OnRoiSelected(roi);
    EXPECT_TRUE(shell->isChecked());
    EXPECT_EQ(UVaveAdvancedWidget::ShellTexts().at(shell->GetCurrentIndex()), "3 mm");

    // Without a selection the shell becomes the default of new regions.
    Scene()->OnRoiSelected(nullptr);
    shell->SetCurrentIndex(21);
    emit shell->SigMenuValue(21);
    shell->click();
    EXPECT_TRUE(m_pPanel->GetShellDefault());
    EXPECT_EQ(m_pPanel->GetShellIndex(), 21);
    // The default is handed on to the scene, where new regions are made.
    EXPECT_TRUE(Scene()->IsShellOn());
    // Deleted by its index, which starts at 1. The list then holds just the region drawn next, so
    // its size of 1 also shows that the old one is gone.
    m_pPanel->GetPlayerView()->DeleteLocalRoiByIndex(1);
    mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    ASSERT_EQ(Scene()->GetRoiList().size(), 1U);
    EXPECT_TRUE(Scene()->GetRoiList().back()->m_bShellOn);
    EXPECT_EQ(Scene()->GetRoiList().back()->m_nShellIndex, 21);
}

// Adds an exam with twelve saved regions, the full number. The saving runs before the panel is
// made, so the panel meets the results only as restored ones.
class RestoredAdvancedWidgetTest : public AdvancedWidgetTest
{
protected:
    // Twelve local regions computed and saved, then the exam opened again
    // from its saved result as a fresh program would.
    void SaveAndRestoreTwelve()
    {
        // Four columns at x = 3, 11, 19 and 27 and three rows at y = 3, 13 and 23, by the integer
        // division i / 4. The last region ends at (34, 31), still inside the global box.
        for (int i = 0; i < 12; ++i)
        {
            UVaveLocalROIStudy* study =
                Exam()->AddLocalStudy(QRectF(3 + (i % 4) * 8, 3 + (i / 4) * 10, 7, 8), i % 2, i + 1);
            // The ASSERT macros return without a value, which is why this helper has to be void.
            ASSERT_NE(study, nullptr);
            ASSERT_TRUE(study->StartCalc());
            // Without a panel no progress timer drives the studies, so each one is waited for
            // before the next starts.
            study->WaitForCalc();
        }
        for (int i = 1; i <= 12; ++i)
        {
            int32_t n = 0;
            const float* curve = Exam()->FindLocalStudy(i)->GetTIC(n);
            // Copies the n values, because reopening the exam replaces the studies the pointers
            // came from.
            m_Saved.emplace_back(curve, curve + n);
        }
        SaveAndReopen();
        ASSERT_EQ(Exam()->GetLocalStudyCount(), 12U);
    }
    // The curves as computed before saving; region i is at position i - 1, so region 12 is at 11.
    std::vector<std::vector<float>> m_Saved;
};

TEST_F(RestoredAdvancedWidgetTest, EnteringShowsEveryRestoredRegion)
{
    SaveAndRestoreTwelve();
    MakePanel();
    // False, since entering with a calculation would drop the restored regions.
    m_pPanel->EnterWidget(false);
    EXPECT_EQ(m_pPanel->GetPlayerView()->GetRoiRecords().size(), 12U);
    EXPECT_EQ(Curves(), 24);
    EXPECT_EQ(ShownRows().size(), 12U);
    ASSERT_NE(Chart()->GetRawSeries(12), nullptr);
    const QVector<QPointF> points = Chart()->GetRawSeries(12)->pointsVector();
    // Equal lengths are asserted first, as the loop indexes both sequences.
    ASSERT_EQ(static_cast<size_t>(points.size()), m_Saved[11].size());
    for (int i = 0; i < points.size(); ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(points[i].y()), m_Saved[11][i]) << i;
    // Twelve regions: no more may be drawn.
    EXPECT_FALSE(Scene()->m_bDrawEnabled);

    // Deleting one from the sheet removes its study, curves and row, and
    // drawing is allowed again.
    QSignalSpy selected(m_pPanel->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateSelectedShow);
    // Row 4 belongs to region 5, the index checked after the deletion.
    m_pPanel->GetSheetView()->selectRow(4);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so it may live on the stack and
    // the results can be checked right after.
    QApplication::sendEvent(m_pPanel->GetSheetView(), &del);
    EXPECT_EQ(Exam()->FindLocalStudy(5), nullptr);
    EXPECT_EQ(Chart()->GetRawSeries(5), nullptr);
    EXPECT_EQ(Chart()->GetFitSeries(5), nullptr);
    EXPECT_EQ(Curves(), 22);
    EXPECT_EQ(ShownRows().size(), 11U);
    EXPECT_EQ(m_pPanel->GetPlayerView()->GetRoiRecords().size(), 11U);
    EXPECT_TRUE(Scene()->m_bDrawEnabled);
    ASSERT_EQ(selected.size(), 1);
    // Indexes start at 1, so -1 names no region: the deleted one must not stay selected.
    EXPECT_EQ(selected.at(0).at(0).toInt(), -1);

    // Going back to the basic panel with deletion clears everything.
    m_pPanel->ClearAnalysisResult();
    EXPECT_EQ(Curves(), 0);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
    // The two views share one scene, so both have to let go of it.
    EXPECT_EQ(m_pPanel->GetPlayerView()->GetRoiScene(), nullptr);
    EXPECT_EQ(m_pPanel->GetParamImageView()->m_pRoiScene, nullptr);
    // A fresh panel has this flag off; after the clearing the player asks for a new calculation.
    EXPECT_TRUE(m_pPanel->GetPlayerView()->m_bNeedCalc);
}
} // namespace

namespace
{
TEST_F(AdvancedWidgetTest, ExportOffersEveryChoice)
{
    MakePanel();
    QSignalSpy exported(m_pPanel, &UVaveAdvancedWidget::sigOnExportData);
    EXPECT_TRUE(ExportThrough([](UViewExportDialog* dialog) {
        // The choices are an enum, so the loop counts in int and casts; ChoiceCount is the bound
        // and not a choice itself.
        for (int i = 0; i < UViewExportDialog::ChoiceCount; ++i)
            EXPECT_TRUE(dialog->GetSwitch(static_cast<UViewExportDialog::Choice>(i))->isEnabled()) << i;
        dialog->GetSwitch(UViewExportDialog::TicData)->setChecked(true);
    }));
    ASSERT_EQ(exported.size(), 1);
    EXPECT_TRUE(exported.at(0).at(0).toBool());
}

TEST_F(AdvancedWidgetTest, CopyAndTheDeleteKeyWorkOnTheSelectedRegion)
{
    MakePanel();
    m_pPanel->EnterWidget(true);
    // Nothing selected: the player view refuses with its box.
    {
        // Set up before the click, because a modal box holds up the click until it is answered.
        // The block ends its life before the rest of the test.
        ModalBoxAnswer answer(1);
        m_pPanel->GetCopyRoiButton()->click();
        EXPECT_EQ(answer.Boxes(), 1);
    }
    panel_test::SceneMouse mouse(m_pPanel->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(3, 3), QPointF(36, 36));
    UVaveRoi* roi = Scene()->GetRoiList().front();
    Scene()->OnRoiSelected(roi);
    m_pPanel->GetCopyRoiButton()->click();
    // The original and its copy, each with a study.
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 2U);

    QSignalSpy done(m_pPanel->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    m_pPanel->GetCalcButton()->click();
    std::vector<int> order;
    RunLocalCalculation(done, order);
    ASSERT_EQ(Curves(), 4);
    // The key deletes the selected region, its curves and its row at once.
    Scene()->OnRoiSelected(Scene()->GetRoiList().front());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent to the panel itself, while the restored results test sends the key to the sheet; both
    // ways must delete.
    QApplication::sendEvent(m_pPanel, &del);
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 1U);
    // Of the four curves the copy's or the original's two remain, without another calculation.
    EXPECT_EQ(Curves(), 2);
    EXPECT_EQ(ShownRows().size(), 1U);
}
} // namespace
