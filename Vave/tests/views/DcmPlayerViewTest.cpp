// The player view on a generated 160 x 120 loop with its region scene drawn
// with the mouse: regions (boxes and traces, with and without shell)
// becoming records and local studies of the same geometry, the drawing
// limit and its cursors, deletions, copies and their refusals, the menus
// (run once the right press that opens them has been delivered), the
// calculations through the progress dialog and the observer list
// to the panels' signals, the global region's outlines, regions restored
// from the studies, and the drawn regions' curves exported by the curve
// view against the numpy reference.

#include "FileTestSupport.h"
#include "InterruptTestSupport.h"
#include "ModalBoxAnswer.h"
#include "PopupSubMenuEntries.h"
#include "RunProgram.h"
#include "ScopedVaveExam.h"
#include "UGraphicsRoiScene.h"
#include "UGraphicsTraceItem.h"
#include "UImageViewWithZufScreen.h"
#include "URoiView.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRoi.h"
#include "UVaveTICView.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"
#include "UVaveWholeTICStudy.h"
#include "UViewLoadingDlg.h"
#include "VaveAnalysisSupport.h"
#include "VaveCsvReader.h"
#include "VaveTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>
#include <QLabel>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kLoopW = 160;
constexpr int kLoopH = 120;
// The loop's one region, 0.1 cm pixels: with the shell options below a
// millimetre is one scene unit.
constexpr const char* kLoopRegion = "0,0,159,119";
// Shell options -9.5 to 9.5 mm in half millimetres; index 19 is none.
constexpr int kNoShell = 19;

