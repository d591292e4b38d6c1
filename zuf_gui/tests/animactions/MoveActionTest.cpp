#include "AnimationTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "UAbstractAnimationSportStrategy.h"
#include "UAnimationActionCreatorFactory.h"
#include "UAnimationSurface.h"
#include "UClipAbleMoveAnimationOperateSurfaceUnit.h"
#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"
#include "ULeftMoveInAnimationAction.h"
#include "UMovePosiAnimationAction.h"
#include "URightMoveOutAnimationAction.h"
#include "UVariantAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using animtest::AnimationScene;

// The rectangles of an animation surface as a rectangle pair.
struct Placement
{
    URect source, destination;
    bool operator==(const Placement& o) const { return source == o.source && destination == o.destination; }
    friend void PrintTo(const Placement& p, std::ostream* os)
    {
        const URect* rs[] = {&p.source, &p.destination};
        for (const URect* r : rs)
            *os << "(" << r->Left() << "," << r->Top() << "," << r->Right() << "," << r->Bottom() << ")";
    }
};

Placement PlacementOf(UAnimationSurface* surface)
{
    const RECT s = surface->SourceRect();
    const RECT d = surface->DestinationRect();
    return {URect(s.left, s.top, s.right, s.bottom), URect(d.left, d.top, d.right, d.bottom)};
}

// A widget that says it is wider than it is painted and captured.
class WiderThanItsPicture : public animtest::PatternView
{
public:
    using PatternView::PatternView;
    short GetWidth() const override { return static_cast<short>(PatternView::GetWidth() + 10); }
};

class MoveActionTest : public AnimationScene
{
protected:
    void SetUp() override
    {
        AnimationScene::SetUp();
        widget = new animtest::PatternView(mainScreen.get(), 40, 20, 200, 30, animtest::WidgetPixel);
        widget->Show();
    }
    void TearDown() override
    {
        UAnimationActionCreatorFactory::ResetForTesting();
        AnimationScene::TearDown();
    }

    // A started animation of the action of that number over the widget,
    // configured first; 200000 us in 50000 us ticks, uniform speed.
    std::unique_ptr<UVariantAnimation> StartMove(AnimationActionType type, UGraphObject* target,
                                                 const std::function<void(UAbstractAnimationAction*)>& configure)
    {
        auto animation = std::make_unique<UVariantAnimation>();
        UAbstractAnimationAction* action = animation->CreatAnimationAction(type);
        auto* picture = static_cast<UAbstractControlPictureAnimationAction*>(action);
        picture->SetCreatSurfaceHandle(0);
        configure(action);
        picture->SetAnimationObject(target, true, false);
        action->SetTotalTime(200000);
        action->SetInterval(50000);
        animation->Start(UAbstractAnimation::DeleteWhenStopped);
        return animation;
    }

    animtest::PatternView* widget = nullptr;
};
} // namespace

