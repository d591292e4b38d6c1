// The help bar: when a caption scrolls, how it steps, waits and starts
// again, and its caption painted at the scrolled place against FreeType
// driven from Python; and the manager that decides whose text it shows.

#include "SharedBarsSupport.h"

#include "HelpBarResUserInfo.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "UHelpBar.h"
#include "UHelpBarResManager.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include <cstdio>
#include <string>

namespace
{
// Steps the loop's clock and publishes ticks to follow help texts on their way to the bar. The
// first tests drive the bar alone: a text too wide for it moves on one character a step after a
// wait, and starts again once it has run out. The later ones go through the manager, which keeps
// one applicant for an owner, told by the sender, and shows the highest priority, or the latest
// among equals. The manager stands at a fixed id, so one is taken down before the next is made.
// The scroll keys have to be set before a bar gets its caption.
constexpr int kBarId = 0x1A0B;
constexpr int kHelpManagerId = UHelpBarResManager::ID_HELPBAR_RES_MANAGER;
// Too wide for the bars of 100 and 120 used here, but it fits one of 600.
const std::string kLong = "A help text that is far too long for a narrow bar";

// The manager with a way to put a text in at another priority than the
// messages give.
class TestHelpBarManager : public UHelpBarResManager
{
public:
    TestHelpBarManager(int helpBarId, bool forward) : UHelpBarResManager(nullptr, kHelpManagerId, helpBarId, forward) {}
    // Goes straight to OnCapture with duration 0, so the text does not expire. The result is 1
    // when the text is shown at once and 0 when it has to wait.
    long long PutAt(UObject* owner, const char* text, int priority) { return OnCapture(owner, 0, text, priority); }
};

class HelpBarTest : public SharedBarsTest
{
protected:
    void SetUp() override
    {
        SharedBarsTest::SetUp();
        m_Keys.Set("SysHelpBarIndent", "5");
    }
    // A shown bar under the parent with the test font.
    UHelpBar* MakeBar(short width)
    {
        auto* bar = new UHelpBar(m_pParent, kBarId, 10, 20, width, 24);
        bar->SetTextFont(&m_Font);
        bar->Show();
        return bar;
    }
    void Speed(const char* speed, const char* wait, const char* start)
    {
        m_Keys.Set("HelpBarScrollingSpeed", speed);
        m_Keys.Set("FirstWaitingTimeInScrollingHelpBar", wait);
        m_Keys.Set("HelpBarScrollingStartPosi", start);
        // Values already read from the keys are kept, so the reset has to follow the three
        // settings for the new ones to count. At speed 100 the text moves one character for each
        // 100 ms step of RunFor.
        UDelegateOnceValues::Instance()->ResetForTesting();
    }
    long long Put(UObject& owner, const char* text, short duration = 0)
    {
        // Sent by the owner itself, because the manager tells its applicants apart by sender. The
        // duration travels in wParam, and 0 means that the text does not expire.
        return owner.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_PUT_TEXT, duration, AddressOf(text));
    }
    void Take(UObject& owner) { owner.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_TAKE_TEXT, 0, 0); }
    std::string Shown(UHelpBar* bar) { return bar->GetCaption() != nullptr ? bar->GetCaption() : "<null>"; }
};
} // namespace

TEST_F(HelpBarTest, ACaptionThatFitsNeverScrollsAndStopsARunningScroll)
{
    Speed("100", "0", "0");
    UHelpBar* bar = MakeBar(120);
    bar->SetCaption("Fits");
    EXPECT_FALSE(bar->IsScrolling());
    bar->SetCaption(kLong.c_str());
    EXPECT_TRUE(bar->IsScrolling());
    // Three steps of 100 ms with no wait move the text on by three characters.
    RunFor(300, 100);
    EXPECT_EQ(bar->GetFirstShownIndex(), 3);
    bar->SetCaption("Fits");
    EXPECT_FALSE(bar->IsScrolling());
    EXPECT_EQ(bar->GetFirstShownIndex(), 0);
    // Five more steps would move the index if the old scroll were still running.
    RunFor(500, 100);
    EXPECT_EQ(bar->GetFirstShownIndex(), 0);
    EXPECT_EQ(bar->GetStartOffset(), 0);
    // A wider bar makes a long text fit; a narrower one makes it scroll.
    bar->SetCaption(kLong.c_str());
    bar->SetWidth(600);
    EXPECT_FALSE(bar->IsScrolling());
    bar->SetWidth(100);
    EXPECT_TRUE(bar->IsScrolling());
}