class DcmPlayerViewTest : public SteppedClockTest
{
protected:
    static void SetUpTestSuite()
    {
        s_pLoops = new ScopedTempDir;
        s_Loop = s_pLoops->Path() + "/player.dcm";
        ASSERT_TRUE(vave_test::MakeLoops({{s_Loop,
                                           {"--rows", std::to_string(kLoopH), "--columns", std::to_string(kLoopW),
                                            "--region", std::string(kLoopRegion) + ",0.1,0.1", "--frame-rate", "10",
                                            "--frames", "12"}}}));
    }
    static void TearDownTestSuite()
    {
        delete s_pLoops;
        s_pLoops = nullptr;
    }
    void Open(int mode)
    {
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFile(s_Loop);
        ASSERT_EQ((*m_pExam)->GetFrameCount(), 12);
        for (int i = -kNoShell; i <= kNoShell; ++i)
            (*m_pExam)->GetShellLabels().push_back(QString::number(i * 0.5, 'f', 1) + " mm");
        m_pView = std::make_unique<UVaveDcmPlayerView>(mode, nullptr);
        m_pScene = new UGraphicsRoiScene(nullptr);
        m_pScene->setSceneRect(0, 0, kLoopW, kLoopH);
        m_pScene->m_bGlobalRoi = mode == 0;
        m_pView->SetRoiScene(m_pScene);
        m_pView->SetSceneRect(QRectF(0, 0, kLoopW, kLoopH));
        auto* roiView = new URoiView(nullptr);
        roiView->setScene(m_pScene);
        m_pView->AddRoiView(roiView, QPointF(0, 0), QSizeF(kLoopW, kLoopH), 0);
        Connect();
        // The regions are drawn in a view of their own, one to one.
        m_pDraw = std::make_unique<QGraphicsView>(m_pScene);
        m_pDraw->setFrameShape(QFrame::NoFrame);
        m_pDraw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pDraw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pDraw->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pDraw->resize(kLoopW, kLoopH);
        m_pDraw->show();
    }
    // As the panels connect them.
    void Connect()
    {
        QObject::connect(m_pScene, &UGraphicsRoiScene::roiChanged, m_pView.get(), &UVaveDcmPlayerView::slotRoiChanged);
        QObject::connect(m_pScene, &UGraphicsRoiScene::traceRoiChanged, m_pView.get(),
                         &UVaveDcmPlayerView::slotTraceRoiChanged);
        QObject::connect(m_pScene, &UGraphicsRoiScene::sigRoiMoved, m_pView.get(), &UVaveDcmPlayerView::slotRoiMoved);
        QObject::connect(m_pScene, &UGraphicsRoiScene::sigRoiSelected, m_pView.get(),
                         &UVaveDcmPlayerView::slotRoiSelected);
        QObject::connect(m_pScene, &UGraphicsRoiScene::sigDelRoi, m_pView.get(), &UVaveDcmPlayerView::slotDelRoi);
        QObject::connect(m_pScene, &UGraphicsRoiScene::sigRoiNotTaken, m_pView.get(),
                         &UVaveDcmPlayerView::slotRoiNotTaken);
    }
    void SetUp() override
    {
        SteppedClockTest::SetUp();
        UProgressDlgManager::ReleaseInstance();
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
    }
    void TearDown() override
    {
        m_pDraw.reset();
        m_pView.reset();
        m_pExam.reset();
        UProgressDlgManager::ReleaseInstance();
        // The analysis engine keeps the whole-image study's frame source,
        // which went with the exam: a later test must not compute over it.
        // It is left fresh and ready, as it was found (an engine not ready
        // stops its calculations early).
        m_pEngine.reset();
        SteppedClockTest::TearDown();
    }
    // One period of the main loop: true when an interrupt ran.
    bool Tick(uint64_t ms = 10)
    {
        clock.Advance(ms);
        return UIntChecker::Execute();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, m_pDraw->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_pDraw->viewport(), &event);
    }
    void Draw(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // A trace through the points, closed by the last one (within 30 of
    // the first, after having left it).
    void Trace(const std::vector<QPoint>& points)
    {
        Mouse(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : points)
            Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
    }
    // Region 1, re-opened, went at a release as a deleted region goes: its
    // study, record and row, with a reminder, and nothing holds the mouse.
    void ExpectRegionOneGone(const QSignalSpy& deleted, const QSignalSpy& remind)
    {
        EXPECT_TRUE(m_pView->GetRoiRecords().empty());
        EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 0U);
        EXPECT_TRUE(m_pScene->GetRoiList().empty());
        EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
        EXPECT_TRUE(m_pScene->m_bDrawEnabled);
        ASSERT_EQ(deleted.count(), 1);
        EXPECT_EQ(deleted.at(0).at(0).toInt(), 1);
        EXPECT_EQ(remind.count(), 1);
    }
    // A click, then the press of a double click and its release.
    void DoubleClick(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // A right press on the image; the menu it opens runs once the press
    // has been delivered, and has run when this returns.
    void RightPressOnImage()
    {
        QWidget* image = m_pView->m_pImageView;
        QMouseEvent event(QEvent::MouseButtonPress, QPoint(5, 5), image->mapToGlobal(QPoint(5, 5)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
        for (int round = 0; round < 100 && m_pView->m_pMenu != nullptr; ++round)
            QCoreApplication::processEvents();
        ASSERT_EQ(m_pView->m_pMenu, nullptr) << "the menu did not run";
    }
    // Answers the next pop-up menu from the event loop once it is open.
    void OnMenu(std::function<void(QMenu*)> answer)
    {
        m_pMenuTimer = std::make_unique<QTimer>();
        QObject::connect(m_pMenuTimer.get(), &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            m_pMenuTimer->stop();
            answer(menu);
        });
        m_pMenuTimer->start(0);
    }
    // Twelve local studies side by side, their regions restored.
    void RestoreTwelve()
    {
        for (int i = 0; i < 12; ++i)
            (*m_pExam)->AddLocalStudy(QRectF(2 + (i % 4) * 39, 2 + (i / 4) * 39, 30, 30), 0, i + 1);
        m_pView->RestoreLocalRois();
    }
    // Opens the context menu with a right press on the image and clicks its
    // entry at `position`; the texts of the menu's entries.
    QStringList ClickMenuEntry(int position)
    {
        QStringList texts;
        OnMenu([position, &texts](QMenu* menu) {
            for (QAction* entry : menu->actions())
                texts << entry->text().trimmed();
            if (position < 0 || position >= menu->actions().size())
            {
                menu->close();
                return;
            }
            const QPoint at = menu->actionGeometry(menu->actions().at(position)).center();
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            // A click that chose nothing leaves the menu open.
            if (menu->isVisible())
                menu->close();
        });
        RightPressOnImage();
        return texts;
    }
    bool ProgressDialogShown() const
    {
        const auto* dialog = m_pView->findChild<UViewLoadingDlg*>();
        return dialog != nullptr && dialog->isVisible();
    }
    // Runs the main loop until the progress dialog has closed.
    void TickUntilProgressEnds()
    {
        for (int i = 0; i < 3000 && m_pView->findChild<UViewLoadingDlg*>() != nullptr; ++i)
            Tick();
    }
    Qt::CursorShape RoiCursor() const { return m_pView->GetRoiViews().front()->viewport()->cursor().shape(); }

    static inline ScopedTempDir* s_pLoops = nullptr;
    static inline std::string s_Loop;
    ScopedTempDir m_Temp;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<UVaveDcmPlayerView> m_pView;
    UGraphicsRoiScene* m_pScene = nullptr; // the view's
    std::unique_ptr<QGraphicsView> m_pDraw;
    std::unique_ptr<QTimer> m_pMenuTimer;
};

TEST_F(DcmPlayerViewTest, LocalRegionsBecomeStudiesOfTheSameGeometry)
{
    Open(1);
    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Draw(QPoint(10, 10), QPoint(50, 50));
    Draw(QPoint(90, 10), QPoint(140, 60));
    Draw(QPoint(20, 70), QPoint(70, 110));
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 3U);
    EXPECT_GE(remind.count(), 3);
    for (const UVaveRoiRecord& record : m_pView->GetRoiRecords())
    {
        const UVaveLocalROIStudy* study = (*m_pExam)->FindLocalStudy(record.nRoiIndex);
        ASSERT_NE(study, nullptr) << record.nRoiIndex;
        QRectF rect, shell;
        int32_t shape = -1, level = -1;
        ASSERT_TRUE(study->GetRectRoi(rect, shell, shape, level));
        EXPECT_EQ(rect, record.rectRoi) << record.nRoiIndex;
        EXPECT_EQ(rect, record.pRoiItem->GetRoiSceneRect()) << record.nRoiIndex;
        EXPECT_EQ(shape, 0);
    }
    EXPECT_EQ(m_pView->GetRoiRecords()[1].nRoiIndex, 2);

    QSignalSpy selected(m_pView.get(), &UVaveDcmPlayerView::sigUpdateSelectedShow);
    m_pView->DeleteLocalRoiByIndex(2);
    EXPECT_EQ((*m_pExam)->FindLocalStudy(2), nullptr);
    EXPECT_NE((*m_pExam)->FindLocalStudy(1), nullptr);
    EXPECT_EQ(m_pView->GetRoiRecords().size(), 2U);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), -1);
    // The freed index is the next one drawn.
    Draw(QPoint(100, 70), QPoint(150, 115));
    EXPECT_NE((*m_pExam)->FindLocalStudy(2), nullptr);

    m_pView->slotDeleteAllLocalTrigered();
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 0U);
    EXPECT_TRUE(m_pScene->GetRoiList().empty());
}

