// The region scene over a real view: new regions on a press on empty image
// area with the global or the lowest free local index, selection, copies,
// deletion by index and by the user, the wheel reaching a trace, a trace
// released too small, and the signals with their arguments; the view
// stretches the scene over itself.

#include "RoiTestSupport.h"

#include "UGraphicsRoiScene.h"
#include "UGraphicsTraceItem.h"
#include "URoiView.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveTraceRoi.h"

#include <QPen>
#include <QSignalSpy>
#include <QWheelEvent>

namespace
{
using namespace roi_test;

// These tests drive a UGraphicsRoiScene with synthetic mouse and wheel events sent to a view's
// viewport, then check the region list, the current region and the recorded signals. The events
// are delivered synchronously, so the results can be read as soon as a helper returns. A drawn
// region first joins the scene's list and is reported when it is finished, which also clears the
// selection. Local indices depend on the studies in the open exam, so several tests add studies by
// hand between two actions.
class RoiSceneTest : public RoiTest
{
protected:
    void SetUp() override
    {
        RoiTest::SetUp();
        // The base fixture has already put a plain scene in the view. This one replaces it with
        // the same 400 x 300 rectangle, so viewport and scene coordinates stay equal. A view does
        // not own its scene, so TearDown has to delete it.
        m_pRoiScene = new UGraphicsRoiScene(nullptr);
        m_pRoiScene->setSceneRect(0, 0, kSceneW, kSceneH);
        m_pView->setScene(m_pRoiScene);
        m_pChanged = std::make_unique<QSignalSpy>(m_pRoiScene, &UGraphicsRoiScene::roiChanged);
        m_pTraced = std::make_unique<QSignalSpy>(m_pRoiScene, &UGraphicsRoiScene::traceRoiChanged);
        m_pSelected = std::make_unique<QSignalSpy>(m_pRoiScene, &UGraphicsRoiScene::sigRoiSelected);
        m_pMoved = std::make_unique<QSignalSpy>(m_pRoiScene, &UGraphicsRoiScene::sigRoiMoved);
        m_pDeleted = std::make_unique<QSignalSpy>(m_pRoiScene, &UGraphicsRoiScene::sigDelRoi);
    }
    void TearDown() override
    {
        // The spies go first because they watch the scene. The view then lets go of the scene
        // before it is deleted, and the base closes the view and the exam last, so the exam still
        // exists while the scene's regions are destroyed.
        m_pChanged.reset();
        m_pTraced.reset();
        m_pSelected.reset();
        m_pMoved.reset();
        m_pDeleted.reset();
        m_pView->setScene(nullptr);
        delete m_pRoiScene;
        RoiTest::TearDown();
    }
    // Gives nullptr for a cleared selection. After a deletion signal the recorded pointer may
    // dangle, so compare its address and do not dereference it.
    static UVaveRoi* RoiOf(const QList<QVariant>& arguments) { return arguments.at(0).value<UVaveRoi*>(); }
    // A delta of 120 is one notch of a usual wheel; a positive one takes trace points off and a
    // negative one puts them back.
    void Wheel(QPoint at, int delta)
    {
        QWheelEvent event(QPointF(at), QPointF(m_pView->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }

    UGraphicsRoiScene* m_pRoiScene = nullptr;
    std::unique_ptr<QSignalSpy> m_pChanged, m_pTraced, m_pSelected, m_pMoved, m_pDeleted;
};

TEST_F(RoiSceneTest, APressOnEmptyAreaStartsTheGlobalRegion)
{
    // The scene starts with the option that means no shell, index 19 of the 39.
    EXPECT_EQ(m_pRoiScene->GetShellIndex(), kNoShell);
    Draw(QPoint(50, 50), QPoint(150, 140));
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    UVaveRoi* roi = m_pRoiScene->GetRoiList().front();
    EXPECT_EQ(roi->m_nIndex, 0);
    EXPECT_EQ(roi->GetColor(), QColor(Qt::green));
    EXPECT_EQ(roi->GetRoiType(), 0);
    // Finished: the change, then the selection cleared.
    ASSERT_EQ(m_pChanged->size(), 1);
    EXPECT_EQ(RoiOf(m_pChanged->at(0)), roi);
    EXPECT_EQ(m_pChanged->at(0).at(1).toInt(), 0);
    ASSERT_EQ(m_pSelected->size(), 1);
    EXPECT_EQ(RoiOf(m_pSelected->at(0)), nullptr);
    EXPECT_EQ(m_pRoiScene->m_pCurRoi, nullptr);
    EXPECT_EQ(m_pRoiScene->GetGrabWidget(), nullptr);
}

TEST_F(RoiSceneTest, LocalRegionsTakeTheLowestFreeIndex)
{
    m_pRoiScene->m_bGlobalRoi = false;
    m_pRoiScene->m_nRoiType = 1;
    // Indices 1, 2 and 4 are taken by studies alone, as the scene has no region yet. The gap at 3
    // must be filled before 5 is used.
    for (int used : {1, 2, 4})
        (*m_pExam)->AddLocalStudy(QRectF(0, 0, 40, 40), 0, used);
    Draw(QPoint(50, 50), QPoint(150, 140));
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    UVaveRoi* roi = m_pRoiScene->GetRoiList().front();
    EXPECT_EQ(roi->m_nIndex, 3);
    EXPECT_EQ(roi->GetColor(), UVaveLocalROIStudy::GetRoiColor(3));
    EXPECT_EQ(roi->GetRoiType(), 1);
    ASSERT_EQ(m_pChanged->size(), 1);
    EXPECT_EQ(m_pChanged->at(0).at(1).toInt(), 3);

    // A copy reports the lowest free index at the moment of copying.
    Press(QPoint(100, 100));
    // Finishing the drawing cleared the selection, so this click inside the region makes it
    // current again; the copy below works on the current region.
    Release(QPoint(100, 100));
    ASSERT_EQ(m_pRoiScene->m_pCurRoi, roi);
    (*m_pExam)->AddLocalStudy(QRectF(0, 0, 40, 40), 0, 3);
    // With 3 now taken by a study as well, 1 to 4 are used and the copy must get 5. Clearing the
    // spy leaves the copy's report as its first entry.
    m_pChanged->clear();
    m_pRoiScene->CopyCurrentRoi();
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 2u);
    UVaveRoi* copy = m_pRoiScene->GetRoiList().back();
    EXPECT_EQ(copy->m_nIndex, 5);
    EXPECT_EQ(copy->GetRoiSceneRect(), roi->GetRoiSceneRect().translated(10, 10));
    ASSERT_EQ(m_pChanged->size(), 1);
    EXPECT_EQ(RoiOf(m_pChanged->at(0)), copy);
    EXPECT_EQ(m_pChanged->at(0).at(1).toInt(), 5);
}

TEST_F(RoiSceneTest, APressOnEmptyAreaWhileSelectedOnlyClearsTheSelection)
{
    Draw(QPoint(50, 50), QPoint(150, 140));
    Press(QPoint(100, 100));
    Release(QPoint(100, 100));
    UVaveRoi* roi = m_pRoiScene->GetRoiList().front();
    ASSERT_EQ(m_pRoiScene->m_pCurRoi, roi);
    // A click that selects the region is reported as a move too, although the pointer stayed where
    // it was.
    EXPECT_EQ(m_pMoved->size(), 1);
    m_pSelected->clear();
    Press(QPoint(300, 250));
    Release(QPoint(300, 250));
    EXPECT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    ASSERT_EQ(m_pSelected->size(), 1);
    EXPECT_EQ(RoiOf(m_pSelected->at(0)), nullptr);
    // An unselected region lies at z -1 and the selected one at 0, so the selected one is in front
    // where they overlap.
    EXPECT_EQ(roi->zValue(), -1);
    // The next press starts a new one; drawing off or outside starts none.
    Draw(QPoint(250, 200), QPoint(350, 280));
    EXPECT_EQ(m_pRoiScene->GetRoiList().size(), 2u);
    m_pRoiScene->m_bDrawEnabled = false;
    // This area is empty and nothing is selected, so the press would start a third region if
    // drawing were still enabled.
    Draw(QPoint(20, 200), QPoint(90, 280));
    EXPECT_EQ(m_pRoiScene->GetRoiList().size(), 2u);
}

TEST_F(RoiSceneTest, ChoosingAnIndexSelectsItsRegion)
{
    m_pRoiScene->m_bGlobalRoi = false;
    Draw(QPoint(20, 20), QPoint(100, 100));
    (*m_pExam)->AddLocalStudy(QRectF(0, 0, 40, 40), 0, 1);
    // Index 1 now belongs to a study, so this region gets 2.
    Draw(QPoint(200, 20), QPoint(300, 100));
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 2u);
    UVaveRoi* first = m_pRoiScene->GetRoiList()[0];
    UVaveRoi* second = m_pRoiScene->GetRoiList()[1];
    ASSERT_EQ(second->m_nIndex, 2);
    m_pSelected->clear();
    // The argument is a region's index, not its place in the list: 2 means the second entry here,
    // at position 1.
    m_pRoiScene->slotOnRoiChosed(2);
    EXPECT_EQ(second->zValue(), 0);
    EXPECT_EQ(second->GetShapeItem()->pen().style(), Qt::DotLine);
    EXPECT_EQ(first->zValue(), -1);
    ASSERT_EQ(m_pSelected->size(), 1);
    EXPECT_EQ(RoiOf(m_pSelected->at(0)), second);

