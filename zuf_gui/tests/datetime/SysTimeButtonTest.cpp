// The system-time tool button and the date-and-time dialog: the caption
// pattern per time format, the date tip per date format, the system timer's
// publications, and a click that opens the dialog, in which OK sets the
// system clock (through a recording clock) and publishes the replaced time.

#include "CommonTimerTestAccess.h"
#include "RudevUrudev.h"
#include "ScopedGuiFonts.h"
#include "UColorGroup.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "DateTimeTestSupport.h"
#include "RecordingParentTest.h"
#include "ScopedLocaleSource.h"
#include "SteppedClock.h"
#include "UButton.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UDate.h"
#include "UDialogTitle.h"
#include "UDateAndTimeModifyDialog.h"
#include "UDateEditCtrl.h"
#include "UDateTime.h"
#include "UDlgInnermsgLoopInfo.h"
#include "UIntChecker.h"
#include "ULabel.h"
#include "UPanelCtrl.h"
#include "UStrConvertor.h"
#include "USysTimeFuncToolButton.h"
#include "USysTimer.h"
#include "USystemClock.h"
#include "UTime.h"
#include "UTimeEditCtrl.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScopedLargeBufPools.h"
#include "ScopedScreenSizes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

time_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return timegm(&t);
}

// Stands in for the machine's clock: reads give the time the test chose,
// and every setting is recorded (and never reaches the real clock).
class RecordingClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        *now = current;
        return true;
    }
    bool Set(const timespec& when) override
    {
        sets.push_back(when.tv_sec);
        current = when;
        return true;
    }
    timespec current{};
    std::vector<time_t> sets;
};

// The strftime text of a date and time, in the C locale.
std::string Strftime(const char* pattern, int y, int mo, int d, int h, int mi, int s)
{
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    char out[64] = "";
    std::strftime(out, sizeof out, pattern, &t);
    return out;
}

// The message manager as far as a modal dialog needs it: it answers the
// system state and, for a nested loop, runs the test's script for the
// running dialog and notes whether the loop had ended by then.
class LoopHost : public UObject
{
public:
    LoopHost() : UObject(nullptr, 0x1000001) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x1001009 && msg->WParam == 9)
        {
            msg->Result = state;
        }
        else if (msg->Message == 0x1001053)
        {
            auto* info = reinterpret_cast<UInnerMsgLoopInfo*>(static_cast<intptr_t>(msg->LParam));
            auto* loop = dynamic_cast<UDlgInnermsgLoopInfo*>(info);
            ++loops;
            ASSERT_NE(loop, nullptr);
            endedBefore = info->ExitMsgLoop();
            if (script)
            {
                script(loop->GetDialog());
            }
            endedAfter = info->ExitMsgLoop();
        }
    }
    long long state = 1;
    int loops = 0;
    bool endedBefore = true;
    bool endedAfter = false;
    std::function<void(UBaseDialog*)> script;
};

// Notes the published messages of one id: wParam and the date and time the
// lParam points to (or the lParam itself).
class Listener : public UObject
{
public:
    explicit Listener(int message) : UObject(nullptr, 0) { SubscribeMessage(message); }
    void HandleSyncMessage(UMessage* msg) override
    {
        wParams.push_back(msg->WParam);
        lParams.push_back(msg->LParam);
        if (readsDateTime && msg->LParam != 0)
        {
            values.push_back(*reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(msg->LParam)));
        }
    }
    bool readsDateTime = false;
    std::vector<short> wParams;
    std::vector<long long> lParams;
    std::vector<UDateTime> values;
};

