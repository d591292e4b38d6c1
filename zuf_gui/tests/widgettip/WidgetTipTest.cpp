// A widget's tip: the rest time, the tip window's size and place, and
// changing or hiding the text.

#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
// The FreeType extents the widget base tests measure captions with.
#include "../widgetbase/TextExtentOracle.h"
#include "UCursor.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UMultiText.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives a widget through the life of its tip by publishing ticks to its parent, placing the
// cursor and calling the mouse handlers directly. Ticks reach the widget after OnMouseIn and count
// while it has the mouse. When the count reaches the showing time, a tip window joins the screen's
// topmost layer and the parent receives a request carrying 1; hiding the tip sends 0. The tests
// read the window, the tick count and the parent's recorded events, with sizes and places worked
// out from the live font and cursor.
constexpr int kTipTick = 0x1000002;
constexpr int kTipShownRequest = 0x1002041;
constexpr int kTipAtOnceRequest = 0x1002042;
constexpr short kTipScreenW = 640;
constexpr short kTipScreenH = 480;

// The callback captures nothing, so the counter travels through the void pointer that ForEach
// hands back for each child.
int TipChildCount(UObjectData* parent)
{
    int n = 0;
    parent->ForEach([](UObjectData*, void* data) { ++*static_cast<int*>(data); }, &n);
    return n;
}
} // namespace

// The test thread is the main task; a screen with its layers and a cursor,
// DejaVu Sans 12 as the widgets' font, "TimeToShowTip" 100.
class WidgetTipTest : public MainTaskTest
{
protected:
    // The keys are set before the cached showing time is dropped, so that the next read finds 100.
    // The screen and its layers come before the parent widget. If the font cannot be installed,
    // the fatal assertion leaves both pointers null and gtest skips the test body, but TearDown
    // still runs and copes with that.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_Keys.Set("TimeToShowTip", "100");
        m_Keys.Set("MaxTipWidth", "200");
        UWidget::ResetTimeToShowTip();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
        m_pScreen = std::make_unique<TestMainScreen>(kTipScreenW, kTipScreenH);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = std::make_unique<RecordingParentWidget>();
    }
    // Goes backwards through SetUp: the parent leaves before the screen. The cached showing time
    // is dropped too, so a value read here does not reach the next test.
    void TearDown() override
    {
        m_pParent.reset();
        m_pScreen.reset();
        UWidget::ResetTimeToShowTip();
        MainTaskTest::TearDown();
    }

    // A widget of the parent with tips on, the test font and a tip text.
    UWidget* NewTipWidget(short x, short y, short w, short h, const char* tip = "Tip text")
    {
        // Tests that run several cases delete the returned widget at the end of each one, which
        // also removes its tip from the topmost layer before the next case.
        auto* widget = new UWidget(m_pParent.get(), 0, x, y, w, h);
        widget->SetTextFont(&m_Font);
        widget->SetTipEnable(true);
        widget->SetTip(tip);
        return widget;
    }
    // The tick goes to the parent, not to the widget, so it has an effect only once OnMouseIn has
    // subscribed the widget. A value of 10 adds 20 to the widget's tick count.
    void Tick(long long tens_of_ms) { m_pParent->PublishMessage(kTipTick, 0, tens_of_ms); }
    // The mouse enters the widget and rests there long enough for the tip.
    void RestOn(UWidget* widget)
    {
        widget->SetHasMouse(true);
        widget->OnMouseIn(nullptr);
        // Five ticks add 5 * 20 = 100, exactly the showing time set in SetUp. A test that changes
        // "TimeToShowTip" or needs a partial rest has to tick by itself.
        for (int i = 0; i < 5; ++i)
            Tick(10);
    }
    void MoveCursor(int x, int y) { m_pScreen->GetCursor()->SetPosi(x, y); }
    // The size is read from the live cursor, so expected places follow whatever cursor the screen
    // has. Both box helpers need a cursor to exist.
    int BoxWidth() { return m_pScreen->GetCursor()->BoxBound().Width(); }
    int BoxHeight() { return m_pScreen->GetCursor()->BoxBound().Height(); }
    UGraphObject* Topmost() { return m_pScreen->GetTopmostLayer(); }
    // The lParams of the tip-shown requests the parent received.
    std::vector<long long> TipShownReports() const
    {
        // The values keep the order of arrival, so {1, 0} means shown and then hidden.
        std::vector<long long> out;
        for (const RecordingParentWidget::Event& e : m_pParent->EventsOf(kTipShownRequest))
            out.push_back(e.lParam);
        return out;
    }

    // Members are destroyed in reverse order, so the clip rectangle pool outlives the screen, the
    // parent and the fonts below it.
    ScopedClipRectPool m_Pool{16384};
    ScopedLayoutKeys m_Keys;
    ScopedGuiFonts m_Fonts;
    // Widgets and their tips refer to this descriptor by address, so it has to stay declared ahead
    // of the screen and the parent.
    UFontDescriptor m_Font;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<RecordingParentWidget> m_pParent;
};

