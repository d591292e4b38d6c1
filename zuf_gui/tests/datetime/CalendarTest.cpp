// The pop-up calendar: its page geometry, the year pages with their bounds
// and reports, the day grid of every month against Python's calendar
// module, clicks on years, months, days and the year buttons, the mail to
// its logical parent, and the Persian display against ICU's Persian
// calendar.

#include "RecordingParentTest.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "TestRootScreen.h"
#include "UButtonWithPtn.h"
#include "UCalendar.h"
#include "UCalendarBlock.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UDate.h"
#include "UMessage.h"
#include "UWeekCalendarBlock.h"
#include "UYearCalendarBlock.h"
#include "UZufGuiDataExchangeCenter.h"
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
// A fixed id, which the object map takes.
constexpr int kEditorId = 0x17A0101;
// The tests expect the first two ids in the editor's mailbox, while the third travels the other
// way: Click feeds it into the calendar as if a child button had sent it.
constexpr int kMailConfirmed = 0x1002026;
constexpr int kMailClose = 0x100200E;
constexpr int kMailClicked = 0x1002004;

// The position comes back through an out parameter and is measured from the parent, so expected
// values can be computed straight from the layout keys.
int RelX(UWidget* w)
{
    UPoint p;
    w->GetRelativePosi(p);
    return p.GetX();
}

int RelY(UWidget* w)
{
    UPoint p;
    w->GetRelativePosi(p);
    return p.GetY();
}

// The first years of the pairs in which ICU's Persian leap year comes a
// year before the library's.
bool IcuLeapsFirst(int year)
{
    // The entries are 33 years apart, and each stands for a pair: 1403 is a leap year for ICU,
    // while the library puts that leap day in 1404.
    return year == 1403 || year == 1436 || year == 1469;
}

// Years whose grids both calendars draw alike: neither the year nor the
// month before its first lies in a pair that disagrees.
bool PersianCyclesAgree(int year)
{
    // Three years are needed because a grid also shows the end of the month before. For 1405, the
    // last month of 1404 has 30 days in the library and 29 in ICU, so the leading cells of the
    // first month would differ although 1405 itself is in no pair.
    for (int y : {year, year - 1, year - 2})
    {
        if (IcuLeapsFirst(y))
            return false;
    }
    return true;
}

// A screen that frees its children while it still answers them.
class CalendarScreen : public TestRootScreen
{
public:
    CalendarScreen() : TestRootScreen(nullptr, 0, 800, 600) {}
    ~CalendarScreen() override { ReleaseTree(); }
};

// Takes a Julian day number, the common currency between ICU's Persian dates and the library, so
// that the year, month and day can be read off for SetDate.
UDate Gregorian(int julian)
{
    return UDate(julian);
}
} // namespace

// Fixture for calendars whose widget parent and logical parent differ: m_pParent holds the widget,
// while mail is addressed by id to m_pEditor. Layout, asserts and editor are in place before a
// test body builds its first calendar.
class CalendarTest : public RecordingParentTest
{
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // Both calendar types read their own prefix, so the same values are stored twice and the
        // two layouts can be checked with the same arithmetic.
        for (const char* prefix : {"Calendar_DOB_", "Calendar_LMP_"})
        {
            const std::string p(prefix);
            // The distance from one block to the next is button size plus interval: 42 by 23 for
            // years, 34 by 23 for months and 25 by 18 for days. The expected positions in the
            // tests are built from these sums, so a change here must be carried over there.
            const struct
            {
                const char* key;
                const char* value;
            } keys[] = {
                {"Width", "420"},         {"Height", "380"},         {"Year_Region_X", "10"},
                {"Year_Region_Y", "40"},  {"Year_Region_Btn_W", "40"}, {"Year_Region_Btn_H", "20"},
                {"Year_Region_X_Interval", "2"}, {"Year_Region_Y_Interval", "3"},
                {"Year_Region_X_Add_Interval", "6"}, {"Month_Region_X", "12"}, {"Month_Region_Y", "160"},
                {"Month_Region_Btn_W", "30"}, {"Month_Region_Btn_H", "18"}, {"Month_Region_X_Interval", "4"},
                {"Month_Region_Y_Interval", "5"}, {"Day_Region_X", "200"}, {"Day_Region_Y", "160"},
                {"Day_Region_Btn_W", "24"}, {"Day_Region_Btn_H", "16"}, {"Day_Region_X_Interval", "1"},
                {"Day_Region_Y_Interval", "2"}, {"Left_Btn_Posi_X", "5"}, {"Left_Btn_Posi_Y", "5"},
                {"Left_Btn_W", "30"},     {"Left_Btn_H", "20"},      {"Right_Btn_Posi_X", "380"},
                {"Right_Btn_Posi_Y", "5"}, {"Right_Btn_W", "30"},    {"Right_Btn_H", "20"},
            };
            for (const auto& k : keys)
                m_Layout.Set((p + k.key).c_str(), k.value);
        }
        m_pEditor = std::make_unique<RecordingParentWidget>(nullptr, kEditorId);
    }
    void TearDown() override
    {
        // Members outlive TearDown, so without this reset the editor would still exist while the
        // base fixture is being taken down.
        m_pEditor.reset();
        RecordingParentTest::TearDown();
    }

    // Returns a raw pointer to a calendar at the parent's origin. Tests that build one per case
    // delete it themselves at the end of the loop body. SetParentID must name the editor before a
    // test looks for mail.
    UCalendar* Make(int minYear, int maxYear, UCalendarType type = CALENDAR_DOB)
    {
        auto* calendar = new UCalendar(m_pParent.get(), 0, 0, 0, minYear, maxYear, type);
        calendar->SetParentID(kEditorId);
        return calendar;
    }
    // Calls the handler directly instead of pressing the button, so a click also arrives when that
    // button is disabled. This lets the tests check that the calendar itself keeps the year within
    // its bounds.
    static void Click(UCalendar& calendar, int childId)
    {
        UChildMessage mail{childId, kMailClicked, 0, 0, 0};
        calendar.HandleChildMessage(&mail);
    }
    // A left press on the block, as the mouse would give it.
    static void Press(UCalendarBlock* block)
    {
        // The press goes to the block and not to the calendar, so the test covers the whole way
        // from the block's mouse handler to the changed date.
        UMessage down = WidgetMessages::Mouse(0x1000101, 1, 1);
        block->MouseLBDown(&down);
    }
    // Month and day are not padded, so expected strings read 2026-1-7 and not 2026-01-07.
    static std::string Ymd(UCalendar& c)
    {
        return std::to_string(c.Year()) + "-" + std::to_string(c.Month()) + "-" + std::to_string(c.Day());
    }
    // Delivers what is waiting, copies the events and empties the recorder, so that a call returns
    // just the mail since the call before. An empty result therefore proves that the last action
    // sent nothing.
    std::vector<RecordingParentWidget::Event> Mail()
    {
        m_pEditor->DeliverMail();
        std::vector<RecordingParentWidget::Event> out = m_pEditor->m_Events;
        m_pEditor->Clear();
        return out;
    }

    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Layout;
    // Collects the texts of failed library checks, so a test can compare them with an exact list,
    // or demand an empty one.
    ScopedAssertRecorder m_Asserts;
    std::unique_ptr<RecordingParentWidget> m_pEditor;
};

