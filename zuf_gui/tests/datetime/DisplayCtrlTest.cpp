// The date and time display controls: the clock they start from (system or
// image clock), the clock's publications, the user locale that outlives
// locale changes until it is cancelled, and messages without their record.

#include "DateTimeTestSupport.h"
#include "RecordingParentTest.h"
#include "ScopedLocaleSource.h"
#include "UDate.h"
#include "UDateCtrl.h"
#include "UDateTime.h"
#include "UTime.h"
#include "UTimeCtrl.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The image clock (object 0x1000007): answers 0x100100E with wParam 9 with
// its record, or with null.
class ImageClock : public UObject
{
public:
    // Keeps only the pointer, so the record has to outlive the clock. Null is allowed and becomes
    // the answer 0.
    explicit ImageClock(const UDateTime* record) : UObject(nullptr, 0x1000007), m_pRecord(record) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x100100E && msg->WParam == 9)
        {
            // Counts only the questions it answers, so a test can tell how often the controls
            // asked. Other messages leave Result as it came.
            ++m_nQuestions;
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_pRecord));
        }
    }
    int m_nQuestions = 0;

private:
    const UDateTime* m_pRecord;
};

// Milliseconds since midnight: 21:05:09 is ((21 * 60 + 5) * 60 + 9) * 1000 = 75909000.
int DayMs(int h, int m, int s)
{
    return ((h * 60 + m) * 60 + s) * 1000;
}

// Turns a pointer into the LParam of a message. Nothing is copied, so the object has to live until
// the message has been handled.
long long RecordAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// Fixture whose clock and locale are fixed: 18 December 2026, 21:05:09, shown as year-month-day
// with minus signs. The tests build their controls on the stack, so these are gone before TearDown
// runs.
class DisplayCtrlTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // The locale and the clock have to stand before a control is built, since the controls ask
        // for both while they start.
        m_Locale.Set().locale = MakeLocale(ULocale::YEAR_AHEAD_FORMAT, ULocale::MINUS_SEPARATOR);
        m_pClock = std::make_unique<DateSource>(UDate(2026, 12, 18).GetJulian(), DayMs(21, 5, 9));
    }
    void TearDown() override
    {
        m_pClock.reset();
        RecordingParentTest::TearDown();
    }
    // Hands the message to one control directly, whether or not it subscribed. Publish goes
    // through the subscriptions instead, which makes it the one to use when a test is about who
    // listens.
    static void Send(UObject* to, int message, short wParam, long long lParam)
    {
        UMessage msg{};
        msg.Message = message;
        msg.WParam = wParam;
        msg.LParam = lParam;
        to->HandleSyncMessage(&msg);
    }
    // Published as the framework delivers it, to every subscriber.
    void Publish(int message, long long lParam) { m_pParent->PublishMessage(message, 25, lParam); }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{8192};
    ScopedAssertRecorder m_Asserts;
    ScopedLocaleSource m_Locale;
    std::unique_ptr<DateSource> m_pClock;
};

// Both controls listen to the same message and take their own half of its record, so one
// publication moves the date and the time together.
TEST_F(DisplayCtrlTest, SystemClockControlsStartFromTheSystemTimerAndFollowItsPublications)
{
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, SYS_TIMER);
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, SYS_TIMER);
    EXPECT_EQ(date.GetChangeMessage(), 0x100002C);
    EXPECT_EQ(time.GetChangeMessage(), 0x100002C);
    EXPECT_STREQ(date.GetCaption(), "2026-12-18");
    EXPECT_STREQ(time.GetCaption(), "21:05:09");

    const UDateTime next(UDate(2027, 1, 2), UTime(DayMs(0, 0, 7)));
    Publish(0x100002C, RecordAddress(&next));
    EXPECT_EQ(date.GetDate(), UDate(2027, 1, 2));
    EXPECT_STREQ(date.GetCaption(), "2027-01-02");
    EXPECT_STREQ(time.GetCaption(), "00:00:07");
    // The image clock's publication is not theirs.
    const UDateTime image(UDate(2001, 3, 4), UTime(DayMs(1, 2, 3)));
    Publish(0x1000047, RecordAddress(&image));
    EXPECT_STREQ(date.GetCaption(), "2027-01-02");
    EXPECT_STREQ(time.GetCaption(), "00:00:07");
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
}

TEST_F(DisplayCtrlTest, ImageClockControlsStartFromTheImageClockOrTheSystemDate)
{
    const UDateTime record(UDate(2001, 3, 4), UTime(DayMs(13, 14, 15)));
    {
        ImageClock clock(&record);
        UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, IMG_TIMER);
        UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, IMG_TIMER);
        // One question for each control, asked while it was built.
        EXPECT_EQ(clock.m_nQuestions, 2);
        EXPECT_EQ(date.GetChangeMessage(), 0x1000047);
        EXPECT_STREQ(date.GetCaption(), "2001-03-04");
        EXPECT_STREQ(time.GetCaption(), "13:14:15");
        const UDateTime next(UDate(2001, 3, 5), UTime(DayMs(13, 14, 16)));
        // Later values come from the published record and not from asking the clock again, which
        // still holds 13:14:15.
        Publish(0x1000047, RecordAddress(&next));
        EXPECT_STREQ(date.GetCaption(), "2001-03-05");
        EXPECT_STREQ(time.GetCaption(), "13:14:16");
        // The system clock's publication is not theirs.
        const UDateTime system(UDate(2026, 12, 19), UTime(DayMs(8, 0, 0)));
        Publish(0x100002C, RecordAddress(&system));
        EXPECT_STREQ(date.GetCaption(), "2001-03-05");
        EXPECT_STREQ(time.GetCaption(), "13:14:16");
    }
    // An image clock that answers null: the date falls back to the system
    // date, the time stays where it was.
    ImageClock empty(nullptr);
    // The first clock and its controls ended with the block above, so object 0x1000007 is now the
    // clock without a record.
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, IMG_TIMER);
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, IMG_TIMER);
    EXPECT_STREQ(date.GetCaption(), "2026-12-18");
    // The system timer would have said 21:05:09, so the 0 shows that the time control doesn't fall
    // back to it as the date control does.
    EXPECT_EQ(time.GetTime().GetMSecond(), 0);
    EXPECT_STREQ(time.GetCaption(), "00:00:00");
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
}

