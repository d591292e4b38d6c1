// The draw widget and the dual-function button: the re-press guard and
// the settling of a release on the time tick (with the 32-bit clock wrap),
// moves beyond the touch screen, the notices of creation and destruction;
// the halves of a dual button, its icon, its answers to its halves and the
// long press that reaches its parent as its own.

#include "UChildFuncTouchPadButtonUIDel.h"
#include "UCmdTouchPadButton.h"
#include "UTouchPadDraw.h"
#include "UTouchPadDualFuncButton.h"

#include "ScopedAssertRecorder.h"
#include "SkinIconFolder.h"
#include "TouchPadTestSupport.h"

#include "UChildMessage.h"
#include "UCursor.h"
#include "UMouseMessages.h"
#include "UNewWidgetInfo.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"
#include "UWidgetInfoConstants.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// These ids go into the messages Send builds, and Send also picks the handler by them: kDown and
// kUp have their own, and an id that is neither goes to MouseMove.
constexpr int kDown = 0x1001035;
constexpr int kUp = 0x1001036;
constexpr int kMove = 0x1001037;

// The tick source is handed over as a plain function, which cannot carry a fixture, so the
// fixture's clock is reached through this global. SteppedMs dereferences it unchecked: it must be
// set whenever the source is installed.
SteppedClock* g_pClock = nullptr;
uint32_t SteppedMs()
{
    // The cast keeps the low 32 bits, so the reading wraps as a 32-bit millisecond counter does:
    // 0xFFFFFFF0 plus 30 reads as 14.
    return static_cast<uint32_t>(g_pClock->Ms());
}

// Notes the three calls a derived widget gets.
class NotingDraw : public UTouchPadDraw
{
public:
    using UTouchPadDraw::UTouchPadDraw;
    void OnTouchDown(short x, short y) override { notes.push_back("down " + Pt(x, y)); }
    void OnTouchMove(short x, short y) override { notes.push_back("move " + Pt(x, y)); }
    void OnTouchUp(short x, short y) override { notes.push_back("up " + Pt(x, y)); }
    // Swapping empties the record, so a call returns just the notes since the previous one. Tests
    // also call it to discard the notes of a stroke they are done with.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(notes);
        return out;
    }
    std::vector<std::string> notes;

private:
    static std::string Pt(short x, short y) { return std::to_string(x) + "," + std::to_string(y); }
};

class DrawWidgetTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The pointer is set before the source that reads it is installed; TearDown undoes the two
        // in the opposite order.
        g_pClock = &clock;
        UTouchPadDraw::SetTickSource(&SteppedMs);
        ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        // The layout info comes from a process-wide instance, so the old sizes are kept and put
        // back in TearDown; otherwise later tests would run with this fixture's screen size.
        m_SavedW = info->GetSecondScreenWidth();
        m_SavedH = info->GetSecondScreenHeight();
        info->SetSecondScreenWidth(kTouchW);
        info->SetSecondScreenHeight(kTouchH);
    }
    void TearDown() override
    {
        ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        info->SetSecondScreenWidth(m_SavedW);
        info->SetSecondScreenHeight(m_SavedH);
        UTouchPadDraw::SetTickSource(nullptr);
        g_pClock = nullptr;
        TouchPadScene::TearDown();
    }

    // The handlers are called directly, not through the screen, so a point outside the 100 x 80
    // widget still reaches it. MoveOutsideTheScreen depends on that.
    static void Send(UTouchPadDraw& w, int id, short x, short y)
    {
        UMessage msg = WidgetMessages::Mouse(id, x, y);
        if (id == kDown)
            w.MouseLBDown(&msg);
        else if (id == kUp)
            w.MouseLBUp(&msg);
        else
            w.MouseMove(&msg);
    }
    // The tick is handed to the widget whether or not it is subscribed. RepressGuard uses this to
    // show that ticks arriving after the subscription was dropped do not end the stroke.
    static void Tick(UTouchPadDraw& w, long long units)
    {
        UMessage msg = WidgetMessages::Tick(units);
        w.HandleSyncMessage(&msg);
    }
    // Ticks of 2 until the stroke ends.
    static void Settle(UTouchPadDraw& w)
    {
        // Four ticks take the settling counter through 1, 3, 5 and 7, and 7 is where the stroke
        // ends. If the widget's limit or step changes, this count has to change too. The stepped
        // clock does not move here.
        for (int i = 0; i < 4; ++i)
            Tick(w, 2);
    }

    short m_SavedW = 0;
    short m_SavedH = 0;
};