TEST_F(HelpBarTest, TheCaptionTellsTheParentAndAHiddenBarDoesNotScroll)
{
    Speed("100", "0", "0");
    UHelpBar* bar = MakeBar(120);
    m_pParent->Clear();
    bar->SetCaption("One");
    // The change is posted as mail and reaches the parent on delivery. The Clear above drops what
    // making the bar had sent.
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(UHelpBar::MAIL_CAPTION_CHANGED);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].lParam, AddressOf(bar));

    UMessage hide = MakeMessage(nullptr, 0, UHelpBar::MSG_HIDE_HELP_BAR, 0, 0);
    bar->HandleSyncMessage(&hide);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->GetCanBeVisible());
    bar->SetCaption(kLong.c_str());
    EXPECT_FALSE(bar->IsScrolling());
    // The hide message also withdraws the leave to be visible, so a plain Show has no effect until
    // the show message gives it back.
    bar->Show();
    EXPECT_FALSE(bar->IsVisible());
    UMessage show = MakeMessage(nullptr, 0, UHelpBar::MSG_SHOW_HELP_BAR, 0, 0);
    bar->HandleSyncMessage(&show);
    EXPECT_TRUE(bar->IsVisible());

    const std::string text = "Set by message";
    UMessage set = MakeMessage(nullptr, 0, UHelpBar::MSG_SET_TEXT, 0, AddressOf(text.c_str()));
    bar->HandleSyncMessage(&set);
    EXPECT_EQ(Shown(bar), text);
    UMessage clear = MakeMessage(nullptr, 0, UHelpBar::MSG_SET_TEXT, 0, 0);
    bar->HandleSyncMessage(&clear);
    EXPECT_EQ(Shown(bar), "");
}

TEST_F(HelpBarTest, TheTextWaitsThirtyTicksAndMovesOnTheThirtyFirst)
{
    Speed("100", "3000", "0");
    UHelpBar* bar = MakeBar(100);
    bar->SetCaption(kLong.c_str());
    // A wait of 3000 at 100 a tick makes 30 ticks. Checking after each one catches a text that
    // moves too early, not just one that moves too late.
    for (int tick = 1; tick <= 30; ++tick)
    {
        RunFor(100, 100);
        ASSERT_EQ(bar->GetTickCount(), tick);
        ASSERT_EQ(bar->GetFirstShownIndex(), 0) << tick;
    }
    RunFor(100, 100);
    EXPECT_EQ(bar->GetFirstShownIndex(), 1);
    EXPECT_EQ(bar->GetStartOffset(), 0);
}

TEST_F(HelpBarTest, ARunOutTextStartsAgainFromTheKeysPartOfTheBar)
{
    const std::string text = "Scrolling text of some length";
    const int n = static_cast<int>(text.size());
    struct Case
    {
        const char* start;
        int offset;
    };
    for (const Case& c : {Case{"50", 50}, Case{"0", 0}})
    {
        SCOPED_TRACE(c.start);
        Speed("100", "0", c.start);
        UHelpBar* bar = MakeBar(100);
        bar->SetCaption(text.c_str());
        // The text has 29 characters. 28 steps leave the last one showing, and the 29th runs the
        // text out: the index returns to 0 and the offset comes from the key, 50 on this bar of
        // 100.
        RunFor(100 * (n - 1), 100);
        EXPECT_EQ(bar->GetFirstShownIndex(), n - 1);
        RunFor(100, 100);
        EXPECT_EQ(bar->GetFirstShownIndex(), 0);
        EXPECT_EQ(bar->GetStartOffset(), c.offset);
        if (c.offset > 0)
        {
            // The offset shrinks by the first character's width before the
            // text moves again.
            const int first = m_Font.GetCharDim("S").width;
            RunFor(100, 100);
            EXPECT_EQ(bar->GetStartOffset(), c.offset - first);
            EXPECT_EQ(bar->GetFirstShownIndex(), 0);
        }
        else
        {
            RunFor(100, 100);
            EXPECT_EQ(bar->GetFirstShownIndex(), 1);
        }
        // The next case makes a bar with the same id, so this one has to go first.
        delete bar;
    }
}