// While a user locale is set, a published locale changes nothing on screen, but it isn't lost:
// cancelling shows the published one and not the one the control started with.
TEST_F(DisplayCtrlTest, AUserLocaleOutlivesLocaleChangesUntilCancelled)
{
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, SYS_TIMER);
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, SYS_TIMER);
    date.SetLocale(MakeLocale(ULocale::DAY_AHEAD_SIMPLE_FORMAT, ULocale::POINT_SEPARATOR));
    time.SetLocale(MakeLocale(ULocale::DAY_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, ULocale::T12HOURS_FORMAT_BEHIND));
    EXPECT_TRUE(date.IsUseUserLocale());
    EXPECT_STREQ(date.GetCaption(), "18.12.26");
    // The 12-hour form turns hour 21 into 09 and puts PM behind; the published locale further down
    // puts it ahead.
    EXPECT_STREQ(time.GetCaption(), "09:05:09 PM");

    const ULocale changed =
        MakeLocale(ULocale::MONTH_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, ULocale::T12HOURS_FORMAT_AHEAD);
    Publish(0x100005A, RecordAddress(&changed));
    EXPECT_STREQ(date.GetCaption(), "18.12.26");
    EXPECT_STREQ(time.GetCaption(), "09:05:09 PM");

    date.CancelLocale();
    time.CancelLocale();
    EXPECT_FALSE(date.IsUseUserLocale());
    EXPECT_STREQ(date.GetCaption(), "12/18/2026");
    EXPECT_STREQ(time.GetCaption(), "PM 09:05:09");
    // A new user locale after cancelling is taken again.
    date.SetLocale(MakeLocale(ULocale::YEAR_AHEAD_SIMPLE_FORMAT, ULocale::MINUS_SEPARATOR));
    EXPECT_STREQ(date.GetCaption(), "26-12-18");
}

TEST_F(DisplayCtrlTest, SettersRefreshOnlyOnAChange)
{
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, SYS_TIMER);
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, SYS_TIMER);
    // A caption set by hand stays while the value is the same.
    date.SetCaption("kept");
    time.SetCaption("kept");
    date.SetDate(UDate(2026, 12, 18));
    time.SetTime(UTime(DayMs(21, 5, 9)));
    EXPECT_STREQ(date.GetCaption(), "kept");
    EXPECT_STREQ(time.GetCaption(), "kept");
    date.SetDate(UDate(2026, 12, 17));
    // One millisecond more gives the same text, 21:05:09, but counts as a change, so the
    // comparison is on the full value and not on what is shown.
    time.SetTime(UTime(DayMs(21, 5, 9) + 1));
    EXPECT_STREQ(date.GetCaption(), "2026-12-17");
    EXPECT_STREQ(time.GetCaption(), "21:05:09");
}

TEST_F(DisplayCtrlTest, MessagesWithoutTheirRecordAreReportedAndChangeNothing)
{
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, SYS_TIMER);
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, SYS_TIMER);
    Send(&date, 0x100002C, 25, 0);
    Send(&time, 0x100002C, 25, 0);
    Send(&date, 0x100005A, 0, 0);
    Send(&time, 0x100005A, 0, 0);
    // The reports come in the order of the sends. For the clock message the time control reports
    // "p" where the date control reports "p_msg->LParam"; for the locale message the two agree.
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"p_msg->LParam", "p", "p_msg->LParam", "p_msg->LParam"}));
    EXPECT_EQ(date.GetDate(), UDate(2026, 12, 18));
    EXPECT_STREQ(date.GetCaption(), "2026-12-18");
    EXPECT_STREQ(time.GetCaption(), "21:05:09");
    // The current locale is the one it had.
    date.CancelLocale();
    EXPECT_STREQ(date.GetCaption(), "2026-12-18");
}

// The value 2 is neither of the two clocks. Each control reports it once while being built and is
// left without a change message, so the system clock's publication below passes it by.
TEST_F(DisplayCtrlTest, AnUnknownClockIsReportedAndFollowsNone)
{
    UDateCtrl date(m_pParent.get(), 1, 0, 0, 100, 20, static_cast<TIMER_TYPE>(2));
    UTimeCtrl time(m_pParent.get(), 2, 0, 30, 100, 20, static_cast<TIMER_TYPE>(2));
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"timer == SYS_TIMER ||timer == IMG_TIMER",
                                                               "timer == SYS_TIMER ||timer == IMG_TIMER"}));
    EXPECT_EQ(date.GetChangeMessage(), 0);
    const UDateTime next(UDate(2027, 1, 2), UTime(DayMs(0, 0, 7)));
    Publish(0x100002C, RecordAddress(&next));
    // The starting date isn't fixed by this test; it only has to differ from the published one.
    EXPECT_FALSE(date.GetDate() == UDate(2027, 1, 2));
    EXPECT_EQ(time.GetTime().GetMSecond(), 0);
}