// The dialog's layout, as a program installs it: two buttons, two hint
// labels and two areas in a 400 x 200 dialog.
void TestViewCreator(UGraphObject* object)
{
    auto* dialog = dynamic_cast<UDateAndTimeModifyDialog*>(object);
    ASSERT_NE(dialog, nullptr);
    dialog->SetWidth(400);
    dialog->SetHeight(200);
    dialog->SetDateArea(new UPanelCtrl(dialog, 11, 10, 40, 180, 30));
    dialog->SetTimeArea(new UPanelCtrl(dialog, 12, 210, 40, 180, 30));
    dialog->SetDateHintLabel(new ULabel(dialog, 13, 10, 80, 180, 20));
    dialog->SetTimeHintLabel(new ULabel(dialog, 14, 210, 80, 180, 20));
    dialog->SetOKButton(new UButton(dialog, 15, 100, 150, 80, 30));
    dialog->SetCancelButton(new UButton(dialog, 16, 220, 150, 80, 30));
}

class ScopedViewCreator
{
public:
    explicit ScopedViewCreator(UDateAndTimeModifyDialog::ViewCreator creator)
        : m_Saved(UDateAndTimeModifyDialog::m_pViewCreator)
    {
        UDateAndTimeModifyDialog::m_pViewCreator = creator;
    }
    ~ScopedViewCreator() { UDateAndTimeModifyDialog::m_pViewCreator = m_Saved; }
    ScopedViewCreator(const ScopedViewCreator&) = delete;
    ScopedViewCreator& operator=(const ScopedViewCreator&) = delete;

private:
    UDateAndTimeModifyDialog::ViewCreator m_Saved;
};

// Opens the press to the tests.
class ButtonProbe : public USysTimeFuncToolButton
{
public:
    using USysTimeFuncToolButton::USysTimeFuncToolButton;
    void Click()
    {
        SetMousePressed(true);
        UMessage up{};
        MouseLBUp(&up);
    }
};

// Makes the editors' buttons: the calendar button and the step buttons.
class EditorButtonFactory : public UCtrlAbstractFactory
{
public:
    EditorButtonFactory() : UCtrlAbstractFactory(static_cast<UUIStyleType>(0)) {}
    UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UButton(parent, id, x, y, width, height);
    }
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UClickNodeT(parent, id, x, y, width, height);
    }
    UDialogTitle* CreateDialogTitle(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UDialogTitle(parent, id, x, y, width, height);
    }
};

// Hands a child's click to the dialog as the message loop would.
void PressChild(UBaseDialog* dialog, UButton* child)
{
    child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
    UMessage idle{};
    dialog->HandleMessage(&idle);
}
} // namespace