TEST_F(CalendarTest, ThePageIsLaidOutFromItsLayoutKeys)
{
    // Fixes the current day before the calendar is built, because a new calendar starts on it: the
    // date expected below appears without a call of SetDate.
    DateSource today(UDate(2026, 12, 18).GetJulian());
    UCalendar* c = Make(1917, 2116);
    EXPECT_EQ(c->GetType(), 23);
    EXPECT_EQ(c->GetWidth(), 420);
    EXPECT_EQ(c->GetHeight(), 380);
    EXPECT_EQ(Ymd(*c), "2026-12-18");
    // The year page has 5 rows of 8 blocks, and the day grid has 6 weeks of 7 days.
    ASSERT_EQ(c->GetYearBlocks().size(), 40u);
    ASSERT_EQ(c->GetMonthBlocks().size(), 12u);
    ASSERT_EQ(c->GetDayBlocks().size(), 42u);
    // Year columns come in pairs with an extra gap between pairs.
    const struct
    {
        // Worked positions: block 2 opens the second pair at 10 + 2 * 42 + 6 = 100, and block 8
        // opens the second row at 40 + 23 = 63. Block 39 is the last column of the last row, at
        // 322 and 132.
        int index, x, y;
    } years[] = {{0, 10, 40}, {1, 52, 40}, {2, 100, 40}, {3, 142, 40}, {7, 10 + 7 * 42 + 3 * 6, 40},
                 {8, 10, 63}, {39, 10 + 7 * 42 + 3 * 6, 40 + 4 * 23}};
    for (const auto& y : years)
    {
        UCalendarBlock* b = c->GetYearBlocks()[y.index];
        EXPECT_EQ(RelX(b), y.x) << y.index;
        EXPECT_EQ(RelY(b), y.y) << y.index;
        EXPECT_EQ(b->GetWidth(), 40);
        EXPECT_EQ(b->GetBlockKind(), UCalendarBlock::KIND_YEAR);
        EXPECT_NE(dynamic_cast<UYearCalendarBlock*>(b), nullptr);
    }
    EXPECT_EQ(BlockValues(c->GetMonthBlocks()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Months stand in rows of four, so index 5 is the second column of the second row.
    EXPECT_EQ(RelX(c->GetMonthBlocks()[5]), 12 + 34);
    EXPECT_EQ(RelY(c->GetMonthBlocks()[5]), 160 + 23);
    // The first day row lies under the week-day header.
    EXPECT_EQ(RelX(c->GetDayBlocks()[9]), 200 + 2 * 25);
    EXPECT_EQ(RelY(c->GetDayBlocks()[9]), 160 + 2 * 18);
    EXPECT_EQ(RelX(c->GetYearLeftButton()), 5);
    EXPECT_EQ(RelX(c->GetYearRightButton()), 380);
    // The grids stay empty until a date is set.
    EXPECT_EQ(c->GetYearBlocks()[0]->GetBlockValue(), 0);
    EXPECT_EQ(c->GetDayBlocks()[0]->GetBlockValue(), 0);
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(CalendarTest, YearPagesFollowTheBounds)
{
    const struct
    {
        const char* name;
        int min, max, year;
        // The page need not start at the minimum: 2011 is shown for bounds that begin at 2017, and
        // the years before 2017 are flagged.
        int first;               // the first block's year
        // An empty string skips the comparison with a literal pattern; the flags of such a case
        // are still checked block by block against the bounds.
        std::string outOfRange;  // 40 flags
        // A button is enabled when years within the bounds lie beyond that end of the page. The
        // page 2011 to 2050 has nothing to offer before 2017, but more up to 2116; with 2020 to
        // 2030 it covers both ends, so both buttons are off.
        bool left, right;
        // Set when the bounds span less than a page: 2030 - 2020 = 10 is below 5 * 8 = 40, which
        // the calendar reports while still showing the page.
        bool sizeReport;
    } cases[] = {
        {"wide bounds", 1917, 2116, 2026, 2001, std::string(40, '0'), true, true, false},
        {"the editor's default bounds", 2017, 2116, 2026, 2011, "", false, true, false},
        {"bounds narrower than a page", 2020, 2030, 2026, 2011, "", false, false, true},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        // The recorder lives as long as the test, so a report from an earlier case would otherwise
        // be counted in this one.
        m_Asserts.Clear();
        UCalendar* c = Make(k.min, k.max);
        c->SetDate(k.year, 5, 17);
        const std::vector<UCalendarBlock*>& blocks = c->GetYearBlocks();
        // Each column holds five years, column by column.
        for (int r = 0; r < 5; ++r)
        {
            for (int col = 0; col < 8; ++col)
            {
                const int year = blocks[r * 8 + col]->GetBlockValue();
                // Blocks are stored row by row but years run down the columns. With 2001 first,
                // block 8 holds 2002 and block 1 holds 2006.
                EXPECT_EQ(year, k.first + 5 * col + r);
                EXPECT_EQ(blocks[r * 8 + col]->IsOutOfRange(), year < k.min || year > k.max) << year;
            }
        }
        if (!k.outOfRange.empty())
        {
            EXPECT_EQ(BlockFlags(blocks, &UCalendarBlock::IsOutOfRange), k.outOfRange);
        }
        EXPECT_EQ(SelectedValues(blocks), std::vector<int>{k.year});
        EXPECT_EQ(c->GetYearLeftButton()->IsDisabled() == false, k.left);
        EXPECT_EQ(c->GetYearRightButton()->IsDisabled() == false, k.right);
        const std::vector<std::string> expected =
            k.sizeReport ? std::vector<std::string>{"max_year-min_year >= YearsRowCount*YearsColumnCount"}
                         : std::vector<std::string>{};
        EXPECT_EQ(m_Asserts.Reported(), expected);
        delete c;
    }
}

TEST_F(CalendarTest, ManyPageStepsAreReportedAndTheSearchGoesOn)
{
    UCalendar* c = Make(1800, 2300);
    c->SetDate(1805, 1, 1);
    // 2300 - 39 = 2261 steps down twelve times to 1781, then rises to 1791.
    EXPECT_EQ(c->GetYearBlocks()[0]->GetBlockValue(), 1791);
    // Twelve steps are two more than the ten the check allows, and each extra one is reported. The
    // search must not stop there: the page from 1791 to 1830 does contain 1805.
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"time < 10", "time < 10"}));
}

