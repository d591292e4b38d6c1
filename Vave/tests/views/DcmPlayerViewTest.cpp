// The player view on a generated 160 x 120 loop with its region scene drawn
// with the mouse: regions becoming records and local studies of the same
// geometry, the drawing limit and its cursors, deletions, copy refusals,
// the basic calculation through the observer list to the panel's signal,
// and regions restored from the studies.

#include "FileTestSupport.h"
#include "InterruptTestSupport.h"
#include "ModalBoxAnswer.h"
#include "ScopedVaveExam.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "URoiView.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRoi.h"
#include "VaveTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>
#include <QLabel>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kLoopW = 160;
constexpr int kLoopH = 120;

class DcmPlayerViewTest : public SteppedClockTest
{
protected:
    static void SetUpTestSuite()
    {
        s_pLoops = new ScopedTempDir;
        s_Loop = s_pLoops->Path() + "/player.dcm";
        ASSERT_TRUE(vave_test::MakeLoops({{s_Loop,
                                           {"--rows", std::to_string(kLoopH), "--columns", std::to_string(kLoopW),
                                            "--region", "0,0,159,119", "--frame-rate", "10", "--frames", "12"}}}));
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
    }
    void SetUp() override
    {
        SteppedClockTest::SetUp();
        UProgressDlgManager::ReleaseInstance();
    }
    void TearDown() override
    {
        m_pDraw.reset();
        m_pView.reset();
        m_pExam.reset();
        UProgressDlgManager::ReleaseInstance();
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
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void RightPressOnImage()
    {
        QWidget* image = m_pView->m_pImageView;
        QMouseEvent event(QEvent::MouseButtonPress, QPoint(5, 5), image->mapToGlobal(QPoint(5, 5)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }
    // Twelve local studies side by side, their regions restored.
    void RestoreTwelve()
    {
        for (int i = 0; i < 12; ++i)
            (*m_pExam)->AddLocalStudy(QRectF(2 + (i % 4) * 39, 2 + (i / 4) * 39, 30, 30), 0, i + 1);
        m_pView->RestoreLocalRois();
    }
    Qt::CursorShape RoiCursor() const { return m_pView->GetRoiViews().front()->viewport()->cursor().shape(); }

    static inline ScopedTempDir* s_pLoops = nullptr;
    static inline std::string s_Loop;
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<UVaveDcmPlayerView> m_pView;
    UGraphicsRoiScene* m_pScene = nullptr; // the view's
    std::unique_ptr<QGraphicsView> m_pDraw;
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
        QTimer::singleShot(0, [ending, &chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* entry : menu->actions())
            {
                QMenu* local = entry->menu();
                if (local == nullptr)
                    continue;
                for (QAction* item : local->actions())
                {
                    const auto* widget = qobject_cast<QWidgetAction*>(item);
                    const auto* label = widget != nullptr ? qobject_cast<QLabel*>(widget->defaultWidget()) : nullptr;
                    if (label != nullptr && label->text().endsWith(ending))
                    {
                        chosen = label->text();
                        emit local->triggered(item);
                        break;
                    }
                }
            }
            menu->close();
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
    const auto closeMenu = [&menus] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        {
            ++menus;
            menu->close();
        }
    };
    m_pView->slotDelRoi(nullptr, true);
    QTimer::singleShot(0, closeMenu);
    RightPressOnImage();
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 0);
    QTimer::singleShot(0, closeMenu);
    RightPressOnImage();
    EXPECT_EQ(menus, 1);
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

} // namespace
