// The scroll area: bar resets in both layout modes, the end block, bar
// creation by a bar factory, the deferred refresh between interrupt
// passes, bar messages, touch-pad gestures and the header requests.

#include "UAbstractScrollBarCreateFactory.h"
#include "UChildMessage.h"
#include "UColorInfoFile.h"
#include "UGestureInfo.h"
#include "UHScrollBar.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UScrollArea.h"
#include "UStrStrMap.h"
#include "UVScrollBar.h"

#include "DelegateOracle.h"
#include "ScopedAssertRecorder.h"
#include "ScrollTestSupport.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using WidgetMessages::Gesture;

namespace
{
// An area whose content, steps and headers the test sets, and which notes
// the resets, the synchronisations and the hooks.
class CountingArea : public UScrollArea
{
public:
    CountingArea(UObject* parent, short x, short y, short width, short height)
        : UScrollArea(parent, 30, x, y, width, height, nullptr)
    {
    }
    bool IsEmpty() override { return empty; }
    int GetContentSizeX() override { return contentX; }
    int GetContentSizeY() override { return contentY; }
    int GetUnitIncrementX() override { return unitX; }
    int GetUnitIncrementY() override { return unitY; }
    int GetBlockIncrementX() override { return blockX; }
    int GetBlockIncrementY() override { return blockY; }
    int GetHeaderSizeX() override { return headerX; }
    int GetHeaderSizeY() override { return headerY; }
    // The area asks for this position when it synchronises a bar, so the number of calls stands
    // for the number of synchronisations. The base value is passed through, which leaves clamping
    // and positioning unchanged.
    int GetScrollPosY() override
    {
        ++syncs;
        return UScrollArea::GetScrollPosY();
    }
    // Notes column, sender and parameter in that order. The -1 is the answer the requesting child
    // gets back from RequestToParent, so a test can tell that the hook's result travels all the
    // way.
    int OnHeaderClicked(int column, int sender, int parameter) override
    {
        hooks.push_back("clicked " + std::to_string(column) + " " + std::to_string(sender) + " " +
                        std::to_string(parameter));
        return -1;
    }
    // The width arrives already cut to 16 bits, so a larger request shows up here as its low part.
    void ModifySize(int sender, int column, short width) override
    {
        hooks.push_back("size " + std::to_string(sender) + " " + std::to_string(column) + " " + std::to_string(width));
    }
    // Counts direct calls from a test as well as those made by an interrupt pass. The base call
    // does the real layout; without it no bar would ever appear.
    void ResetScrollBars() override
    {
        ++resets;
        UScrollArea::ResetScrollBars();
    }
    // Records the pair instead of calling the base, so the list holds the calls in order of
    // arrival, horizontal value first.
    void OnScrollBarScrolling(int h, int v) override { scrolled.emplace_back(h, v); }
    // The flag tells whether the other bar still exists at that moment: 1 when one remains, 0 when
    // this was the last.
    void OnHScrollBarDeleted(bool other) override { hooks.push_back(std::string("H deleted ") + (other ? "1" : "0")); }
    void OnVScrollBarDeleted(bool other) override { hooks.push_back(std::string("V deleted ") + (other ? "1" : "0")); }
    void OnHScrollBarCreated() override { hooks.push_back("H created"); }
    void OnVScrollBarCreated() override { hooks.push_back("V created"); }