TEST_F(CalendarTest, TheSmallLayoutShowsTwoYears)
{
    const struct
    {
        // The pair starts at the chosen year unless it would run past the maximum: 2027 with
        // maximum 2027 gives 2026 and 2027. A year of 2200 is accepted by SetDate, but the page
        // stops at 2115 and 2116.
        int min, max, year, first;
        bool left, right;
    } cases[] = {{1917, 2027, 2027, 2026, true, false}, {2020, 2116, 2020, 2020, false, true},
                 {2020, 2116, 2050, 2050, true, true}, {2020, 2116, 2200, 2115, true, false}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.year);
        UCalendar* c = Make(k.min, k.max, CALENDAR_LMP);
        ASSERT_EQ(c->GetYearBlocks().size(), 2u);
        EXPECT_EQ(RelX(c->GetYearBlocks()[1]), 52);
        c->SetDate(k.year, 3, 3);
        EXPECT_EQ(BlockValues(c->GetYearBlocks()), (std::vector<int>{k.first, k.first + 1}));
        // A year above the maximum has no block on the page, so nothing may be selected.
        EXPECT_EQ(SelectedValues(c->GetYearBlocks()), k.year <= k.max ? std::vector<int>{k.year} : std::vector<int>{});
        EXPECT_EQ(c->GetYearLeftButton()->IsDisabled() == false, k.left);
        EXPECT_EQ(c->GetYearRightButton()->IsDisabled() == false, k.right);
        delete c;
    }
}

