// The pages panel on the memory displays and the stepped clock: placing the pages, turning at once,
// swipes that turn or spring back, pulls beyond the first and the last
// page, the messages that switch swiping and edge mail, and an empty panel.

#include "TouchPadTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UPointProgress.h"
#include "UTouchPadPagesPanel.h"
#include "UTouchPadPagesPanelAnimationProcessor.h"
#include "UTouchPadPanelClipWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The value goes both to the layout key and to Ticks, so each round of a waiting loop advances the
// clock by one slide tick.
constexpr int kPanelInterval = 20000; // microseconds per slide tick
// The gestures here move at speed 100, well below this, so the distance pulled decides whether a
// page turns.
constexpr int kPanelSweep = 500;      // release speeds below this are slow
constexpr short kPanelW = 200, kPanelH = 110;
// The horizontal inset counts on both sides, the vertical one once: a panel of 200 x 110 gets a
// clip window of 192 x 104.
constexpr int kClipInsetX = 4, kClipInsetY = 6;
// The pages fill the clip window: 200 - 2 x 4.
constexpr short kPageW = 192, kPageH = 100;

int RelX(UGraphObject* object)
{
    UPoint p;
    object->GetRelativePosi(p);
    return p.GetX();
}
int RelY(UGraphObject* object)
{
    UPoint p;
    object->GetRelativePosi(p);
    return p.GetY();
}

class PagesPanelTest : public touchtest::TouchPadAnimationScene
{
protected:
    void SetUp() override
    {
        touchtest::TouchPadAnimationScene::SetUp();
        keys.Set("Clip_Widget_Interval_X", std::to_string(kClipInsetX).c_str());
        keys.Set("Clip_Widget_Interval_Y", std::to_string(kClipInsetY).c_str());
        keys.Set("UTouchPadPagesPanel_Progress_Offset", "2");
        keys.Set("Animation_Acceleration", "10");
        keys.Set("Animation_Sweep_Threshold", std::to_string(kPanelSweep).c_str());
        keys.Set("Animation_Interval", std::to_string(kPanelInterval).c_str());
        keys.Set("TPPageMoveTriggeredMinOffset", "10");
        // The parent records the mail the panel sends up and can answer its requests, so it stands
        // in for the surroundings of a real panel.
        parent = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, kPanelW, kPanelH);
        parent->Show();
        // Records the page-state message alone; other messages do not show up in TakeStates.
        published = std::make_unique<touchtest::PublishRecorder>(
            std::initializer_list<int>{UTouchPadPagesPanel::MSG_PAGE_STATE});
    }
    void TearDown() override
    {
        // The recorder goes first, while the scene it was made in still stands.
        published.reset();
        touchtest::TouchPadAnimationScene::TearDown();
    }

    // A panel of count pages of the clip window's size.
    UTouchPadPagesPanel* MakePanel(int count)
    {
        // Adds the pages before showing the panel, then clears what building it has published and
        // mailed, so a test sees only the effects of its own calls. A count of 0 gives an empty
        // panel.
        auto* panel = new UTouchPadPagesPanel(parent, 0, 0, 0, kPanelW, kPanelH);
        for (int i = 0; i < count; ++i)
            panel->AddPage(new UWidget(nullptr, 0, 0, 0, kPageW, kPageH));
        panel->Show();
        published->published.clear();
        parent->Clear();
        return panel;
    }
    // The page states published since the last call, as "count/page".
    std::vector<std::string> TakeStates()
    {
        // wParam carries the page count and lParam the current page: "3/1" is page 1, counted from
        // 0, of three. Reading empties the record, so each check covers only what came after the
        // last one.
        std::vector<std::string> out;
        for (const auto& p : published->published)
            out.push_back(std::to_string(p.wParam) + "/" + std::to_string(p.lParam));
        published->published.clear();
        return out;
    }
    // The edge mails the parent got since the last call, as their wParams.
    std::vector<int> TakeEdgeMail()
    {
        // Keeps the wParams of the edge mail and skips other mail. For a panel of several pages, 0
        // stands for a pull beyond the first page and 1 for one beyond the last.
        std::vector<int> out;
        for (const RecordingParentWidget::Event& e : parent->TakeMail())
            if (e.id == UTouchPadPagesPanel::MAIL_PAGE_EDGE)
                out.push_back(e.wParam);
        return out;
    }
    // A finger put down, moved by dx in steps of 10 at the release speed,
    // lifted; then the slide runs to its rest.
    void Swipe(UTouchPadPagesPanel* panel, int dx, float speed)
    {
        // dx has to be a multiple of 10, because the loop below ends only when moved equals dx
        // exactly. For -120 it sends 12 moves, taking the finger from x = 100 to x = -20.
        touchtest::SendGesture(*panel, touchtest::Gesture::First(100, 50));
        const int step = dx < 0 ? -10 : 10;
        short x = 100;
        for (int moved = 0; moved != dx; moved += step)
        {
            // Each move starts where the last one ended, so the steps add up to dx.
            touchtest::SendGesture(*panel, touchtest::Gesture::Move(x, 50, static_cast<short>(x + step), 50)
                                               .Speeds(speed, 0));
            x = static_cast<short>(x + step);
        }
        touchtest::SendGesture(*panel, touchtest::Gesture::Last(x, 50));
        // The limit of 400 ticks turns a slide that does not come to rest into a failed check
        // instead of an endless loop. That ASSERT leaves only Swipe; the calling test goes on.
        for (int i = 0; i < 400 && panel->GetAnimationProcessor()->IsAnimating(); ++i)
            Ticks(1, kPanelInterval);
        ASSERT_FALSE(panel->GetAnimationProcessor()->IsAnimating());
    }
    // Where the strip stands in the clip window.
    static int StripX(UTouchPadPagesPanel* panel)
    {
        // The pages' common parent is the strip, reached through page 0, so the panel needs at
        // least one page.
        return RelX(static_cast<UGraphObject*>(panel->GetIndexPage(0)->Parent()));
    }

    RecordingParentWidget* parent = nullptr;
    std::unique_ptr<touchtest::PublishRecorder> published;
};
} // namespace