TEST_F(HelpBarTest, AStartPlaceBeyondTheBarIsReportedAndKeptAtItsEdge)
{
    ScopedAssertRecorder asserts;
    Speed("100", "0", "150");
    UHelpBar* bar = MakeBar(100);
    const std::string text = "Another text too wide";
    bar->SetCaption(text.c_str());
    // 21 characters and no wait: 21 steps run the text out, and the new start place is needed. 150
    // is reported once, and the offset ends at 100, the bar's width.
    RunFor(100 * static_cast<int>(text.size()), 100);
    ASSERT_EQ(asserts.Count(), 1u) << ::testing::PrintToString(asserts.Reported());
    EXPECT_EQ(asserts.Reported()[0], "HelpBarScrollingStartPosi >= 0 && HelpBarScrollingStartPosi <= 100");
    EXPECT_EQ(bar->GetStartOffset(), 100);
}

TEST_F(HelpBarTest, AMissingSpeedLeavesTheTextStanding)
{
    Speed("0", "0", "0");
    UHelpBar* bar = MakeBar(100);
    bar->SetCaption(kLong.c_str());
    // The text is too wide for the bar, so it is the speed of 0 that keeps it from scrolling.
    EXPECT_FALSE(bar->IsScrolling());
    RunFor(1000, 100);
    EXPECT_EQ(bar->GetFirstShownIndex(), 0);
}

TEST_F(HelpBarTest, TheScrolledCaptionMatchesFreeTypeFromTheFirstShownCharacter)
{
    constexpr int W = 100, H = 24;
    constexpr unsigned kPen = 0xFFE0C040u;
    Speed("100", "0", "40");
    UHelpBar* bar = MakeBar(W);
    const std::string text = "Scroll me, please";
    bar->SetCaption(text.c_str());
    const int n = static_cast<int>(text.size());
    ScopedTempDir dir;
    // For these 17 characters, 0 is the untouched start, 3 shows the text from index 3, 17 has run
    // it out so that it starts again at offset 40, and 18 has that offset less the first
    // character's width.
    for (int ticks : {0, 3, n, n + 1})
    {
        SCOPED_TRACE(ticks);
        // Setting the same text again starts its scroll afresh. Without this the ticks of the
        // rounds would add up.
        bar->SetCaption(text.c_str());
        RunFor(100 * ticks, 100);
        const int first = bar->GetFirstShownIndex();
        const int offset = bar->GetStartOffset();
        if (ticks == n || ticks == n + 1)
        {
            EXPECT_EQ(first, 0);
            EXPECT_GT(offset, 0);
        }
        else
        {
            EXPECT_EQ(first, ticks);
            EXPECT_EQ(offset, 0);
        }
        UImage image(W, H, nullptr, 0);
        {
            UImageDevice device(&image);
            URegion full(URect(0, 0, W, H));
            UPainter painter(&device, &device, &full, 0, 0, &full);
            painter.SetPenColor(kPen);
            bar->PaintCaption(&painter);
        }
        const std::vector<uint32_t> actual(image.Data(), image.Data() + W * H);
        // The text starts at the indent, moved right by the start offset;
        // the line stands where the bar centres it.
        const int y = bar->GetTextPosi(UString(text.c_str())).GetY() - bar->GetPosi()->GetY();
        const std::string out = dir.Path() + "/ref.argb";
        char pen[16];
        // The mask drops the top byte, so the script gets E0C040.
        std::snprintf(pen, sizeof(pen), "%06X", kPen & 0xFFFFFFu);
        // The script draws the same tail of the text at the same place. At 3 ticks x is 5 and the
        // text begins with "oll"; at 17 ticks x is 5 + 40 = 45 and the text is whole.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("text/render_text_ref.py"),
                              std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", "12",
                              std::to_string(RudevUrudev::GetDisplayHorizontalDPI()), pen, std::to_string(W),
                              std::to_string(H), std::to_string(5 + offset), std::to_string(y), "00000000",
                              text.substr(static_cast<size_t>(first)), out}),
                  0);
        EXPECT_EQ(DiffPictures("text", "render_text_ref.py", "helpbar_" + std::to_string(ticks), actual,
                               ReadArgb(out), W, H),
                  0);
    }
}