// Every month from 1900 to 2100 against Python's calendar module.
TEST_F(CalendarTest, DayGridsOfTwoCenturiesMatchPythonsCalendar)
{
    std::vector<ModelMonth> months;
    ASSERT_TRUE(ReadModelMonths(months));
    UCalendar* c = Make(1800, 2200);
    for (const ModelMonth& m : months)
    {
        // Gives a day from 1 to 28, which exists in every month, and varies it from month to
        // month. For January 1900, (13300 + 3) % 28 = 3, so the day is 4.
        const int day = 1 + (m.year * 7 + m.month * 3) % 28;
        c->SetDate(m.year, m.month, day);
        // An assertion that ends the test is used in this loop, so that one wrong rule does not
        // produce thousands of failures.
        ASSERT_EQ(JoinedValues(BlockValues(c->GetDayBlocks())), m.values) << m.year << "-" << m.month;
        ASSERT_EQ(BlockFlags(c->GetDayBlocks(), &UCalendarBlock::IsOutOfRange), OutsideInEdgeRows(m.outside))
            << m.year << "-" << m.month;
        // Exactly one block may be selected. A 28 that belongs to the month before can stand in
        // the same grid, and it must stay unmarked when the 28th is chosen.
        ASSERT_EQ(SelectedValues(c->GetDayBlocks()), std::vector<int>{day}) << m.year << "-" << m.month;
        ASSERT_EQ(SelectedValues(c->GetMonthBlocks()), std::vector<int>{m.month});
    }
    // Guards against a model that was read only in part: with no months at all, the loop above
    // would pass without checking anything.
    EXPECT_EQ(months.size(), 201u * 12u);
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(CalendarTest, AMonthBeginningOnSundayStartsInTheSecondRow)
{
    UCalendar* c = Make(1917, 2116);
    c->SetDate(2026, 2, 10); // 1 February 2026 is a Sunday
    const std::vector<UCalendarBlock*>& days = c->GetDayBlocks();
    // Sunday is the first column, so the 1st could have stood at index 0. The calendar keeps a
    // full week of the month before instead, here 25 to 31 January in blocks 0 to 6.
    EXPECT_EQ(days[7]->GetBlockValue(), 1);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(days[i]->GetBlockValue(), 25 + i);
        EXPECT_TRUE(days[i]->IsOutOfRange());
        EXPECT_FALSE(days[i]->IsSelected());
    }
}

TEST_F(CalendarTest, ClicksOnBlocksMoveTheDate)
{
    const struct
    {
        const char* name;
        int y, m, d;
        bool persianFree;
        int kind; // 0 year, 1 month, 3 day
        int index;
        const char* expected;
    } cases[] = {
        {"a leading day 30 in January", 2026, 1, 15, true, 3, 2, "2025-12-30"},
        {"a trailing day in December", 2025, 12, 15, true, 3, 41, "2026-1-10"},
        {"a day of the month", 2026, 1, 15, true, 3, 10, "2026-1-7"},
        {"February from 31 March", 2026, 3, 31, true, 1, 1, "2026-2-28"},
        {"February from 31 March of a leap year", 2024, 3, 31, true, 1, 1, "2024-2-29"},
        {"a year from 29 February", 2024, 2, 29, true, 0, 0, "2001-2-28"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        // A new calendar per case keeps the date left by one click from influencing the next.
        UCalendar* c = Make(1917, 2116);
        c->SetDate(k.y, k.m, k.d);
        const std::vector<UCalendarBlock*>& list =
            k.kind == 0 ? c->GetYearBlocks() : (k.kind == 1 ? c->GetMonthBlocks() : c->GetDayBlocks());
        // For a month or year click, the day is cut to the length of the target month: 31 March
        // becomes 28 or 29 February. The year page of 2024 begins at 2001, which has no 29
        // February.
        Press(list[k.index]);
        EXPECT_EQ(Ymd(*c), k.expected);
        delete c;
    }
}

TEST_F(CalendarTest, HeadersAndYearsOutOfBoundsIgnoreClicks)
{
    UCalendar* c = Make(2017, 2116);
    c->SetDate(2026, 4, 9);
    ASSERT_TRUE(c->GetYearBlocks()[0]->IsOutOfRange()); // 2011
    Press(c->GetYearBlocks()[0]);
    EXPECT_EQ(Ymd(*c), "2026-4-9");
    UWeekCalendarBlock* header = nullptr;
    // Walks the sibling list and stops after the child that LastChild names, so the loop does not
    // depend on what Next gives for the last one. The first header found is that of the first
    // column.
    for (UObjectData* d = c->FirstChild(); d != nullptr && header == nullptr;
         d = d == c->LastChild() ? nullptr : d->Next())
        header = dynamic_cast<UWeekCalendarBlock*>(d);
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->GetCaption(), "S");
    Press(header);
    EXPECT_EQ(Ymd(*c), "2026-4-9");
    // A request without its block changes nothing.
    UChildMessage request{0, UCalendarBlock::REQ_BLOCK_CLICKED, 0, 0, 0};
    c->HandleChildRequest(&request);
    EXPECT_EQ(Ymd(*c), "2026-4-9");
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"block"});
}