// The machine's clock is a recording fake in UTC; the system timer (object
// 0x1000006) reads it and sets it; interrupts run on a stepped clock.
class SysTimeButtonTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        if (const char* zone = getenv("TZ"))
        {
            m_SavedZone = zone;
        }
        setenv("TZ", "UTC", 1);
        tzset();
        RecordingParentTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Stepped);
        UIntChecker::Reset();
        m_Clock.current.tv_sec = Utc(2026, 12, 18, 10, 20, 30);
        m_pPrevious = USystemClock::Install(&m_Clock);
        m_pTimer = std::make_unique<USysTimer>(nullptr, USysTimer::SysTimerId);
    }
    void TearDown() override
    {
        m_pTimer.reset();
        USysTimer::ResetForTesting();
        USystemClock::Install(m_pPrevious);
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        RecordingParentTest::TearDown();
        if (m_SavedZone)
        {
            setenv("TZ", m_SavedZone->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }
    std::vector<int> Requests() const { return m_pParent->Ids(RecordingParentWidget::Request); }
    static void Send(UObject* to, int message, short wParam, long long lParam)
    {
        UMessage msg{};
        msg.Message = message;
        msg.WParam = wParam;
        msg.LParam = lParam;
        to->HandleSyncMessage(&msg);
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedAssertRecorder m_Asserts;
    EditorButtonFactory m_Factory;
    ScopedDlgCtrlFactory m_UseFactory{&m_Factory};
    ScopedLocaleSource m_Locale;
    SteppedClock m_Stepped;
    RecordingClock m_Clock;
    USystemClock* m_pPrevious = nullptr;
    std::unique_ptr<USysTimer> m_pTimer;
    std::optional<std::string> m_SavedZone;
};

TEST_F(SysTimeButtonTest, TheCaptionPatternFollowsTheTimeFormatAndTheSecondsSwitch)
{
    const struct
    {
        ULocale::TIME_FORMAT format;
        const char* withSeconds;
        const char* withoutSeconds;
    } cases[] = {
        {ULocale::T24HOURS_FORMAT, "%H:%M:%S", "%H:%M"},
        {ULocale::T12HOURS_FORMAT_AHEAD, "%p %I:%M:%S", "%p %I:%M"},
        {ULocale::T12HOURS_FORMAT_BEHIND, "%I:%M:%S %p", "%I:%M %p"},
        {ULocale::T12HOURS_FORMAT_AHEAD_LOCALE, "%p %I:%M:%S", "%p %I:%M"},
        {ULocale::T12HOURS_FORMAT_BEHIND_LOCALE, "%I:%M:%S %p", "%I:%M %p"},
    };
    const UDateTime evening(UDate(2026, 12, 18), UTime(21, 5, 9, 0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.withSeconds);
        m_Locale.Set().timeFormat = c.format;
        m_pParent->Clear();
        ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
        EXPECT_STREQ(button.GetHourFormat(), c.withSeconds);
        EXPECT_EQ(Requests(), std::vector<int>{0x1002072});
        Send(&button, 0x100002C, 25, AddressOf(&evening));
        EXPECT_EQ(std::string(button.GetTimeString().CStr()), Strftime(c.withSeconds, 2026, 12, 18, 21, 5, 9));
        EXPECT_STREQ(button.GetCaption(), button.GetTimeString().CStr());

        m_pParent->Clear();
        button.SetBeShowSecond(false);
        EXPECT_STREQ(button.GetHourFormat(), c.withoutSeconds);
        EXPECT_EQ(Requests(), std::vector<int>{0x1002072});
        EXPECT_EQ(std::string(button.GetCaption()), Strftime(c.withoutSeconds, 2026, 12, 18, 21, 5, 9));
        button.SetBeShowSecond(true);
        EXPECT_STREQ(button.GetHourFormat(), c.withSeconds);
    }
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});

    // An unknown format is reported and leaves the pattern as it was.
    m_Locale.Set().timeFormat = ULocale::T12HOURS_FORMAT_AHEAD;
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    m_Locale.Set().timeFormat = static_cast<ULocale::TIME_FORMAT>(5);
    Send(&button, 0x10010C4, 0, 0);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_STREQ(button.GetHourFormat(), "%p %I:%M:%S");
}

TEST_F(SysTimeButtonTest, OnlyTheTimersOwnPublicationMovesTheCaptionAndTheTip)
{
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    const UDateTime morning(UDate(2026, 12, 18), UTime(9, 8, 7, 0));
    Send(&button, 0x100002C, 26, AddressOf(&morning));
    EXPECT_TRUE(button.GetDateString().IsEmpty());
    EXPECT_STREQ(button.GetTimeString().CStr(), "00:00:00");

    Send(&button, 0x100002C, 25, AddressOf(&morning));
    EXPECT_STREQ(button.GetDateString().CStr(), "2026-12-18");
    EXPECT_STREQ(button.GetTimeString().CStr(), "09:08:07");
    EXPECT_EQ(button.GetCurDateTime(), morning);

    // The same day: only the caption moves; the tip stays even when it was
    // changed meanwhile.
    button.SetTip("unchanged");
    const UDateTime later(UDate(2026, 12, 18), UTime(9, 8, 8, 0));
    Send(&button, 0x100002C, 25, AddressOf(&later));
    EXPECT_STREQ(button.GetTimeString().CStr(), "09:08:08");
    EXPECT_STREQ(button.GetDateString().CStr(), "2026-12-18");

    // A new day with the same time: only the tip.
    button.SetCaption("unchanged");
    const UDateTime nextDay(UDate(2026, 12, 19), UTime(9, 8, 8, 0));
    Send(&button, 0x100002C, 25, AddressOf(&nextDay));
    EXPECT_STREQ(button.GetDateString().CStr(), "2026-12-19");
    EXPECT_STREQ(button.GetCaption(), "unchanged");

    // Without its record: reported, nothing changes.
    Send(&button, 0x100002C, 25, 0);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"cur_date_time"});
    EXPECT_EQ(button.GetCurDateTime(), nextDay);

    // The real timer's own publication reaches it.
    m_Clock.current.tv_sec = Utc(2027, 2, 3, 4, 5, 6);
    m_pTimer->UpdateTime();
    EXPECT_STREQ(button.GetDateString().CStr(), "2027-02-03");
    EXPECT_STREQ(button.GetTimeString().CStr(), "04:05:06");
}

