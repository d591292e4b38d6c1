// Rectangle and ellipse regions through their edit states, driven with mouse
// events on a real scene: drawing, the 30-unit minimum, cancelling, moving,
// selecting, shells inside and outside, re-opening and copying; each case for
// both kinds.

#include "RoiTestSupport.h"

#include "UKeptOutlineItem.h"
#include "UVaveEllipseRoi.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRectRoi.h"
#include "UVaveRectRoiState1.h"
#include "UVaveRectRoiState2.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPen>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace roi_test;

enum class Kind
{
    Rect,
    Ellipse
};

class RectRoiTest : public RoiTest, public ::testing::WithParamInterface<Kind>
{
protected:
    UVaveRectRoi* Make(int index, bool shellOn = false, int shellIndex = kNoShell)
    {
        const QColor colour = UVaveLocalROIStudy::GetRoiColor(index);
        if (GetParam() == Kind::Rect)
            return new UVaveRectRoi(m_pScene.get(), index, colour, &m_Notify, shellOn, shellIndex);
        return new UVaveEllipseRoi(m_pScene.get(), index, colour, &m_Notify, shellOn, shellIndex);
    }
    // A finished region over the scene rectangle (x, y, w, h).
    UVaveRectRoi* Finished(QRect rect, int index = 1, bool shellOn = false, int shellIndex = kNoShell)
    {
        UVaveRectRoi* roi = Make(index, shellOn, shellIndex);
        Draw(rect.topLeft(), rect.topLeft() + QPoint(rect.width(), rect.height()));
        const std::vector<std::string> log = m_Notify.Take();
        EXPECT_FALSE(log.empty() || log.back() != "finished " + std::to_string(index) + " -1")
            << (log.empty() ? "nothing" : log.back());
        return roi;
    }
    static Qt::PenStyle Style(UVaveRoi* roi) { return roi->GetShapeItem()->pen().style(); }
};

TEST_P(RectRoiTest, DrawingReportsAndFinishesTheRegion)
{
    UVaveRectRoi* roi = Make(3);
    EXPECT_EQ(roi->GetRoiType(), GetParam() == Kind::Rect ? 0 : 1);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), roi);
    Press(QPoint(150, 120));
    Move(QPoint(150, 120)); // the first move starts the sizing
    Move(QPoint(60, 50));   // up and to the left of the anchor
    EXPECT_EQ(roi->GetShapeItem()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(Style(roi), Qt::DotLine);
    Release(QPoint(60, 50));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 3", "finished 3 -1"}));
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(60, 50, 90, 70));
    EXPECT_EQ(roi->GetOuterSceneRect(), roi->GetRoiSceneRect());
    EXPECT_EQ(roi->GetShellSceneRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(Style(roi), Qt::SolidLine);
    EXPECT_EQ(roi->GetShapeItem()->pen().width(), 5);
    EXPECT_EQ(roi->GetShapeItem()->pen().color(), UVaveLocalROIStudy::GetRoiColor(3));
    EXPECT_EQ(roi->GetShapeItem()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
    EXPECT_NE(dynamic_cast<UVaveRectRoiState2*>(roi->GetState()), nullptr);
}

TEST_P(RectRoiTest, ARegionOfThirtyOrLessKeepsSizing)
{
    UVaveRectRoi* roi = Make(1);
    // A press and release without moving: a region of size 0 that follows.
    Press(QPoint(100, 100));
    Release(QPoint(100, 100));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 1"}));
    Move(QPoint(130, 130), Qt::NoButton);
    Release(QPoint(130, 130)); // exactly 30: not enough
    EXPECT_EQ(roi->GetRect().size(), QSizeF(30, 30));
    EXPECT_TRUE(m_Notify.Take().empty());
    Move(QPoint(160, 131), Qt::NoButton); // 60 x 31
    Release(QPoint(160, 131), Qt::RightButton); // not the left button
    EXPECT_TRUE(m_Notify.Take().empty());
    Release(QPoint(160, 131));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"finished 1 -1"}));
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(100, 100, 60, 31));
}

TEST_P(RectRoiTest, SizingOutsideTheImageStopsAtItsBorder)
{
    UVaveRectRoi* roi = Make(1);
    Press(QPoint(300, 200));
    Move(QPoint(300, 200));
    Move(QPoint(520, 410));
    EXPECT_EQ(roi->GetRect(), QRectF(300, 200, 100, 100));
    Move(QPoint(-40, -30));
    EXPECT_EQ(roi->GetRect(), QRectF(0, 0, 300, 200));
}

