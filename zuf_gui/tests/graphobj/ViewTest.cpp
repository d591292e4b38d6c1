// Rectangular views: corner settings and rounded shapes, resizing, the shape
// generators, the side line of dots and the layout strategy a view carries.

#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UAutoLayoutStrategy.h"
#include "UShapeGenerator.h"
#include "UZufGuiDataExchangeCenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Switches rounded corners on or off in the layout information for a scope.
class ScopedCornerSwitch
{
public:
    // The initialiser list reads the current setting before the body overwrites it, so the
    // destructor can put back what was there, also when the test leaves early through a failed
    // ASSERT.
    explicit ScopedCornerSwitch(bool enable)
        : m_pLayout(UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()), m_bSaved(m_pLayout->GetCornerEnable())
    {
        m_pLayout->SetCornerEnable(enable);
    }
    ~ScopedCornerSwitch() { m_pLayout->SetCornerEnable(m_bSaved); }

private:
    // Must stay declared before m_bSaved: members are initialised in declaration order, and
    // m_bSaved is read through this pointer.
    ZufLayoutInfo* m_pLayout;
    bool m_bSaved;
};

// A strategy that lays nothing out and only raises a flag when destroyed, which lets a test see
// when a view deletes it.
class NotingStrategy : public UAutoLayoutStrategy
{
public:
    NotingStrategy(URectView* view, bool* deleted) : UAutoLayoutStrategy(view), m_pDeleted(deleted) {}
    ~NotingStrategy() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    void Layout() override {}
    void CalcSize(short&, short&) override {}
    void OnContextResized() override {}

private:
    // Not owned and may be null. The flag must outlive the strategy, and a copy shares it, so
    // destroying a copy raises it too.
    bool* m_pDeleted;
};

// Looks for the exact text of the failed condition among all reports. It does not tell how often
// or in which order they came.
bool ViewReported(const ScopedAssertRecorder& asserts, const std::string& text)
{
    return std::find(asserts.Reported().begin(), asserts.Reported().end(), text) != asserts.Reported().end();
}

class ViewTest : public MainTaskTest
{
protected:
    // Declared before the host, so it is destroyed after it.
    ScopedClipRectPool pool{8192};
    UObject host{nullptr, 0};
};
} // namespace

TEST_F(ViewTest, RadiiAtConstructionFollowTheSizeWhenTheLayoutAllowsCorners)
{
    struct Case
    {
        int w, h;
        bool allowed;
        int radius;
    };
    // The expected radii agree with half the shorter side, capped at 10: 30x16 gives 8, 40x40
    // would give 20 and stops at 10, 1x1 rounds down to 0.
    const Case cases[] = {{30, 16, true, 8}, {40, 40, true, 10}, {1, 1, true, 0}, {100, 60, true, 10},
                          {40, 40, false, 0}};
    for (const Case& c : cases)
    {
        // Has to precede the view, because the radii are settled while the view is constructed.
        ScopedCornerSwitch corners(c.allowed);
        URectView view(nullptr, 0, 0, 0, c.w, c.h);
        EXPECT_EQ(view.GetCornerLongRadius(), c.radius) << c.w << "x" << c.h;
        EXPECT_EQ(view.GetCornerShortRadius(), c.radius) << c.w << "x" << c.h;
        // Having radii does not round anything by itself; each corner still has to be enabled.
        EXPECT_FALSE(view.HasCorner());
        EXPECT_EQ(view.GetType(), 1);
        EXPECT_EQ(view.GetUIStyleType(), 0);
    }
}

TEST_F(ViewTest, CornerSwitches)
{
    ScopedCornerSwitch corners(true);
    ScopedAssertRecorder asserts;
    URectView view(nullptr, 0, 0, 0, 40, 40);

    // MaxCornerDirectionNum stands for all corners at once when setting.
    view.SetCornerEnable(MaxCornerDirectionNum, true);
    for (int d = 0; d < 4; ++d)
        EXPECT_TRUE(view.GetCornerEnable(static_cast<UCornerDirection>(d)));
    EXPECT_TRUE(view.HasCorner());
    view.SetCornerEnable(Corner_TopRight, false); // one of four cleared
    EXPECT_TRUE(view.HasCorner());
    // When reading, MaxCornerDirectionNum asks whether at least one corner is on, not whether all
    // are: three of four are enough here.
    EXPECT_TRUE(view.GetCornerEnable(MaxCornerDirectionNum));
    view.SetCornerEnable(MaxCornerDirectionNum, false);
    EXPECT_FALSE(view.HasCorner());
    EXPECT_FALSE(view.GetCornerEnable(MaxCornerDirectionNum));
    EXPECT_EQ(asserts.Count(), 0u);

    // 5 lies outside the accepted range. The setter changes nothing and the getter answers false,
    // and together they bring the report count from 0 to 2.
    view.SetCornerEnable(static_cast<UCornerDirection>(5), true);
    EXPECT_FALSE(view.HasCorner());
    EXPECT_FALSE(view.GetCornerEnable(static_cast<UCornerDirection>(5)));
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_TRUE(ViewReported(asserts, "dir>=0 && dir<=MaxCornerDirectionNum"));

    // A short radius of 0 takes over the long one, so (6, 0) gives 6 and 6.
    view.SetCornerSpec(6, 0);
    EXPECT_EQ(view.GetCornerLongRadius(), 6);
    EXPECT_EQ(view.GetCornerShortRadius(), 6);
    view.SetCornerSpec(-1, 3);
    EXPECT_TRUE(ViewReported(asserts, "0<=long_radius && 0<=short_radius"));

    // The radius never passes the size.
    URectView small(nullptr, 0, 0, 0, 40, 40);
    // Only the long radius is cut, from 10 to 4, since the height is still 40 and leaves the short
    // radius at 10.
    small.SetWidth(4);
    EXPECT_EQ(small.GetCornerLongRadius(), 4);
    EXPECT_EQ(small.GetCornerShortRadius(), 10);
}