TEST_F(WidgetTipTest, TheTipShowsOnTheFifthTickOfATenthOfASecond)
{
    UWidget* widget = NewTipWidget(100, 100, 80, 30);
    widget->SetHasMouse(true);
    widget->OnMouseIn(nullptr);
    for (int tick = 1; tick <= 4; ++tick)
    {
        Tick(10);
        EXPECT_EQ(widget->GetTipBar(), nullptr) << "tick " << tick;
        // The count runs 20, 40, 60, 80 with no tip; the fifth tick brings it to 100, and reaching
        // the limit is enough to show.
        EXPECT_EQ(widget->GetTickTimes(), tick * 20);
    }
    Tick(10);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    EXPECT_TRUE(widget->GetTipBar()->IsVisible());
    // Both sides are cast to the common base so that the two pointers can be compared.
    EXPECT_EQ(static_cast<UObjectData*>(widget->GetTipBar()->Parent()), static_cast<UObjectData*>(Topmost()));
    EXPECT_STREQ(widget->GetTipBar()->GetCaption(), "Tip text");
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1}));
    // Further ticks keep the one window and report nothing more.
    UMultiText* bar = widget->GetTipBar();
    Tick(10);
    EXPECT_EQ(widget->GetTipBar(), bar);
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1}));
}

TEST_F(WidgetTipTest, TicksCountOnlyWithTheMouseAndAfterTheEntry)
{
    UWidget* widget = NewTipWidget(100, 100, 80, 30);
    // Not subscribed before the mouse entered.
    widget->SetHasMouse(true);
    // The widget has the mouse here, so the missing subscription alone keeps the count at 0.
    for (int i = 0; i < 10; ++i)
        Tick(10);
    EXPECT_EQ(widget->GetTickTimes(), 0);
    // Subscribed, but the mouse is elsewhere.
    widget->OnMouseIn(nullptr);
    widget->SetHasMouse(false);
    for (int i = 0; i < 10; ++i)
        Tick(10);
    EXPECT_EQ(widget->GetTickTimes(), 0);
    EXPECT_EQ(widget->GetTipBar(), nullptr);
    // A second entry without a leave does not count twice.
    widget->SetHasMouse(true);
    widget->OnMouseIn(nullptr);
    Tick(10);
    // Had the second entry subscribed the widget again, this one tick would have counted 40.
    EXPECT_EQ(widget->GetTickTimes(), 20);
    // Leaving hides, stops and resets.
    Tick(40);
    // A single tick of 40 adds 80 to the 20 already counted and reaches 100, so the time carried
    // by the tick matters and not the number of ticks.
    ASSERT_NE(widget->GetTipBar(), nullptr);
    widget->OnMouseOut();
    EXPECT_EQ(widget->GetTipBar(), nullptr);
    EXPECT_EQ(widget->GetTickTimes(), 0);
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1, 0}));
    Tick(10);
    EXPECT_EQ(widget->GetTickTimes(), 0);
}