TEST_P(RectRoiTest, ARightPressWhileSizingCancelsAfterTheEvent)
{
    UVaveRectRoi* roi = Make(2);
    Press(QPoint(50, 50));
    Move(QPoint(100, 100));
    Press(QPoint(100, 100), Qt::RightButton);
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"begin 2", "delete 2 true"}));
    EXPECT_EQ(roi->GetShapeItem(), nullptr);
    // The owner destroys the region once the event has returned.
    ASSERT_EQ(m_Notify.deleted, std::vector<UVaveRoi*>{roi});
    delete roi;
    Release(QPoint(100, 100), Qt::RightButton);
    EXPECT_TRUE(m_Notify.Take().empty());
}

TEST_P(RectRoiTest, ClicksSelectAndReportMovesDragsStopAtTheEdges)
{
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60));
    roi->SetSelected(false);
    EXPECT_EQ(roi->zValue(), -1);
    EXPECT_EQ(Style(roi), Qt::SolidLine);
    EXPECT_TRUE(m_Notify.Take().empty());

    // A right click on a finished region: only its release reports a move.
    Press(QPoint(140, 130), Qt::RightButton);
    Release(QPoint(140, 130), Qt::RightButton);
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"moved 1"}));

    Press(QPoint(140, 130));
    EXPECT_EQ(roi->zValue(), 0);
    EXPECT_EQ(Style(roi), Qt::DotLine);
    Move(QPoint(170, 150));
    Release(QPoint(170, 150));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"selected 1", "moved 1"}));
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(130, 120, 80, 60));

    // Against the right and top edges.
    Press(QPoint(150, 140));
    Move(QPoint(500, 0));
    Release(QPoint(500, 0));
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(kSceneW - 80, 0, 80, 60));
}

// Outlines keep their picture per view: what the view shows still follows
// the outline's pen and place, the shell's included.
TEST_P(RectRoiTest, TheViewShowsTheOutlineAsItIsNow)
{
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60), 1, true, kNoShell + 2);
    ASSERT_NE(roi->GetShellItem(), nullptr);
    roi->SetSelected(false);
    const auto picture = [this] { return m_pView->viewport()->grab().toImage(); };
    const QImage plain = picture();
    roi->SetSelected(true);
    EXPECT_NE(picture(), plain) << "selected: dotted";
    roi->SetSelected(false);
    EXPECT_EQ(picture(), plain);

    Press(QPoint(140, 130));
    Move(QPoint(160, 140));
    Release(QPoint(160, 140));
    roi->SetSelected(false);
    ASSERT_EQ(roi->GetRoiSceneRect(), QRectF(120, 110, 80, 60));
    const QImage moved = picture();
    // Shell and outline, with room for the pens.
    const QRect around = roi->GetShellSceneRect().toAlignedRect().adjusted(-4, -4, 4, 4).translated(-20, -10);
    EXPECT_EQ(moved.copy(around.translated(20, 10)), plain.copy(around));
    EXPECT_NE(moved, plain);
}

TEST_P(RectRoiTest, ARegionWiderThanTheSceneEndsOnItsRightEdge)
{
    UVaveRectRoi* roi = Finished(QRect(10, 10, 300, 100));
    m_pScene->setSceneRect(0, 0, 200, 300);
    Press(QPoint(100, 50));
    Move(QPoint(90, 50));
    Release(QPoint(90, 50));
    EXPECT_EQ(roi->GetRoiSceneRect().right(), 200);
    EXPECT_EQ(roi->GetRoiSceneRect().width(), 300);
}

TEST_P(RectRoiTest, ShellsOutsideAndInside)
{
    // 2 mm outside: 20 units round the region.
    UVaveRectRoi* outside = Finished(QRect(100, 100, 80, 60), 1, true, kNoShell + 4);
    EXPECT_EQ(outside->GetShellSceneRect(), QRectF(80, 80, 120, 100));
    EXPECT_EQ(outside->GetOuterSceneRect(), outside->GetShellSceneRect());
    EXPECT_EQ(outside->GetShellItem()->pen().style(), Qt::DashLine);

    // An outside shell past the image moves the whole region inward.
    UVaveRectRoi* edge = Finished(QRect(5, 235, 60, 60), 2, true, kNoShell + 4);
    EXPECT_EQ(edge->GetShellSceneRect(), QRectF(0, 200, 100, 100));
    EXPECT_EQ(edge->GetRoiSceneRect(), QRectF(20, 220, 60, 60));

    // 2 mm inside a 60 x 36 region: 20 x -4, so the next thinner options
    // until 1.5 mm leaves 30 x 6.
    UVaveRectRoi* thin = Finished(QRect(200, 20, 60, 36), 3, true, kNoShell - 4);
    EXPECT_EQ(thin->GetShellSceneRect(), QRectF(215, 35, 30, 6));

    // Both sides negative: collapsed to a point.
    UVaveRectRoi* small = Finished(QRect(300, 150, 40, 40), 4, true, 0);
    EXPECT_EQ(small->GetShellSceneRect().size(), QSizeF(0, 0));
}