TEST_F(ViewTest, CornersDisabledInTheLayoutChangeNothing)
{
    ScopedCornerSwitch corners(false);
    URectView view(nullptr, 0, 0, 0, 40, 40);
    // With corners off in the layout both setters are ignored: the radius stays 0 instead of
    // becoming 6.
    view.SetCornerEnable(MaxCornerDirectionNum, true);
    view.SetCornerSpec(6, 4);
    EXPECT_FALSE(view.HasCorner());
    EXPECT_FALSE(view.GetCornerEnable(Corner_TopLeft));
    EXPECT_EQ(view.GetCornerLongRadius(), 0);
}

TEST_F(ViewTest, ARoundedViewsClipLacksTheCornerPixelsItsCoverDoesNot)
{
    ScopedCornerSwitch corners(true);
    TestScreen screen(100, 100, &host);
    screen.Show();
    auto* view = new URectView(&screen, 0, 20, 20, 40, 30);
    view->SetCornerEnable(Corner_TopLeft, true);
    view->SetCornerEnable(Corner_BottomRight, true);
    view->Show();

    const URegion& clip = view->GetClipRegion();
    const URegion& cover = view->GetCoverRegion();
    const int r = view->GetCornerLongRadius();
    // The box tests below depend on this radius, so a different value ends the test here.
    ASSERT_EQ(r, 10);
    int cutTopLeft = 0, cutBottomRight = 0, cutElsewhere = 0;
    // The view starts at (20, 20) and is 40 by 30, so its pixels run from 20 to 59 across and from
    // 20 to 49 down; the far edges are exclusive.
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 60; ++x)
        {
            EXPECT_TRUE(cover.PtInRegion(x, y));
            if (clip.PtInRegion(x, y))
                continue;
            // With a radius of 10 the top-left box is x and y below 30, the bottom-right one x
            // from 50 and y from 40. A pixel missing anywhere else, the two square corners
            // included, lands in cutElsewhere.
            if (x < 20 + r && y < 20 + r)
                ++cutTopLeft;
            else if (x >= 60 - r && y >= 50 - r)
                ++cutBottomRight;
            else
                ++cutElsewhere;
        }
    EXPECT_FALSE(clip.PtInRegion(20, 20));
    EXPECT_FALSE(clip.PtInRegion(59, 49));
    EXPECT_TRUE(clip.PtInRegion(59, 20)); // a corner left square
    EXPECT_TRUE(clip.PtInRegion(30, 30)); // the centre of the rounded corner's circle
    EXPECT_GT(cutTopLeft, 10);
    EXPECT_EQ(cutTopLeft, cutBottomRight); // the same curve, mirrored
    EXPECT_EQ(cutElsewhere, 0);
    // The screen loses only the clip: the corner pixels stay its own too.
    EXPECT_TRUE(screen.GetExposedRegion().PtInRegion(20, 20));
    EXPECT_FALSE(screen.GetExposedRegion().PtInRegion(30, 30));
}

TEST_F(ViewTest, NewSizeMovesAndResizes)
{
    TestScreen screen(200, 200, &host);
    screen.Show();
    auto* parent = new URectView(&screen, 0, 5, 5, 150, 150);
    auto* view = new URectView(parent, 0, 0, 0, 10, 10);
    parent->Show();
    // The position is in screen coordinates, not relative to the parent: the bounds start at (10,
    // 20), and with the parent at (5, 5) the relative position becomes (5, 15).
    view->NewSize(10, 20, 100, 50);
    EXPECT_TRUE(view->GetBoundRect() == URect(10, 20, 110, 70));
    UPoint rel;
    view->GetRelativePosi(rel);
    EXPECT_EQ(rel, UPoint(5, 15));
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(view->GetExposedRegion().PtInRegion(109, 69));
    // (50, 50) lies inside the child's new bounds, so the parent no longer has it exposed.
    EXPECT_FALSE(parent->GetExposedRegion().PtInRegion(50, 50));
}