TEST_F(DcmPlayerViewTest, MovesBelowFiveUnitsChangeNothing)
{
    Open(1);
    Draw(QPoint(10, 10), QPoint(50, 50));
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    const QRectF drawn = m_pView->GetRoiRecords()[0].rectRoi;
    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Drag(QPoint(30, 30), QPoint(33, 33));
    EXPECT_EQ(m_pView->GetRoiRecords()[0].rectRoi, drawn);
    EXPECT_EQ(remind.count(), 0);
    QRectF rect, shell;
    int32_t shape = -1, level = -1;
    ASSERT_TRUE((*m_pExam)->FindLocalStudy(1)->GetRectRoi(rect, shell, shape, level));
    EXPECT_EQ(rect, drawn);

    // 5 or more from the recorded corner: record and study follow.
    Drag(QPoint(30, 30), QPoint(40, 30));
    const QRectF moved = m_pView->GetRoiRecords()[0].rectRoi;
    EXPECT_GE(QLineF(moved.topLeft(), drawn.topLeft()).length(), 5.0);
    EXPECT_EQ(moved, m_pView->GetRoiRecords()[0].pRoiItem->GetRoiSceneRect());
    ASSERT_TRUE((*m_pExam)->FindLocalStudy(1)->GetRectRoi(rect, shell, shape, level));
    EXPECT_EQ(rect, moved);
    EXPECT_EQ(remind.count(), 1);
}

TEST_F(DcmPlayerViewTest, MenuEntriesOfLocalRegionsDeleteTheirIndex)
{
    Open(1);
    RestoreTwelve();
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 12U);
    // Each entry of the "Delete" sub-menu in turn: 7, 12, then "Delete all".
    for (const char* ending : {" 7", "12", "Delete all"})
    {
        QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
        QString chosen;
        OnMenu([ending, &chosen](QMenu*) {
            for (const vave_test::SubMenuEntry& entry : vave_test::OpenPopupSubMenuEntries())
            {
                if (entry.shownByLabel && entry.text.endsWith(ending))
                {
                    chosen = entry.text;
                    emit entry.menu->triggered(entry.action);
                    break;
                }
            }
            vave_test::CloseOpenPopup();
        });
        RightPressOnImage();
        ASSERT_FALSE(chosen.isEmpty()) << ending;
        EXPECT_EQ(remind.count(), 1) << ending;
    }
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 0U);
}

TEST_F(DcmPlayerViewTest, LocalStudiesAreCalculatedOneAfterAnotherInIndexOrder)
{
    Open(1);
    for (int index : {11, 3, 5})
        (*m_pExam)->AddLocalStudy(QRectF(10 * index, 10, 8, 8), 0, index);
    QSignalSpy done(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    m_pView->Calculate();
    std::vector<int> order;
    for (int round = 0; round < 3000 && done.count() == 0; ++round)
    {
        for (int index : {3, 5, 11})
        {
            UVaveLocalROIStudy* study = (*m_pExam)->FindLocalStudy(index);
            const bool started = study->IsCalculating() || study->IsCalculated();
            if (started && std::find(order.begin(), order.end(), index) == order.end())
                order.push_back(index);
            // At most one computes at a time.
            study->WaitForCalc();
        }
        Tick();
    }
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(order, (std::vector<int>{3, 5, 11}));
    for (int index : {3, 5, 11})
        EXPECT_TRUE((*m_pExam)->FindLocalStudy(index)->IsCalculated()) << index;
    EXPECT_EQ((*m_pExam)->GetFinishedPasses(), 3);
}

TEST_F(DcmPlayerViewTest, ARightPressThatDeletedARegionOpensNoMenu)
{
    Open(1);
    int menus = 0;
    OnMenu([&menus](QMenu* menu) {
        ++menus;
        menu->close();
    });
    m_pView->slotDelRoi(nullptr, true);
    RightPressOnImage();
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 0);
    RightPressOnImage();
    EXPECT_EQ(menus, 1);
}

// "Back" on the advanced menu, opened by a right press on a region view
// that goes to the window as the window system delivers it, and the
// window's answer to it (the views, regions and scene taken down, as after
// "Yes"): Qt hands the rest of the press (its context menu event) to the
// region view under the pointer, which the menu's entry must not have
// deleted by then; the menu runs after the press.
TEST_F(DcmPlayerViewTest, BackTakingDownTheRegionViewUnderTheRightPressLeavesThePressWhole)
{
    Open(1);
    (*m_pExam)->AddLocalStudy(QRectF(20, 20, 40, 40), 0, 1);
    m_pView->RestoreLocalRois();
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    m_pView->resize(kLoopW * 2, kLoopH * 2);
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
    QSignalSpy back(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCentreWidget);
    QObject::connect(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCentreWidget, m_pView.get(),
                     [this] { m_pView->ResetLocalAnalysis(); });
    URoiView* under = m_pView->GetRoiViews().front();
    // Beside the region, on the view.
    const QPoint press = under->viewport()->mapTo(m_pView.get(), under->mapFromScene(QPointF(100, 100)));
    const QPoint pressGlobal = m_pView->mapToGlobal(press);
    ASSERT_EQ(m_pView->childAt(press), under->viewport());
    bool shown = false;
    OnMenu([&shown, pressGlobal](QMenu* menu) {
        shown = true;
        QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, Qt::NoModifier, menu->mapFromGlobal(pressGlobal));
        QAction* entry = menu->actions().last();
        EXPECT_EQ(entry->text().trimmed(), "Back");
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(entry).center());
        if (menu->isVisible())
            menu->close();
    });
    QTest::mousePress(m_pView->windowHandle(), Qt::RightButton, Qt::NoModifier, press);
    for (int round = 0; round < 100 && m_pView->m_pMenu != nullptr; ++round)
        QCoreApplication::processEvents();
    m_pScene = nullptr;
    EXPECT_TRUE(shown);
    ASSERT_EQ(back.count(), 1);
    EXPECT_TRUE(back.at(0).at(1).toBool());
    EXPECT_TRUE(m_pView->GetRoiViews().empty());
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_EQ(m_pView->GetRoiScene(), nullptr);
    EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 0U);
}

