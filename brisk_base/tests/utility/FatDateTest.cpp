#include "UFatDateConvertor.h"

#include "CaptureLogOutput.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <tuple>

namespace
{
// The days from the first of one month to the first of another, by the
// standard library's calendar.
int DaysBetween(int fromYear, int fromMonth, int toYear, int toMonth)
{
    using namespace std::chrono;
    const sys_days from = year{fromYear} / month{static_cast<unsigned>(fromMonth)} / day{1};
    const sys_days to = year{toYear} / month{static_cast<unsigned>(toMonth)} / day{1};
    return static_cast<int>((to - from).count());
}
} // namespace

// The packed dates that Python's zip writer puts in a local file header
// (the DOS date layout), for every day of a few years and the ends of the
// range; both directions must agree with them.
TEST(FatDateTest, MatchesTheDosDatesOfPythonsZipWriter)
{
    std::string printed;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/utility/dos_dates.py"}, printed), 0);
    std::istringstream lines(printed);
    int year = 0, month = 0, day = 0;
    unsigned fat = 0;
    int count = 0;
    while (lines >> year >> month >> day >> fat)
    {
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
        EXPECT_EQ(UFatDateConvertor::DateToFatDate(year, month, day), fat);
        int y = 0, m = 0, d = 0;
        UFatDateConvertor::FatDateToDate(static_cast<int>(fat), y, m, d);
        EXPECT_EQ(y, year);
        EXPECT_EQ(m, month);
        EXPECT_EQ(d, day);
        ++count;
    }
    EXPECT_GT(count, 4 * 365);
}

TEST(FatDateTest, EdgeCasesOfPacking)
{
    struct Case
    {
        int year, month, day;
        uint16_t fat;
    };
    const Case cases[] = {
        {2024, 5, 17, 0x58B1},
        {1979, 1, 1, 0x0021}, // before the range: 1980
        {2108, 1, 1, 0x0021}, // past the range: 1980
        {-5, 1, 1, 0x0021},
        {2107, 12, 31, 0xFF9F},
        {1980, 1, 1, 0x0021},
        // Not checked: a month of 16 runs into the year field.
        {1980, 16, 1, 0x0201},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UFatDateConvertor::DateToFatDate(c.year, c.month, c.day), c.fat)
            << c.year << "-" << c.month << "-" << c.day;

    int y = 0, m = 0, d = 0;
    UFatDateConvertor::FatDateToDate(0x58B1, y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024, 5, 17));
    UFatDateConvertor::FatDateToDate(0xFFFF, y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2107, 15, 31));
}

TEST(FatDateTest, AdjustMonthCountsCalendarMonths)
{
    struct Case
    {
        int fromYear, toYear, fromMonth, toMonth, days;
    };
    const Case cases[] = {
        {2021, 2021, 1, 3, -1}, // January +1, February -2
        {2020, 2021, 11, 2, 2},
        {2019, 2021, 1, 3, 10},
        {2015, 2016, 1, 3, 5},  // the twelve months from March 2015 hold 29 February 2016
        {2019, 2020, 3, 3, 6},  // March 2019 to March 2020 holds 29 February 2020
        {2021, 2021, 6, 6, 0},
        {2020, 2020, 1, 12, 5},
        {2020, 2020, 2, 3, -1},
        {2019, 2019, 2, 3, -2},
        {2021, 2021, 3, 1, 1},  // backwards: minus January and February 2021
        {2000, 2400, 1, 1, 2097}, // 146097 days in 4800 months
    };
    for (const auto& c : cases)
        EXPECT_EQ(UFatDateConvertor::AdjustMonth(c.fromYear, c.toYear, c.fromMonth, c.toMonth), c.days)
            << c.fromYear << "/" << c.fromMonth << " to " << c.toYear << "/" << c.toMonth;
}

// Every span between the firsts of two months over a few years around leap
// years and century rules, forwards and backwards, against the month lengths
// of Python's calendar module.
TEST(FatDateTest, AdjustMonthMatchesPythonsCalendar)
{
    std::string printed;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/utility/month_spans.py"}, printed), 0);
    std::istringstream lines(printed);
    int fromYear = 0, fromMonth = 0, toYear = 0, toMonth = 0, days = 0;
    int count = 0, wrong = 0;
    while (lines >> fromYear >> fromMonth >> toYear >> toMonth >> days)
    {
        const int got = UFatDateConvertor::AdjustMonth(fromYear, toYear, fromMonth, toMonth);
        if (got != days && ++wrong <= 10)
            ADD_FAILURE() << fromYear << "/" << fromMonth << " to " << toYear << "/" << toMonth << ": " << got
                          << " instead of " << days;
        // The standard library's calendar agrees with Python's.
        if (count % 97 == 0) {
            EXPECT_EQ(days, DaysBetween(fromYear, fromMonth, toYear, toMonth) -
                                30 * ((toYear - fromYear) * 12 + toMonth - fromMonth));
        }
        ++count;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(count, 10000);
}

TEST(FatDateTest, MonthsOutsideTheYearAreReported)
{
    ScopedCaptureLog log;
    EXPECT_EQ(UFatDateConvertor::AdjustMonth(2021, 2021, 0, 3), 0);
    EXPECT_EQ(UFatDateConvertor::AdjustMonth(2021, 2022, 14, 1), 0);
    EXPECT_EQ(log.AssertCount(
                  "fromMonth >= 1 && fromMonth <= 12 && toMonth >= 1 && toMonth <= 12"),
              2);
}