TEST_F(HelpBarTest, APaintFromOutsideTheCaptionIsReportedAndDrawsNothing)
{
    ScopedAssertRecorder asserts;
    UHelpBar* bar = MakeBar(100);
    bar->SetCaption("Short");
    // "Short" has the indexes 0 to 4, so 5 is the first place outside it.
    bar->SetScrollPosition(5, 0);
    UImage image(20, 10, nullptr, 0);
    UImageDevice device(&image);
    URegion full(URect(0, 0, 20, 10));
    UPainter painter(&device, &device, &full, 0, 0, &full);
    bar->PaintCaption(&painter);
    ASSERT_EQ(asserts.Count(), 1u) << ::testing::PrintToString(asserts.Reported());
    EXPECT_EQ(asserts.Reported()[0], "size>mLastScrollingIndex && 0<=mLastScrollingIndex");
    // The image has 20 x 10 pixels, and one that was not painted is still 0.
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(image.Data()[i], 0u);
    }
}

// --- the manager ------------------------------------------------------------------

class HelpBarManagerTest : public HelpBarTest
{
protected:
    void SetUp() override
    {
        HelpBarTest::SetUp();
        m_pBar = MakeBar(300);
        // The manager is given the bar's id, and true makes it pass show and hide messages on to
        // the bar.
        m_pManager = std::make_unique<TestHelpBarManager>(kBarId, true);
    }
    void TearDown() override
    {
        // The manager goes while the scene still stands. The owners m_A and m_B are members, so
        // they outlive it.
        m_pManager.reset();
        HelpBarTest::TearDown();
    }
    std::string Current()
    {
        const auto* text = reinterpret_cast<const char*>(
            static_cast<intptr_t>(m_Host.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_CURRENT_TEXT, 0, 0)));
        return text != nullptr ? text : "<none>";
    }

    UHelpBar* m_pBar = nullptr;
    std::unique_ptr<TestHelpBarManager> m_pManager;
    UObject m_A{nullptr, 0};
    UObject m_B{nullptr, 0};
};

TEST_F(HelpBarManagerTest, ATextGoesToTheBarAndTheMirrorAndLeavesWithItsOwner)
{
    TextReceiver mirror(UHelpBarResManager::ID_TEXT_MIRROR);
    EXPECT_EQ(Put(m_A, "Ready"), 1);
    EXPECT_EQ(Shown(m_pBar), "Ready");
    EXPECT_EQ(Current(), "Ready");
    ASSERT_EQ(mirror.texts.size(), 1u);
    EXPECT_EQ(mirror.texts[0], "Ready");
    // A release from an object that never put a text changes nothing.
    Take(m_B);
    EXPECT_EQ(Shown(m_pBar), "Ready");
    Take(m_A);
    EXPECT_EQ(Shown(m_pBar), "");
    EXPECT_EQ(Current(), "<none>");
    EXPECT_EQ(mirror.texts.back(), "<null>");
    EXPECT_EQ(m_pManager->ApplicantCount(), 0);
}

TEST_F(HelpBarManagerTest, PuttingTwiceFromOneObjectReusesItsApplicant)
{
    Put(m_A, "First");
    Put(m_A, "Second");
    EXPECT_EQ(m_pManager->ApplicantCount(), 1);
    EXPECT_EQ(Shown(m_pBar), "Second");
    Put(m_B, "Other");
    EXPECT_EQ(m_pManager->ApplicantCount(), 2);
    // Equal priorities: the latest shows; its release brings back the other.
    EXPECT_EQ(Shown(m_pBar), "Other");
    Take(m_B);
    EXPECT_EQ(Shown(m_pBar), "Second");
}