TEST_F(WidgetTipTest, ALongRestSaturatesInsteadOfWrapping)
{
    UWidget* widget = NewTipWidget(100, 100, 80, 30);
    // With tips off no window appears, yet ticks still count, which leaves the sum to be checked
    // alone.
    widget->SetTipEnable(false);
    widget->SetHasMouse(true);
    // The tick of 10 below adds 20, but there is room for 5; a plain int addition would overflow.
    widget->SetTickTimes(INT_MAX - 5);
    UMessage tick = MakeMessage(nullptr, 0, kTipTick, 0, 10);
    // The message is handed straight to the widget because no OnMouseIn has subscribed it to the
    // parent's ticks.
    widget->HandleSyncMessage(&tick);
    EXPECT_EQ(widget->GetTickTimes(), INT_MAX);
}

TEST_F(WidgetTipTest, TheParentMayAskForTheTipAtOnce)
{
    struct Case
    {
        bool enabled;
        long long answer;
        bool shown;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " answer " << c.answer);
        // The parent gives this value back when OnMouseIn asks, so a tip can appear before any
        // tick. An answer of 0 leaves the widget to the normal rest time.
        m_pParent->m_Answers[kTipAtOnceRequest] = c.answer;
        // Events of the previous case are dropped so that the count of questions below is exact;
        // the answer just stored has to survive this call.
        m_pParent->Clear();
        UWidget* widget = NewTipWidget(100, 100, 80, 30);
        widget->SetTipEnable(c.enabled);
        widget->SetHasMouse(true);
        widget->OnMouseIn(nullptr);
        EXPECT_EQ(widget->GetTipBar() != nullptr, c.shown);
        // The question is asked only with tips on, with the widget itself.
        const auto asked = m_pParent->EventsOf(kTipAtOnceRequest);
        ASSERT_EQ(asked.size(), c.enabled ? 1u : 0u);
        if (c.enabled)
        {
            EXPECT_EQ(asked[0].lParam, reinterpret_cast<long long>(widget));
        }
        delete widget;
        // The tip is a child of the topmost layer and not of the widget, so the widget has to take
        // it away itself when it is deleted.
        EXPECT_EQ(TipChildCount(Topmost()), 0) << "the tip goes with its widget";
    }
}

TEST_F(WidgetTipTest, NoTextOrTipsOffShowNothing)
{
    struct Case
    {
        bool enabled;
        const char* text;
    } cases[] = {{false, "tip"}, {true, nullptr}, {true, ""}};
    // A null text and an empty one both count as no tip. Six ticks add 120, beyond the showing
    // time of 100, so a missing window is not a matter of too short a rest.
    for (const Case& c : cases)
    {
        UWidget* widget = NewTipWidget(100, 100, 80, 30, c.text);
        widget->SetTipEnable(c.enabled);
        widget->SetHasMouse(true);
        widget->OnMouseIn(nullptr);
        for (int i = 0; i < 6; ++i)
            Tick(10);
        EXPECT_EQ(widget->GetTipBar(), nullptr);
        delete widget;
    }
    EXPECT_TRUE(TipShownReports().empty());
}