    // A shell change of the current region reports its own index.
    m_pChanged->clear();
    // Option 21 stands for (21 - 19) * 0.5 = 1 mm outward. The 2 expected in the signal is the
    // region's index and not this option.
    m_pRoiScene->SetShellParam(true, kNoShell + 2);
    ASSERT_EQ(m_pChanged->size(), 1);
    EXPECT_EQ(m_pChanged->at(0).at(1).toInt(), 2);
    EXPECT_NE(second->GetShellItem(), nullptr);
    EXPECT_EQ(first->GetShellItem(), nullptr);
    // Without a current region only the settings for later ones change.
    m_pRoiScene->ClearSelection();
    m_pChanged->clear();
    m_pRoiScene->SetShellParam(false, 3);
    EXPECT_TRUE(m_pChanged->isEmpty());
    EXPECT_FALSE(m_pRoiScene->IsShellOn());
    EXPECT_EQ(m_pRoiScene->GetShellIndex(), 3);
}

TEST_F(RoiSceneTest, DeletingByIndexReportsFalseBeforeTheRegionGoes)
{
    m_pRoiScene->m_bGlobalRoi = false;
    Draw(QPoint(20, 20), QPoint(100, 100));
    UVaveRoi* roi = m_pRoiScene->GetRoiList().front();
    // No region has index 7, so the call must leave the list alone and emit nothing.
    m_pRoiScene->DeleteRoiByIndex(7);
    EXPECT_TRUE(m_pDeleted->isEmpty());
    bool seenAlive = false;
    // The handler runs directly inside the emit, so it reads the index while the deletion is still
    // under way. Checking after the call could not show this, as the region is gone by then.
    QObject::connect(m_pRoiScene, &UGraphicsRoiScene::sigDelRoi, m_pRoiScene,
                     [&](UVaveRoi* gone, bool) { seenAlive = gone->m_nIndex == 1; });
    m_pRoiScene->DeleteRoiByIndex(1);
    EXPECT_TRUE(seenAlive) << "the region is still readable during the signal";
    ASSERT_EQ(m_pDeleted->size(), 1);
    EXPECT_EQ(RoiOf(m_pDeleted->at(0)), roi);
    EXPECT_FALSE(m_pDeleted->at(0).at(1).toBool());
    EXPECT_TRUE(m_pRoiScene->GetRoiList().empty());
    EXPECT_TRUE(m_pRoiScene->items().isEmpty());
}

TEST_F(RoiSceneTest, ARegionCancelledInsideItsHandlerGoesAfterTheEvent)
{
    Press(QPoint(50, 50));
    Move(QPoint(50, 50));
    Move(QPoint(100, 100));
    // A region is in the list while it is still being drawn, before any release.
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    Press(QPoint(100, 100), Qt::RightButton);
    ASSERT_EQ(m_pDeleted->size(), 1);
    // True marks a cancel by the user; a deletion by index reports false.
    EXPECT_TRUE(m_pDeleted->at(0).at(1).toBool());
    EXPECT_TRUE(m_pRoiScene->GetRoiList().empty());
    EXPECT_TRUE(m_pRoiScene->items().isEmpty());
    EXPECT_EQ(m_pRoiScene->mouseGrabberItem(), nullptr);
    // The button that cancelled is still to be released. That event arrives with no region left
    // and must neither reach the old one nor start another.
    Release(QPoint(100, 100), Qt::RightButton);
    EXPECT_EQ(m_pRoiScene->GetRoiList().size(), 0u);
}

// A trace released too small is said so, then removed as the program
// removes a region (false: the right-press guard of the player's menu is
// for a user's cancel); it goes once the release is over, with its grab.
TEST_F(RoiSceneTest, ATraceReleasedTooSmallIsSaidSoAndGoesAfterTheRelease)
{
    QSignalSpy tooSmall(m_pRoiScene, &UGraphicsRoiScene::sigRoiNotTaken);
    m_pRoiScene->m_bGlobalRoi = false;
    m_pRoiScene->m_nRoiType = 2;
    UVaveRoi* reported = nullptr;
    // Starting at -1 lets the later check for 0 prove both that the handler ran and that no
    // deletion had been signalled by then.
    int deletedBefore = -1;
    QObject::connect(m_pRoiScene, &UGraphicsRoiScene::sigRoiNotTaken, m_pRoiScene, [&](UVaveRoi* roi, int) {
        reported = roi;
        deletedBefore = m_pDeleted->size();
    });
    Press(QPoint(50, 50));
    Move(QPoint(50, 50));
    // The pointer is about 22 units from the start, sqrt(20 * 20 + 10 * 10), which is inside the
    // 30-unit start zone, so the release finds a trace too small to keep.
    Move(QPoint(70, 60));
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    UVaveRoi* roi = m_pRoiScene->GetRoiList().front();
    Release(QPoint(70, 60));
    ASSERT_EQ(tooSmall.size(), 1);
    EXPECT_EQ(tooSmall.at(0).at(1).toInt(), int(UVaveRoiNotify::NotTaken::kTooSmall));
    EXPECT_EQ(reported, roi);
    EXPECT_EQ(deletedBefore, 0) << "said before it is removed";
    ASSERT_EQ(m_pDeleted->size(), 1);
    EXPECT_EQ(RoiOf(m_pDeleted->at(0)), roi);
    EXPECT_FALSE(m_pDeleted->at(0).at(1).toBool());
    EXPECT_TRUE(m_pTraced->isEmpty());
    EXPECT_TRUE(m_pRoiScene->GetRoiList().empty());
    EXPECT_TRUE(m_pRoiScene->items().isEmpty());
    EXPECT_EQ(m_pRoiScene->mouseGrabberItem(), nullptr);
    EXPECT_EQ(m_pRoiScene->GetGrabWidget(), nullptr);
    EXPECT_EQ(m_pRoiScene->m_pCurRoi, nullptr);
    // The next press begins a new trace.
    Press(QPoint(200, 200));
    // This trace is left unfinished on purpose of the check, so TearDown destroys the scene while
    // a region is still being drawn.
    EXPECT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
}

TEST_F(RoiSceneTest, TheWheelReachesTheTraceBeingDrawn)
{
    m_pRoiScene->m_nRoiType = 2;
    Press(QPoint(50, 50));
    Move(QPoint(50, 50));
    // The press gives the first point and the move before the loop only switches to tracing. The
    // nine moves lie 10 units apart, more than the spacing of 5, so each adds a point and the
    // trace has 10.
    for (int i = 1; i <= 9; ++i)
        Move(QPoint(50 + 10 * i, 50));
    ASSERT_EQ(m_pRoiScene->GetRoiList().size(), 1u);
    // The cast is unchecked and relies on kind 2 creating a UVaveTraceRoi.
    auto* trace = static_cast<UVaveTraceRoi*>(m_pRoiScene->GetRoiList().front());
    ASSERT_EQ(trace->GetTraceItem()->GetPolygon().size(), 10);
    Wheel(QPoint(140, 50), 120);
    // One notch takes 5 points off: 10 become 5, and the notch back restores them. At that rate
    // the three notches further down ask for 15, more than the 10 there are, which empties the
    // trace.
    EXPECT_EQ(trace->GetTraceItem()->GetPolygon().size(), 5);
    Wheel(QPoint(140, 50), -120);
    EXPECT_EQ(trace->GetTraceItem()->GetPolygon().size(), 10);
    // Every point off: cancelled, and destroyed once the wheel event is over.
    Wheel(QPoint(140, 50), 120 * 3);
    ASSERT_EQ(m_pDeleted->size(), 1);
    EXPECT_TRUE(m_pDeleted->at(0).at(1).toBool());
    EXPECT_TRUE(m_pRoiScene->items().isEmpty());
    // Without a region holding the mouse the wheel changes nothing.
    Wheel(QPoint(140, 50), 120);
    EXPECT_EQ(m_pDeleted->size(), 1);
}

TEST_F(RoiSceneTest, AnUnknownKindCreatesNothing)
{
    // The other tests draw with kinds 0, 1 and 2; for 3 the press must leave both the list and the
    // current region empty.
    m_pRoiScene->m_nRoiType = 3;
    Draw(QPoint(50, 50), QPoint(150, 140));
    EXPECT_TRUE(m_pRoiScene->GetRoiList().empty());
    EXPECT_EQ(m_pRoiScene->m_pCurRoi, nullptr);
}

TEST_F(RoiSceneTest, TheViewStretchesTheSceneOverItself)
{
    URoiView view(nullptr);
    view.setScene(m_pRoiScene);
    view.resize(800, 300);
    // A hidden widget gets its resize event when it is shown, so the transform is read after this
    // call.
    view.show();
    EXPECT_TRUE(view.testAttribute(Qt::WA_MouseTracking));
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    // Stretched in x only (400 x 300 over about 800 x 300).
    EXPECT_GT(view.transform().m11(), 1.9);
    // The x scale is near 800 / 400 = 2 and the y scale near 300 / 300 = 1, so the aspect ratio is
    // not kept. The bounds leave room for a viewport slightly smaller than the view.
    EXPECT_LT(view.transform().m22(), 1.01);
}
} // namespace
