// Traced regions, driven with mouse events on a real scene: point spacing,
// the 30-unit start zone, closing, tracing on the border, wheel undo and
// redo down to an empty trace, re-opening, copying and the shells the shape
// library computes outward and inward.

#include "RoiTestSupport.h"

#include "UGraphicsTraceItem.h"
#include "UVaveTraceRoi.h"
#include "UVaveTraceRoiState1.h"
#include "UVaveTraceRoiState2.h"

#include <QPen>

namespace
{
using namespace roi_test;

class TraceRoiTest : public RoiTest
{
protected:
    UVaveTraceRoi* Make(int index = 1, bool shellOn = false, int shellIndex = kNoShell)
    {
        return new UVaveTraceRoi(m_pScene.get(), index, Qt::green, &m_Notify, shellOn, shellIndex);
    }
    // Presses at the first point, switches to tracing, then moves through
    // the others with the button held.
    void Trace(const std::vector<QPoint>& points)
    {
        Press(points.front());
        Move(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
    }
    static QPolygonF Points(UVaveTraceRoi* roi) { return roi->GetTraceItem()->GetPolygon(); }
    // A finished square trace of side 100 at (100, 100), closed by coming
    // back to its start.
    UVaveTraceRoi* FinishedSquare(int index = 1, bool shellOn = false, int shellIndex = kNoShell, QPoint at = {100, 100})
    {
        UVaveTraceRoi* roi = Make(index, shellOn, shellIndex);
        const int x = at.x(), y = at.y();
        Trace({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}, {x, y + 50}, {x, y + 20}});
        Release(QPoint(x, y + 20));
        m_Notify.Take();
        return roi;
    }
};

TEST_F(TraceRoiTest, PointsComeEveryFiveUnitsAndTheTraceClosesNearItsStart)
{
    UVaveTraceRoi* roi = Make();
    EXPECT_EQ(roi->GetRoiType(), 2);
    Press(QPoint(100, 100));
    Move(QPoint(130, 140)); // only switches to tracing
    // Each point the middle of the pixel under the pointer.
    EXPECT_EQ(Points(roi), QPolygonF({QPointF(100.5, 100.5)}));
    EXPECT_EQ(roi->GetTraceItem()->cursor().shape(), Qt::CrossCursor);
    Move(QPoint(103, 101)); // less than 5 away
    Move(QPoint(110, 100));
    Move(QPoint(150, 100));
    EXPECT_TRUE(static_cast<UVaveTraceRoiState1*>(roi->GetState())->HasLeftStart());
    Move(QPoint(150, 150));
    Move(QPoint(110, 120)); // back within 30 of the start: closes, not added
    EXPECT_EQ(Points(roi), QPolygonF({QPointF(100.5, 100.5), QPointF(110.5, 100.5), QPointF(150.5, 100.5),
                                      QPointF(150.5, 150.5)}));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 1", "finished 1 -1"}));
    EXPECT_NE(dynamic_cast<UVaveTraceRoiState2*>(roi->GetState()), nullptr);
    EXPECT_EQ(roi->GetTraceItem()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
    // The box holds the pixels the points lie on.
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(100, 100, 51, 51));
    EXPECT_EQ(roi->GetTraceScenePolygon(), Points(roi));
}

// A left release ends the trace: one that reached farther than 30 from its
// first point is finished with the pixel let go on, one that did not (some
// of it taken back by the wheel included) is dropped at once and nothing
// follows the pointer afterwards; a right press still cancels. A trace
// whose outline then encloses no pixel centre is dropped where it would be
// finished, at its release or where it comes back to its start: a straight
// stroke, one that doubles back, and a sliver of half a pixel's area whose
// three corners, the only pixel centres on its outline, all count as
// outside it (numpy's reading, Vave/tests/data/trace_region_truth.py: 0 of
// the centres of (100, 100), (140, 101), (139, 101)). Let go two pixels
// further on, the sliver is as large but the centre of (141, 101) counts as
// inside it (numpy: 1): it is taken.
TEST_F(TraceRoiTest, AReleaseEndsTheTrace)
{
    const struct
    {
        const char* name;
        std::vector<QPoint> traced;
        int wheel; // points taken off before the release
        QPoint release;
        std::vector<std::string> reports;
        std::vector<QPointF> kept;
    } cases[] = {
        {"a click", {{100, 100}}, 0, {100, 100}, {"begin 1", "too small 1"}, {}},
        {"inside the start zone", {{100, 100}, {120, 100}, {120, 120}}, 0, {120, 120}, {"begin 1", "too small 1"}, {}},
        {"just 30 away", {{100, 100}, {130, 100}}, 0, {130, 100}, {"begin 1", "too small 1"}, {}},
        {"out of the zone and taken back by the wheel",
         {{100, 100}, {120, 100}, {140, 100}, {160, 100}},
         2,
         {120, 100},
         {"begin 1", "too small 1"},
         {}},
        {"out of the zone, let go on a pixel of its own",
         {{100, 100}, {140, 100}, {140, 140}},
         0,
         {142, 143},
         {"begin 1", "finished 1 -1"},
         {{100.5, 100.5}, {140.5, 100.5}, {140.5, 140.5}, {142.5, 143.5}}},
        {"out of the zone, let go where it was",
         {{100, 100}, {140, 100}, {140, 140}},
         0,
         {140, 140},
         {"begin 1", "finished 1 -1"},
         {{100.5, 100.5}, {140.5, 100.5}, {140.5, 140.5}}},
        {"out of the zone, let go near its start",
         {{100, 100}, {140, 100}, {140, 140}},
         0,
         {110, 110},
         {"begin 1", "finished 1 -1"},
         {{100.5, 100.5}, {140.5, 100.5}, {140.5, 140.5}}},
        {"a straight stroke let go at its end", {{100, 100}, {140, 100}, {170, 100}}, 0, {170, 100},
         {"begin 1", "no pixel 1"}, {}},
        {"a diagonal stroke let go at its end", {{100, 100}, {130, 130}}, 0, {150, 150}, {"begin 1", "no pixel 1"}, {}},
        {"a stroke doubling back to its start", {{100, 100}, {150, 100}, {125, 100}, {115, 100}}, 0, {110, 100},
         {"begin 1", "no pixel 1"}, {}},
        {"a stroke doubling back, let go beyond its start zone", {{100, 100}, {160, 100}, {140, 100}}, 0, {135, 100},
         {"begin 1", "no pixel 1"}, {}},
        {"half a pixel's area and no centre", {{100, 100}, {140, 101}}, 0, {139, 101}, {"begin 1", "no pixel 1"}, {}},
        {"half a pixel's area and one centre", {{100, 100}, {140, 101}}, 0, {141, 101},
         {"begin 1", "finished 1 -1"},
         {{100.5, 100.5}, {140.5, 101.5}, {141.5, 101.5}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Notify.deleted.clear();
        UVaveTraceRoi* roi = Make();
        Trace(c.traced);
        if (c.wheel > 0)
            roi->OnWheelSteps(c.wheel, m_pView.get());
        Release(c.release);
        EXPECT_EQ(m_Notify.Take(), c.reports);
        if (c.kept.empty())
        {
            // Dropped: its shape is gone and its owner removes it now.
            EXPECT_EQ(roi->GetShapeItem(), nullptr);
            EXPECT_EQ(m_Notify.deleted, std::vector<UVaveRoi*>{roi});
            delete roi;
            EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
            continue;
        }
        EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
        const QPolygonF kept(QVector<QPointF>(c.kept.begin(), c.kept.end()));
        EXPECT_EQ(Points(roi), kept);
        EXPECT_NE(dynamic_cast<UVaveTraceRoiState2*>(roi->GetState()), nullptr);
        // Nothing follows the pointer.
        Move(QPoint(300, 250), Qt::NoButton);
        EXPECT_EQ(Points(roi), kept);
        delete roi;
    }
}

TEST_F(TraceRoiTest, ARightPressWhileTracingOutsideTheZoneStillCancels)
{
    UVaveTraceRoi* roi = Make(3);
    Trace({{100, 100}, {150, 100}});
    Press(QPoint(150, 100), Qt::RightButton);
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 3", "delete 3 true"}));
    delete roi;
}

TEST_F(TraceRoiTest, TracingOutsideTheImageStaysOnItsBorder)
{
    UVaveTraceRoi* roi = Make();
    Trace({{50, 50}, {-40, 60}, {-40, 120}, {120, 320}, {460, 320}});
    // On the border pixels: the scene's last column and row are 399 and
    // 299.
    EXPECT_EQ(Points(roi), QPolygonF({QPointF(50.5, 50.5), QPointF(0.5, 60.5), QPointF(0.5, 120.5),
                                      QPointF(120.5, 299.5), QPointF(399.5, 299.5)}));
}

TEST_F(TraceRoiTest, TheWheelTakesPointsOffAndPutsThemBack)
{
    UVaveTraceRoi* roi = Make();
    std::vector<QPoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back(QPoint(50 + 10 * i, 100 + (i % 2) * 10));
    Trace(points);
    const QPolygonF traced = Points(roi);
    ASSERT_EQ(traced.size(), 10);
    roi->OnWheelSteps(5, m_pView.get());
    EXPECT_EQ(Points(roi), traced.mid(0, 5));
    auto* state = static_cast<UVaveTraceRoiState1*>(roi->GetState());
    EXPECT_EQ(state->GetRemovedPoints().first(), traced.last());
    roi->OnWheelSteps(-5, m_pView.get());
    EXPECT_EQ(Points(roi), traced);
    // Past the removed points nothing more comes back.
    roi->OnWheelSteps(-3, m_pView.get());
    EXPECT_EQ(Points(roi), traced);

    // A new point forgets what the wheel took off.
    roi->OnWheelSteps(2, m_pView.get());
    Move(QPoint(200, 160));
    roi->OnWheelSteps(-2, m_pView.get());
    EXPECT_EQ(Points(roi).size(), 9);
    EXPECT_TRUE(m_Notify.Take() == std::vector<std::string>{"begin 1"});
}

TEST_F(TraceRoiTest, TakingEveryPointOffCancelsAfterTheWheelReturns)
{
    UVaveTraceRoi* roi = Make(4);
    Trace({{100, 100}, {120, 100}, {140, 100}});
    roi->OnWheelSteps(2, m_pView.get());
    EXPECT_EQ(Points(roi).size(), 1);
    roi->OnWheelSteps(5, m_pView.get());
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 4", "delete 4 true"}));
    EXPECT_EQ(roi->GetShapeItem(), nullptr);
    // The owner destroys the region now that the wheel step has returned.
    ASSERT_EQ(m_Notify.deleted, std::vector<UVaveRoi*>{roi});
    delete roi;
}

TEST_F(TraceRoiTest, ARightPressWhileTracingCancels)
{
    UVaveTraceRoi* roi = Make(2);
    Trace({{100, 100}, {120, 100}});
    Press(QPoint(120, 100), Qt::RightButton);
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 2", "delete 2 true"}));
    delete roi;
}

TEST_F(TraceRoiTest, ADoubleClickReopensTheTraceAfterItsLastPoint)
{
    UVaveTraceRoi* roi = FinishedSquare(1, true, kNoShell + 2);
    ASSERT_NE(roi->GetShellItem(), nullptr);
    const int before = Points(roi).size();
    DoubleClick(QPoint(150, 150));
    EXPECT_NE(dynamic_cast<UVaveTraceRoiState1*>(roi->GetState()), nullptr);
    EXPECT_EQ(roi->GetShellItem(), nullptr);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), roi);
    // The release that re-opened it does not end it: moves without a button
    // go on after the last point.
    Move(QPoint(60, 160), Qt::NoButton);
    EXPECT_EQ(Points(roi).size(), before + 1);
    Move(QPoint(60, 100), Qt::NoButton);
    Move(QPoint(95, 95), Qt::NoButton); // within 30 of the start again
    EXPECT_NE(dynamic_cast<UVaveTraceRoiState2*>(roi->GetState()), nullptr);
    EXPECT_NE(roi->GetShellItem(), nullptr);
}

// A re-opened trace ends at the release after its next press: taken again
// where the button was let go, or, once the wheel took it back inside the
// start zone, dropped as a trace too small.
TEST_F(TraceRoiTest, AReopenedTraceEndsAtTheReleaseAfterItsNextPress)
{
    UVaveTraceRoi* taken = FinishedSquare(1);
    const QPolygonF square = Points(taken);
    DoubleClick(QPoint(150, 150));
    m_Notify.Take();
    Move(QPoint(60, 160), Qt::NoButton);
    Press(QPoint(60, 180));
    Move(QPoint(70, 190));
    Release(QPoint(72, 191));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"finished 1 -1"}));
    EXPECT_NE(dynamic_cast<UVaveTraceRoiState2*>(taken->GetState()), nullptr);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
    EXPECT_EQ(Points(taken), QPolygonF(square) << QPointF(60.5, 160.5) << QPointF(70.5, 190.5) << QPointF(72.5, 191.5));

    UVaveTraceRoi* small = FinishedSquare(2, false, kNoShell, QPoint(250, 100));
    DoubleClick(QPoint(300, 150));
    m_Notify.Take();
    small->OnWheelSteps(Points(small).size() - 1, m_pView.get());
    ASSERT_EQ(Points(small).size(), 1);
    Press(QPoint(260, 100));
    Release(QPoint(260, 100));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"too small 2"}));
    EXPECT_EQ(small->GetShapeItem(), nullptr);
    delete small;
    EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
}