TEST_F(WidgetTipTest, TheShowingTimeIsReadOncePerProcess)
{
    ScopedAssertRecorder asserts;
    EXPECT_EQ(UWidget::TimeToShowTip(), 100);
    m_Keys.Set("TimeToShowTip", "40");
    // The changed key has no effect until ResetTimeToShowTip drops the cached value.
    EXPECT_EQ(UWidget::TimeToShowTip(), 100);
    UWidget::ResetTimeToShowTip();
    EXPECT_EQ(UWidget::TimeToShowTip(), 40);
    EXPECT_EQ(asserts.Count(), 0u);
    // Too small a value is reported once and used all the same.
    m_Keys.Set("TimeToShowTip", "0");
    UWidget::ResetTimeToShowTip();
    EXPECT_EQ(UWidget::TimeToShowTip(), 0);
    // The second call must take the stored 0 as already read; reading the key again would add a
    // second report to the list below.
    EXPECT_EQ(UWidget::TimeToShowTip(), 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0<s_time"}));
}

TEST_F(WidgetTipTest, ATipIsSizedByItsLinesWrappedAtTheMaximumWidth)
{
    const char* longLine = "A first line long enough to wrap twice over";
    const char* shortLine = "short";
    // These checks guard the premise of the cases: the long line must exceed the limit of 120 and
    // the short one must fit, whatever font metrics are in use.
    ASSERT_GT(m_Font.GetStringDim(longLine).width, 120);
    ASSERT_LT(m_Font.GetStringDim(shortLine).width, 120);
    short wrappedW = 0;
    short wrappedH = 0;
    // The expected wrapped size comes from the font's own measurement at the same limit of 120,
    // returned through the last two arguments.
    m_Font.TryTextSize(0, 0, 120, SHRT_MAX, longLine, 0, wrappedW, wrappedH);
    ASSERT_LE(wrappedW, 120);
    ASSERT_GE(wrappedH, 2 * m_Font.LineHeight());
    const int shortW = m_Font.GetStringDim(shortLine).width;
    const int lineH = m_Font.LineHeight();

    // The window adds 12 to the widest line and 8 to the sum of the line heights. An empty line
    // takes a full line height, so "short", an empty line and "short" make 3 * lineH + 8.
    struct Case
    {
        std::string text;
        int width;
        int height;
    } cases[] = {
        {std::string(longLine) + "\n" + shortLine, std::max<int>(wrappedW, shortW) + 12, wrappedH + lineH + 8},
        {std::string(shortLine) + "\n" + longLine, std::max<int>(wrappedW, shortW) + 12, wrappedH + lineH + 8},
        {shortLine, shortW + 12, lineH + 8},
        {std::string(shortLine) + "\n\n" + shortLine, shortW + 12, 3 * lineH + 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UWidget* widget = NewTipWidget(100, 100, 80, 30, c.text.c_str());
        // The limit holds for the text without its padding: a wrapped line of 120 gives a window
        // 132 wide.
        widget->SetMaxTipWidth(120);
        MoveCursor(10, 10);
        RestOn(widget);
        ASSERT_NE(widget->GetTipBar(), nullptr);
        EXPECT_EQ(widget->GetTipBar()->GetWidth(), c.width);
        EXPECT_EQ(widget->GetTipBar()->GetHeight(), c.height);
        delete widget;
    }
}

TEST_F(WidgetTipTest, TipsArePlacedByLocationAppointmentAndScreenEdges)
{
    // Each case: the widget's rectangle, the cursor, the location and the
    // appointed coordinates (-1 none); the expected place from the tip's
    // size (w, h) and the cursor box (bw, bh).
    using Place = std::function<int(int w, int h, int bw, int bh)>;
    // Left and right decide only the horizontal place, above and below only the vertical one; the
    // other axis follows the cursor box. A gap of 2 separates tip and widget: to the right of a
    // widget at 100 with width 80 the tip starts at 100 + 80 + 2 = 182, and below one at 100 with
    // height 30 it starts at 132.
    struct Case
    {
        const char* name;
        short x, y, width, height;
        int cx, cy;
        TipLocation location;
        // Each axis is appointed on its own and wins over the location: 300 and 20 override
        // Tip_Left entirely, while 639 with -1 fixes x and leaves y to the cursor.
        int ax, ay;
        // These run after the tip is shown, because its size is not known before then.
        Place px, py;
    } cases[] = {
        {"at the cursor", 100, 100, 80, 30, 200, 150, Tip_AtCursor, -1, -1,
         [](int, int, int bw, int) { return 200 + bw; }, [](int, int, int, int bh) { return 150 + bh; }},
        {"left", 300, 100, 80, 30, 200, 150, Tip_Left, -1, -1, [](int w, int, int, int) { return 300 - w - 2; },
         [](int, int, int, int bh) { return 150 + bh; }},
        {"right", 100, 100, 80, 30, 200, 150, Tip_Right, -1, -1, [](int, int, int, int) { return 182; },
         [](int, int, int, int bh) { return 150 + bh; }},
        {"above", 100, 200, 80, 30, 200, 150, Tip_Above, -1, -1, [](int, int, int bw, int) { return 200 + bw; },
         [](int, int h, int, int) { return 200 - h - 2; }},
        {"below", 100, 100, 80, 30, 200, 150, Tip_Below, -1, -1, [](int, int, int bw, int) { return 200 + bw; },
         [](int, int, int, int) { return 132; }},
        {"appointed", 100, 100, 80, 30, 200, 150, Tip_Left, 300, 20, [](int, int, int, int) { return 300; },
         [](int, int, int, int) { return 20; }},
        {"past the right edge at the cursor", 100, 100, 80, 30, 630, 150, Tip_AtCursor, -1, -1,
         [](int w, int, int, int) { return 630 - w - 2; }, [](int, int, int, int bh) { return 150 + bh; }},
        {"past the right edge on the right", 600, 100, 30, 30, 200, 150, Tip_Right, -1, -1,
         [](int w, int, int, int) { return kTipScreenW - w; }, [](int, int, int, int bh) { return 150 + bh; }},
        {"past the right edge appointed", 100, 100, 80, 30, 200, 150, Tip_AtCursor, 639, -1,
         [](int w, int, int, int) { return kTipScreenW - w; }, [](int, int, int, int bh) { return 150 + bh; }},
        {"past the bottom at the cursor", 100, 100, 80, 30, 200, 470, Tip_AtCursor, -1, -1,
         [](int, int, int bw, int) { return 200 + bw; }, [](int, int h, int, int) { return 470 - h - 2; }},
        {"past the bottom below", 100, 460, 80, 15, 200, 150, Tip_Below, -1, -1,
         [](int, int, int bw, int) { return 200 + bw; }, [](int, int h, int, int) { return kTipScreenH - h; }},
        {"off the left edge", 0, 100, 80, 30, 200, 150, Tip_Left, -1, -1, [](int, int, int, int) { return 5; },
         [](int, int, int, int bh) { return 150 + bh; }},
        {"off the top edge", 100, 0, 80, 30, 200, 150, Tip_Above, -1, -1,
         [](int, int, int bw, int) { return 200 + bw; }, [](int, int, int, int) { return 5; }},
    };
    // A tip following the cursor that would pass the right or bottom edge flips to the cursor's
    // other side, as in 630 - w - 2. One placed by the widget or by an appointment is pushed back
    // flush with the edge, at 640 - w or 480 - h. A place left of or above the screen becomes 5:
    // at x 0, Tip_Left would give 0 - w - 2.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UWidget* widget = NewTipWidget(c.x, c.y, c.width, c.height);
        widget->SetTipLocation(c.location);
        EXPECT_EQ(widget->GetTipLocation(), c.location);
        widget->SetTipPosi(c.ax, c.ay);
        MoveCursor(c.cx, c.cy);
        RestOn(widget);
        UMultiText* bar = widget->GetTipBar();
        ASSERT_NE(bar, nullptr);
        const int w = bar->GetWidth();
        const int h = bar->GetHeight();
        EXPECT_EQ(bar->GetBoundRect().Left(), c.px(w, h, BoxWidth(), BoxHeight()));
        EXPECT_EQ(bar->GetBoundRect().Top(), c.py(w, h, BoxWidth(), BoxHeight()));
        // Passing -1 for both coordinates must not report either. Comparing the lists rather than
        // a count makes a failure print the reported texts.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>());
        delete widget;
    }
}

TEST_F(WidgetTipTest, AppointmentsOutsideTheScreenAreReportedAndKept)
{
    ScopedAssertRecorder asserts;
    UWidget* widget = NewTipWidget(100, 100, 80, 30);
    // 700 and 500 lie outside 640 by 480, so each axis reports once. The values are still stored,
    // and the tip ends up flush with the right and bottom edges.
    widget->SetTipPosi(700, 500);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"x>=0 && x<GetScreen()->GetWidth()",
                                                              "y>=0 && y<GetScreen()->GetHeight()"}));
    RestOn(widget);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Left(), kTipScreenW - widget->GetTipBar()->GetWidth());
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Top(), kTipScreenH - widget->GetTipBar()->GetHeight());
    // A negative value removes an appointment; cancelling sets the flags.
    widget->HideTip();
    MoveCursor(200, 150);
    // This removes the horizontal appointment alone; the vertical 500 stays until the cancelling
    // call below, after which both axes follow the cursor again.
    widget->SetTipHorizontalPosi(-5);
    widget->CancelTipPosiAppoint(false, false);
    RestOn(widget);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Left(), 200 + BoxWidth());
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Top(), 150 + BoxHeight());
}