TEST_F(PagesPanelTest, ChildrenAndPlacementOfThePages)
{
    UTouchPadPagesPanel* panel = MakePanel(4);
    EXPECT_EQ(RelX(panel->GetClipWidget()), kClipInsetX);
    EXPECT_EQ(panel->GetClipWidget()->GetWidth(), kPanelW - 2 * kClipInsetX);
    EXPECT_EQ(panel->GetClipWidget()->GetHeight(), kPanelH - kClipInsetY);
    EXPECT_EQ(panel->GetBackGroundWidget()->GetHeight(), kPanelH - kClipInsetY);
    // The dots: 16 high, 2 above the bottom, shown for more than one page.
    EXPECT_EQ(RelY(panel->GetPointProgress()), kPanelH - 2 - 16);
    EXPECT_EQ(panel->GetPointProgress()->GetTotalCount(), 4);
    EXPECT_TRUE(panel->GetPointProgress()->IsVisible());

    panel->SetCurrentPage(1);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"4/1"});
    // Page 1 stands at 192 on the strip, so a strip at -192 brings it to 0 in the window.
    EXPECT_EQ(StripX(panel), -kPageW) << "the current page fills the window";
    // The current page and its two neighbours lie side by side on the strip, ready to be pulled
    // into view.
    const int expectedX[] = {0, kPageW, 2 * kPageW};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(RelX(panel->GetIndexPage(i)), expectedX[i]) << i;
        EXPECT_EQ(RelY(panel->GetIndexPage(i)), 0) << i;
    }
    EXPECT_EQ(RelY(panel->GetIndexPage(3)), -kPanelH) << "out of the window, one panel height above";
    EXPECT_EQ(panel->GetIndexPage(0)->Parent()->Parent(), panel->GetClipWidget());
    EXPECT_EQ(panel->GetPointProgress()->GetCurIndex(), 1);

    // Made only now, so the two reports expected below come from the two bad indices alone.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(panel->GetIndexPage(4), nullptr);
    // An index beyond the last page is refused: the current page stays 1 and no state is
    // published.
    panel->SetCurrentPage(7);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"index < m_Pages.size()", "current_page < m_Pages.size()"}));
    EXPECT_EQ(TakeStates(), std::vector<std::string>{});

    // A new height: the window keeps its inset, every page follows.
    panel->SetHeight(90);
    EXPECT_EQ(panel->GetClipWidget()->GetHeight(), 90 - kClipInsetY);
    // The pages take the panel's full height of 90, not the window's 84.
    EXPECT_EQ(panel->GetIndexPage(2)->GetHeight(), 90);
    EXPECT_EQ(RelY(panel->GetPointProgress()), 90 - 2 - 16);
}