TEST_F(TraceRoiTest, ShellsGoOutwardOrInwardAndStayInTheScene)
{
    // 1 mm outward: 10 units round the square's truncated points.
    UVaveTraceRoi* outward = FinishedSquare(1, true, kNoShell + 2);
    ASSERT_NE(outward->GetShellItem(), nullptr);
    EXPECT_EQ(outward->GetShellItem()->pen().style(), Qt::DashLine);
    const QRectF outer = outward->GetShellSceneRect();
    EXPECT_NEAR(outer.left(), 89, 1.01);
    EXPECT_NEAR(outer.right(), 211, 1.01);
    EXPECT_EQ(outward->GetOuterSceneRect(), outer);

    // 1 mm inward.
    UVaveTraceRoi* inward = FinishedSquare(2, true, kNoShell - 2, QPoint(250, 100));
    const QRectF inner = inward->GetShellSceneRect();
    EXPECT_NEAR(inner.left(), 259, 1.01);
    EXPECT_NEAR(inner.right(), 341, 1.01);
    EXPECT_EQ(inward->GetOuterSceneRect(), inward->GetRoiSceneRect());
    EXPECT_FALSE(inward->GetShellScenePolygon().isEmpty());

    // 3 mm outward at the left edge: the trace and its shell move inward.
    UVaveTraceRoi* edge = FinishedSquare(3, true, kNoShell + 6, QPoint(10, 180));
    EXPECT_GE(edge->GetShellSceneRect().left(), 0);
    EXPECT_GE(edge->GetRoiSceneRect().left(), 29);

    // Switched off, then on again through SetShell.
    outward->SetShell(false, kNoShell + 2);
    EXPECT_EQ(outward->GetShellItem(), nullptr);
    EXPECT_TRUE(outward->GetShellScenePolygon().isEmpty());
    outward->SetShell(true, kNoShell + 4);
    EXPECT_NEAR(outward->GetShellSceneRect().left(), 79, 1.01);
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"shell 1 1", "shell 1 1"}));
}