TEST_F(WidgetTipTest, SettingTheSameTextKeepsTheTipAndANewOneReplacesIt)
{
    UWidget* widget = NewTipWidget(100, 100, 80, 30, "first");
    RestOn(widget);
    UMultiText* bar = widget->GetTipBar();
    ASSERT_NE(bar, nullptr);
    const int firstWidth = bar->GetWidth();

    // A separate string holds the same characters at another address, so the widget has to compare
    // contents and not pointers to keep its window.
    std::string same = "first";
    widget->SetTip(same.c_str());
    EXPECT_EQ(widget->GetTipBar(), bar);
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1}));

    widget->SetTip("a second and much longer text");
    ASSERT_NE(widget->GetTipBar(), nullptr);
    EXPECT_TRUE(widget->GetTipBar()->IsVisible());
    EXPECT_STREQ(widget->GetTipBar()->GetCaption(), "a second and much longer text");
    EXPECT_STREQ(widget->TipText(), "a second and much longer text");
    EXPECT_GT(widget->GetTipBar()->GetWidth(), firstWidth);
    // Replacing a visible tip sends a second 1 with no 0 between, unlike hiding it and showing it
    // again.
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1, 1}));
    EXPECT_EQ(TipChildCount(Topmost()), 1);

    // A new text while no tip shows only stores it.
    widget->HideTip();
    // HideTip has just reported a 0, which must go before the check that storing texts reports
    // nothing.
    m_pParent->Clear();
    widget->SetTip("third");
    EXPECT_EQ(widget->GetTipBar(), nullptr);
    EXPECT_STREQ(widget->TipText(), "third");
    widget->SetTip(nullptr);
    EXPECT_EQ(widget->TipText(), nullptr);
    EXPECT_TRUE(TipShownReports().empty());
}