TEST_F(CalendarTest, YearButtonsPageAndKeepMonthAndDay)
{
    UCalendar* c = Make(1917, 2116);
    c->SetDate(1975, 6, 15);
    ASSERT_EQ(c->GetYearBlocks()[0]->GetBlockValue(), 1961);
    // Paging left moves to the first year of the page before: 1961 - 40 = 1921.
    Click(*c, UCalendar::YearLeftId);
    EXPECT_EQ(Ymd(*c), "1921-6-15");
    EXPECT_EQ(c->GetYearBlocks()[0]->GetBlockValue(), 1921);
    Click(*c, UCalendar::YearLeftId); // 1881 is below the minimum
    // The target is raised to the minimum instead of the click being dropped, so the date still
    // moves from 1921 to 1917.
    EXPECT_EQ(Ymd(*c), "1917-6-15");
    // The page now shown contains the minimum, so there is nothing left to page back to.
    EXPECT_FALSE(c->GetYearLeftButton()->IsDisabled() == false);
    // The page of 1917 starts at 1911 and ends at 1950.
    Click(*c, UCalendar::YearRightId);
    // Paging right goes to the year after the last one shown, 1911 + 40, and not to 1917 + 40.
    EXPECT_EQ(Ymd(*c), "1951-6-15");
    c->SetDate(2024, 2, 29);
    Click(*c, UCalendar::YearRightId);
    // The page of 2024 runs from 2001 to 2040, so the next begins at 2041. That is no leap year,
    // and the 29th becomes the 28th.
    EXPECT_EQ(Ymd(*c), "2041-2-28");
    c->SetDate(2116, 1, 1);
    Click(*c, UCalendar::YearRightId); // at the maximum the year stays
    EXPECT_EQ(Ymd(*c), "2116-1-1");

    UCalendar* small = Make(1917, 2116, CALENDAR_LMP);
    small->SetDate(2026, 8, 31);
    Click(*small, UCalendar::YearLeftId);
    // The small layout pages by its two years, so 2026 goes to 2024.
    EXPECT_EQ(Ymd(*small), "2024-8-31");
    EXPECT_EQ(BlockValues(small->GetYearBlocks()), (std::vector<int>{2024, 2025}));
}

TEST_F(CalendarTest, AnImpossibleDateIsIgnored)
{
    UCalendar* c = Make(1917, 2116);
    c->SetDate(2026, 4, 9);
    // The cases cover a day past the month's end, a month too high, a month of zero, and a year
    // that the calendar refuses although the date itself is well formed. Each must leave the whole
    // date as it was and report nothing.
    for (const auto& d : {std::vector<int>{2026, 2, 30}, {2026, 13, 1}, {1700, 1, 1}, {2026, 0, 5}})
    {
        c->SetDate(d[0], d[1], d[2]);
        EXPECT_EQ(Ymd(*c), "2026-4-9");
    }
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(CalendarTest, ConfirmCancelCloseAndClicksOutsideMailTheLogicalParent)
{
    // Shown on a screen, so that it takes the mouse.
    CalendarScreen screen;
    // The calendar covers x from 100 and y from 50, 420 wide and 380 high. The mouse positions
    // further down are chosen around this corner.
    auto* c = new UCalendar(&screen, 0, 100, 50, 1917, 2116, CALENDAR_DOB);
    c->SetParentID(kEditorId);
    screen.Show();
    c->Show();
    ASSERT_TRUE(c->IsVisible());
    c->SetDate(2026, 4, 9);
    // The close mail carries the calendar's own address in lParam, which tells the receiver who is
    // asking. The confirm mail carries 0.
    const long long self = reinterpret_cast<long long>(c);

    Click(*c, UCalendar::OkBtnId);
    EXPECT_EQ(c->GetLogicalparent(), m_pEditor.get());
    auto mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, kMailConfirmed);
    EXPECT_EQ(mail[0].lParam, 0);

    Click(*c, UCalendar::CancelBtnId);
    mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, kMailClose);
    EXPECT_EQ(mail[0].lParam, self);

    UObject publisher(nullptr, 0);
    // The publisher has no tie to the calendar, so the request to close must come from the
    // calendar listening to published messages.
    publisher.PublishMessage(0x1000008, 0, 0);
    mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, kMailClose);

    // The point lies inside the calendar's rectangle, and the double click has the same effect as
    // the OK button.
    UMessage dbl = WidgetMessages::Mouse(0x1000103, 150, 60);
    c->MouseLBDoubleClick(&dbl);
    mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, kMailConfirmed);

    // The calendar takes mouse buttons everywhere while it is shown; a
    // press outside its rectangle closes it, one inside does not.
    UMessage outside = WidgetMessages::Mouse(0x1000101, 99, 60);
    EXPECT_TRUE(c->CanReceiveMouseButton(&outside));
    EXPECT_TRUE(c->CanReceiveMouseMove(5, 5));
    // Closing is only a request: the calendar mails its logical parent and stays visible, which is
    // why the next press can be tested at once and Hide is called explicitly later.
    c->MouseLBDown(&outside);
    mail = Mail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, kMailClose);
    EXPECT_EQ(mail[0].lParam, self);
    UMessage inside = WidgetMessages::Mouse(0x1000101, 101, 51);
    c->MouseLBDown(&inside);
    EXPECT_TRUE(Mail().empty());
    c->Hide();
    // The same point that was accepted while the calendar was shown must now be refused, or a
    // hidden calendar would keep taking presses meant for other widgets.
    EXPECT_FALSE(c->CanReceiveMouseButton(&outside));

    // Without a logical parent the mail goes nowhere.
    c->SetParentID(0);
    Click(*c, UCalendar::OkBtnId);
    EXPECT_TRUE(Mail().empty());
}