TEST_F(HelpBarManagerTest, ATextWithoutPointerShowsAnEmptyText)
{
    EXPECT_EQ(m_A.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_PUT_TEXT, 0, 0), 1);
    EXPECT_EQ(Shown(m_pBar), "");
    EXPECT_EQ(Current(), "");
    // An empty text still holds the bar, and its owner stays registered until it takes the text
    // back.
    EXPECT_TRUE(m_pManager->HasApplicant(&m_A));
}

TEST_F(HelpBarManagerTest, TheHigherPriorityShowsAndItsReleaseBringsTheOtherBack)
{
    EXPECT_EQ(m_pManager->PutAt(&m_A, "Normal", PRIORITY_NORMAL), 1);
    EXPECT_EQ(m_pManager->PutAt(&m_B, "Urgent", PRIORITY_HIGH), 1);
    EXPECT_EQ(Shown(m_pBar), "Urgent");
    // A weaker text waits.
    UObject c(nullptr, 0);
    // 0 says that the text was kept but not shown. It comes up once both stronger ones are gone.
    EXPECT_EQ(m_pManager->PutAt(&c, "Later", PRIORITY_LOW), 0);
    EXPECT_EQ(Shown(m_pBar), "Urgent");
    Take(m_B);
    EXPECT_EQ(Shown(m_pBar), "Normal");
    Take(m_A);
    EXPECT_EQ(Shown(m_pBar), "Later");
    // c ends with this test, before the manager does, so its entry is taken out while it still
    // exists.
    Take(c);
}

TEST_F(HelpBarManagerTest, ATextOfDurationZeroStaysAndOneOf300GoesAfterThreeSeconds)
{
    Put(m_A, "Forever", 0);
    PublishTick(100000);
    EXPECT_EQ(Shown(m_pBar), "Forever");
    Take(m_A);

    // Durations and ticks count hundredths of a second. 100 + 199 = 299 leaves the text up; one
    // more reaches 300, which removes the applicant and sets the count back to 0.
    Put(m_B, "Three seconds", 300);
    PublishTick(100);
    PublishTick(199);
    EXPECT_EQ(Shown(m_pBar), "Three seconds");
    EXPECT_EQ(m_pManager->GetElapsedTime(), 299);
    PublishTick(1);
    EXPECT_EQ(Shown(m_pBar), "");
    EXPECT_FALSE(m_pManager->HasApplicant(&m_B));
    EXPECT_EQ(m_pManager->GetElapsedTime(), 0);
    // No longer listening: a tick finds nothing to count.
    PublishTick(50);
    EXPECT_EQ(m_pManager->GetElapsedTime(), 0);
}

TEST_F(HelpBarManagerTest, AnExpiredTextGivesTheBarBackToTheNextHolder)
{
    Put(m_A, "Waiting", 0);
    Put(m_B, "Brief", 10);
    EXPECT_EQ(Shown(m_pBar), "Brief");
    // The text underneath has duration 0, so the ticks that end the brief one do not use it up.
    PublishTick(10);
    EXPECT_EQ(Shown(m_pBar), "Waiting");
    EXPECT_TRUE(m_pManager->HasApplicant(&m_A));
}

TEST_F(HelpBarManagerTest, ADelayedReleaseFallsDueAndTheOwnersOwnReleaseCancelsIt)
{
    Put(m_A, "Delayed");
    // The host sends this on behalf of m_A, so the owner goes in lParam, with the delay in seconds
    // in wParam. The text is still up after 1900 ms and gone at 2000.
    m_Host.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_DELAYED_TAKE_TEXT, 2, AddressOf(&m_A));
    EXPECT_TRUE(m_pManager->IsDelayedReleasePending());
    RunFor(1900, 100);
    EXPECT_EQ(Shown(m_pBar), "Delayed");
    RunFor(100, 100);
    EXPECT_EQ(Shown(m_pBar), "");
    EXPECT_FALSE(m_pManager->HasApplicant(&m_A));

    Put(m_A, "Again");
    Put(m_B, "Mine");
    m_Host.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_DELAYED_TAKE_TEXT, 1, AddressOf(&m_A));
    Take(m_A);
    EXPECT_FALSE(m_pManager->IsDelayedReleasePending());
    // The owner's text came back in; the cancelled release must not take
    // it out.
    Put(m_A, "Back");
    // Three seconds go well past the cancelled delay of one, so a release still pending would have
    // taken the applicant out.
    RunFor(3000, 100);
    EXPECT_TRUE(m_pManager->HasApplicant(&m_A));
    EXPECT_EQ(Shown(m_pBar), "Back");
}

