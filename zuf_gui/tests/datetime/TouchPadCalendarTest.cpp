// The touch-panel calendar: the two-year column at its bounds, the day grid
// of every month against Python's calendar module, taps on cells and the
// year buttons, the mails to its logical parent, and the Persian display
// against ICU's Persian calendar with the bounds following the flag.

#include "RecordingParentTest.h"
#include "ScopedLayoutKeys.h"
#include "UButtonWithPtn.h"
#include "UCalendarBlock.h"
#include "UChildMessage.h"
#include "UDate.h"
#include "UMessage.h"
#include "UTouchPadCalendar.h"
#include "WidgetMessages.h"

#include "CalendarTestSupport.h"
#include "DateTimeTestSupport.h"
#include "PersianPeer.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The id by which the calendar finds its logical parent, the widget that gets its mails. It is
// kept apart from the parent widget that the calendar sits in.
constexpr int kTouchEditorId = 0x17A0102;
} // namespace

// The calendar sits in m_pParent but mails m_pEditor, so the tests can tell the logical parent
// from the widget parent.
class TouchPadCalendarTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // The layout has to be known before a calendar is made, because the calendar takes its
        // sizes from these keys: the tests find Width again as its width and Day_Region_Btn_W as
        // the distance between two day cells.
        const struct
        {
            const char* key;
            const char* value;
        } keys[] = {{"Width", "600"},           {"Height", "300"},          {"Year_X", "0"},
                    {"Year_W", "120"},          {"Year_H", "300"},          {"Month_X", "130"},
                    {"Month_W", "140"},         {"Month_H", "300"},         {"Day_X", "280"},
                    {"Day_W", "300"},           {"Day_H", "300"},           {"Year_Region_Btn_W", "80"},
                    {"Year_Region_Btn_H", "30"}, {"Month_Region_Btn_W", "60"}, {"Month_Region_Btn_H", "30"},
                    {"Day_Region_Btn_W", "36"}, {"Day_Region_Btn_H", "30"}, {"Week_Region_Btn_W", "36"},
                    {"Week_Region_Btn_H", "20"}};
        for (const auto& k : keys)
            m_Layout.Set((std::string("TPCalendar_LMP_") + k.key).c_str(), k.value);
        m_pEditor = std::make_unique<RecordingParentWidget>(nullptr, kTouchEditorId);
    }
    void TearDown() override
    {
        // Released before the base class takes down its own part of the set-up.
        m_pEditor.reset();
        RecordingParentTest::TearDown();
    }

    // Mail that making the calendar may cause is delivered and thrown away here, so a test counts
    // only what it caused itself. The calendar type given is CALENDAR_DOB, which the first test
    // shows to be overridden.
    UTouchPadCalendar* Make(int minYear, int maxYear)
    {
        auto* calendar = new UTouchPadCalendar(m_pParent.get(), 0, 0, 0, minYear, maxYear, CALENDAR_DOB);
        calendar->SetParentID(kTouchEditorId);
        m_pEditor->DeliverMail();
        m_pEditor->Clear();
        return calendar;
    }
    // Numbers are not padded: 28 February 2026 reads "2026-2-28".
    static std::string Ymd(UTouchPadCalendar& c)
    {
        return std::to_string(c.Year()) + "-" + std::to_string(c.Month()) + "-" + std::to_string(c.Day());
    }
    // The press alone is sent; a cell acts on it without waiting for a release.
    static void Tap(UCalendarBlock* cell)
    {
        UMessage down = WidgetMessages::Mouse(0x1000101, 1, 1);
        cell->MouseLBDown(&down);
    }
    // Hands the calendar the mail of a clicked button directly, naming the button by its id, so no
    // button has to be found or pressed.
    static void Click(UTouchPadCalendar& c, int childId)
    {
        UChildMessage mail{childId, 0x1002004, 0, 0, 0};
        c.HandleChildMessage(&mail);
    }
    // The ids of the mails the editor got since the last call.
    std::vector<int> Mails()
    {
        m_pEditor->DeliverMail();
        std::vector<int> ids = m_pEditor->Ids(RecordingParentWidget::Mail);
        m_pEditor->Clear();
        return ids;
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Layout;
    ScopedAssertRecorder m_Asserts;
    std::unique_ptr<RecordingParentWidget> m_pEditor;
};