TEST_F(CalendarTest, ThePageStaysOnTheScreen)
{
    auto* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    // The layout information is shared through a singleton, so a full copy is kept and written
    // back at the end; otherwise later tests would run with this screen size.
    const ZufLayoutInfo saved = *layout;
    layout->SetScreenWidth(800);
    layout->SetScreenHeight(600);
    const struct
    {
        short x, y;
        // A page that would stick out is moved back: 800 - 420 = 380 and 600 - 380 = 220. The last
        // case fits exactly and must not move.
        int ex, ey;
    } cases[] = {{10, 20, 10, 20}, {500, 300, 380, 220}, {380, 220, 380, 220}};
    for (const auto& k : cases)
    {
        UCalendar c(m_pParent.get(), 0, k.x, k.y, 1917, 2116, CALENDAR_DOB);
        EXPECT_EQ(RelX(&c), k.ex);
        EXPECT_EQ(RelY(&c), k.ey);
    }
    // The screen is now narrower than the page, and 300 - 420 would give a negative position. The
    // left edge wins, so x is 0 and not -120.
    layout->SetScreenWidth(300);
    {
        UCalendar c(m_pParent.get(), 0, 50, 0, 1917, 2116, CALENDAR_DOB);
        EXPECT_EQ(RelX(&c), 0);
    }
    *layout = saved;
}

TEST_F(CalendarTest, BlocksShowTheirStateInImages)
{
    UCalendar* c = Make(2017, 2116);
    c->SetDate(2026, 4, 9);
    UCalendarBlock* selectedDay = nullptr;
    UCalendarBlock* otherDay = nullptr;
    // Finds the chosen day and the first other day of the same month, skipping neighbouring days
    // so that the comparison is between two blocks of the shown month.
    for (UCalendarBlock* b : c->GetDayBlocks())
    {
        if (b->IsSelected())
            selectedDay = b;
        else if (!b->IsOutOfRange() && otherDay == nullptr)
            otherDay = b;
    }
    ASSERT_NE(selectedDay, nullptr);
    ASSERT_NE(otherDay, nullptr);
    EXPECT_STREQ(selectedDay->GetPasteImgName(), "Dialog_Calendar_Block_Active");
    EXPECT_EQ(otherDay->GetPasteImgName(), nullptr);
    // A year outside the bounds never lights up.
    UCalendarBlock* early = c->GetYearBlocks()[0];
    ASSERT_TRUE(early->IsOutOfRange());
    EXPECT_EQ(early->GetPasteImgName(), nullptr);
    UCalendarBlock* chosen = c->GetYearBlocks()[3 * 8 + 1]; // 2011 + 5 + 3
    ASSERT_EQ(chosen->GetBlockValue(), 2019);
    // The new year lies on the page already shown, so the pointer taken before still refers to the
    // block with 2019, which now turns active.
    c->SetDate(2019, 4, 9);
    EXPECT_STREQ(chosen->GetPasteImgName(), "Dialog_Calendar_Block_Active");
}

// The date library counts Persian leap years by the 2820-year cycle, ICU by
// the 33-year rule; in 1300-1500 they disagree on three pairs of years, in
// which the leap day moves by one year: a day is one day apart from the
// leap day of the first year of the pair to that of the second, and the
// rest agrees.
TEST_F(CalendarTest, PersianMonthsAndConversionsMatchIcu)
{
    PersianPeer icu;
    ASSERT_TRUE(icu.Ok());
    for (int year = 1300; year <= 1500; ++year)
    {
        // The first flag marks the year whose leap day only ICU has, the second the year after it,
        // whose leap day only the library has.
        const bool icuLeapFirst = IcuLeapsFirst(year);
        const bool icuLeapSecond = IcuLeapsFirst(year - 1);
        for (int month0 = 0; month0 < 12; ++month0)
        {
            SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month0));
            int days = 0;
            const int julian = icu.ToJulian(year, month0, 1, &days);
            const int ours = UCalendar::PersianMonthDays(year, month0);
            // The month lengths agree with the library's own conversion.
            const int next = month0 == 11 ? UDate::PersianToJulian(year + 1, 0, 1)
                                          : UDate::PersianToJulian(year, month0 + 1, 1);
            ASSERT_EQ(next - UDate::PersianToJulian(year, month0, 1), ours);
            // In the second year of a pair ICU is one day behind the library's dates: its 1403 was
            // a day longer, so its 1404 begins a day later. The library's own leap day at the end
            // of 1404 closes the gap.
            const int shift = icuLeapSecond ? 1 : 0;
            ASSERT_EQ(UDate::PersianToJulian(year, month0, 1), julian - shift);
            // The last month of both years in a pair differs in length, so it gets its own
            // expected values and skips the common checks, which rely on equal lengths.
            if (month0 == 11 && (icuLeapFirst || icuLeapSecond))
            {
                ASSERT_EQ(ours, icuLeapFirst ? 29 : 30);
                ASSERT_EQ(days, icuLeapFirst ? 30 : 29);
                continue;
            }
            ASSERT_EQ(ours, days);
            // The result packs the date as year * 65536 + month * 256 + day with the month from 0:
            // day 31 of 1300/0 is 85196800 + 31. The last day of the month is used because it
            // shows a wrong length at once.
            ASSERT_EQ(UDate::JulianToPersian(julian - shift + days - 1), year * 65536 + month0 * 256 + days);
        }
    }
}