TEST_F(SysTimeButtonTest, TheDateTipFollowsTheShortDateFormat)
{
    const struct
    {
        int format;
        const char* tip;
        size_t reports;
    } cases[] = {{0, "2027-01-02", 0}, {1, "01-02-2027", 0}, {2, "02-01-2027", 0}, {3, "", 1}, {5, "", 1}};
    const UDateTime value(UDate(2027, 1, 2), UTime(3, 4, 5, 0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        m_Asserts.Clear();
        m_Locale.Set().dateFormat = static_cast<ULocale::SHORT_DATE_FORMAT>(c.format);
        ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
        Send(&button, 0x100002C, 25, AddressOf(&value));
        EXPECT_STREQ(button.GetDateString().CStr(), c.tip);
        EXPECT_EQ(m_Asserts.Count(), c.reports);
    }
    // A changed format is read again, the tip rebuilt and the parent asked
    // to lay out again.
    m_Locale.Set().dateFormat = ULocale::YEAR_AHEAD_FORMAT;
    m_Locale.Set().timeFormat = ULocale::T24HOURS_FORMAT;
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    Send(&button, 0x100002C, 25, AddressOf(&value));
    m_pParent->Clear();
    m_Locale.Set().dateFormat = ULocale::DAY_AHEAD_FORMAT;
    m_Locale.Set().timeFormat = ULocale::T12HOURS_FORMAT_BEHIND;
    Send(&button, 0x10010C4, 0, 0);
    EXPECT_STREQ(button.GetDateString().CStr(), "02-01-2027");
    EXPECT_STREQ(button.GetTimeString().CStr(), "03:04:05 AM");
    EXPECT_EQ(Requests(), std::vector<int>{0x1002072});
}

TEST_F(SysTimeButtonTest, TheEnableMessageEnablesOnlyWithZero)
{
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    Send(&button, 0x1001022, 1, 0);
    EXPECT_TRUE(button.IsDisabled());
    Send(&button, 0x1001022, 0, 0);
    EXPECT_FALSE(button.IsDisabled());
    Send(&button, 0x1001022, 7, 0);
    EXPECT_TRUE(button.IsDisabled());
}

TEST_F(SysTimeButtonTest, OkWithAnEmptyDateSetsTodayWithTheTypedTime)
{
    ScopedViewCreator creator(&TestViewCreator);
    ScopedScreenSizes screen(1280, 1024);
    LoopHost host;
    Listener started(0x1000052);
    Listener replaced(0x1000030);
    replaced.readsDateTime = true;
    bool seen = false;
    int seenId = 0;
    host.script = [&](UBaseDialog* running) {
        auto* dialog = dynamic_cast<UDateAndTimeModifyDialog*>(running);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        seenId = dialog->GetId();
        EXPECT_EQ(dialog->GetPosi()->GetX(), (1280 - 400) / 2);
        EXPECT_EQ(dialog->GetPosi()->GetY(), (1024 - 200) / 2);
        ASSERT_NE(dialog->GetDateEdit(), nullptr);
        ASSERT_NE(dialog->GetTimeEdit(), nullptr);
        // The editors start at now.
        UDate shownDate;
        ASSERT_TRUE(dialog->GetDateEdit()->GetDate(shownDate));
        EXPECT_EQ(shownDate, UDate(2026, 12, 18));
        UTime shownTime;
        ASSERT_TRUE(dialog->GetTimeEdit()->GetTime(shownTime));
        EXPECT_EQ(shownTime, UTime(10, 20, 30, 0));
        // The clock moves on while the dialog is open.
        m_Clock.current.tv_sec = Utc(2026, 12, 18, 10, 21, 0);
        m_pTimer->UpdateTime();
        dialog->GetDateEdit()->ClearEditTextCaption();
        dialog->GetTimeEdit()->SetTime(static_cast<short>(9), static_cast<short>(8), static_cast<short>(7));
        EXPECT_TRUE(m_Clock.sets.empty());
        PressChild(dialog, dialog->GetOKButton());
    };
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    button.Click();

    EXPECT_EQ(host.loops, 1);
    EXPECT_FALSE(host.endedBefore);
    EXPECT_TRUE(host.endedAfter);
    ASSERT_TRUE(seen);
    EXPECT_EQ(started.wParams.size(), 1u);
    EXPECT_EQ(started.lParams, std::vector<long long>{seenId});
    // The clock was set once: today, the typed time.
    EXPECT_EQ(m_Clock.sets, std::vector<time_t>{Utc(2026, 12, 18, 9, 8, 7)});
    EXPECT_EQ(USysTimer::CurrentDateTime(), UDateTime(UDate(2026, 12, 18), UTime(9, 8, 7, 0)));
    // The replaced value was published with wParam 0.
    ASSERT_EQ(replaced.wParams.size(), 1u);
    EXPECT_EQ(replaced.wParams[0], 0);
    ASSERT_EQ(replaced.values.size(), 1u);
    EXPECT_EQ(replaced.values[0], UDateTime(UDate(2026, 12, 18), UTime(10, 21, 0, 0)));
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
}

TEST_F(SysTimeButtonTest, TheDialogHintsFollowTheDateFormatAndCancelSetsNothing)
{
    ScopedViewCreator creator(&TestViewCreator);
    const char* hints[] = {"( YYYY/MM/DD )", "( MM/DD/YYYY )", "( DD/MM/YYYY )",
                           "( YY/MM/DD )",   "( MM/DD/YY )",   "( DD/MM/YY )"};
    for (int format = 0; format <= 6; ++format)
    {
        SCOPED_TRACE(format);
        m_Locale.Set().dateFormat = static_cast<ULocale::SHORT_DATE_FORMAT>(format);
        UDateAndTimeModifyDialog dialog;
        ASSERT_TRUE(dialog.IsBuilt());
        EXPECT_STREQ(dialog.GetDateHintLabel()->GetCaption(), format < 6 ? hints[format] : "");
        EXPECT_STREQ(dialog.GetTimeHintLabel()->GetCaption(), "( HH:MM:SS )");
        EXPECT_EQ(dialog.GetOKButton()->GetId(), 0x1004001);
        EXPECT_EQ(dialog.GetCancelButton()->GetId(), 0x1004002);
        EXPECT_EQ(dialog.GetDateEdit()->Parent(), static_cast<UObjectData*>(dialog.ChildWithId(11)));
        EXPECT_EQ(dialog.GetDateEdit()->GetWidth(), 180);
        EXPECT_EQ(dialog.GetTimeEdit()->GetHeight(), 30);
        EXPECT_FALSE(dialog.GetDateEdit()->IsPersian());
    }
    {
        ScopedCalendarType persian(ULocale::PERSIAN_CALENDAR);
        UDateAndTimeModifyDialog dialog;
        EXPECT_TRUE(dialog.GetDateEdit()->IsPersian());
    }

    LoopHost host;
    Listener replaced(0x1000030);
    host.script = [&](UBaseDialog* dialog) {
        PressChild(dialog, dynamic_cast<UDateAndTimeModifyDialog*>(dialog)->GetCancelButton());
    };
    UDateAndTimeModifyDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 0x1004002u);
    EXPECT_EQ(host.loops, 1);
    EXPECT_TRUE(m_Clock.sets.empty());
    EXPECT_TRUE(replaced.wParams.empty());
}