TEST_F(DcmPlayerViewTest, TrackingMovesBothRegionViewsWithTheGlobalRegion)
{
    Open(1);
    const QRect global(20, 30, 40, 30);
    ASSERT_NE((*m_pExam)->CreateGlobalStudy(0, global, 0, -1), nullptr);
    // The second view, over the right half's copy of the region, outlined.
    auto* right = new URoiView(nullptr);
    right->setScene(m_pScene);
    m_pView->AddRoiView(right, QPointF(global.x() + kLoopW / 2, global.y()), QSizeF(global.size()), 4);
    ASSERT_EQ(m_pView->GetTrackItems().size(), 1U);
    const auto* outline = dynamic_cast<const QGraphicsRectItem*>(m_pView->GetTrackItems()[0]);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->rect(), QRectF(global.x() + kLoopW / 2, global.y(), global.width(), global.height()));
    EXPECT_EQ(outline->pen().width(), 4);

    m_pView->m_bTracking = true;
    m_pView->ConnectPlayer(true);
    m_pView->JumpToFrame(3);
    ASSERT_EQ(m_pView->GetTrackItems().size(), 2U);
    const QRect tracked = (*m_pExam)->GetGlobalStudy()->GetTrackedRect(3);
    const auto& subViews = m_pView->m_pImageView->GetSubViews();
    ASSERT_EQ(subViews.size(), 2U);
    EXPECT_EQ(subViews[0].position, QPointF(tracked.topLeft()));
    // Half the exam's frame width, halved as an integer.
    const int half = (*m_pExam)->GetFrameWidth() / 2;
    EXPECT_EQ(subViews[1].position, QPointF(tracked.translated(half, 0).topLeft()));
    EXPECT_EQ(subViews[1].size, QSizeF(tracked.size()));

    // Leaving the advanced analysis drops views, outlines, regions and scene.
    m_pView->ResetLocalAnalysis();
    m_pScene = nullptr;
    EXPECT_EQ(m_pView->GetRoiScene(), nullptr);
    EXPECT_TRUE(m_pView->GetRoiViews().empty());
    EXPECT_TRUE(m_pView->GetTrackItems().empty());
    EXPECT_TRUE(m_pView->m_pImageView->GetSubViews().empty());
    EXPECT_TRUE(m_pView->m_bNeedCalc);
}

TEST_F(DcmPlayerViewTest, TheGlobalRegionComesBackWhiteAndNeedsNoCalculation)
{
    Open(0);
    ASSERT_NE((*m_pExam)->CreateGlobalStudy(0, QRect(20, 30, 40, 30), 1, -1), nullptr);
    m_pView->RestoreGlobalRoi();
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    const UVaveRoiRecord& record = m_pView->GetRoiRecords()[0];
    EXPECT_EQ(record.nRoiIndex, 0);
    EXPECT_EQ(record.nRoiType, 1);
    EXPECT_EQ(record.rectRoi, QRectF(20, 30, 40, 30));
    EXPECT_EQ(record.pRoiItem->GetColor(), QColor(Qt::white));
    EXPECT_FALSE(m_pView->m_bNeedCalc);
    EXPECT_FALSE(m_pScene->m_bDrawEnabled);
}

TEST_F(DcmPlayerViewTest, CopyIsRefusedAtTwelveRegions)
{
    Open(1);
    RestoreTwelve();
    m_pScene->slotOnRoiChosed(4);
    ASSERT_NE(m_pScene->m_pCurRoi, nullptr);
    const ModalBoxAnswer answer(1);
    m_pView->CopyLocalRoi();
    EXPECT_EQ(answer.Boxes(), 1);
    EXPECT_TRUE(answer.Texts().contains("Local ROI Count has reached maximum.")) << answer.Texts().join("|").toStdString();
    EXPECT_EQ(m_pView->GetRoiRecords().size(), 12U);
}

TEST_F(DcmPlayerViewTest, TwelveLocalRegionsStopTheDrawingUntilOneGoes)
{
    Open(1);
    for (int i = 0; i < 12; ++i)
    {
        const int x = 2 + (i % 4) * 39;
        const int y = 2 + (i / 4) * 39;
        // Each start lies outside the regions drawn before.
        Draw(QPoint(x, y), QPoint(x + 34, y + 34));
    }
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 12U);
    EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 12U);
    EXPECT_FALSE(m_pScene->m_bDrawEnabled);
    EXPECT_EQ(RoiCursor(), Qt::ArrowCursor);
    m_pView->DeleteLocalRoiByIndex(5);
    EXPECT_TRUE(m_pScene->m_bDrawEnabled);
    EXPECT_EQ(RoiCursor(), Qt::CrossCursor);
    EXPECT_EQ(m_pView->GetRoiRecords().size(), 11U);
}

TEST_F(DcmPlayerViewTest, CopyIsRefusedWithoutASelection)
{
    Open(1);
    Draw(QPoint(10, 10), QPoint(50, 50));
    m_pScene->ClearSelection();
    const ModalBoxAnswer answer(1);
    m_pView->CopyLocalRoi();
    EXPECT_EQ(answer.Boxes(), 1);
    EXPECT_TRUE(answer.Texts().contains("No Local ROI is selected.")) << answer.Texts().join("|").toStdString();
    EXPECT_EQ(m_pView->GetRoiRecords().size(), 1U);
}