TEST_F(PagesPanelTest, TurningAtOncePublishesCountAndPage)
{
    struct Row
    {
        int start;
        bool next;
        std::vector<std::string> states;
        int page;
    };
    // Each page is left in both directions. At the last page OnNext, and at the first page
    // OnPrevious, change nothing and publish nothing.
    const Row rows[] = {
        {0, true, {"3/1"}, 1}, {1, true, {"3/2"}, 2}, {2, true, {}, 2},
        {2, false, {"3/1"}, 1}, {1, false, {"3/0"}, 0}, {0, false, {}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.start) + (row.next ? " next" : " previous"));
        // Each row gets a fresh panel, so no position or setting carries over.
        UTouchPadPagesPanel* panel = MakePanel(3);
        if (row.start > 0)
            panel->SetCurrentPage(row.start);
        // Drops the state published by SetCurrentPage, which is not part of the turn under test.
        TakeStates();
        if (row.next)
            panel->OnNext();
        else
            panel->OnPrevious();
        EXPECT_EQ(TakeStates(), row.states);
        EXPECT_EQ(panel->GetCurrentPage(), row.page);
        // The strip starts with the previous page if there is one. Page 0 has none, so its strip
        // stands at 0; for pages 1 and 2 it is shifted by one page width.
        EXPECT_EQ(StripX(panel), row.page > 0 ? -kPageW : 0);
        EXPECT_EQ(panel->GetPointProgress()->GetCurIndex(), row.page);
        // Turning at once sends no edge mail, not even at either end; only pulls do.
        EXPECT_EQ(TakeEdgeMail(), std::vector<int>{});
        delete panel;
    }
}