// Mended: without a view creator the click used to call a null function.
// The click now opens nothing and is reported.
TEST_F(SysTimeButtonTest, WithoutAViewCreatorAClickOpensNoDialog)
{
    ScopedViewCreator creator(nullptr);
    LoopHost host;
    Listener started(0x1000052);
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    button.Click();
    EXPECT_EQ(host.loops, 0);
    EXPECT_TRUE(started.wParams.empty());
    EXPECT_EQ(m_Asserts.Count(), 1u);

    // A dialog built without one stays unbuilt and refuses to run.
    UDateAndTimeModifyDialog dialog;
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetDateEdit(), nullptr);
    EXPECT_EQ(dialog.DoModal(), 0x1004002u);
    EXPECT_EQ(host.loops, 0);
    // OK still sets a whole date and time: the current one.
    dialog.OnOK();
    EXPECT_EQ(m_Clock.sets, std::vector<time_t>{Utc(2026, 12, 18, 10, 20, 30)});
}

TEST_F(SysTimeButtonTest, AClickThatDidNotStartOnTheButtonOpensNothing)
{
    ScopedViewCreator creator(&TestViewCreator);
    LoopHost host;
    ButtonProbe button(m_pParent.get(), 1, 0, 0, 120, 30);
    UMessage up{};
    button.MouseLBUp(&up);
    EXPECT_EQ(host.loops, 0);
}