TEST_F(DrawWidgetTest, PublishesCreationAndDestruction)
{
    // The recorder has to exist before the widget, since the first notice is sent during
    // construction. The inner block then ends the widget's life while the recorder still listens.
    touchtest::PublishRecorder published({UTouchPadDraw::MSG_DRAW_WIDGET});
    {
        NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
        EXPECT_EQ(published.LParamsOf(UTouchPadDraw::MSG_DRAW_WIDGET), std::vector<long long>{1});
        EXPECT_STREQ(draw.GetClassName(), "UTouchPadDraw");
    }
    // The recorder accumulates: the 1 from construction is still there, followed by the 0 from
    // destruction.
    EXPECT_EQ(published.LParamsOf(UTouchPadDraw::MSG_DRAW_WIDGET), (std::vector<long long>{1, 0}));
}

// Ticks of 2 after a release: 1, 3, 5 and then 7 ends the stroke at the
// cursor's place; the tick stays subscribed until the next press.
TEST_F(DrawWidgetTest, ReleaseSettlesOverTicks)
{
    NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
    Send(draw, kDown, 10, 12);
    Send(draw, kMove, 20, 22);
    Send(draw, kUp, 20, 22);
    // The release by itself does not report the up: it subscribes the tick and leaves the stroke
    // in progress, so IsReleased and IsStrokeInProgress are both true for a while.
    EXPECT_TRUE(UTouchPadDraw::IsTimeTickSubscribed());
    EXPECT_TRUE(draw.IsReleased());
    // The cursor is moved after the release, to a place other than the release point 20,22. The
    // note "up 33,44" therefore shows that the position is read when the stroke ends and not taken
    // from the release message.
    touchScreen->GetCursor()->SetPosi(33, 44);
    std::vector<int> counters;
    for (int i = 0; i < 4; ++i)
    {
        // Checked before each tick, so the stroke must still be open with the counter at 5; the
        // fourth tick alone closes it.
        EXPECT_TRUE(draw.IsStrokeInProgress()) << i;
        Tick(draw, 2);
        counters.push_back(draw.GetSettlingCounter());
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_FALSE(draw.IsStrokeInProgress());
    EXPECT_EQ(draw.Take(), (std::vector<std::string>{"down 10,12", "move 20,22", "up 33,44"}));
    EXPECT_TRUE(UTouchPadDraw::IsTimeTickSubscribed());
    // More ticks do nothing.
    Tick(draw, 2);
    EXPECT_TRUE(draw.Take().empty());
}

// A press 50 ms or less after a release is ignored, one after 51 ms
// counts; so does a press while the release still settles, which keeps
// the stroke going until the next release has settled.
TEST_F(DrawWidgetTest, RepressGuard)
{
    NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
    Send(draw, kDown, 5, 5);
    Send(draw, kUp, 5, 5);
    Settle(draw);
    draw.Take();
    // The waits add up, because Settle leaves the clock alone: the presses come 10 and 50 ms after
    // the release. With the Advance(1) below, the third comes at 51 ms and counts, so an ignored
    // press does not restart the measured time.
    for (int wait : {10, 40})
    {
        clock.Advance(static_cast<uint64_t>(wait));
        Send(draw, kDown, 6, 6);
        EXPECT_TRUE(draw.Take().empty()) << wait;
        // Even an ignored press drops the tick subscription that the finished release had left in
        // place.
        EXPECT_FALSE(UTouchPadDraw::IsTimeTickSubscribed());
    }
    clock.Advance(1);
    Send(draw, kDown, 7, 7);
    EXPECT_EQ(draw.Take(), std::vector<std::string>{"down 7,7"});

    // Pressed again while settling: ignored, and the tick is dropped.
    Send(draw, kUp, 7, 7);
    Tick(draw, 2);
    // 200 ms is far beyond the 50 ms limit, so the unfinished settling is what makes the next
    // press ignored, not the time guard.
    clock.Advance(200);
    Send(draw, kDown, 8, 8);
    EXPECT_FALSE(UTouchPadDraw::IsTimeTickSubscribed());
    // The ignored press still clears the released state. That is why the four ticks that follow
    // neither end the stroke nor report an up.
    EXPECT_FALSE(draw.IsReleased());
    Settle(draw);
    EXPECT_TRUE(draw.IsStrokeInProgress());
    EXPECT_TRUE(draw.Take().empty());
    Send(draw, kUp, 8, 8);
    Settle(draw);
    EXPECT_FALSE(draw.IsStrokeInProgress());
    // One note for two releases: the first release's settling was cut short, and the press at 8,8
    // gave no "down", so just the final up remains.
    ASSERT_EQ(draw.Take().size(), 1u);
}

// The clock wraps between a release and the next press: 30 ms later is
// still too soon, 60 ms later counts.
TEST_F(DrawWidgetTest, GuardAcrossTheClockWrap)
{
    NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
    // 16 ms before the 32-bit reading wraps. The release is stamped 0xFFFFFFF0 and the next press
    // reads 14; as a 32-bit unsigned difference 14 - 0xFFFFFFF0 is 30, while a plain comparison of
    // the two readings would go wrong.
    clock.Set(0xFFFFFFF0ull);
    Send(draw, kDown, 5, 5);
    Send(draw, kUp, 5, 5);
    Settle(draw);
    draw.Take();
    clock.Advance(30);
    Send(draw, kDown, 6, 6);
    EXPECT_TRUE(draw.Take().empty());
    // Now 60 ms after the release but 30 ms after the ignored press; the press counts, so the time
    // runs from the release.
    clock.Advance(30);
    Send(draw, kDown, 7, 7);
    EXPECT_EQ(draw.Take(), std::vector<std::string>{"down 7,7"});
}

// A move beyond the touch screen is remembered but not reported, so
// coming back to the same inside point is reported again.
TEST_F(DrawWidgetTest, MoveOutsideTheScreen)
{
    NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
    Send(draw, kDown, 5, 5);
    Send(draw, kMove, 50, 60);
    // The limits themselves still count as inside: kTouchW + 1 is the first x that is not
    // reported, while kTouchW, kTouchH gives the note "move 200,120".
    Send(draw, kMove, kTouchW + 1, 60);
    EXPECT_EQ(draw.GetLastMoveX(), kTouchW + 1);
    // Here x is inside and y alone is beyond, which is enough to keep the move from being
    // reported.
    Send(draw, kMove, kTouchW, kTouchH + 1);
    Send(draw, kMove, kTouchW, kTouchH);
    // The same point a second time: it equals the remembered one, so "move 200,120" appears once
    // in the notes.
    Send(draw, kMove, kTouchW, kTouchH);
    EXPECT_EQ(draw.Take(), (std::vector<std::string>{"down 5,5", "move 50,60", "move 200,120"}));
}

TEST_F(DrawWidgetTest, DisabledWidgetTakesNoStroke)
{
    NotingDraw draw(TouchAppLayer(), 0, 0, 0, 100, 80);
    // Disabled before the press, the widget opens no stroke, and the release that follows has
    // nothing to settle, so it does not subscribe the tick.
    draw.SetEnable(false);
    Send(draw, kDown, 5, 5);
    Send(draw, kUp, 5, 5);
    EXPECT_FALSE(draw.IsStrokeInProgress());
    EXPECT_FALSE(UTouchPadDraw::IsTimeTickSubscribed());
    EXPECT_TRUE(draw.Take().empty());
}

// --- the dual-function button ------------------------------------------------

UNewWidgetInfo Describe(const std::string& type, int x, int y, int w, int h)
{
    UNewWidgetInfo info;
    info.ReSetWidgetType(UString(type.c_str()));
    info.ReSetPosition(x, y, w, h);
    return info;
}

class DualButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The halves are built by type name through the shared factory, so the command button's
        // creator must be registered before a description is applied. TearDown unregisters it
        // again.
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON),
                                                               new UWidgetCreatorT<UCmdTouchPadButton>);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
    }
    void TearDown() override
    {
        // The page goes first, while the scene it lies in still stands. The dual buttons are made
        // with the page as parent and no test deletes them.
        delete page;
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON));
        TouchPadScene::TearDown();
    }

    // A dual button of the width with two command-button halves.
    UTouchPadDualFuncButton* Built(int width)
    {
        auto* button = new UTouchPadDualFuncButton(page, 0, 0, 0, width, 60);
        UNewWidgetInfo info = Describe("UTouchPadDualFuncButton", 0, 0, width, 60);
        // The 10 x 10 place given for a half is not what it ends up with: the dual button lays its
        // halves out itself, which HalvesShareTheWidthWithAGap checks.
        info.m_children.push_back(Describe(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON, 0, 0, 10, 10));
        info.m_children.push_back(Describe(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON, 0, 0, 10, 10));
        // False is the normal result here and not a failure: the halves exist after the call.
        EXPECT_FALSE(button->ApplyWidgetInfo(info, nullptr));
        return button;
    }

    touchtest::TouchPadTestPage* page = nullptr;
};