TEST_F(PagesPanelTest, SwipesTurnOrSpringBack)
{
    struct Row
    {
        const char* name;
        int pages;
        int start;
        // As a percentage of the page width: 192 x 33 / 100 gives 63, so a pull of 120 turns the
        // page and one of 40 springs back. With 20 the limit is 38, and a pull of 50 at either end
        // is enough for edge mail.
        int critical; // 0: the default
        int dx;
        std::vector<std::string> states;
        int page;
        std::vector<int> edgeMail;
    };
    // Pages are 192 wide: the default critical offset is 63, 30 % is 57,
    // a critical offset of 20 % is 38.
    const Row rows[] = {
        {"past the threshold to the next page", 3, 1, 0, -120, {"3/2"}, 2, {}},
        {"short of the threshold: back", 3, 1, 0, -40, {"3/1"}, 1, {}},
        {"past the threshold to the previous page", 3, 1, 0, 120, {"3/0"}, 0, {}},
        {"short, toward the previous page: back", 3, 1, 0, 50, {"3/1"}, 1, {}},
        {"pull beyond the first page with critical 20", 3, 0, 20, 50, {"3/0"}, 0, {0}},
        {"pull beyond the last page with critical 20", 3, 2, 20, -50, {"3/2"}, 2, {1}},
        {"a pull beyond the first page springs back below 33 %", 3, 0, 0, 50, {"3/0"}, 0, {}},
        {"a pull beyond the last page springs back below 33 %", 3, 2, 0, -50, {"3/2"}, 2, {}},
        {"one page: pulled right, it springs back toward smaller offsets", 1, 0, 0, 40, {"1/0"}, 0, {1}},
        {"one page: pulled left, it springs back toward larger offsets", 1, 0, 0, -40, {"1/0"}, 0, {0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadPagesPanel* panel = MakePanel(row.pages);
        // A row with 0 leaves the setting alone; passing 0 on would be reported as out of range.
        if (row.critical != 0)
            panel->SetCriticalOffset(row.critical);
        if (row.start > 0)
            panel->SetCurrentPage(row.start);
        TakeStates();
        Swipe(panel, row.dx, 100.0f);
        // A spring back publishes too, with the page unchanged: "3/1" after the pull of -40 from
        // page 1. A turn at once that goes nowhere publishes nothing.
        EXPECT_EQ(TakeStates(), row.states);
        EXPECT_EQ(panel->GetCurrentPage(), row.page);
        EXPECT_EQ(StripX(panel), row.page > 0 ? -kPageW : 0) << "the page fills the window again";
        // With a single page, a pull of 40 mails an edge although it is short of 63. The number
        // follows the way the strip springs back: pulled right it mails 1, pulled left it mails 0.
        EXPECT_EQ(TakeEdgeMail(), row.edgeMail);
        delete panel;
    }
}

TEST_F(PagesPanelTest, TheStripFollowsTheFinger)
{
    UTouchPadPagesPanel* panel = MakePanel(3);
    panel->SetCurrentPage(1);
    touchtest::SendGesture(*panel, touchtest::Gesture::First(100, 50));
    touchtest::SendGesture(*panel, touchtest::Gesture::Move(100, 50, 110, 50).Speeds(100, 0));
    touchtest::SendGesture(*panel, touchtest::Gesture::Move(110, 50, 135, 50).Speeds(100, 0));
    // The moves of 10 and 25 add up to 35, so the strip stands at 35 - 192 = -157.
    EXPECT_EQ(StripX(panel), 35 - kPageW) << "right brings the previous page into view";
    // Read while the finger is still down. From page 1 the strip can travel one page width either
    // way, and the critical offset is 63.
    EXPECT_EQ(panel->GetAnimationProcessor()->GetForwardOffset(), kPageW);
    EXPECT_EQ(panel->GetAnimationProcessor()->GetBackwardOffset(), -kPageW);
    EXPECT_EQ(panel->GetAnimationProcessor()->GetCriticalOffset(), kPageW * 33 / 100);
    // Lifted after 35, short of 63, so the strip slides back and page 1 stays.
    touchtest::SendGesture(*panel, touchtest::Gesture::Last(135, 50));
    for (int i = 0; i < 400 && panel->GetAnimationProcessor()->IsAnimating(); ++i)
        Ticks(1, kPanelInterval);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
}

TEST_F(PagesPanelTest, ForwardedGesturesVetoesAndSwitches)
{
    UTouchPadPagesPanel* panel = MakePanel(3);
    // A page forwards its gesture to the panel.
    UGraphObject* page = panel->GetIndexPage(0);
    // The request carries the address of the loop's own copy, which lives for one round only, so
    // the panel has to deal with the gesture inside the call. The two moves add up to -130, enough
    // to turn from page 0 to page 1.
    for (UGestureInfo info : {touchtest::Gesture::First(100, 50).Info(),
                              touchtest::Gesture::Move(100, 50, 40, 50).Speeds(100, 0).Info(),
                              touchtest::Gesture::Move(40, 50, -30, 50).Speeds(100, 0).Info(),
                              touchtest::Gesture::Last(-30, 50).Info()})
        page->RequestToParent(UTouchPadPagesPanel::REQ_FORWARDED_GESTURE, 0,
                              static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    for (int i = 0; i < 400 && panel->GetAnimationProcessor()->IsAnimating(); ++i)
        Ticks(1, kPanelInterval);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"3/1"});

    // An ancestor that answers the swipe question keeps the page.
    parent->m_Answers[UTouchPadPagesPanel::REQ_CAN_SWIPE] = 1;
    // The same swipe would turn the page without the parent's answer. A vetoed swipe publishes
    // nothing, whereas a spring back would publish "3/1".
    Swipe(panel, -120, 100.0f);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{});
    parent->m_Answers.erase(UTouchPadPagesPanel::REQ_CAN_SWIPE);

    // Swiping switched off: ignored, and the state published is (1, 0).
    UObject sender(nullptr, 0);
    // The switch is a published message, so any object can send it: wParam 0 turns swiping off, 1
    // turns it on.
    sender.PublishMessage(UTouchPadPagesPanel::MSG_SWIPE_ENABLE, 0, 0);
    // Listeners are told of a single page while swiping is off, but the panel itself stays on page
    // 1, as the next checks show.
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"1/0"});
    Swipe(panel, -120, 100.0f);
    EXPECT_EQ(panel->GetCurrentPage(), 1);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{});
    sender.PublishMessage(UTouchPadPagesPanel::MSG_SWIPE_ENABLE, 1, 0);
    // Switching on publishes the real count and page again.
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"3/1"});
    Swipe(panel, -120, 100.0f);
    EXPECT_EQ(panel->GetCurrentPage(), 2);

    // Edge mail switched off and on again.
    sender.PublishMessage(UTouchPadPagesPanel::MSG_EDGE_MAIL_OFF, 0, 0);
    // Page 2 is the last one. With a limit of 38 the pull of -50 is far enough for edge mail, so
    // an empty result can only come from the switch.
    panel->SetCriticalOffset(20);
    Swipe(panel, -50, 100.0f);
    EXPECT_EQ(TakeEdgeMail(), std::vector<int>{});
    sender.PublishMessage(UTouchPadPagesPanel::MSG_EDGE_MAIL_ON, 0, 0);
    // The same pull again, now with edge mail on, gives the 1 of the last page.
    Swipe(panel, -50, 100.0f);
    EXPECT_EQ(TakeEdgeMail(), std::vector<int>{1});
}