// Without a UI delegate the caption is written in the skin's clock colour,
// two pixels below the widget's text position and within its width.
TEST_F(SysTimeButtonTest, WithoutADelegateTheCaptionIsWrittenTwoPixelsLower)
{
    ScopedLargeBufPools pools;
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    UColorGroup colours;
    constexpr unsigned kInk = 0xFF00C000u;
    colours.SetSysColor(UString("SYSTIMEFUNCTOOLBUTTON_FONT"), kInk);
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    constexpr int kW = 90;
    constexpr int kH = 30;
    const auto canvas = [&](const std::function<void(UPainter&)>& draw) {
        UImage image(kW, kH, nullptr, 0);
        UImageDevice device(&image);
        URegion full(URect(0, 0, kW, kH));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        draw(painter);
        return std::vector<uint32_t>(image.Data(), image.Data() + kW * kH);
    };
    ButtonProbe button(m_pParent.get(), 1, 15, 7, 60, kH);
    button.SetTextFont(&font);
    const UDateTime value(UDate(2026, 12, 18), UTime(21, 5, 9, 0));
    Send(&button, 0x100002C, 25, AddressOf(&value));
    ASSERT_STREQ(button.GetCaption(), "21:05:09");
    const std::vector<uint32_t> painted = canvas([&](UPainter& p) { button.Paint(&p); });
    const UPoint at = button.GetTextPosi(UString("21:05:09"));
    const std::vector<uint32_t> expected = canvas([&](UPainter& p) {
        p.SetFont(&font);
        p.SetPenColor(kInk);
        p.WriteString(at.GetX() - 15, at.GetY() - 7 + 2, 60, UString("21:05:09"));
    });
    int inked = 0;
    for (uint32_t pixel : painted)
    {
        inked += pixel == kInk;
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(painted, expected);
    // One pixel higher is not the same picture.
    const std::vector<uint32_t> higher = canvas([&](UPainter& p) {
        p.SetFont(&font);
        p.SetPenColor(kInk);
        p.WriteString(at.GetX() - 15, at.GetY() - 7 + 1, 60, UString("21:05:09"));
    });
    EXPECT_NE(painted, higher);
    RudevUrudev::SetSysColorGroup(saved);
}