TEST_P(RectRoiTest, SetShellRebuildsOrKeepsThePresentShell)
{
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60));
    roi->SetShell(true, kNoShell + 2); // 1 mm outside
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"shell 1 1"}));
    EXPECT_EQ(roi->GetShellSceneRect(), QRectF(90, 90, 100, 80));
    // Too thick inside: the present shell rectangle stays.
    roi->SetShell(true, 0);
    EXPECT_EQ(roi->GetShellSceneRect(), QRectF(90, 90, 100, 80));
    roi->SetShell(true, kNoShell);
    EXPECT_EQ(roi->GetShellItem(), nullptr);
    roi->SetShell(false, kNoShell + 2);
    EXPECT_EQ(roi->GetShellItem(), nullptr);
    // Without a shell the region's own rectangle is the fallback.
    roi->SetShell(true, 0);
    EXPECT_EQ(roi->GetShellSceneRect(), QRectF(100, 100, 80, 60));
}

TEST_P(RectRoiTest, ADoubleClickReopensSizingFromTheAnchor)
{
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60), 1, true, kNoShell + 2);
    ASSERT_NE(roi->GetShellItem(), nullptr);
    DoubleClick(QPoint(140, 130));
    EXPECT_NE(dynamic_cast<UVaveRectRoiState1*>(roi->GetState()), nullptr);
    EXPECT_EQ(roi->GetShellItem(), nullptr);
    EXPECT_EQ(m_pScene->mouseGrabberItem(), roi);
    Move(QPoint(220, 210), Qt::NoButton);
    EXPECT_EQ(roi->GetRoiSceneRect(), QRectF(100, 100, 120, 110));
    Release(QPoint(220, 210));
    EXPECT_NE(roi->GetShellItem(), nullptr);
    EXPECT_EQ(roi->GetShellSceneRect(), QRectF(90, 90, 140, 130));
    EXPECT_EQ(m_pScene->mouseGrabberItem(), nullptr);
}

TEST_P(RectRoiTest, ACopyTakesTheNextIndexAndStaysInTheScene)
{
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60), 1, true, kNoShell + 2);
    UVaveRoi* copy = roi->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRoiType(), roi->GetRoiType());
    EXPECT_EQ(copy->m_nIndex, 1) << "no local study holds an index yet";
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"finished 1 -1"}));
    EXPECT_EQ(copy->GetRoiSceneRect(), QRectF(110, 110, 80, 60));
    EXPECT_EQ(copy->GetShellSceneRect(), QRectF(100, 100, 100, 80));
    // Reported where it is shown: its study is made of what it reports.
    ASSERT_FALSE(m_Notify.finishedAt.empty());
    EXPECT_EQ(m_Notify.finishedAt.back(), std::make_pair(copy->GetRoiSceneRect(), copy->GetShellSceneRect()));

    // Near the right and bottom edges the copy goes left and up instead.
    UVaveRectRoi* corner = Finished(QRect(315, 235, 80, 60), 2);
    UVaveRoi* back = corner->Clone();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRoiSceneRect(), QRectF(305, 225, 80, 60));
    EXPECT_EQ(m_Notify.finishedAt.back().first, back->GetRoiSceneRect());
    // Right on the edge is still inside: no shift.
    UVaveRectRoi* flush = Finished(QRect(310, 230, 80, 60), 3);
    UVaveRoi* along = flush->Clone();
    ASSERT_NE(along, nullptr);
    EXPECT_EQ(along->GetRoiSceneRect(), QRectF(320, 240, 80, 60));
}

TEST_P(RectRoiTest, WithoutAUsablePixelSizeThereIsNoShellDistance)
{
    Open(RoiQtEnvironment::s_Unsized);
    EXPECT_EQ(UVaveRoi::ShellThickness(kNoShell + 4), 0.0f);
    UVaveRectRoi* roi = Finished(QRect(100, 100, 80, 60), 1, true, kNoShell + 4);
    EXPECT_EQ(roi->GetShellSceneRect(), roi->GetRoiSceneRect());
    for (float t : {UVaveRoi::ShellThickness(0), UVaveRoi::ShellThickness(38)})
        EXPECT_TRUE(std::isfinite(t) && t == 0.0f);
}

