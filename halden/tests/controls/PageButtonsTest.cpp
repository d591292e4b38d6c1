// The buttons that turn pages: the side halves with their auto-repeat on
// held presses (the time ticks published as the loop does), the
// previous/next control following the packed page states a pages panel
// publishes, the two-page control, and the fixed next-button height.

#include "UNextTouchPadButton.h"
#include "UPrevNextTouchPadButton.h"
#include "UPrevNextTwoPagesTouchPadButton.h"
#include "USingleSideTouchPadButton.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UPublishManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kTick = 0x1000002;
constexpr int kMouseMail = 0x1002004;
constexpr int kDown = 0x1001035;
constexpr int kUp = 0x1001036;

size_t TickSubscribers()
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(kTick);
    size_t count = 0;
    if (list != nullptr)
        list->SafeForEach([&](UObject*) {
            ++count;
            return false;
        });
    return count;
}

class PageButtonsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("TOUCHPAD_FIRST_LONG_PRESS_TIME", "50");
        keys.Set("TOUCHPAD_LONG_PRESS_TIME", "20");
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }

    // Time ticks of the given 10-ms units, published as the loop does.
    void TimeTicks(int count, int units)
    {
        for (int i = 0; i < count; ++i)
            ticker.PublishMessage(kTick, 0, units);
    }
    // The press and release mails the page got since the last call, as
    // "down"/"up" (the push button's own click mail shares the id and
    // carries the release's wParam, 0: it is left out).
    std::vector<std::string> TakeMouseMail()
    {
        std::vector<std::string> out;
        for (const RecordingParentWidget::Event& e : page->TakeMail())
            if (e.id == kMouseMail && (e.lParam == kDown || e.lParam == kUp))
                out.push_back(e.lParam == kDown ? "down" : "up");
        return out;
    }
    // The turn mails the page got since the last call, as their lParams.
    std::vector<long long> TakeTurns()
    {
        std::vector<long long> out;
        for (const RecordingParentWidget::Event& e : page->TakeMail())
            if (e.id == UPrevNextTouchPadButton::MAIL_TURN_PAGE)
                out.push_back(e.lParam);
        return out;
    }
    static void Down(UTouchPadButton* b)
    {
        UMessage m = WidgetMessages::Mouse(kDown, 5, 5);
        b->MouseLBDown(&m);
    }
    static void Up(UTouchPadButton* b)
    {
        UMessage m = WidgetMessages::Mouse(kUp, 5, 5);
        b->MouseLBUp(&m);
    }
    // The halves' mail reaches the control when its queue is served.
    static void Serve(UGraphObject* control)
    {
        UMessage idle{};
        control->HandleMessage(&idle);
    }
    void PageState(int count, int current) { ticker.PublishMessage(UPrevNextTouchPadButton::PUB_PAGE_STATE, count, current); }

    UObject ticker{nullptr, 0};
    RecordingParentWidget* page = nullptr;
};

// Held, the side button repeats its press after the first-press time and
// then every long-press time, with the touch sound each time; the release
// ends it and unsubscribes the tick.
TEST_F(PageButtonsTest, SideButtonRepeatsWhileHeld)
{
    const size_t before = TickSubscribers();
    auto* side = new USingleSideTouchPadButton(page, 7, 0, 0, 60, 40, true);
    side->Show();
    Down(side);
    EXPECT_EQ(TickSubscribers(), before + 1);
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"down"}));
    const size_t soundsAtPress = SoundRequests().size();

    TimeTicks(4, 10); // 40 of the first 50
    EXPECT_TRUE(TakeMouseMail().empty());
    TimeTicks(1, 10); // 50: the first repeat
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"down"}));
    TimeTicks(1, 10); // 10 of 20
    EXPECT_TRUE(TakeMouseMail().empty());
    TimeTicks(1, 10); // 20: the next repeat
    TimeTicks(2, 10); // and the one after
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"down", "down"}));
    EXPECT_EQ(SoundRequests().size(), soundsAtPress + 3);

    Up(side);
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"up"}));
    EXPECT_EQ(TickSubscribers(), before);
    EXPECT_FALSE(side->IsRepeating());
    TimeTicks(10, 10);
    EXPECT_TRUE(TakeMouseMail().empty());
}

// Sliding off stops the repeat without a mail; a button without repeat
// subscribes to no tick at all.
TEST_F(PageButtonsTest, SlidingOffStopsAndNoRepeatTakesNoTick)
{
    const size_t before = TickSubscribers();
    auto* side = new USingleSideTouchPadButton(page, 7, 0, 0, 60, 40, true);
    side->Show();
    Down(side);
    TakeMouseMail();
    side->OnMouseOut();
    EXPECT_EQ(TickSubscribers(), before);
    TimeTicks(10, 10);
    EXPECT_TRUE(TakeMouseMail().empty());

    auto* plain = new USingleSideTouchPadButton(page, 8, 70, 0, 60, 40, false);
    plain->Show();
    Down(plain);
    EXPECT_EQ(TickSubscribers(), before);
    TimeTicks(10, 10);
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"down"}));
    Up(plain);
    EXPECT_EQ(TakeMouseMail(), (std::vector<std::string>{"up"}));
}