TEST_F(DcmPlayerViewTest, OneGlobalRegionThenTheCalculationSwitchesPanels)
{
    Open(0);
    Draw(QPoint(20, 20), QPoint(120, 100));
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    EXPECT_EQ(m_pView->GetRoiRecords()[0].nRoiIndex, 0);
    EXPECT_FALSE(m_pScene->m_bDrawEnabled);
    EXPECT_EQ(RoiCursor(), Qt::ArrowCursor);
    // No study while it is drawn.
    EXPECT_EQ((*m_pExam)->GetGlobalStudy(), nullptr);

    QSignalSpy centre(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCentreWidget);
    m_pView->Calculate();
    ASSERT_NE((*m_pExam)->GetGlobalStudy(), nullptr);
    QRect rect;
    int32_t shape = -1;
    ASSERT_TRUE((*m_pExam)->GetGlobalStudy()->GetRectRoi(rect, shape));
    EXPECT_EQ(QRectF(rect), m_pView->GetRoiRecords()[0].rectRoi);
    (*m_pExam)->GetGlobalStudy()->WaitForCalc();
    // The progress timer reports once the thread has ended.
    for (int i = 0; i < 1000 && centre.count() == 0; ++i)
        Tick();
    ASSERT_EQ(centre.count(), 1);
    EXPECT_TRUE(centre.at(0).at(0).toBool());
    EXPECT_FALSE(centre.at(0).at(1).toBool());
    EXPECT_EQ((*m_pExam)->GetFinishedPasses(), 1);
    const auto& observers = UResultChangeObserverList::GetInstance()->GetObservers();
    EXPECT_EQ(std::count(observers.begin(), observers.end(), m_pView.get()), 0);

    // Nothing changed since: the switch comes at once.
    m_pView->Calculate();
    ASSERT_EQ(centre.count(), 2);
    EXPECT_FALSE(centre.at(1).at(0).toBool());

    // Deleting the region removes its study and enables drawing again.
    m_pView->DeleteAllRois();
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_EQ((*m_pExam)->GetGlobalStudy(), nullptr);
    EXPECT_TRUE(m_pScene->m_bDrawEnabled);
    EXPECT_EQ(RoiCursor(), Qt::CrossCursor);
}

TEST_F(DcmPlayerViewTest, LocalRegionsComeBackFromTheirStudies)
{
    Open(1);
    (*m_pExam)->AddLocalStudy(QRectF(10, 10, 40, 30), 0, 3);
    (*m_pExam)->AddLocalStudy(QRectF(70, 20, 50, 60), 1, 7);
    m_pView->RestoreLocalRois();
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 2U);
    ASSERT_EQ(m_pScene->GetRoiList().size(), 2U);
    const struct
    {
        int index;
        QRectF rect;
        int type;
    } expected[] = {{3, QRectF(10, 10, 40, 30), 0}, {7, QRectF(70, 20, 50, 60), 1}};
    for (size_t i = 0; i < 2; ++i)
    {
        const UVaveRoiRecord& record = m_pView->GetRoiRecords()[i];
        EXPECT_EQ(record.nRoiIndex, expected[i].index);
        EXPECT_EQ(record.nRoiType, expected[i].type);
        EXPECT_EQ(record.rectRoi, expected[i].rect);
        EXPECT_EQ(record.pRoiItem->GetColor(), UVaveLocalROIStudy::GetRoiColor(expected[i].index));
    }
}

// The basic menu dispatches by position: its first entry calculates over
// the progress dialog, its second deletes the region and its study.
TEST_F(DcmPlayerViewTest, TheBasicMenuCalculatesAtItsFirstEntryAndDeletesAtItsSecond)
{
    Open(0);
    Draw(QPoint(20, 20), QPoint(120, 100));
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    QSignalSpy centre(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCentreWidget);
    const auto& observers = UResultChangeObserverList::GetInstance()->GetObservers();

    EXPECT_EQ(ClickMenuEntry(0), QStringList({"Calculate", "Delete"}));
    UVaveGlobalROIStudy* study = (*m_pExam)->GetGlobalStudy();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(ProgressDialogShown());
    EXPECT_EQ(std::count(observers.begin(), observers.end(), m_pView.get()), 1);
    EXPECT_EQ((*m_pExam)->GetExpectedPasses(), 1);
    study->WaitForCalc();
    TickUntilProgressEnds();
    EXPECT_FALSE(ProgressDialogShown());
    ASSERT_EQ(centre.count(), 1);
    EXPECT_EQ(centre.at(0), (QList<QVariant>{true, false}));
    EXPECT_EQ(std::count(observers.begin(), observers.end(), m_pView.get()), 0);
    EXPECT_FALSE(m_pView->m_bNeedCalc);
    EXPECT_TRUE(m_pView->findChildren<QMenu*>().isEmpty()) << "the menu went after it ran";

    ClickMenuEntry(1);
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_TRUE(m_pScene->GetRoiList().empty());
    EXPECT_EQ((*m_pExam)->GetGlobalStudy(), nullptr);
    EXPECT_TRUE(m_pScene->m_bDrawEnabled);
    EXPECT_EQ(RoiCursor(), Qt::CrossCursor);
    EXPECT_EQ(centre.count(), 1);
}