TEST_F(TraceRoiTest, ACopyIsPlacedBesideItsSource)
{
    UVaveTraceRoi* roi = FinishedSquare(1, true, kNoShell + 2);
    UVaveRoi* copy = roi->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRoiType(), 2);
    EXPECT_EQ(copy->GetRoiSceneRect(), roi->GetRoiSceneRect().translated(10, 10));
    EXPECT_EQ(copy->GetShellSceneRect(), roi->GetShellSceneRect().translated(10, 10));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"finished 1 -1"}));
    // Reported where it is shown: its study is made of what it reports.
    ASSERT_FALSE(m_Notify.finishedAt.empty());
    EXPECT_EQ(m_Notify.finishedAt.back(), std::make_pair(copy->GetRoiSceneRect(), copy->GetShellSceneRect()));

    UVaveTraceRoi* corner = FinishedSquare(2, false, kNoShell, QPoint(295, 195));
    UVaveRoi* back = corner->Clone();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRoiSceneRect(), corner->GetRoiSceneRect().translated(-10, -10));
    EXPECT_EQ(m_Notify.finishedAt.back().first, back->GetRoiSceneRect());
}

TEST_F(TraceRoiTest, WithoutAUsablePixelSizeTheShellIsTheTrace)
{
    Open(RoiQtEnvironment::s_Unsized);
    UVaveTraceRoi* roi = FinishedSquare(1, true, kNoShell + 6);
    ASSERT_NE(roi->GetShellItem(), nullptr);
    EXPECT_EQ(roi->GetShellSceneRect(), roi->GetRoiSceneRect());
}