// A side other than left or right is reported and kept.
TEST_F(PageButtonsTest, UnknownSideIsReportedAndKept)
{
    ScopedAssertRecorder asserts;
    USingleSideTouchPadButton side(page, 7, 0, 0, 60, 40, false);
    side.SetSide(1);
    EXPECT_TRUE(asserts.Reported().empty());
    side.SetSide(2);
    EXPECT_EQ(side.GetSide(), 2);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"LEFT == side || RIGHT == side"}));
}

// The control follows the packed page states: which halves are enabled,
// which image shows, and hidden with one page. Before any state it stays as
// constructed.
TEST_F(PageButtonsTest, PrevNextFollowsThePageState)
{
    auto* control = new UPrevNextTouchPadButton(page, 0, 0, 0, 110, 40, 10);
    control->Show();
    EXPECT_EQ(control->GetPrevButton()->GetWidth(), 50);
    UPoint nextAt;
    control->GetNextButton()->GetRelativePosi(nextAt);
    EXPECT_EQ(nextAt.GetX(), 60);
    control->UpdateWidgetState();
    EXPECT_EQ(control->GetImageIndex(), 2);
    EXPECT_EQ(control->GetCurrentPage(), -1);
    EXPECT_EQ(control->GetTotalPage(), -1);
    EXPECT_TRUE(control->IsVisible());

    struct Row
    {
        int count;
        int current;
        bool prevEnabled;
        bool nextEnabled;
        int image;
        bool visible;
    };
    const Row rows[] = {
        {3, 0, false, true, 2, true}, {3, 2, true, false, 3, true}, {3, 1, true, true, 4, true},
        {2, 1, true, false, 3, true}, {1, 0, false, false, 3, false}, {5, 3, true, true, 4, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.count) + "/" + std::to_string(row.current));
        PageState(row.count, row.current);
        EXPECT_EQ(control->GetTotalPage(), row.count);
        EXPECT_EQ(control->GetCurrentPage(), row.current);
        EXPECT_EQ(!control->GetPrevButton()->IsDisabled(), row.prevEnabled);
        EXPECT_EQ(!control->GetNextButton()->IsDisabled(), row.nextEnabled);
        EXPECT_EQ(control->GetImageIndex(), row.image);
        EXPECT_EQ(control->IsVisible(), row.visible);
    }
}

// The next half of a three-page control mails the turn at the press, not
// at the release; the image shows the pressed half while held.
TEST_F(PageButtonsTest, PrevNextMailsAtThePress)
{
    auto* control = new UPrevNextTouchPadButton(page, 0, 0, 0, 110, 40, 10);
    control->Show();
    PageState(3, 1);
    Down(control->GetNextButton());
    Serve(control);
    EXPECT_EQ(TakeTurns(), (std::vector<long long>{0}));
    EXPECT_EQ(control->GetImageIndex(), 6);
    Up(control->GetNextButton());
    Serve(control);
    EXPECT_TRUE(TakeTurns().empty());
    EXPECT_EQ(control->GetImageIndex(), 4);

    Down(control->GetPrevButton());
    Serve(control);
    EXPECT_EQ(TakeTurns(), (std::vector<long long>{1}));
    EXPECT_EQ(control->GetImageIndex(), 5);
    Up(control->GetPrevButton());
    Serve(control);
    EXPECT_TRUE(TakeTurns().empty());
}

// The two-page control mails at the release and swaps the visible half.
TEST_F(PageButtonsTest, TwoPagesMailsAtTheReleaseAndSwaps)
{
    auto* control = new UPrevNextTwoPagesTouchPadButton(page, 0, 0, 0, 100, 40);
    control->Show();
    EXPECT_EQ(control->GetPrevButton()->GetWidth(), 100);
    EXPECT_FALSE(control->GetPrevButton()->IsVisible());
    EXPECT_TRUE(control->GetNextButton()->IsVisible());
    EXPECT_EQ(control->GetTwoPagesImageIndex(), 1);
    PageState(2, 0);
    EXPECT_STREQ(control->GetPasteImgName(), "TouchPanel_NextPageBt_Normal");

    Down(control->GetNextButton());
    Serve(control);
    EXPECT_TRUE(TakeTurns().empty());
    EXPECT_EQ(control->GetTwoPagesImageIndex(), 3);
    Up(control->GetNextButton());
    Serve(control);
    EXPECT_EQ(TakeTurns(), (std::vector<long long>{0}));
    EXPECT_TRUE(control->GetPrevButton()->IsVisible());
    EXPECT_FALSE(control->GetNextButton()->IsVisible());

    PageState(2, 1);
    EXPECT_STREQ(control->GetPasteImgName(), "TouchPanel_PreviousPageBt_Normal");
    Down(control->GetPrevButton());
    Serve(control);
    Up(control->GetPrevButton());
    Serve(control);
    EXPECT_EQ(TakeTurns(), (std::vector<long long>{1}));
    EXPECT_FALSE(control->GetPrevButton()->IsVisible());
    EXPECT_TRUE(control->GetNextButton()->IsVisible());

    ScopedAssertRecorder asserts;
    PageState(3, 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"mTotalPages<=2"}));
    PageState(1, 0);
    EXPECT_FALSE(control->IsVisible());
}

// The next button is 58 high whatever height it is given.
TEST_F(PageButtonsTest, NextButtonHasTheFixedHeight)
{
    UNextTouchPadButton next(page, 0, 0, 0, 120, 90);
    EXPECT_EQ(next.GetHeight(), 58);
    EXPECT_EQ(next.GetWidth(), 120);
    EXPECT_EQ(next.GetType(), 175);
}
} // namespace