// Traces, with the shell off and on, become records of their scene
// polygons and studies of the same polygons; a move carries both along.
TEST_F(DcmPlayerViewTest, TracedLocalRegionsBecomeStudiesOfTheirPolygons)
{
    Open(1);
    m_pView->SetRoiType(2);
    m_pView->SetShellParam(false, kNoShell);
    Trace({{10, 10}, {45, 10}, {70, 10}, {70, 50}, {40, 55}, {10, 50}, {10, 35}});
    // 3 mm outward.
    m_pView->SetShellParam(true, kNoShell + 6);
    Trace({{90, 60}, {125, 60}, {145, 60}, {145, 100}, {120, 105}, {90, 100}, {90, 85}});
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 2U);

    const auto expectStudyOf = [this](const UVaveRoiRecord& record, bool shell) {
        SCOPED_TRACE(testing::Message() << "region " << record.nRoiIndex);
        const auto* trace = dynamic_cast<const UVaveTraceRoi*>(record.pRoiItem);
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(record.nRoiType, 2);
        EXPECT_GE(record.polygonRoi.size(), 5);
        EXPECT_EQ(record.polygonRoi, trace->GetTraceScenePolygon());
        EXPECT_EQ(record.polygonShell, trace->GetShellScenePolygon());
        EXPECT_EQ(record.rectRoi, trace->GetRoiSceneRect());
        EXPECT_EQ(record.polygonShell.isEmpty(), !shell);
        const UVaveLocalROIStudy* study = (*m_pExam)->FindLocalStudy(record.nRoiIndex);
        ASSERT_NE(study, nullptr);
        QRectF rect, shellRect;
        QPolygonF polygon, shellPolygon;
        int32_t level = -1;
        ASSERT_TRUE(study->GetTraceRoi(rect, shellRect, polygon, shellPolygon, level));
        EXPECT_EQ(polygon, record.polygonRoi);
        EXPECT_EQ(shellPolygon, record.polygonShell);
        if (shell)
        {
            EXPECT_EQ(level, kNoShell + 6);
            // Outward: the shell holds the trace.
            EXPECT_TRUE(shellPolygon.boundingRect().contains(polygon.boundingRect()));
        }
    };
    const UVaveRoiRecord plain = m_pView->GetRoiRecords()[0];
    EXPECT_EQ(plain.nRoiIndex, 1);
    expectStudyOf(plain, false);
    EXPECT_EQ(m_pView->GetRoiRecords()[1].nRoiIndex, 2);
    expectStudyOf(m_pView->GetRoiRecords()[1], true);

    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Drag(QPoint(40, 30), QPoint(50, 36));
    ASSERT_EQ(m_pView->GetRoiRecords()[0].pRoiItem, plain.pRoiItem);
    EXPECT_EQ(m_pView->GetRoiRecords()[0].polygonRoi, plain.polygonRoi.translated(10, 6));
    expectStudyOf(m_pView->GetRoiRecords()[0], false);
    EXPECT_EQ(remind.count(), 1);
}

// A trace released too small is said so in the panel's line, leaves no
// record or study and no guard against the next right press's menu; the
// words go once a region is taken. A taken trace re-opened and taken back
// by the wheel inside its start zone goes at its release as a deleted
// region does: its study, record, curve and row, with a reminder.
TEST_F(DcmPlayerViewTest, ATraceTooSmallIsSaidSoAndAReopenedOneThatBecameSoGoes)
{
    Open(1);
    m_pView->SetRoiType(2);
    QSignalSpy notice(m_pView.get(), &UVaveDcmPlayerView::sigShowNotice);
    QSignalSpy deleted(m_pView.get(), &UVaveDcmPlayerView::sigDeleteLocalRoi);
    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Trace({{20, 20}, {35, 25}, {30, 40}});
    EXPECT_TRUE(m_pView->GetRoiRecords().empty());
    EXPECT_EQ((*m_pExam)->GetLocalStudyCount(), 0U);
    EXPECT_TRUE(m_pScene->GetRoiList().empty());
    ASSERT_EQ(notice.count(), 1);
    EXPECT_EQ(notice.at(0).at(0).toString(), "The trace was too small to take.");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(remind.count(), 0);
    int menus = 0;
    OnMenu([&menus](QMenu* menu) {
        ++menus;
        menu->close();
    });
    RightPressOnImage();
    EXPECT_EQ(menus, 1) << "the right press after a left release opened no menu";

    Trace({{10, 10}, {45, 10}, {70, 10}, {70, 50}, {40, 55}, {10, 50}, {10, 35}});
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    ASSERT_NE((*m_pExam)->FindLocalStudy(1), nullptr);
    ASSERT_EQ(notice.count(), 2);
    EXPECT_TRUE(notice.at(1).at(0).toString().isEmpty()) << "the words stay once a region is taken";

    auto* trace = dynamic_cast<UVaveTraceRoi*>(m_pScene->GetRoiList().front());
    ASSERT_NE(trace, nullptr);
    DoubleClick(QPoint(40, 30));
    ASSERT_NE(dynamic_cast<UVaveTraceRoiState1*>(trace->GetState()), nullptr) << "not re-opened";
    trace->OnWheelSteps(trace->GetTraceItem()->GetPolygon().size() - 1, m_pDraw.get());
    remind.clear();
    Click(QPoint(12, 12));
    ASSERT_NO_FATAL_FAILURE(ExpectRegionOneGone(deleted, remind));
    ASSERT_EQ(notice.count(), 3);
    EXPECT_EQ(notice.at(2).at(0).toString(), "The trace was too small to take.");
}

// A taken trace re-opened, taken back by the wheel to its first two points
// on one row and let go further along that row encloses no pixel centre: it
// goes at its release as a deleted region does (its study, record, curve
// and row, with a reminder), and the panel's line says why.
TEST_F(DcmPlayerViewTest, AReopenedTraceThatBecameAStrokeGoesAtItsRelease)
{
    Open(1);
    m_pView->SetRoiType(2);
    QSignalSpy notice(m_pView.get(), &UVaveDcmPlayerView::sigShowNotice);
    QSignalSpy deleted(m_pView.get(), &UVaveDcmPlayerView::sigDeleteLocalRoi);
    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Trace({{10, 10}, {45, 10}, {70, 10}, {70, 50}, {40, 55}, {10, 50}, {10, 35}});
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    ASSERT_NE((*m_pExam)->FindLocalStudy(1), nullptr);
    auto* trace = dynamic_cast<UVaveTraceRoi*>(m_pScene->GetRoiList().front());
    ASSERT_NE(trace, nullptr);
    DoubleClick(QPoint(40, 30));
    ASSERT_NE(dynamic_cast<UVaveTraceRoiState1*>(trace->GetState()), nullptr) << "not re-opened";
    trace->OnWheelSteps(trace->GetTraceItem()->GetPolygon().size() - 2, m_pDraw.get());
    const QPolygonF stroke = trace->GetTraceItem()->mapToScene(trace->GetTraceItem()->GetPolygon());
    ASSERT_EQ(stroke.size(), 2);
    ASSERT_EQ(stroke[0].y(), stroke[1].y());
    ASSERT_GT(stroke[1].x() - stroke[0].x(), 30.0) << "the stroke lies in its start zone";
    remind.clear();
    notice.clear();
    // Let go on the pixel 20 further along the row: the view pixel that
    // holds its middle.
    const QPointF along = m_pDraw->viewportTransform().map(stroke[1] + QPointF(20.0, 0.0));
    Click(QPoint(int(std::floor(along.x())), int(std::floor(along.y()))));
    ASSERT_NO_FATAL_FAILURE(ExpectRegionOneGone(deleted, remind));
    ASSERT_EQ(notice.count(), 1);
    EXPECT_EQ(notice.at(0).at(0).toString(), "The trace encloses no pixel.");
}