TEST_F(TouchPadCalendarTest, ItShowsTodayInTheLastPeriodLayout)
{
    // Has to stand before the calendar is made, since a new calendar opens on the current date.
    DateSource today(UDate(2026, 12, 18).GetJulian());
    UTouchPadCalendar* c = Make(1917, 2116);
    EXPECT_EQ(CALENDAR_LMP, c->GetCalendarType()) << "whatever type it was given";
    EXPECT_EQ("2026-12-18", Ymd(*c));
    EXPECT_EQ(600, c->GetWidth());
    EXPECT_EQ(2u, c->GetYearBlocks().size());
    EXPECT_EQ(12u, c->GetMonthBlocks().size());
    // Six rows of seven days, whatever the length of the month.
    EXPECT_EQ(42u, c->GetDayBlocks().size());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), BlockValues(c->GetMonthBlocks()));
    EXPECT_EQ((std::vector<int>{12}), SelectedValues(c->GetMonthBlocks()));
    EXPECT_EQ((std::vector<int>{18}), SelectedValues(c->GetDayBlocks()));
    // Neighbouring cells lie one cell width apart, with no gap between them.
    EXPECT_EQ(36, c->GetDayBlocks()[1]->GetPosi()->GetX() - c->GetDayBlocks()[0]->GetPosi()->GetX());
}

// The two years at the bounds, and the year buttons' states.
TEST_F(TouchPadCalendarTest, TheYearColumnStaysWithinItsBounds)
{
    // The column starts with the chosen year unless the next one would pass the upper bound: 2020
    // of 2000 to 2020 shows 2019 and 2020. A year button is enabled, true here, while years remain
    // on its side.
    const struct
    {
        int min, max, year, first;
        bool left, right;
    } cases[] = {{2000, 2020, 2020, 2019, true, false}, {2000, 2020, 2000, 2000, false, true},
                 {2000, 2020, 2010, 2010, true, true}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.year);
        UTouchPadCalendar* c = Make(k.min, k.max);
        c->SetDate(k.year, 5, 5);
        EXPECT_EQ((std::vector<int>{k.first, k.first + 1}), BlockValues(c->GetYearBlocks()));
        EXPECT_EQ((std::vector<int>{k.year}), SelectedValues(c->GetYearBlocks()));
        EXPECT_EQ(k.left, !c->GetYearLeftButton()->IsDisabled());
        EXPECT_EQ(k.right, !c->GetYearRightButton()->IsDisabled());
        delete c;
    }
    UTouchPadCalendar* c = Make(2000, 2020);
    c->SetDate(2010, 3, 31);
    // Left goes to the first shown year less two, 2010 - 2 = 2008. The column then shows 2008 and
    // 2009, so right leads to 2009 + 1 = 2010. Month and day stay.
    Click(*c, UTouchPadCalendar::YearLeftId);
    EXPECT_EQ("2008-3-31", Ymd(*c));
    Click(*c, UTouchPadCalendar::YearRightId);
    EXPECT_EQ("2010-3-31", Ymd(*c)) << "the last shown year + 1";
}