TEST_F(PagesPanelTest, EmptyPanelIgnoresEveryHook)
{
    UTouchPadPagesPanel* panel = MakePanel(0);
    UTouchPadPagesPanelAnimationProcessor* processor = panel->GetAnimationProcessor();
    // Kept from before the hooks, to show below that none of them touched the offsets.
    const int forward = processor->GetForwardOffset(), backward = processor->GetBackwardOffset();
    ScopedAssertRecorder asserts;
    // The hooks are called directly, in the order of a slide: begin, update, end. Without pages
    // each has to return early instead of reaching for a current page.
    panel->OnMovePagesBegin();
    panel->OnMoveUpdataPages(30);
    panel->OnMovePagesEnd(UAnimationProcessor::AtBackward, true);
    panel->OnNext();
    panel->OnPrevious();
    Swipe(panel, -120, 100.0f);
    EXPECT_EQ(processor->GetForwardOffset(), forward);
    EXPECT_EQ(processor->GetBackwardOffset(), backward);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{});
    EXPECT_EQ(TakeEdgeMail(), std::vector<int>{});
    EXPECT_FALSE(panel->GetPointProgress()->IsVisible());
    // Checked before SetActive, which does report.
    EXPECT_EQ(asserts.Count(), 0u);
    // Placing with no page is reported and places nothing.
    panel->SetActive();
    // The current page is 0 and so is the page count, so the condition 0 < 0 fails.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"mCurrentPage < m_Pages.size()"});
}

TEST_F(PagesPanelTest, ClearingAndCriticalOffsetReports)
{
    UTouchPadPagesPanel* panel = MakePanel(3);
    // Starts from the last page, so the checks show that clearing also resets the current page and
    // does not leave an index beyond the end.
    panel->SetCurrentPage(2);
    panel->ClearPage();
    EXPECT_EQ(panel->GetPageCount(), 0);
    EXPECT_EQ(panel->GetCurrentPage(), 0);
    EXPECT_EQ(panel->GetPointProgress()->GetTotalCount(), 0);
    ScopedAssertRecorder asserts;
    // Both bounds are exclusive: 0 and 100 are reported just like -5.
    for (int offset : {0, 100, -5})
    {
        panel->SetCriticalOffset(offset);
        EXPECT_EQ(panel->GetCriticalOffset(), offset) << "stored all the same";
    }
    panel->SetCriticalOffset(50);
    // Three reports for the three bad values; the valid 50 added none.
    EXPECT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Reported().front(), "offset > 0 && offset < 100");
    EXPECT_EQ(panel->GetWidgetType(), UString("UTouchPadPagesPanel"));
    EXPECT_TRUE(panel->IsValidWidgetType(UString("UTouchPadPagesPanel")));
    EXPECT_FALSE(panel->IsValidWidgetType(UString("UWidget")));
}