TEST_F(WidgetTipTest, HidingReportsRemovesAndRestartsTheRest)
{
    UWidget* widget = NewTipWidget(100, 100, 80, 30);
    RestOn(widget);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    widget->HideTip();
    EXPECT_EQ(widget->GetTipBar(), nullptr);
    // A restarted count means the mouse has to rest for the full 100 again before the tip returns.
    EXPECT_EQ(widget->GetTickTimes(), 0);
    EXPECT_EQ(TipChildCount(Topmost()), 0);
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1, 0}));
    // Without a tip window nothing is reported.
    widget->HideTip();
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1, 0}));
}

TEST_F(WidgetTipTest, TheCustomHookSeesTheNewWindowOnce)
{
    class CustomTipWidget : public UWidget
    {
    public:
        explicit CustomTipWidget(UObject* parent) : UWidget(parent, 0, 100, 100, 80, 30) {}
        // The settings are copied while the hook runs, so the test sees the window as it is handed
        // over and not as it looks later.
        void CustomTip(UMultiText* tip) override
        {
            ++m_Calls;
            m_Border = tip->GetBorderStyle();
            m_MouseTransparent = tip->GetMouseTransparent();
            m_Transparent = tip->GetTransparentToParent();
            m_Force = tip->GetForcePaintBackGround();
            m_Corner = tip->GetCornerEnable(Corner_TopLeft) || tip->GetCornerEnable(Corner_BottomRight);
            m_Style = tip->GetUIStyleType();
            m_Font = tip->GetTextFont();
        }
        // Calls ShowTip directly, so the window appears without the mouse or any ticks.
        void ShowTipNow() { ShowTip(); }
        // The starting values differ from those expected below, so a hook that never ran cannot
        // pass the checks. m_Corner starts true for this reason, as both tested corners must be
        // off.
        int m_Calls = 0;
        int m_Border = 0;
        bool m_MouseTransparent = false;
        bool m_Transparent = false;
        bool m_Force = false;
        bool m_Corner = true;
        int m_Style = -1;
        UFontDescriptor* m_Font = nullptr;
    };
    auto* widget = new CustomTipWidget(m_pParent.get());
    widget->SetTextFont(&m_Font);
    widget->SetTipEnable(true);
    widget->SetTip("custom");
    widget->ShowTipNow();
    widget->ShowTipNow();
    ASSERT_NE(widget->GetTipBar(), nullptr);
    // The second ShowTipNow finds the window already there and keeps it, so the hook does not run
    // again.
    EXPECT_EQ(widget->m_Calls, 1);
    EXPECT_EQ(widget->m_Border, 3);
    EXPECT_TRUE(widget->m_MouseTransparent);
    EXPECT_TRUE(widget->m_Transparent);
    EXPECT_TRUE(widget->m_Force);
    EXPECT_FALSE(widget->m_Corner);
    EXPECT_EQ(widget->m_Style, UI_STYLE_IMAGE);
    EXPECT_EQ(widget->m_Font, &m_Font);
    EXPECT_FALSE(widget->GetTipBar()->GetHasBorder());
}