// The kept pictures of outline and shell show, pixel for pixel, what the
// items painted directly show: plain, selected (dotted), moved by whole and
// by part pixels, at another scale, smoothed; a picture is stroked again
// only when the outline or the view's scale changed.
TEST_P(RectRoiTest, KeptOutlinePicturesShowWhatPaintingDirectlyShows)
{
    // Tall enough for a box's sides to be drawn apart from its middle.
    UVaveRectRoi* roi = Finished(QRect(100, 50, 120, 200), 1, true, kNoShell + 2);
    ASSERT_NE(roi->GetShellItem(), nullptr);
    roi->SetSelected(false);
    const std::vector<QAbstractGraphicsShapeItem*> items{roi->GetShapeItem(), roi->GetShellItem()};
    // Every outline item of the region is a kept one; `direct` switches
    // their pictures off. Answers the strokes made so far.
    const auto forEach = [&items](bool direct) {
        int strokes = 0;
        for (QAbstractGraphicsShapeItem* item : items)
        {
            if (auto* box = dynamic_cast<UKeptOutlineItem<QGraphicsRectItem>*>(item))
            {
                box->SetPaintDirect(direct);
                strokes += box->StrokeCount();
            }
            else if (auto* ellipse = dynamic_cast<UKeptOutlineItem<QGraphicsEllipseItem>*>(item))
            {
                ellipse->SetPaintDirect(direct);
                strokes += ellipse->StrokeCount();
            }
            else
            {
                ADD_FAILURE() << "not a kept outline";
            }
        }
        return strokes;
    };
    const auto picture = [this] { return m_pView->viewport()->grab().toImage(); };
    const struct
    {
        const char* change;
        std::function<void()> apply;
        bool strokesAgain;
    } steps[] = {
        {"as drawn", [] {}, true},
        {"the same again", [] {}, false},
        {"selected", [roi] { roi->SetSelected(true); }, true},
        // The solid outline's picture is still kept beside the dotted one.
        {"unselected", [roi] { roi->SetSelected(false); }, false},
        {"moved by whole pixels", [roi] { roi->moveBy(17, -9); }, false},
        {"moved by part of a pixel", [roi] { roi->moveBy(0.375, 0.5); }, true},
        {"scaled", [this] { m_pView->setTransform(QTransform::fromScale(1.37, 0.81)); }, true},
        {"smoothed", [this] { m_pView->setRenderHint(QPainter::Antialiasing); }, true},
        {"back to one to one", [this] {
             m_pView->setTransform(QTransform());
             m_pView->setRenderHint(QPainter::Antialiasing, false);
         },
         true},
    };
    QImage before;
    for (const auto& step : steps)
    {
        step.apply();
        const int strokes = forEach(false);
        const QImage kept = picture();
        EXPECT_EQ(forEach(true) > strokes, step.strokesAgain) << step.change;
        const QImage direct = picture();
        EXPECT_EQ(kept, direct) << step.change;
        if (!before.isNull() && std::string(step.change) != "the same again")
        {
            EXPECT_NE(kept, before) << step.change;
        }
        before = kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RectRoiTest, ::testing::Values(Kind::Rect, Kind::Ellipse),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Rect ? "Rectangle" : "Ellipse";
                         });

TEST_F(RoiTest, ShellThicknessesFollowTheOptionTexts)
{
    EXPECT_FLOAT_EQ(UVaveRoi::ShellThickness(kNoShell), 0.0f);
    EXPECT_FLOAT_EQ(UVaveRoi::ShellThickness(kNoShell + 1), 0.5f * kUnitsPerMm);
    EXPECT_FLOAT_EQ(UVaveRoi::ShellThickness(0), -9.5f * kUnitsPerMm);
    EXPECT_FLOAT_EQ(UVaveRoi::ShellThickness(38), 9.5f * kUnitsPerMm);
    EXPECT_EQ(UVaveRoi::ShellThickness(-1), 0.0f);
    EXPECT_EQ(UVaveRoi::ShellThickness(39), 0.0f);
    (*m_pExam)->GetShellLabels()[3] = "thick mm";
    EXPECT_EQ(UVaveRoi::ShellThickness(3), 0.0f);
}

TEST_F(RoiTest, AnEllipseIsHitInsideItsCurveOnly)
{
    auto* roi = new UVaveEllipseRoi(m_pScene.get(), 1, Qt::red, &m_Notify, false, kNoShell);
    Draw(QPoint(100, 100), QPoint(200, 200));
    roi->SetSelected(false);
    m_Notify.Take();
    // Inside the bounding box, outside the ellipse: not the region.
    Press(QPoint(106, 106));
    Release(QPoint(106, 106));
    EXPECT_TRUE(m_Notify.Take().empty());
    Press(QPoint(150, 150));
    Release(QPoint(150, 150));
    EXPECT_EQ(m_Notify.Take(), (std::vector<std::string>{"selected 1", "moved 1"}));
}

TEST_F(RoiTest, ClampingLeavesPointsInsideAlone)
{
    const QRectF r(0, 0, 100, 50);
    EXPECT_EQ(UVaveRoi::ClampPointToRect(r, QPointF(100, 50)), QPointF(100, 50));
    EXPECT_EQ(UVaveRoi::ClampPointToRect(r, QPointF(-3, 70)), QPointF(0, 50));
    EXPECT_EQ(UVaveRoi::ClampPointToRect(r, QPointF(120, -1)), QPointF(100, 0));
}
} // namespace