TEST_F(DualButtonTest, HalvesShareTheWidthWithAGap)
{
    UTouchPadDualFuncButton* button = Built(204);
    EXPECT_EQ(button->GetType(), 292);
    EXPECT_STREQ(button->GetWidgetType().CStr(), "UTouchPadDualFuncButton");
    // The gap is 4: (204 - 4) / 2 = 100 for each half, and the right one starts at 100 + 4 = 104.
    for (auto [half, x] : {std::pair{button->GetLeftButton(), 0}, std::pair{button->GetRightButton(), 104}})
    {
        ASSERT_NE(half, nullptr);
        UPoint at;
        half->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), x);
        EXPECT_EQ(at.GetY(), 0);
        EXPECT_EQ(half->GetWidth(), 100);
        EXPECT_EQ(half->GetHeight(), 60);
        EXPECT_FALSE(half->GetAcceptDrops());
        EXPECT_EQ(half->GetTextVAlign(), Align_Bottom);
        EXPECT_NE(dynamic_cast<UChildFuncTouchPadButtonUIDel*>(half->GetUIDelegate()), nullptr);
    }
    // An odd width drops the half pixel.
    UTouchPadDualFuncButton* odd = Built(205);
    // (205 - 4) / 2 is 100.5, cut to 100.
    EXPECT_EQ(odd->GetLeftButton()->GetWidth(), 100);
}