TEST_F(WidgetTipTest, WithoutATipAClippedCaptionShowsWhole)
{
    class ShowingWidget : public UWidget
    {
    public:
        explicit ShowingWidget(UObject* parent) : UWidget(parent, 0, 100, 100, 40, 20) {}
        void ShowTipNow() { ShowTip(); }
    };
    // A tip takes precedence: with tips on it appears even though the caption is clipped. With
    // tips off a clipped caption brings the popup, and one that fits brings nothing.
    struct Case
    {
        bool tips;
        bool captionFits;
        bool tip;
        bool popup;
    } cases[] = {{true, false, true, false}, {false, false, false, true}, {false, true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tips " << c.tips << " fits " << c.captionFits);
        auto* widget = new ShowingWidget(m_pParent.get());
        widget->SetTextFont(&m_Font);
        widget->SetCaption("a caption far too long for forty pixels");
        widget->SetTipEnable(c.tips);
        widget->SetTip("tip");
        // The flag is set by hand, so the case does not depend on measuring the caption against
        // the 40 pixel widget.
        widget->SetMouseHabitatCaptionCanBeDisplayComplete(c.captionFits);
        widget->ShowTipNow();
        EXPECT_EQ(widget->GetTipBar() != nullptr, c.tip);
        EXPECT_EQ(widget->GetTipToDisplayComplete() != nullptr, c.popup);
        // Hiding the tip takes the popup too.
        widget->HideTip();
        EXPECT_EQ(widget->GetTipToDisplayComplete(), nullptr);
        EXPECT_EQ(TipChildCount(Topmost()), 0);
        delete widget;
    }
}

TEST_F(WidgetTipTest, WithoutACursorTheTipStandsAtTheWidgetsCorner)
{
    // A screen whose cursor is gone.
    class CursorlessScreen : public TestMainScreen
    {
    public:
        CursorlessScreen() : TestMainScreen(kTipScreenW, kTipScreenH)
        {
            delete m_pCursor;
            // The pointer is cleared so that later code sees that there is no cursor instead of
            // using a deleted one.
            m_pCursor = nullptr;
        }
    };
    // The screen in use is put back when it goes: the old one goes first.
    m_pParent.reset();
    m_pScreen.reset();
    m_pScreen = std::make_unique<CursorlessScreen>();
    m_pScreen->CreateGUILayers();
    m_pScreen->Show();
    m_pParent = std::make_unique<RecordingParentWidget>();
    ScopedAssertRecorder asserts;
    UWidget* widget = NewTipWidget(120, 90, 80, 30);
    RestOn(widget);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    // The place is the widget's own 120, 90, with neither a gap nor a cursor box added.
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Left(), 120);
    EXPECT_EQ(widget->GetTipBar()->GetBoundRect().Top(), 90);
    // This check has to be fatal, because the next line reads the first entry. Further reports are
    // allowed.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported()[0], "cursor_posi");
}