TEST(GraphicsTraceItemTest, PointsBoxAndRemoval)
{
    UGraphicsTraceItem item(nullptr, QPen(Qt::red, 5), QBrush());
    EXPECT_TRUE(item.boundingRect().isNull());
    EXPECT_TRUE(item.PixelRect().isNull());
    QPolygonF removed;
    EXPECT_FALSE(item.RemoveLastPoints(2, removed));
    item.AddPoint(QPointF(40.9, 20.2));
    item.AddPoint(QPointF(-3.9, 5.5));
    item.AddPoint(QPointF(30.2, 10.9));
    // The pixels the points lie on (the first one's too), from pixel -4
    // to 40 and 5 to 20; what is painted reaches the pen's half width
    // beyond.
    EXPECT_EQ(item.PixelRect(), QRectF(-4, 5, 45, 16));
    EXPECT_EQ(item.boundingRect(), QRectF(-6.5, 2.5, 50, 21));
    EXPECT_EQ(UGraphicsTraceItem::PixelMiddle(QPointF(-3.9, 5.5)), QPointF(-3.5, 5.5));
    EXPECT_EQ(UGraphicsTraceItem::PixelMiddle(QPointF(40.0, 20.999)), QPointF(40.5, 20.5));
    EXPECT_FALSE(item.RemoveLastPoints(0, removed));
    EXPECT_TRUE(item.RemoveLastPoints(5, removed));
    EXPECT_EQ(removed, QPolygonF({QPointF(30.2, 10.9), QPointF(-3.9, 5.5), QPointF(40.9, 20.2)}));
    EXPECT_TRUE(item.GetPolygon().isEmpty());
    item.SetPolygon(QPolygonF({QPointF(0, 0), QPointF(40, 0), QPointF(40, 40), QPointF(0, 40)}));
    EXPECT_TRUE(item.shape().contains(QPointF(20, 20)));
    EXPECT_FALSE(item.shape().contains(QPointF(50, 20)));
}
} // namespace