// A traced global region keeps its record's polygon as it moves, and the
// calculation makes the global study of that polygon: the pixels its points
// lie on.
TEST_F(DcmPlayerViewTest, ATracedGlobalRegionBecomesAPolygonStudyWhereItWasMoved)
{
    Open(0);
    m_pView->SetRoiType(2);
    Trace({{40, 30}, {75, 30}, {110, 30}, {110, 80}, {75, 90}, {40, 80}, {40, 55}});
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    const UVaveRoiRecord drawn = m_pView->GetRoiRecords()[0];
    EXPECT_EQ(drawn.nRoiIndex, 0);
    EXPECT_EQ(drawn.nRoiType, 2);
    EXPECT_GE(drawn.polygonRoi.size(), 5);
    EXPECT_EQ((*m_pExam)->GetGlobalStudy(), nullptr);

    Drag(QPoint(75, 60), QPoint(85, 66));
    const UVaveRoiRecord& moved = m_pView->GetRoiRecords()[0];
    EXPECT_EQ(moved.polygonRoi, drawn.polygonRoi.translated(10, 6));
    EXPECT_EQ(moved.rectRoi, drawn.rectRoi.translated(10, 6));

    m_pView->Calculate();
    UVaveGlobalROIStudy* study = (*m_pExam)->GetGlobalStudy();
    ASSERT_NE(study, nullptr);
    QRect rect;
    QPolygon polygon;
    ASSERT_TRUE(study->GetTraceRoi(rect, polygon));
    QPolygon pixels;
    for (const QPointF& p : moved.polygonRoi)
        pixels << QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    EXPECT_EQ(polygon, pixels);
    EXPECT_EQ(rect, moved.rectRoi.toRect());
    EXPECT_EQ(QRectF(rect), moved.rectRoi) << "the box of its pixels";
    study->WaitForCalc();
    TickUntilProgressEnds();
}

// Over a traced global region, a region view's outline is the study's
// polygon through its pixels' middles, moved by half the frame width for
// views from half the width less one on.
TEST_F(DcmPlayerViewTest, ATracedGlobalOutlineMovesToTheRightHalfOnlyForViewsThere)
{
    Open(1);
    const QPolygon polygon(QVector<QPoint>{{20, 30}, {60, 32}, {52, 60}, {24, 56}});
    ASSERT_NE((*m_pExam)->CreateGlobalStudy(0, polygon.boundingRect(), polygon, -1), nullptr);
    const int half = (*m_pExam)->GetFrameWidth() / 2;
    const struct
    {
        int x;
        int shift;
    } cases[] = {{0, 0}, {half - 2, 0}, {half - 1, half}, {half + 20, half}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "view at " << c.x);
        auto* view = new URoiView(nullptr);
        view->setScene(m_pScene);
        m_pView->AddRoiView(view, QPointF(c.x, 30), QSizeF(40, 30), 3);
        const auto* outline = dynamic_cast<const QGraphicsPolygonItem*>(m_pView->GetTrackItems().back());
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->polygon(), QPolygonF(polygon.translated(c.shift, 0)).translated(0.5, 0.5));
        EXPECT_EQ(outline->pen().width(), 3);
        EXPECT_EQ(outline->brush().style(), Qt::NoBrush);
    }
    EXPECT_EQ(m_pView->GetTrackItems().size(), std::size(cases));
}

// A region selected with the mouse is copied to the lowest free index,
// offset, with a study of the copy's geometry.
TEST_F(DcmPlayerViewTest, AMouseSelectedLocalRegionIsCopiedToTheLowestFreeIndex)
{
    Open(1);
    Draw(QPoint(10, 10), QPoint(50, 50));
    Draw(QPoint(90, 10), QPoint(130, 50));
    m_pView->DeleteLocalRoiByIndex(1);
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 1U);
    const UVaveRoiRecord original = m_pView->GetRoiRecords()[0];
    ASSERT_EQ(original.nRoiIndex, 2);

    QSignalSpy selected(m_pView.get(), &UVaveDcmPlayerView::sigUpdateSelectedShow);
    QSignalSpy remind(m_pView.get(), &UVaveDcmPlayerView::sigShowRemindInfo);
    Click(QPoint(110, 30));
    ASSERT_EQ(m_pScene->m_pCurRoi, original.pRoiItem);
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last().at(0).toInt(), 2);
    EXPECT_EQ(m_pView->GetRoiRecords()[0].rectRoi, original.rectRoi) << "a click moves nothing";

    const ModalBoxAnswer answer(1);
    m_pView->CopyLocalRoi();
    EXPECT_EQ(answer.Boxes(), 0) << answer.Texts().join("|").toStdString();
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 2U);
    const UVaveRoiRecord& copy = m_pView->GetRoiRecords()[1];
    EXPECT_EQ(copy.nRoiIndex, 1);
    EXPECT_NE(copy.pRoiItem, original.pRoiItem);
    EXPECT_EQ(copy.rectRoi, original.rectRoi.translated(10, 10));
    EXPECT_EQ(copy.pRoiItem->GetColor(), UVaveLocalROIStudy::GetRoiColor(1));
    QRectF rect, shell;
    int32_t shape = -1, level = -1;
    ASSERT_NE((*m_pExam)->FindLocalStudy(1), nullptr);
    ASSERT_TRUE((*m_pExam)->FindLocalStudy(1)->GetRectRoi(rect, shell, shape, level));
    EXPECT_EQ(rect, copy.rectRoi);
    EXPECT_EQ(shape, 0);
    EXPECT_GE(remind.count(), 1);
    EXPECT_EQ(m_pScene->GetRoiList().size(), 2U);
}