// The interrupt counts microseconds in 32 bits: 4295 s would wrap to 33 ms.
TEST_F(HelpBarManagerTest, ADelayBeyondTheInterruptsRangeWaitsItsLongest)
{
    Put(m_A, "Long");
    m_Host.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_DELAYED_TAKE_TEXT, 4295, AddressOf(&m_A));
    EXPECT_TRUE(m_pManager->IsDelayedReleasePending());
    // 4295 s is 4,295,000,000 microseconds, 32,704 more than 2^32. A wrapped delay would fire
    // within the first of these ten steps.
    RunFor(1000, 100);
    EXPECT_EQ(Shown(m_pBar), "Long");
    EXPECT_TRUE(m_pManager->IsDelayedReleasePending());
    Take(m_A);
}

TEST_F(HelpBarManagerTest, ShowAndHideAreForwardedToTheBarWhenAsked)
{
    m_Host.PublishMessage(UHelpBarResManager::MSG_HIDE_HELP_BAR, 0, 0);
    EXPECT_FALSE(m_pBar->IsVisible());
    m_Host.PublishMessage(UHelpBarResManager::MSG_SHOW_HELP_BAR, 0, 0);
    EXPECT_TRUE(m_pBar->IsVisible());

    // The old manager goes before the new one is made. Assigning straight away would have both at
    // the same id for a moment.
    m_pManager.reset();
    m_pManager = std::make_unique<TestHelpBarManager>(kBarId, false);
    m_Host.PublishMessage(UHelpBarResManager::MSG_HIDE_HELP_BAR, 0, 0);
    EXPECT_TRUE(m_pBar->IsVisible());
}

TEST_F(HelpBarManagerTest, TheManagerGoesWithTextsAndPendingReleaseHeld)
{
    Put(m_A, "One");
    Put(m_B, "Two", 100);
    // The manager goes with a release due in one second and a duration of 100 running. The 2000 ms
    // and the tick of 500 at the end pass both limits, so anything left behind would be called
    // then.
    m_Host.SendSyncMessage(kHelpManagerId, UHelpBarResManager::MSG_DELAYED_TAKE_TEXT, 1, AddressOf(&m_A));
    m_pManager.reset();
    EXPECT_FALSE(UObject::IsObjectExistent(kHelpManagerId));
    // Nothing fires or listens any more.
    RunFor(2000, 100);
    PublishTick(500);
}

TEST(HelpBarResUserInfoTest, CopiesOwnTheirText)
{
    std::string text = "Original";
    HelpBarResUserInfo info(nullptr, PRIORITY_HIGH, false, text.c_str(), 42);
    text = "Changed";
    std::unique_ptr<ResUserInfo> clone(info.Clone());
    auto* copy = dynamic_cast<HelpBarResUserInfo*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The source frees its text while the clone is alive. A buffer shared between them would take
    // the clone's "Original" along.
    info.FreeRes();
    EXPECT_STREQ(info.GetText(), "");
    EXPECT_STREQ(copy->GetText(), "Original");
    EXPECT_EQ(copy->GetDuration(), 42);
    EXPECT_EQ(copy->m_nPriority, PRIORITY_HIGH);
    HelpBarResUserInfo assigned(nullptr, 0, false, "x", 0);
    // Assignment has to copy the text as well, in place of the "x" held until now.
    assigned = *copy;
    EXPECT_STREQ(assigned.GetText(), "Original");
}