// Every month from 1900 to 2100 against Python's calendar module.
TEST_F(TouchPadCalendarTest, DayGridsMatchPythonsCalendar)
{
    std::vector<ModelMonth> months;
    ASSERT_TRUE(ReadModelMonths(months));
    // The bounds lie a century outside the compared years, so they cannot influence a grid.
    UTouchPadCalendar* c = Make(1800, 2200);
    for (const ModelMonth& m : months)
    {
        // Spreads the chosen day over 1 to 28, which every month has. January 1900 gives 9503 % 28
        // = 11, so day 12.
        const int day = 1 + (m.year * 5 + m.month * 3) % 28;
        c->SetDate(m.year, m.month, day);
        ASSERT_EQ(m.values, JoinedValues(BlockValues(c->GetDayBlocks()))) << m.year << "-" << m.month;
        // A value alone does not tell a month's own day from a neighbour's, as 30 may be either,
        // so the out-of-range flags are compared as well.
        ASSERT_EQ(OutsideInEdgeRows(m.outside), BlockFlags(c->GetDayBlocks(), &UCalendarBlock::IsOutOfRange))
            << m.year << "-" << m.month;
        ASSERT_EQ((std::vector<int>{day}), SelectedValues(c->GetDayBlocks())) << m.year << "-" << m.month;
    }
    // 1900 to 2100 are 201 years with both ends counted. A shortened model would otherwise go
    // unnoticed.
    EXPECT_EQ(201u * 12u, months.size());
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(TouchPadCalendarTest, TapsMoveTheDateAndClampTheDay)
{
    UTouchPadCalendar* c = Make(1917, 2116);
    // 1 February 2026 is a Sunday: the first row holds January's last week.
    c->SetDate(2026, 2, 10);
    // Cells count from 0 along the rows, Sunday first. January's 25 to 31 fill cells 0 to 6, so
    // the 1st opens the second row.
    EXPECT_EQ(1, c->GetDayBlocks()[7]->GetBlockValue());
    EXPECT_EQ("1111111", BlockFlags(c->GetDayBlocks(), &UCalendarBlock::IsOutOfRange).substr(0, 7));

    c->SetDate(2026, 1, 31);
    // Block 1 is February. The 31st does not exist there and becomes the month's last day, 28 in
    // 2026 and 29 in the leap year 2024.
    Tap(c->GetMonthBlocks()[1]);
    EXPECT_EQ("2026-2-28", Ymd(*c));
    c->SetDate(2024, 1, 31);
    Tap(c->GetMonthBlocks()[1]);
    EXPECT_EQ("2024-2-29", Ymd(*c));

    // April 2026 starts on a Wednesday: cell 1 is 30 March.
    c->SetDate(2026, 4, 15);
    ASSERT_EQ(30, c->GetDayBlocks()[1]->GetBlockValue());
    // A tap on a neighbour's cell moves the month along with the day; here it goes back from April
    // to March.
    Tap(c->GetDayBlocks()[1]);
    EXPECT_EQ("2026-3-30", Ymd(*c));
    // The cells after December's end lie in January of the next year.
    c->SetDate(2025, 12, 15);
    Tap(c->GetDayBlocks()[41]);
    // The day is taken from the calendar itself, so this line checks only that the year and the
    // month moved on.
    EXPECT_EQ("2026-1-" + std::to_string(c->Day()), Ymd(*c));
    EXPECT_EQ(2026, c->Year());
    // The column now starts with 2026, so a tap on its first block keeps the year.
    Tap(c->GetYearBlocks()[0]);
    EXPECT_EQ(2026, c->Year());
    EXPECT_TRUE(m_Asserts.Reported().empty());
    // A click request that names no block is reported. It comes after the check for no reports,
    // which it would otherwise break.
    UChildMessage none{0, UCalendarBlock::REQ_BLOCK_CLICKED, 0, 0, 0};
    c->HandleChildRequest(&none);
    EXPECT_EQ((std::vector<std::string>{"block"}), m_Asserts.Reported());
}

// OK mails the date twice; Cancel asks to close and then mails the date;
// a tap mails the date; the focus-lost notice asks to close.
TEST_F(TouchPadCalendarTest, ItMailsItsLogicalParent)
{
    constexpr int kDate = UTouchPadCalendar::MAIL_DATE;
    constexpr int kClose = UTouchPadCalendar::MAIL_CLOSE;
    UTouchPadCalendar* c = Make(1917, 2116);
    c->SetDate(2026, 5, 5);
    // Each call of Mails empties the record, so every expectation below covers just the step
    // before it.
    EXPECT_EQ((std::vector<int>{kDate}), Mails());
    Click(*c, UTouchPadCalendar::OkBtnId);
    EXPECT_EQ((std::vector<int>{kDate, kDate}), Mails());
    Click(*c, UTouchPadCalendar::CancelBtnId);
    EXPECT_EQ((std::vector<int>{kClose, kDate}), Mails());
    Tap(c->GetDayBlocks()[20]);
    EXPECT_EQ((std::vector<int>{kDate, kDate}), Mails()) << "the new date, then the tap";
    UMessage lost = MakeMessage(nullptr, 0, UTouchPadCalendar::MSG_FOCUS_LOST, 0, 0);
    c->HandleSubscribedMessage(&lost);
    EXPECT_EQ((std::vector<int>{kClose}), Mails());
    c->SetDate(2026, 2, 30);
    EXPECT_TRUE(Mails().empty()) << "an impossible date is ignored";
    // With id 0 there is no separate logical parent, and the widget parent takes its place.
    c->SetParentID(0);
    EXPECT_EQ(m_pParent.get(), c->GetLogicalparent());
}

// The Persian grid starts at the week day of the Persian month's own first
// day and holds that month's days, as ICU counts them.
TEST_F(TouchPadCalendarTest, PersianGridsFollowIcu)
{
    PersianPeer icu;
    ASSERT_TRUE(icu.Ok());
    UTouchPadCalendar* c = Make(1900, 2150);
    c->SetPersian(true);
    for (int year : {1350, 1380, 1400, 1420, 1450})
    {
        for (int month0 = 0; month0 < 12; ++month0)
        {
            SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month0));
            const PersianMonthGrid grid = PersianGrid(icu, year, month0);
            // The first day of the month plus 9 is its tenth, a day every Persian month has.
            // SetDate takes the Gregorian date even while the display is Persian.
            const UDate date(grid.first + 9);
            c->SetDate(date.Year(), date.Month(), date.Day());
            ASSERT_EQ(grid.cells, BlockValues(c->GetDayBlocks()));
            // The peer counts months from 0 and the blocks from 1.
            EXPECT_EQ((std::vector<int>{month0 + 1}), SelectedValues(c->GetMonthBlocks()));
            EXPECT_EQ((std::vector<int>{10}), SelectedValues(c->GetDayBlocks()));
        }
    }
}