TEST_F(DualButtonTest, DescriptionsOtherThanTwoCommandButtonsBuildNothing)
{
    ScopedAssertRecorder asserts;
    auto* one = new UTouchPadDualFuncButton(page, 0, 0, 0, 204, 60);
    UNewWidgetInfo info = Describe("UTouchPadDualFuncButton", 0, 0, 204, 60);
    info.m_children.push_back(Describe(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON, 0, 0, 10, 10));
    one->ApplyWidgetInfo(info, nullptr);
    EXPECT_EQ(one->GetLeftButton(), nullptr);
    // The recorder reports the text of the failed condition, so rewording the check inside the
    // widget breaks this expectation.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"2 == infos.size()"});

    asserts.Clear();
    auto* other = new UTouchPadDualFuncButton(page, 0, 0, 0, 204, 60);
    // The description from above now has two children, which passes the count check. The first has
    // the right type, so the one report is about infos[1], and again no half is built.
    info.m_children.push_back(Describe("UTouchPadButton", 0, 0, 10, 10));
    other->ApplyWidgetInfo(info, nullptr);
    EXPECT_EQ(other->GetRightButton(), nullptr);
    EXPECT_EQ(asserts.Reported(),
              std::vector<std::string>{"UString(UWidgetInfoConstants::T_TOUCHPAD_CMDBUTTON) == infos[1].GetWidgetType()"});
}

TEST_F(DualButtonTest, IconNameShowsTheIconUnlessEmpty)
{
    SkinIconFolder icons;
    const UImage* icon = icons.Add("DualIcon", 20, 10);
    ASSERT_NE(icon, nullptr);
    UTouchPadDualFuncButton* empty = Built(204);
    empty->SetWidgetProperty(UString(UWidgetInfoConstants::P_ICON_NAME), UString(""));
    empty->ShowIco();
    EXPECT_EQ(empty->GetIconFileName(), "");
    EXPECT_EQ(empty->GetImage(UWidget::STATE_NORMAL), nullptr);

    UTouchPadDualFuncButton* named = Built(204);
    named->SetWidgetProperty(UString(UWidgetInfoConstants::P_ICON_NAME), UString("DualIcon"));
    named->ShowIco();
    EXPECT_EQ(named->GetIconFileName(), "DualIcon");
    // Pointers are compared, so the three states must show the very image the icon folder
    // returned.
    for (UWidget::UWidgetState state : {UWidget::STATE_NORMAL, UWidget::STATE_DISABLE, UWidget::STATE_SINK})
        EXPECT_EQ(named->GetImage(state), icon) << state;
}