    // Steps differ between the axes and between unit and block, so a mix-up of any two shows as a
    // wrong number. With the content at 0 x 0, an automatic bar has no reason to appear until a
    // test sets a size.
    int contentX = 0, contentY = 0, unitX = 5, unitY = 7, blockX = 50, blockY = 60, headerX = 0, headerY = 0;
    bool empty = false;
    int resets = 0, syncs = 0;
    std::vector<std::pair<int, int>> scrolled;
    std::vector<std::string> hooks;
};

// Makes no bar at all.
class NoBarFactory : public UAbstractScrollBarCreateFactory
{
public:
    // A null result makes the area report the missing bar and carry on without it.
    UScrollBar* CreateHScrollBar(UObject*, int, short, short, short, short) override { return nullptr; }
    UScrollBar* CreateVScrollBar(UObject*, int, short, short, short, short) override { return nullptr; }
};

// Makes bars without inching buttons and counts them.
class PlainBarFactory : public UAbstractScrollBarCreateFactory
{
public:
    // The counter belongs to the caller and is written at each creation, so it must outlive the
    // last call to either method.
    explicit PlainBarFactory(int* made) : m_pMade(made) {}
    UScrollBar* CreateHScrollBar(UObject* p, int id, short x, short y, short w, short h) override
    {
        ++*m_pMade;
        return new UHScrollBar(p, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
    UScrollBar* CreateVScrollBar(UObject* p, int id, short x, short y, short w, short h) override
    {
        ++*m_pMade;
        return new UVScrollBar(p, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }

private:
    int* m_pMade;
};

// The expected state of one bar after a reset. The five numbers are compared one by one in
// ExpectBar, and their order here is the order used in the case tables.
struct BarWant
{
    bool exists;
    URect rect; // relative to the area
    int maximum, value, page, shortStep, longStep;
    bool enabled;
};

// Just the exists flag matters here: ExpectBar returns on a null bar before it looks at the rest.
const BarWant kNoBar{false, URect(), 0, 0, 0, 0, 0, false};

class ScrollAreaTest : public ScrollTest
{
protected:
    // The position (40, 30) is built into the sums of later tests, which take 40 off a divider's x
    // or add 40 and 30 to a mouse point. Moving the area means changing those too.
    CountingArea* Area(short width = 200, short height = 100)
    {
        auto* area = new CountingArea(m_pParent, 40, 30, width, height);
        area->Show();
        return area;
    }
    // Both positions are in the same coordinates, so their difference is the place inside the
    // area. URect takes edges, not sizes: a bar at (0, 86), 186 wide and 14 high, gives (0, 86,
    // 186, 100).
    static URect RelativeRect(UScrollArea* area, UGraphObject* child)
    {
        const int x = child->GetPosi()->GetX() - area->GetPosi()->GetX();
        const int y = child->GetPosi()->GetY() - area->GetPosi()->GetY();
        return URect(x, y, x + child->GetWidth(), y + child->GetHeight());
    }
    // ASSERT_EQ leaves only this helper, not the calling test, so a wrong horizontal bar does not
    // keep the vertical one from being checked. The trace text tells the two apart in the output.
    static void ExpectBar(UScrollArea* area, UScrollBar* bar, const BarWant& want, const char* which)
    {
        SCOPED_TRACE(which);
        ASSERT_EQ(bar != nullptr, want.exists);
        if (bar == nullptr)
            return;
        EXPECT_EQ(RelativeRect(area, bar), want.rect);
        // The minimum stays 0 even where the content is smaller than the view port and the maximum
        // is therefore negative.
        EXPECT_EQ(bar->GetMinimum(), 0);
        EXPECT_EQ(bar->GetMaximum(), want.maximum);
        EXPECT_EQ(bar->GetValue(), want.value);
        EXPECT_EQ(bar->GetPageSize(), want.page);
        EXPECT_EQ(bar->GetShortStep(), want.shortStep);
        EXPECT_EQ(bar->GetLongStep(), want.longStep);
        EXPECT_EQ(!bar->IsDisabled(), want.enabled);
    }
};
} // namespace

// The maximum is content minus view port. With content 190 x 150, the height 150 exceeds 100, so a
// vertical bar takes 14 pixels; 190 no longer fits into 186, so a horizontal bar follows and
// leaves 86 in height. The maxima are 190 - 186 = 4 and 150 - 86 = 64.
TEST_F(ScrollAreaTest, BarResetsInBothLayoutModes)
{
    struct Case
    {
        const char* name;
        // When true, the bars take their room from the view port. When false, they lie over the
        // content: the port stays 200 x 100, both bars run the full length of their side and they
        // share the corner.
        bool needSpace;
        UScrollType hStyle, vStyle;
        // Headers shrink the port but not the bars: with 20 x 10 of header the port is 186 - 20 =
        // 166 by 86 - 10 = 76, while the horizontal bar still spans 186.
        int contentX, contentY, headerX, headerY, unitX;
        bool rounded;
        int portW, portH;
        // A forced bar over small content is disabled, and its value sits at the negative maximum:
        // 50 - 186 = -136 across and 30 - 86 = -56 down.
        BarWant h, v;
    };
    // By hand for a 200 x 100 area with 14-pixel bars, steps 5/7 and
    // 50/60 (a unit step of 0 becomes 1).
    const Case cases[] = {
        {"content exactly as wide as the room", true, AUTO_SCROLLBAR, AUTO_SCROLLBAR, 200, 100, 0, 0, 5, false, 200,
         100, kNoBar, kNoBar},
        {"horizontal bar only after the vertical bar took its room", true, AUTO_SCROLLBAR, AUTO_SCROLLBAR, 190, 150, 0,
         0, 5, false, 186, 86, {true, URect(0, 86, 186, 100), 4, 0, 186, 5, 50, true},
         {true, URect(186, 0, 200, 86), 64, 0, 86, 7, 60, true}},
        {"style 1 with small content", true, ALWAYS_SCROLLBAR, ALWAYS_SCROLLBAR, 50, 30, 0, 0, 0, false, 186, 86,
         {true, URect(0, 86, 186, 100), -136, -136, 186, 1, 50, false},
         {true, URect(186, 0, 200, 86), -56, -56, 86, 7, 60, false}},
        {"style 1, rounded corners add the radius across", true, ALWAYS_SCROLLBAR, NEVER_SCROLLBAR, 50, 30, 0, 0, 5,
         true, 200, 86, {true, URect(0, 86, 200, 100), 8 + 50 - 200, 8 + 50 - 200, 200, 5, 50, false}, kNoBar},
        {"headers take room first", true, AUTO_SCROLLBAR, AUTO_SCROLLBAR, 300, 300, 20, 10, 5, false, 166, 76,
         {true, URect(0, 86, 186, 100), 134, 0, 166, 5, 50, true},
         {true, URect(186, 0, 200, 86), 224, 0, 76, 7, 60, true}},
        {"never across", true, NEVER_SCROLLBAR, AUTO_SCROLLBAR, 900, 50, 0, 0, 5, false, 200, 100, kNoBar, kNoBar},
        {"bars over the content", false, AUTO_SCROLLBAR, AUTO_SCROLLBAR, 300, 300, 0, 0, 5, false, 200, 100,
         {true, URect(0, 86, 200, 100), 100, 0, 200, 5, 50, true},
         {true, URect(186, 0, 200, 100), 200, 0, 100, 7, 60, true}},
        {"over the content, exactly fitting", false, AUTO_SCROLLBAR, AUTO_SCROLLBAR, 200, 100, 0, 0, 5, false, 200,
         100, kNoBar, kNoBar},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        CountingArea* area = Area();
        area->SetScrollBeNeedSpace(c.needSpace);
        area->SetHScrollBarStyle(c.hStyle);
        area->SetVScrollBarStyle(c.vStyle);
        area->contentX = c.contentX;
        area->contentY = c.contentY;
        area->headerX = c.headerX;
        area->headerY = c.headerY;
        area->unitX = c.unitX;
        // Of the two corner numbers, the 8 enters the horizontal maximum: 8 + 50 - 200 = -142.
        if (c.rounded)
        {
            area->SetCornerSpec(8, 4);
            area->SetCornerEnable(true);
        }
        // The direct call lays out at once; no interrupt pass is needed before the results are
        // read.
        area->ResetScrollBars();
        EXPECT_EQ(area->GetLastViewPortWidth(), c.portW);
        EXPECT_EQ(area->GetLastViewPortHeight(), c.portH);
        ExpectBar(area, area->GetHScrollBar(), c.h, "horizontal");
        ExpectBar(area, area->GetVScrollBar(), c.v, "vertical");
        EXPECT_EQ(area->GetEndBlock(), nullptr); // the key is 0
        EXPECT_TRUE(area->scrolled.empty());
        // Even the negative ranges of the forced bars must not raise an assertion.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
        delete area;
    }
}

TEST_F(ScrollAreaTest, TheLastBarDeletedResetsItsOffsetAndTellsTheHooks)
{
    CountingArea* area = Area();
    area->contentX = 300;
    area->contentY = 300;
    area->ResetScrollBars();
    ASSERT_TRUE(area->HasHScrollBar() && area->HasVScrollBar());
    // Both offsets are set away from 0, so that a reset of the wrong axis would be noticed below.
    area->SetOffsetX(40);
    area->SetOffsetY(30);
    area->contentX = 300;
    area->contentY = 50;
    area->ResetScrollBars(); // the vertical bar goes
    // An offset must not outlive its bar, or the content would stay shifted with no bar to bring
    // it back. The other axis keeps its 40.
    EXPECT_EQ(area->GetOffsetY(), 0);
    EXPECT_EQ(area->GetOffsetX(), 40);
    area->contentX = 10;
    area->ResetScrollBars(); // and the horizontal one
    EXPECT_EQ(area->GetOffsetX(), 0);
    // The horizontal bar is created first. The vertical one goes while the horizontal one is still
    // there, hence 1; the horizontal one then goes alone, hence 0.
    EXPECT_EQ(area->hooks,
              (std::vector<std::string>{"H created", "V created", "V deleted 1", "H deleted 0"}));
    // Deleting a bar that does not exist returns false, and the hooks are not part of this check.
    EXPECT_FALSE(area->DeleteHScrollBar());
    EXPECT_FALSE(area->DeleteVScrollBar());
}

TEST_F(ScrollAreaTest, TheEndBlockComesOnlyWithTheKeyAtOne)
{
    struct Case
    {
        const char* name;
        const char* key; // null: absent
        bool block;
    };
    // The value 2 shows that the key is compared with 1 and not merely tested for being non-zero.
    const Case cases[] = {{"absent", nullptr, false}, {"at 0", "0", false}, {"at 1", "1", true}, {"at 2", "2", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This is a reference into the shared layout settings, so what one round changes is still
        // there in the next until its key is set again.
        UStrStrMap& keys = ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue();
        if (c.key == nullptr)
        {
            // Every key but this one.
            std::map<std::string, std::string> kept;
            // The key is removed by rebuilding the map: names and values are copied out, the map
            // is emptied, and all but the one key are put back.
            const UStringArray names = keys.GetKeySet();
            for (int i = 0; i < names.size(); ++i)
            {
                std::string value;
                keys.GetValue(names[i], value);
                if (std::string(names[i]) != "ScrollAreaHasEndBlock")
                    kept.emplace(names[i], value);
            }
            // Must come after the copying loop, since the values are read from this same map.
            keys.Clear();
            for (const auto& [k, v] : kept)
                keys.SetKeyAndValue(k.c_str(), v.c_str());
        }
        else
        {
            m_Keys.Set("ScrollAreaHasEndBlock", c.key);
        }
        ScopedAssertRecorder asserts; // a missing key is reported
        CountingArea* area = Area();
        area->contentX = 300;
        area->contentY = 300;
        area->ResetScrollBars();
        ASSERT_EQ(area->GetEndBlock() != nullptr, c.block);
        if (c.block)
        {
            // The block fills the corner both bars leave free: 200 - 14 = 186 and 100 - 14 = 86.
            EXPECT_EQ(RelativeRect(area, area->GetEndBlock()), URect(186, 86, 200, 100));
            EXPECT_STREQ(area->GetEndBlock()->GetOwnPasteImgName(UWidget::STATE_NORMAL),
                         "Dialog_Background_ScrollBar_EndBlock");
            area->contentY = 10; // one bar left: the block goes
            area->ResetScrollBars();
            EXPECT_EQ(area->GetEndBlock(), nullptr);
        }
        delete area;
    }
}

TEST_F(ScrollAreaTest, ABarFactoryMakesTheBarsAndOneWithoutBarsIsReported)
{
    {
        ScopedAssertRecorder asserts;
        CountingArea* area = Area();
        area->SetScrollBarCreateFactory(new NoBarFactory);
        area->contentX = 300;
        area->contentY = 300;
        area->ResetScrollBars();
        EXPECT_FALSE(area->HasHScrollBar());
        EXPECT_FALSE(area->HasVScrollBar());
        // One report for each missing bar, horizontal first, from a single reset.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"mHBar", "mVBar"}));
        // A bar that was wanted but not made takes no room, so the port keeps the full size.
        EXPECT_EQ(area->ViewPort(), URect(0, 0, 200, 100));
        area->SetAutoVScroll(5); // no bar: nothing
        delete area;
    }
    int made = 0;
    CountingArea* area = Area();
    area->SetScrollBarCreateFactory(new PlainBarFactory(&made));
    area->contentX = 300;
    area->contentY = 300;
    area->ResetScrollBars();
    area->ResetScrollBars(); // existing bars are moved, not made again
    // One call for each direction over two resets.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(area->GetHScrollBar()->GetInchingBtnType(), UScrollBar::NoInchingBtn);
    EXPECT_EQ(area->GetHScrollBar()->GetId(), -2);
    // The bottom-right corners give way to each other.
    EXPECT_FALSE(area->GetHScrollBar()->GetCornerEnable(Corner_BottomRight));
    EXPECT_FALSE(area->GetVScrollBar()->GetCornerEnable(Corner_BottomRight));
    EXPECT_TRUE(area->GetVScrollBar()->GetCornerEnable(Corner_TopRight));
}

// SetContentResizing and SetContentScrolling only mark work as pending. Pass() then does it once,
// however many announcements came before.
TEST_F(ScrollAreaTest, AnnouncementsBetweenTwoPassesGiveOneResetAndOneSync)
{
    for (int announcements : {1, 2, 7})
    {
        SCOPED_TRACE(announcements);
        CountingArea* area = Area();
        area->contentX = 100;
        area->contentY = 400;
        for (int i = 0; i < announcements; ++i)
        {
            area->SetContentResizing();
            area->SetContentScrolling();
        }
        EXPECT_EQ(area->resets, 0);
        EXPECT_FALSE(area->HasVScrollBar()); // nothing until the pass
        EXPECT_TRUE(area->IsResizePending());
        Pass();
        // Resize and scroll were both pending, yet the pass makes a single reset and a single
        // synchronisation.
        EXPECT_EQ(area->resets, 1);
        EXPECT_EQ(area->syncs, 1);
        EXPECT_TRUE(area->HasVScrollBar());
        EXPECT_FALSE(area->IsResizePending());
        EXPECT_FALSE(area->IsScrollPending());
        Pass();
        // The pending marks were cleared by the first pass, so a second one with nothing announced
        // must not lay out again.
        EXPECT_EQ(area->resets, 1);
        // A scroll alone later: one sync, the bar at the position, no mail.
        area->SetOffsetY(77);
        area->SetContentScrolling();
        area->SetContentScrolling();
        Pass();
        EXPECT_EQ(area->resets, 1);
        EXPECT_EQ(area->syncs, 2);
        EXPECT_EQ(area->GetVScrollBar()->GetValue(), 77);
        area->SetOffsetY(5000); // clamped to the maximum
        area->SetContentScrolling();
        Pass();
        // Content 100 wide needs no horizontal bar, so the port keeps its height of 100 and the
        // maximum is 400 - 100 = 300.
        EXPECT_EQ(area->GetVScrollBar()->GetValue(), 300);
        Deliver(area);
        // Synchronising moves the bar silently. A message here would report the position back to
        // the side that had just set it.
        EXPECT_TRUE(area->scrolled.empty());
        delete area;
    }
}

TEST_F(ScrollAreaTest, BarMailBecomesOneScrollingCallWithBothValues)
{
    CountingArea* area = Area();
    area->contentX = 500;
    area->contentY = 400;
    area->ResetScrollBars();
    area->SetAutoVScroll(0); // nothing
    area->SetAutoVScroll(25);
    Deliver(area);
    area->SetAutoHScroll(12);
    area->SetAutoHScroll(3);
    // The values are read from the bars when the mail is handled.
    Deliver(area);
    // The 0 posts nothing and 25 posts one message. The steps 12 and 3 post two, but both are
    // handled after the bar has reached 15, so each call carries (15, 25) and never (12, 25).
    EXPECT_EQ(area->scrolled, (std::vector<std::pair<int, int>>{{0, 25}, {15, 25}, {15, 25}}));
}

TEST_F(ScrollAreaTest, TouchPadBarsShowOnlyDuringAPanAndPansPickTheLongerAxis)
{
    CountingArea* area = Area();
    area->SetFactory(UUltraCtrlFactory4Touchpad::Instance(), false);
    area->contentX = 500;
    area->contentY = 400;
    area->ResetScrollBars();
    ASSERT_TRUE(area->HasHScrollBar() && area->HasVScrollBar());
    UScrollBar* h = area->GetHScrollBar();
    UScrollBar* v = area->GetVScrollBar();
    // The bars exist and hold their range; they are merely kept from being visible until a pan
    // begins.
    EXPECT_FALSE(h->CanBeVisible());
    EXPECT_FALSE(v->CanBeVisible());
    // The steps build on one another: expected values are running totals, so the order of the
    // table matters.
    struct Step
    {
        const char* name;
        int flags;
        // The start point, then the current point. The value grows by start minus current: from
        // (100, 100) to (80, 95) is 20 across and 5 down, so only the horizontal bar moves, by 20.
        short px, py, cx, cy;
        bool shown;
        int hValue, vValue;
    };
    // Dragging the content up or left raises the values; an equal pan
    // scrolls down the bar.
    const Step steps[] = {
        {"begin", 1 | 4, 100, 100, 100, 100, false, 0, 0},
        {"pan mostly across", 4, 100, 100, 80, 95, true, 20, 0},
        {"pan equal", 4, 100, 100, 90, 90, true, 20, 10},
        {"pan down the bar", 4, 100, 100, 99, 70, true, 20, 40},
        {"pan with another flag", 4 | 8, 100, 100, 100, 100, true, 20, 40},
        {"end", 2 | 4, 100, 100, 100, 100, false, 20, 40},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        UGestureInfo info = Gesture(s.flags, s.px, s.py, s.cx, s.cy);
        UMessage msg = WidgetMessages::GestureMsg(info);
        area->TPGesture(&msg);
        EXPECT_EQ(area->AreTouchBarsShown(), s.shown);
        EXPECT_EQ(h->CanBeVisible(), s.shown);
        EXPECT_EQ(v->CanBeVisible(), s.shown);
        EXPECT_EQ(h->GetValue(), s.hValue);
        EXPECT_EQ(v->GetValue(), s.vValue);
    }
    // The parent receives a request for each of the six gestures, including those that scroll
    // nothing.
    EXPECT_EQ(m_pParent->EventsOf(REQ_GESTURE).size(), 6u);

    // Always-visible bars are left alone; a pan across without a
    // horizontal bar scrolls nothing.
    CountingArea* shown = Area();
    shown->SetFactory(UUltraCtrlFactory4Touchpad::Instance(), true);
    // The content width stays 0, so this area gets a vertical bar alone.
    shown->contentY = 400;
    shown->ResetScrollBars();
    ASSERT_TRUE(shown->HasVScrollBar());
    EXPECT_TRUE(shown->GetVScrollBar()->CanBeVisible());
    // 40 across beats 10 down, so the pan belongs to the missing horizontal bar. It must not fall
    // back to the vertical one, whose value stays 0.
    UGestureInfo across = Gesture(4, 100, 100, 60, 90);
    shown->OnTPGesture(&across);
    UGestureInfo end = Gesture(2, 100, 100, 100, 100);
    shown->OnTPGesture(&end);
    EXPECT_TRUE(shown->GetVScrollBar()->CanBeVisible());
    EXPECT_EQ(shown->GetVScrollBar()->GetValue(), 0);
}

TEST_F(ScrollAreaTest, HeaderRequestsAndTheMovingLine)
{
    CountingArea* area = Area();
    area->SetOffsetX(11);
    area->SetOffsetY(22);
    // The id 0x8010 is 32784 in decimal, the sender number found in the hook texts below.
    UWidget child(area, 0x8010, 0, 0, 5, 5);
    struct Req
    {
        int message;
        short w;
        long long l;
        long long result;
    };
    const Req requests[] = {
        {UScrollArea::REQ_OFFSET_X, 0, 0, 11},
        {UScrollArea::REQ_OFFSET_Y, 0, 0, 22},
        {UScrollArea::REQ_HEADER_CLICKED, 3, 9, -1},
    };
    for (const Req& r : requests)
        EXPECT_EQ(child.RequestToParent(r.message, r.w, r.l), r.result) << std::hex << r.message;
    // 70000 does not fit into 16 bits: 70000 - 65536 = 4464 is what reaches ModifySize.
    child.RequestToParent(UScrollArea::REQ_MODIFY_SIZE, 2, 70000); // the width as 16 bits
    EXPECT_EQ(area->hooks, (std::vector<std::string>{"clicked 3 32784 9", "size 32784 2 4464"}));

    // A divider switches the vertical moving line on at its x, relative to
    // the area less 1, and off again; a header moves it.
    child.RequestToParent(UScrollArea::REQ_MOVING_LINE, 1, 140);
    EXPECT_TRUE(area->IsVMoving());
    EXPECT_EQ(area->GetVMovingLinePosi(), 140 - 40 - 1);
    child.RequestToParent(UScrollArea::REQ_MOVING_LINE_POSI, 0, 90);
    EXPECT_EQ(area->GetVMovingLinePosi(), 90 - 40 - 1);
    // Switching off ignores the position sent along: the line stays at 49 and does not jump to 300
    // - 41.
    child.RequestToParent(UScrollArea::REQ_MOVING_LINE, 0, 300);
    EXPECT_FALSE(area->IsVMoving());
    EXPECT_EQ(area->GetVMovingLinePosi(), 49);
    area->SetMoving(true, static_cast<UOrientation>(7)); // ignored
    EXPECT_FALSE(area->IsVMoving());
    EXPECT_FALSE(area->IsHMoving());
    area->BeMoving(Horizontal);
    EXPECT_TRUE(area->IsHMoving());
}

TEST_F(ScrollAreaTest, BadStylesAreReportedKeptAndActAsNever)
{
    ScopedAssertRecorder asserts;
    CountingArea* area = Area();
    area->SetHScrollBarStyle(static_cast<UScrollType>(5));
    area->SetVScrollBarStyle(static_cast<UScrollType>(-1));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"style>=NEVER_SCROLLBAR && style<=AUTO_SCROLLBAR",
                                                            "style>=NEVER_SCROLLBAR && style<=AUTO_SCROLLBAR"}));
    // The setter reports the bad value but stores it all the same, so the reset has to cope with
    // it.
    EXPECT_EQ(area->GetHScrollBarStyle(), 5);
    area->contentX = 1000;
    area->contentY = 1000;
    area->ResetScrollBars();
    // Content of 1000 x 1000 would bring both bars under the automatic style; an unknown style
    // brings none.
    EXPECT_FALSE(area->HasHScrollBar());
    EXPECT_FALSE(area->HasVScrollBar());
}

TEST_F(ScrollAreaTest, TheMouseCountsOnlyInsideTheViewPort)
{
    CountingArea* area = Area();
    area->contentX = 500;
    area->contentY = 400;
    area->ResetScrollBars();
    // The area stands at (40, 30); the view port is 186 x 86.
    EXPECT_TRUE(area->CanReceiveMouseMove(40, 30));
    // The far edges are exclusive: offset 185 is the last column inside a port 186 wide, and 85
    // the last row of 86.
    EXPECT_TRUE(area->CanReceiveMouseMove(40 + 185, 30 + 85));
    EXPECT_FALSE(area->CanReceiveMouseMove(40 + 186, 30 + 10)); // on the vertical bar
    EXPECT_FALSE(area->CanReceiveMouseMove(40 + 10, 30 + 86));  // on the horizontal bar
}

TEST_F(ScrollAreaTest, TheMovingLineRunsDownTheContentInTheSkinColour)
{
    DelegateScopedIniKeys saved(UColorInfoFile::GetInstance());
    UColorInfoFile::GetInstance()->GetAllValue().SetKeyAndValue("MOVING_LINE", "0xFF2040C0");
    struct Case
    {
        const char* name;
        bool empty, moving;
        // The line lands at this x less the area's 40 and less 1, so 40 + 30 + 1 gives column 30.
        int posi; // the divider's x on the screen
        bool drawn;
    };
    const Case cases[] = {
        {"shown", false, true, 40 + 30 + 1, true},
        {"empty content", true, true, 40 + 30 + 1, false},
        {"switched off", false, false, 40 + 30 + 1, false},
        {"left of the area", false, true, 40 - 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CountingArea* area = Area();
        area->empty = c.empty;
        area->contentX = 150;
        area->contentY = 60;
        area->ResetScrollBars(); // the content height the line spans
        auto* child = new UWidget(area, 0x8011, 0, 0, 5, 5);
        child->RequestToParent(UScrollArea::REQ_MOVING_LINE, 1, c.posi);
        // The line was switched on first, so this case covers turning it off again and not just
        // its initial state.
        if (!c.moving)
            child->RequestToParent(UScrollArea::REQ_MOVING_LINE, 0, 0);
        UImage image(200, 100, nullptr, 0);
        UImageDevice device(&image);
        URegion full(URect(0, 0, 200, 100));
        // The painter's origin is (0, 0), so a position relative to the area is directly a column
        // of the image.
        UPainter painter(&device, &device, &full, 0, 0, &full);
        area->PaintMovingLine(&painter);
        const int x = c.posi - 40 - 1;
        // First, middle and last row of the content, which is 60 high. Pixels are addressed as row
        // times 200 plus column. For the divider left of the area, x is 35 - 41 = -6, so column 0
        // is read instead and must be blank.
        for (int y : {0, 30, 59})
            EXPECT_EQ(image.Data()[y * 200 + std::max(x, 0)], c.drawn ? 0xFF2040C0u : 0u) << y;
        EXPECT_EQ(image.Data()[80 * 200 + std::max(x, 0)], 0u); // below the content
        // The neighbouring column stays blank, so the line is not wider to the right than one
        // pixel.
        EXPECT_EQ(image.Data()[30 * 200 + std::max(x, 0) + 1], 0u);
        delete area;
    }
}