// Persian display: the grid starts at the week day of the shown Persian
// month's first day and holds that month's days; the stored date stays
// Gregorian.
TEST_F(CalendarTest, PersianGridsFollowThePersianMonths)
{
    PersianPeer icu;
    ASSERT_TRUE(icu.Ok());
    UCalendar* c = Make(1900, 2150);
    c->SetPersian(true);
    int shownYears = 0;
    // A step of 7 gives 29 years from 1300 to 1496. Of these only 1405 is skipped by
    // PersianCyclesAgree, so 28 remain.
    for (int year = 1300; year <= 1500; year += 7)
    {
        if (!PersianCyclesAgree(year))
            continue;
        ++shownYears;
        for (int month0 = 0; month0 < 12; ++month0)
        {
            SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month0));
            const PersianMonthGrid grid = PersianGrid(icu, year, month0);
            // The remainder keeps the day between 1 and the month's length and varies it: 1300 %
            // 31 = 29 gives day 30.
            const int day = 1 + (year + month0) % grid.days;
            const UDate date = Gregorian(grid.first + day - 1);
            c->SetDate(date.Year(), date.Month(), date.Day());
            EXPECT_EQ(c->Year() * 10000 + c->Month() * 100 + c->Day(),
                      date.Year() * 10000 + date.Month() * 100 + date.Day());
            ASSERT_EQ(BlockValues(c->GetDayBlocks()), grid.cells);
            EXPECT_EQ(SelectedValues(c->GetDayBlocks()), std::vector<int>{day});
            // Month blocks hold 1 to 12 while the peer counts from 0, hence the added one.
            EXPECT_EQ(SelectedValues(c->GetMonthBlocks()), std::vector<int>{month0 + 1});
            EXPECT_EQ(SelectedValues(c->GetYearBlocks()), std::vector<int>{year});
        }
    }
    // Makes sure the filter has not thrown out most of the years, which would let the loop pass
    // with little checked.
    EXPECT_GT(shownYears, 25);
}