// A long press of a half reaches the page as one of the dual button;
// gestures, edit-entry and drop questions of a half are answered 0.
TEST_F(DualButtonTest, RequestsOfTheHalves)
{
    UTouchPadDualFuncButton* button = Built(204);
    UTouchPadButton* right = button->GetRightButton();
    ASSERT_NE(right, nullptr);
    // Building the button may already have left events on the page; they are dropped so that the
    // press alone is examined.
    page->m_Events.clear();
    UMessage press = WidgetMessages::Make(0x1001046, 0, MakeMouseLParam(150, 20));
    right->MouseLBLongPress(&press);
    std::vector<long long> presses;
    for (const auto& e : page->m_Events)
        if (e.kind == RecordingParentWidget::Request && e.id == REQ_LB_LONG_PRESS)
            presses.push_back(e.lParam);
    // The request's lParam carries the address of the sender shown to the page. It must be the
    // dual button, not the right half that was pressed, and the request must arrive exactly once.
    EXPECT_EQ(presses, std::vector<long long>{reinterpret_cast<long long>(button)});

    for (int request : {0x100103D, 0x10020B7, 0x10020CC})
    {
        page->m_Events.clear();
        // The result starts at 77 so that a 0 afterwards proves the handler wrote an answer. The
        // empty event list below shows that the question was not passed on to the page.
        UChildMessage child{right->GetId(), request, 0, 0, 77};
        button->HandleChildRequest(&child);
        EXPECT_EQ(child.Result, 0) << std::hex << request;
        EXPECT_TRUE(page->m_Events.empty()) << std::hex << request;
    }
}

TEST_F(DualButtonTest, EditModeMakesTheHalvesMouseTransparent)
{
    UTouchPadDualFuncButton* button = Built(204);
    // Edit mode is entered on the dual button alone; it has to carry both flags to both halves,
    // and leaving has to clear them again.
    button->OnEnterEditMode();
    for (UTouchPadButton* half : {button->GetLeftButton(), button->GetRightButton()})
    {
        EXPECT_TRUE(half->IsEditing());
        EXPECT_TRUE(half->GetMouseTransparent());
    }
    button->OnExitEditMode();
    for (UTouchPadButton* half : {button->GetLeftButton(), button->GetRightButton()})
    {
        EXPECT_FALSE(half->IsEditing());
        EXPECT_FALSE(half->GetMouseTransparent());
    }
}

TEST(ChildFuncDelegateTest, PictureAreaBesideTheCaption)
{
    int offset = -1, height = -1;
    // The area is 60 high. Without a caption the picture gets all of it. With one, the third
    // argument picks the side: 0 puts the picture below the text, from 5 + 12 = 17 with 60 - 17 =
    // 43 left; 2 puts it above, ending at the text's top, 40; 1 lets it use the full height.
    UChildFuncTouchPadButtonUIDel::PictureArea(60, false, 2, 40, 12, offset, height);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(height, 60);
    UChildFuncTouchPadButtonUIDel::PictureArea(60, true, 0, 5, 12, offset, height);
    EXPECT_EQ(offset, 17);
    EXPECT_EQ(height, 43);
    UChildFuncTouchPadButtonUIDel::PictureArea(60, true, 2, 40, 12, offset, height);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(height, 40);
    UChildFuncTouchPadButtonUIDel::PictureArea(60, true, 1, 24, 12, offset, height);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(height, 60);

    int w = 0, h = 0;
    // The picture must fit 100 x 40 and keep its proportions. 40 x 20 already fits and is not
    // enlarged; 200 x 50 is halved by the width to 100 x 25; 50 x 80 is halved by the height to 25
    // x 40.
    UChildFuncTouchPadButtonUIDel::FitSize(40, 20, 100, 40, w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    UChildFuncTouchPadButtonUIDel::FitSize(200, 50, 100, 40, w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 25);
    UChildFuncTouchPadButtonUIDel::FitSize(50, 80, 100, 40, w, h);
    EXPECT_EQ(w, 25);
    EXPECT_EQ(h, 40);
}
} // namespace