// A rectangle, an ellipse and a trace drawn with the mouse and calculated
// through the view: the curve view's export, read back by Python's csv,
// holds each region's curve as the numpy reference computes it over the
// study's pixels, within 1e-4 relative.
TEST_F(DcmPlayerViewTest, DrawnRegionsCurvesAreExportedAsTheReferenceComputesThem)
{
    Open(1);
    // As the program has them before any local region: the whole-image
    // curve (which tells the engine the exam) and the calculated global
    // region, inside which the local regions are taken.
    UVaveGlobalROIStudy* global = (*m_pExam)->CreateGlobalStudy(0, QRect(2, 2, 150, 112), 0, -1);
    ASSERT_NE(global, nullptr);
    for (UVaveStudy* study : {static_cast<UVaveStudy*>((*m_pExam)->GetWholeTicStudy()),
                              static_cast<UVaveStudy*>(global)})
    {
        (*m_pExam)->SetExpectedPasses(1);
        ASSERT_TRUE(study->StartCalc());
        study->WaitForCalc();
        (*m_pExam)->AddFinishedPass();
        ASSERT_TRUE(Tick()) << "the calculation's progress ends";
    }
    // Each over the loop's disc, which fills with contrast (centre 79.5,
    // 59.5, radius 29.75).
    Draw(QPoint(44, 27), QPoint(77, 60));
    m_pView->SetRoiType(1);
    Draw(QPoint(80, 27), QPoint(113, 64));
    m_pView->SetRoiType(2);
    Trace({{50, 65}, {85, 65}, {105, 65}, {105, 90}, {75, 95}, {50, 90}, {50, 80}});
    ASSERT_EQ(m_pView->GetRoiRecords().size(), 3U);
    ASSERT_EQ((*m_pExam)->GetLocalStudyCount(), 3U);

    QSignalSpy done(m_pView.get(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    m_pView->Calculate();
    EXPECT_TRUE(ProgressDialogShown());
    for (int round = 0; round < 3000 && done.count() == 0; ++round)
    {
        for (int index = 1; index <= 3; ++index)
            (*m_pExam)->FindLocalStudy(index)->WaitForCalc();
        Tick();
    }
    ASSERT_EQ(done.count(), 1);
    TickUntilProgressEnds();
    EXPECT_FALSE(ProgressDialogShown());

    UVaveTICView curves(nullptr);
    const std::string path = m_Temp.Path() + "/curves.csv";
    ASSERT_TRUE(curves.WriteCurveData(QString::fromStdString(path)));
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", kVaveCsvReader, path}, output), 0) << output;
    std::map<std::string, std::vector<double>> rows;
    std::istringstream lines(output);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "crlf");
    while (std::getline(lines, line))
    {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '|');)
            cells.push_back(cell);
        ASSERT_FALSE(cells.empty());
        std::vector<double>& values = rows[cells.front()];
        for (size_t i = 1; i < cells.size(); ++i)
            if (!cells[i].empty())
                values.push_back(std::stod(cells[i]));
    }
    ASSERT_EQ(rows.size(), 3U);

    UVaveWholeTICStudy* whole = (*m_pExam)->GetWholeTicStudy();
    ASSERT_NE(whole, nullptr);
    ContrastImageInfo info = whole->MakeImageInfo();
    info.nFrameHeight = (*m_pExam)->GetFrameHeight();
    const std::string folder = m_Temp.Path();
    const std::string frames = vave_test::ExpectedRgbFrames(s_Loop, folder + "/frames.raw", {kLoopRegion});
    ASSERT_EQ(frames.size(), size_t(12) * info.nFrameWidth * info.nFrameHeight * 3);
    const std::string json = folder + "/private.json";
    vave_analysis_test::WritePrivateJson(json, info.PrivateInfo);
    const std::vector<std::string> frameArgs =
        vave_analysis_test::ReferenceFrameArgs(json, info.nConversionMode, folder + "/frames.raw", info);
    // Each region's pixels moved by the global region's tracked offsets.
    const std::string offsets = folder + "/offsets.txt";
    vave_analysis_test::WriteTrackOffsets(offsets, 12);
    for (int index = 1; index <= 3; ++index)
    {
        SCOPED_TRACE(testing::Message() << "region " << index);
        const UVaveLocalROIStudy* study = (*m_pExam)->FindLocalStudy(index);
        ASSERT_TRUE(study->IsCalculated());
        ASSERT_FALSE(study->GetRoiPoints().empty());
        const std::string pixels = folder + "/pixels" + std::to_string(index) + ".txt";
        vave_analysis_test::WritePixelPairs(pixels, study->GetRoiPoints());
        std::vector<std::string> args = frameArgs;
        args.insert(args.begin(), "roi-tic");
        args.insert(args.end(), {"--pixels", pixels, "--offsets", offsets});
        const std::vector<double> reference = vave_analysis_test::Reference(args);
        const std::vector<double>& exported = rows["ROI " + std::to_string(index)];
        ASSERT_EQ(exported.size(), reference.size());
        ASSERT_EQ(reference.size(), 12U);
        double largest = 0;
        for (size_t i = 0; i < reference.size(); ++i)
        {
            EXPECT_LE(std::fabs(exported[i] - reference[i]), 1e-4 * std::fabs(reference[i])) << "frame " << i;
            largest = std::max(largest, reference[i]);
        }
        EXPECT_GT(largest, 0.0) << "a curve of zeros proves nothing";
    }
}

} // namespace