TEST_F(ViewTest, ShapeGenerators)
{
    URegion clip, cover;
    // No width or height: both regions empty.
    clip = URegion(URect(0, 0, 5, 5));
    // Left equals right, so the width is zero. The clip was filled beforehand to show that it is
    // emptied rather than left alone, and the call still counts as a success.
    EXPECT_TRUE(URectGenerator::Instance()->Generate(URect(3, 3, 3, 9), clip, cover));
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_TRUE(cover.IsEmpty());

    // A round generator without radii leaves the rectangle and says so.
    URoundRectGenerator round;
    EXPECT_FALSE(round.Generate(URect(0, 0, 20, 20), clip, cover));
    EXPECT_TRUE(clip.RectAllInRegion(URect(0, 0, 20, 20).AsRect()));

    ScopedAssertRecorder asserts;
    std::vector<UPoint> outline;
    EXPECT_EQ(round.GenerateRoundCornerOutLine(20, 20, outline, 0), 0);
    EXPECT_TRUE(ViewReported(asserts, "mRoundWidth>0 && mRoundHeight>0"));

    // The outline of corner 1 lies in the top-right radius box.
    round.Init(6, 4, false, true, false, false);
    // For a width of 30 and radii 6 and 4 the box spans x from 24 to 30 and y from 0 to 4, both
    // ends allowed.
    const int n = round.GenerateRoundCornerOutLine(30, 20, outline, 1);
    EXPECT_EQ(n, static_cast<int>(outline.size()));
    EXPECT_GT(n, 0);
    for (const UPoint& p : outline)
    {
        EXPECT_GE(p.GetX(), 30 - 6);
        EXPECT_LE(p.GetX(), 30);
        EXPECT_GE(p.GetY(), 0);
        EXPECT_LE(p.GetY(), 4);
    }
}

TEST_F(ViewTest, SideLineTouchesTheDotsAtTheirSides)
{
    struct Case
    {
        const char* name;
        std::vector<UPoint> dots;
        std::vector<UPoint> want;
    };
    // The order of the wanted dots matters, as whole vectors are compared: above, below, left,
    // right. Two neighbours have eight sides, but (6, 5) and (5, 5) are dots themselves and drop
    // out, leaving six.
    const Case cases[] = {
        {"one dot", {UPoint(5, 5)}, {UPoint(5, 4), UPoint(5, 6), UPoint(4, 5), UPoint(6, 5)}},
        {"two dots side by side",
         {UPoint(5, 5), UPoint(6, 5)},
         {UPoint(5, 4), UPoint(5, 6), UPoint(4, 5), UPoint(6, 4), UPoint(6, 6), UPoint(7, 5)}},
        {"none", {}, {}},
    };
    USingleColorSideLineGenerator generator;
    for (const Case& c : cases)
    {
        // Starts with a stray dot to prove that the result replaces the old content, even when
        // there are no dots at all.
        std::vector<UPoint> out{UPoint(99, 99)};
        generator.CreateSideLine(out, c.dots);
        EXPECT_EQ(out, c.want) << c.name;
    }
}

TEST_F(ViewTest, LayoutStrategy)
{
    ScopedAssertRecorder asserts;
    TestScreen screen(100, 100, &host);
    screen.Show();
    auto* view = new URectView(&screen, 0, 0, 0, 50, 50);
    auto* a = new URectView(view, 0, 0, 0, 10, 10);
    auto* b = new URectView(view, 0, 20, 0, 10, 10);
    view->Show();

    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new NotingStrategy(nullptr, &firstDeleted);
    EXPECT_EQ(first->LeftMargin(), 5);
    EXPECT_EQ(first->RightMargin(), 5);
    EXPECT_EQ(first->TopMargin(), 5);
    EXPECT_EQ(first->BottomMargin(), 5);
    EXPECT_EQ(first->HAlignType(), Align_Left);
    EXPECT_EQ(first->VAlignType(), Align_Top);
    view->SetLayoutStrategy(first);
    EXPECT_EQ(first->Context(), view);
    // The view owns its strategy and deletes the old one on replacement, so `first` must not be
    // used after this line.
    view->SetLayoutStrategy(new NotingStrategy(nullptr, &secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    UAutoLayoutStrategy* strategy = view->GetLayoutStrategy();

    // Null entries in the list are skipped, wherever they stand.
    strategy->HideLayoutItems({a, nullptr, b});
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    strategy->ShowLayoutItems({nullptr, a, b});
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());

    // An alignment out of range is reported but stored all the same, which is why 7 is read back
    // below.
    strategy->SetHAlignType(static_cast<LayoutHAlign>(7));
    strategy->SetVAlignType(Align_Bottom);
    EXPECT_EQ(strategy->HAlignType(), 7);
    EXPECT_EQ(strategy->VAlignType(), Align_Bottom);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"align >= Align_Left && align <= Align_Right"});

    // The copy carries the same flag pointer. It is destroyed only at the end of the test, so the
    // flag checked after deleting the view was raised by the view's own strategy.
    NotingStrategy copy(*static_cast<NotingStrategy*>(strategy));
    EXPECT_EQ(copy.Context(), view);
    EXPECT_EQ(copy.HAlignType(), 7);

    delete view; // deletes its strategy
    EXPECT_TRUE(secondDeleted);
}