TEST_F(CalendarTest, PersianBoundsAndClicksStepThroughPersianMonths)
{
    PersianPeer icu;
    ASSERT_TRUE(icu.Ok());
    // The expected bounds below are taken on 15 June as well. The day matters, because a Persian
    // year begins in March and one Gregorian year therefore touches two Persian ones.
    DateSource today(UDate(2026, 6, 15).GetJulian());
    UCalendar* c = Make(1917, 2116);
    c->SetPersian(true);
    int py = 0;
    int pm = 0;
    int pd = 0;
    icu.FromJulian(UDate(1917, 6, 15).GetJulian(), py, pm, pd);
    EXPECT_EQ(c->GetMinYear(), py);
    icu.FromJulian(UDate(2116, 6, 15).GetJulian(), py, pm, pd);
    EXPECT_EQ(c->GetMaxYear(), py);
    c->SetPersian(false); // the bounds stay Persian
    EXPECT_EQ(c->GetMaxYear(), py);
    c->SetPersian(true);

    // Dates go in through ICU and come out through ICU, so the calendar's own conversion is not
    // used to judge itself. The years 1410 and 1411 lie outside the pairs in which the two
    // disagree.
    const auto show = [&](int year, int month0, int day) {
        const UDate d = Gregorian(icu.ToJulian(year, month0, day));
        c->SetDate(d.Year(), d.Month(), d.Day());
    };
    // Overwrites py, pm and pd, so the bounds, which need py, have to be checked before the first
    // call. The month in the string counts from 0.
    const auto shown = [&]() {
        icu.FromJulian(UDate(c->Year(), c->Month(), c->Day()).GetJulian(), py, pm, pd);
        return std::to_string(py) + "/" + std::to_string(pm) + "/" + std::to_string(pd);
    };
    // A leading day of the first month goes to the last month of the year
    // before; a trailing day of the last month to the first of the next.
    show(1411, 0, 10);
    ASSERT_TRUE(c->GetDayBlocks()[0]->IsOutOfRange());
    // The value is read before the press, since the click moves the grid to another month and
    // refills the block.
    const int leading = c->GetDayBlocks()[0]->GetBlockValue();
    Press(c->GetDayBlocks()[0]);
    EXPECT_EQ(shown(), "1410/11/" + std::to_string(leading));
    show(1410, 11, 5);
    ASSERT_TRUE(c->GetDayBlocks()[41]->IsOutOfRange());
    const int trailing = c->GetDayBlocks()[41]->GetBlockValue();
    Press(c->GetDayBlocks()[41]);
    EXPECT_EQ(shown(), "1411/0/" + std::to_string(trailing));
    // Month blocks count from 1; day 31 is clamped to the Persian month.
    show(1411, 2, 31);
    Press(c->GetMonthBlocks()[11]);
    EXPECT_EQ(shown(), "1411/11/" + std::to_string(UCalendar::PersianMonthDays(1411, 11)));
    show(1411, 0, 31);
    Press(c->GetMonthBlocks()[6]);
    // Block 6 is the seventh Persian month, which has 30 days, so day 31 is cut to 30.
    EXPECT_EQ(shown(), "1411/6/30");
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(CalendarTest, BlocksTakeTheColoursOfTheirLook)
{
    UColorGroup colours;
    const char* looks[] = {"NORMAL", "SELECTED", "SINK", "FLOAT", "DISABLE", "TEXT"};
    for (unsigned i = 0; i < std::size(looks); ++i)
    {
        const std::string look(looks[i]);
        // Each look gets its index added to a fixed base, so that a colour found later can be
        // turned back into the look it came from.
        colours.SetSysColor(UString(("CALENDAR_" + look + "_FONT").c_str()), 0xFF000010u + i);
        colours.SetSysColor(UString(("CALENDAR_" + look + "_BACKGROUND").c_str()), 0xFF000020u + i);
    }
    // The colour group is set for the whole library, while colours lives only in this test, so the
    // pointer is kept to be put back at the end.
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    UCalendar* c = Make(2017, 2116);
    c->SetDate(2026, 4, 9);
    const auto colorsOf = [](UCalendarBlock* b) {
        unsigned font = 0;
        unsigned background = 0;
        b->GetBlockColors(font, background);
        // Subtracting the bases gives the two look indices, font first: 4/4 means that both
        // colours are those of DISABLE.
        return std::to_string(font - 0xFF000010u) + "/" + std::to_string(background - 0xFF000020u);
    };
    UCalendarBlock* leading = c->GetDayBlocks()[0];
    ASSERT_TRUE(leading->IsOutOfRange());
    EXPECT_EQ(colorsOf(leading), "4/4");
    // 1 April 2026 is a Wednesday at index 3, so index 12 is the 10th, the day after the selected
    // one.
    EXPECT_EQ(colorsOf(c->GetDayBlocks()[12]), "0/0");
    EXPECT_EQ(colorsOf(c->GetMonthBlocks()[3]), "1/1");
    EXPECT_EQ(colorsOf(c->GetMonthBlocks()[4]), "0/0");
    EXPECT_EQ(colorsOf(c->GetYearBlocks()[0]), "4/4"); // 2011, below the bounds
    EXPECT_EQ(colorsOf(c->GetYearBlocks()[3]), "1/1"); // 2011 + 5 * 3 = 2026
    EXPECT_EQ(colorsOf(c->GetYearBlocks()[2 * 8 + 3]), "0/0");
    UWeekCalendarBlock header(nullptr, 0, 0, 0, 10, 10);
    // The header mixes two looks: the font of TEXT, index 5, on the background of NORMAL, index 0.
    EXPECT_EQ(colorsOf(&header), std::to_string(5) + "/0");
    RudevUrudev::SetSysColorGroup(saved);
}

// A block draws its value centred in its font colour, and only the
// characters that fit into its width.
TEST_F(CalendarTest, ABlockPaintsItsValueCentredAndClipped)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    UColorGroup colours;
    constexpr unsigned kInk = 0xFFFF0000u;
    colours.SetSysColor(UString("CALENDAR_NORMAL_FONT"), kInk);
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    constexpr int kImageWidth = 80;
    constexpr int kImageHeight = 24;
    // Paints one block at the origin of a new image and returns the columns in rising order, so
    // front and back are the left and right ends of the text. The image is wider than the widest
    // block, which makes text running past a block's edge visible.
    const auto paint = [&](UCalendarBlock& block) {
        UImage image(kImageWidth, kImageHeight, nullptr, 0);
        UImageDevice device(&image);
        URegion full(URect(0, 0, kImageWidth, kImageHeight));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        block.Paint(&painter);
        std::vector<int> columns; // the columns that hold the ink colour
        for (int x = 0; x < kImageWidth; ++x)
        {
            for (int y = 0; y < kImageHeight; ++y)
            {
                // Only pure ink counts. A pixel blended with what lies under it is missed, so the
                // ends found may lie slightly inside the real glyphs.
                if (image.Data()[y * kImageWidth + x] == kInk)
                {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    };
    const struct
    {
        int width, value;
        const char* caption;
        // In the last case the block is too narrow for all four digits, and the fourth is left
        // out. The case with W shows that a caption is drawn in place of the value.
        const char* text; // what fits
    } cases[] = {{60, 7, nullptr, "7"}, {60, 2026, nullptr, "2026"}, {60, 0, "W", "W"}, {20, 2026, nullptr, "202"}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.text);
        UCalendarBlock block(nullptr, 0, 0, 0, static_cast<short>(k.width), kImageHeight, UCalendarBlock::KIND_DAY);
        block.SetTextFont(&font);
        block.SetBlockValue(k.value);
        if (k.caption != nullptr)
            block.SetCaption(k.caption);
        const std::vector<int> columns = paint(block);
        ASSERT_FALSE(columns.empty());
        const std::string whole = k.caption != nullptr ? k.caption : std::to_string(k.value);
        // The text is centred by its full width even when part of it is cut, so left may be
        // negative: a text 28 wide in a block of 20 would give -4. This is why the lower limits
        // below use at least 0.
        const int left = (k.width - font.GetStringDim(whole.c_str()).width) / 2;
        const int drawn = font.GetStringDim(k.text).width;
        EXPECT_GE(columns.front(), std::max(left, 0));
        // The few pixels of tolerance here and at the right end allow for the empty space that a
        // glyph keeps at its sides.
        EXPECT_LE(columns.front(), std::max(left, 0) + 3);
        EXPECT_LT(columns.back(), left + drawn);
        EXPECT_GE(columns.back(), left + drawn - 4);
        EXPECT_LT(columns.back(), k.width);
    }
    RudevUrudev::SetSysColorGroup(saved);
}