// The bounds become Persian years once, however often the flag is set, and
// Gregorian again when it is taken back.
TEST_F(TouchPadCalendarTest, SetPersianConvertsTheBoundsOnlyOnAChange)
{
    DateSource today(UDate(2026, 6, 1).GetJulian());
    UTouchPadCalendar* c = Make(2000, 2030);
    c->SetPersian(true);
    // Both bounds move by 621 years: 2000 - 621 = 1379 and 2030 - 621 = 1409. A second conversion
    // would make 758 of the first.
    EXPECT_EQ(1379, c->GetMinYear());
    EXPECT_EQ(1409, c->GetMaxYear());
    c->SetPersian(true);
    EXPECT_EQ(1379, c->GetMinYear()) << "not converted twice";
    EXPECT_EQ(1409, c->GetMaxYear());
    c->SetDate(2026, 6, 1);
    // 1 June 2026 lies in the Persian year 1405. That is below the upper bound 1409, so the column
    // starts with it.
    EXPECT_EQ((std::vector<int>{1405, 1406}), BlockValues(c->GetYearBlocks()));
    c->SetPersian(false);
    // The way back gives exactly the years the calendar was made with.
    EXPECT_EQ(2000, c->GetMinYear());
    EXPECT_EQ(2030, c->GetMaxYear());
    EXPECT_FALSE(c->IsPersian());
}