TEST_F(WidgetTipTest, SingleLineTipsAreSizedByTheFaceOutsideTheFramework)
{
    const std::vector<std::string> texts = {"OK", "Measure the distance", "Wg|"};
    // The size 12 has to match the font installed in SetUp, and each text has to stay on one line,
    // since the oracle gives one width per text and a single line height.
    const TextExtentOracle oracle = TextExtentOracle::Measure(12, texts);
    ASSERT_EQ(oracle.widths.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(texts[i]);
        UWidget* widget = NewTipWidget(100, 100, 80, 30, texts[i].c_str());
        RestOn(widget);
        ASSERT_NE(widget->GetTipBar(), nullptr);
        // The same padding of 12 and 8 applies as for wrapped tips, here against widths measured
        // without the framework's own font code.
        EXPECT_EQ(widget->GetTipBar()->GetWidth(), oracle.widths[i] + 12);
        EXPECT_EQ(widget->GetTipBar()->GetHeight(), oracle.line + 8);
        delete widget;
    }
}

TEST_F(WidgetTipTest, AHookThatChangesTheTextLeavesNoStaleWindow)
{
    class RetextingWidget : public UWidget
    {
    public:
        explicit RetextingWidget(UObject* parent) : UWidget(parent, 0, 100, 100, 80, 30) {}
        void CustomTip(UMultiText*) override
        {
            if (!m_bDone)
            {
                // Set before SetTip, so that a hook call nested inside it would already find the
                // flag. The text changes once, which leaves the second window alone.
                m_bDone = true;
                SetTip("changed by the hook");
            }
        }
        bool m_bDone = false;
    };
    auto* widget = new RetextingWidget(m_pParent.get());
    widget->SetTextFont(&m_Font);
    widget->SetTipEnable(true);
    widget->SetTip("first");
    RestOn(widget);
    // The first window went with the first text; the next tick shows the
    // new one.
    EXPECT_EQ(widget->GetTipBar(), nullptr);
    EXPECT_EQ(TipChildCount(Topmost()), 0);
    // One tick is enough here, so changing the text did not restart the count as HideTip does;
    // from 0 this tick would reach only 20.
    Tick(10);
    ASSERT_NE(widget->GetTipBar(), nullptr);
    EXPECT_STREQ(widget->GetTipBar()->GetCaption(), "changed by the hook");
    EXPECT_TRUE(widget->GetTipBar()->IsVisible());
    EXPECT_EQ(TipChildCount(Topmost()), 1);
    // The window dropped during the hook was never reported as shown, so the parent hears only of
    // the second one.
    EXPECT_EQ(TipShownReports(), (std::vector<long long>{1}));
}