// Each tick of the edge moves shows the moved part of the picture against
// its edge: a left move in started 50 px in, a right move out started 120
// px out of 200 (covering the remaining 80).
TEST_F(MoveActionTest, EdgeMovesPlaceThePictureTickByTick)
{
    struct Case
    {
        const char* name;
        AnimationActionType type;
        int offset;
        std::vector<Placement> ticks;
        bool shownAtEnd;
    } cases[] = {
        {"left in from 50", LEFT_MOVE_IN, 50,
         {{URect(113, 0, 200, 30), URect(40, 20, 127, 50)},
          {URect(75, 0, 200, 30), URect(40, 20, 165, 50)},
          {URect(38, 0, 200, 30), URect(40, 20, 202, 50)}},
         true},
        {"right out from 120", RIGHT_MOVE_OUT, 120,
         {{URect(0, 0, 60, 30), URect(180, 20, 240, 50)},
          {URect(0, 0, 40, 30), URect(200, 20, 240, 50)},
          {URect(0, 0, 20, 30), URect(220, 20, 240, 50)}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before deleted its action, so this one may live at the
        // same address: only this case's announcements count.
        finishes->published.clear();
        widget->SetCanBeVisible(true);
        widget->Show();
        const int repaintsBefore = mainScreen->repaints;
        auto animation = StartMove(c.type, widget, [&](UAbstractAnimationAction* a) {
            static_cast<UAbstractClipUnableMoveAnimationAction*>(a)->SetHorizontalStartOffset(c.offset);
        });
        auto* action = static_cast<UAbstractClipUnableMoveAnimationAction*>(animation->GetAnimationAction());
        EXPECT_EQ(action->GetAnimationSportStrategy()->GetSportDistance(), 200 - c.offset);
        for (size_t k = 0; k < c.ticks.size(); ++k)
        {
            SCOPED_TRACE(k + 1);
            Ticks(1);
            ASSERT_NE(action->GetSurfaceUnit(), nullptr);
            EXPECT_EQ(PlacementOf(action->GetSurfaceUnit()->GetAnimationSurface()), c.ticks[k]);
            EXPECT_FALSE(widget->IsVisible());
        }
        // The first frame hides the widget and repaints the main screen.
        EXPECT_GE(mainScreen->repaints, repaintsBefore + 1);
        EXPECT_EQ(action->GetFullWidth(), 200);
        Ticks(1);
        EXPECT_EQ(action->GetSurfaceUnit(), nullptr);
        EXPECT_EQ(widget->IsVisible(), c.shownAtEnd);
        EXPECT_EQ(action->GetMovedExtentX(), 200);
        EXPECT_EQ(finishes->CountOf(action), 1);
    }
}

// The point move cuts the travelling picture to its clip rectangle on every
// frame (nothing at all when it lies wholly outside) and leaves the widget
// at the end point, even when it was moved meanwhile.
TEST_F(MoveActionTest, PointMoveClipsAndEndsAtTheEndPoint)
{
    struct Case
    {
        URect clip;
        std::vector<Placement> ticks;
    } cases[] = {
        {URect(60, 10, 200, 70),
         {{URect(0, 0, 135, 30), URect(65, 30, 200, 60)},
          {URect(0, 0, 110, 30), URect(90, 40, 200, 70)},
          {URect(0, 0, 85, 20), URect(115, 50, 200, 70)}}},
        {URect(0, 0, 10, 10), {{URect(-65, -30, -65, -30), URect(0, 0, 0, 0)}}},
    };
    for (const Case& c : cases)
    {
        widget->SetCanBeVisible(true);
        widget->Show();
        widget->MoveBy(UPoint(static_cast<int16_t>(40 - widget->GetPosi()->GetX()),
                              static_cast<int16_t>(20 - widget->GetPosi()->GetY())));
        testing::internal::CaptureStdout();
        auto animation = StartMove(MOVE_POSI, widget, [&](UAbstractAnimationAction* a) {
            auto* move = static_cast<UMovePosiAnimationAction*>(a);
            move->SetStartAndEndPoint(UPoint(40, 20), UPoint(140, 60));
            move->SetClipRect(c.clip);
        });
        auto* action = static_cast<UMovePosiAnimationAction*>(animation->GetAnimationAction());
        for (size_t k = 0; k < c.ticks.size(); ++k)
        {
            Ticks(1);
            EXPECT_EQ(PlacementOf(action->GetSurfaceUnit()->GetAnimationSurface()), c.ticks[k]) << k;
        }
        // Moved by someone else meanwhile: the end is the end point all the same.
        widget->MoveBy(UPoint(5, -3));
        Ticks(4);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(*widget->GetPosi(), UPoint(140, 60));
        EXPECT_TRUE(widget->IsVisible());
        EXPECT_EQ(action->GetCurrentPoint(), UPoint(140, 60));
        EXPECT_NE(out.find("OnLoadAnimationObject  m_AnimationObject x:    40\n"), std::string::npos);
        EXPECT_NE(out.find("UMovePosiAnimationAction  m_EndPoint Y:    60\n"), std::string::npos);
        EXPECT_NE(out.find("UMovePosiAnimationAction  m_AnimationObject x:    140\n"), std::string::npos);
    }
}

// The composed main screen at three ticks of a left move in, pixel for
// pixel against the Python reference (rows 20 to 50, the widget's band).
TEST_F(MoveActionTest, ComposedScreenMatchesTheReference)
{
    auto animation = StartMove(LEFT_MOVE_IN, widget, [](UAbstractAnimationAction* a) {
        static_cast<UAbstractClipUnableMoveAnimationAction*>(a)->SetHorizontalStartOffset(50);
    });
    for (int tick = 1; tick <= 3; ++tick)
    {
        SCOPED_TRACE(tick);
        Ticks(1);
        const std::vector<uint32_t> band = animtest::ComposedPixels(displays.main, URect(0, 20, kMainW, 50));
        const std::string name = "move_left_in_" + std::to_string(tick);
        EXPECT_EQ(DiffWithReference("animation", "make_animation_refs.py", name, band.data(), kMainW, 30), 0);
    }
}

// A capture of another size than the widget (here the widget claims to be
// wider than its picture), or no capture at all (a widget on no screen), is
// reported and not loaded: nothing is shown and the move finishes as usual.
TEST_F(MoveActionTest, RefusedCaptureShowsNothing)
{
    ScopedAssertRecorder asserts;
    auto* wider = new WiderThanItsPicture(mainScreen.get(), -20, 60, 100, 20, animtest::WidgetPixel);
    wider->Show();
    animtest::PatternView loose(nullptr, 0, 0, 30, 10, animtest::WidgetPixel);
    for (UGraphObject* target : {static_cast<UGraphObject*>(wider), static_cast<UGraphObject*>(&loose)})
    {
        asserts.Clear();
        finishes->published.clear(); // the action before may have had this one's address
        auto animation = StartMove(LEFT_MOVE_IN, target, [](UAbstractAnimationAction*) {});
        auto* action = static_cast<UAbstractClipUnableMoveAnimationAction*>(animation->GetAnimationAction());
        EXPECT_GE(asserts.Count(), 1u);
        EXPECT_EQ(action->GetSurfaceUnit(), nullptr);
        Ticks(5);
        EXPECT_EQ(finishes->CountOf(action), 1);
        EXPECT_TRUE(target->GetCanBeVisible());
    }
}
