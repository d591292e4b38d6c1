// List cells that show dates and date-times and sort by the values, and the
// plain cell that sorts by its text.

#include "UDateListCell.h"
#include "UListItem.h"
#include "UTimeListCell.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Text(UListCell& cell)
{
    const char* text = cell.GetText();
    return text != nullptr ? text : "<null>";
}

UDateTime At(int year, int month, int day, int hour, int minute, int second, int msecond = 0)
{
    return UDateTime(UDate(year, month, day), UTime(hour, minute, second, msecond));
}

// Cells own nothing of the row; the row deletes its cells.
class DateTimeListCellTest : public ::testing::Test
{
protected:
    UListItem m_Row{""};
    ScopedGbkCodePage m_CodePage;
};
} // namespace

TEST_F(DateTimeListCellTest, DateCellsShowTheirFormatOrNothing)
{
    const struct
    {
        int format;
        int year, month, day;
        const char* text;
        int keptYear;
    } cases[] = {
        {0, 2026, 3, 7, "2026/03/07", 2026},
        {1, 2026, 3, 7, "03/07/2026", 2026},
        {2, 2026, 3, 7, "07/03/2026", 2026},
        {0, 2026, 2, 30, "", 0},
        {1, 1752, 9, 13, "", 0},
        {0, 0, 0, 0, "", 0},
        {2, 2024, 2, 29, "29/02/2024", 2024},
    };
    for (const auto& c : cases)
    {
        auto* cell = new UDateListCell(&m_Row, c.format);
        EXPECT_EQ(Text(*cell), "<null>");
        cell->SetDate(c.year, c.month, c.day);
        EXPECT_EQ(Text(*cell), c.text) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(cell->GetYear(), c.keptYear);
        EXPECT_EQ(cell->GetMonth(), c.keptYear != 0 ? c.month : 0);
        EXPECT_EQ(cell->GetDay(), c.keptYear != 0 ? c.day : 0);
    }
}

TEST_F(DateTimeListCellTest, UnknownFormatsAreReportedAndShowNothing)
{
    ScopedAssertRecorder asserts;
    auto* date = new UDateListCell(&m_Row, 3);
    date->SetDate(2026, 3, 7);
    EXPECT_EQ(Text(*date), "");
    EXPECT_EQ(date->GetYear(), 2026);
    auto* time = new UTimeListCell(&m_Row, -1);
    time->SetTime(At(2026, 3, 7, 1, 2, 3));
    EXPECT_EQ(Text(*time), "");
    EXPECT_EQ(time->GetTime(), At(2026, 3, 7, 1, 2, 3));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
}

TEST_F(DateTimeListCellTest, DatesSortByValueWhateverTheirFormat)
{
    auto* seventh = new UDateListCell(&m_Row, 1);
    seventh->SetDate(2026, 3, 7);
    EXPECT_EQ(Text(*seventh), "03/07/2026");
    for (int format = 0; format < 3; ++format)
    {
        auto* sixth = new UDateListCell(&m_Row, format);
        sixth->SetDate(2026, 3, 6);
        EXPECT_TRUE(sixth->LessThan(seventh)) << format;
        EXPECT_FALSE(seventh->LessThan(sixth)) << format;
    }
    // Without a date a cell sorts first; equal dates are not less.
    auto* none = new UDateListCell(&m_Row, 0);
    none->SetDate(2026, 2, 30);
    EXPECT_TRUE(none->LessThan(seventh));
    EXPECT_FALSE(seventh->LessThan(none));
    auto* again = new UDateListCell(&m_Row, 2);
    again->SetDate(2026, 3, 7);
    EXPECT_FALSE(again->LessThan(seventh));
    EXPECT_FALSE(seventh->LessThan(again));
    // December of one year before January of the next: the key orders year,
    // then month, then day.
    auto* december = new UDateListCell(&m_Row, 0);
    december->SetDate(2025, 12, 31);
    auto* january = new UDateListCell(&m_Row, 0);
    january->SetDate(2026, 1, 1);
    EXPECT_TRUE(december->LessThan(january));
    EXPECT_FALSE(january->LessThan(december));
}

TEST_F(DateTimeListCellTest, TimeCellKeepsItsFirstTextAndSortsByTheLastValue)
{
    auto* cell = new UTimeListCell(&m_Row, 0);
    EXPECT_EQ(Text(*cell), "<null>");
    EXPECT_EQ(cell->GetTime(), UDateTime());
    cell->SetTime(At(2026, 3, 7, 9, 5, 1));
    EXPECT_EQ(Text(*cell), "2026/03/07 09:05:01");
    cell->SetTime(At(2020, 1, 2, 23, 59, 59));
    EXPECT_EQ(Text(*cell), "2026/03/07 09:05:01");
    EXPECT_EQ(cell->GetTime(), At(2020, 1, 2, 23, 59, 59));

    auto* later = new UTimeListCell(&m_Row, 1);
    later->SetTime(At(2021, 1, 1, 0, 0, 0));
    EXPECT_EQ(Text(*later), "01/01/2021 00:00:00");
    EXPECT_TRUE(cell->LessThan(later));
    EXPECT_FALSE(later->LessThan(cell));

    // Same day: the time of day decides, to the millisecond.
    auto* a = new UTimeListCell(&m_Row, 2);
    a->SetTime(At(2020, 1, 2, 23, 59, 59, 1));
    EXPECT_EQ(Text(*a), "02/01/2020 23:59:59");
    EXPECT_TRUE(cell->LessThan(a));
    EXPECT_FALSE(a->LessThan(cell));
    EXPECT_FALSE(cell->LessThan(cell));
}

TEST_F(DateTimeListCellTest, CopiesKeepValueFormatAndTextAndJoinNoRow)
{
    auto* date = new UDateListCell(&m_Row, 1);
    date->SetDate(2026, 3, 7);
    auto* time = new UTimeListCell(&m_Row, 2);
    time->SetTime(At(2026, 3, 7, 9, 5, 1));
    time->SetTime(At(2020, 1, 2, 3, 4, 5));
    const int cells = m_Row.GetCellNum();

    UDateListCell dateCopy(*date);
    UTimeListCell timeCopy(*time);
    EXPECT_EQ(m_Row.GetCellNum(), cells) << "a copy is not one of the row's cells";
    EXPECT_EQ(dateCopy.GetListItem(), &m_Row);
    EXPECT_EQ(Text(dateCopy), "03/07/2026");
    EXPECT_EQ(dateCopy.GetYear(), 2026);
    EXPECT_EQ(Text(timeCopy), "07/03/2026 09:05:01");
    EXPECT_EQ(timeCopy.GetTime(), At(2020, 1, 2, 3, 4, 5));
    EXPECT_FALSE(dateCopy.LessThan(date) || date->LessThan(&dateCopy));

    // Assigned, a cell of another row takes the content and stays in its row.
    UListItem other{""};
    auto* target = new UDateListCell(&other, 0);
    *target = *date;
    EXPECT_EQ(target->GetListItem(), &other);
    EXPECT_EQ(other.GetCell(0), target);
    EXPECT_EQ(Text(*target), "03/07/2026");
    auto* earlier = new UDateListCell(&other, 0);
    earlier->SetDate(2026, 3, 6);
    EXPECT_TRUE(earlier->LessThan(target));
    auto* timeTarget = new UTimeListCell(&other, 0);
    *timeTarget = *time;
    EXPECT_EQ(timeTarget->GetTime(), At(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(Text(*timeTarget), "07/03/2026 09:05:01");
    timeTarget->SetTime(At(2030, 1, 1, 0, 0, 0));
    EXPECT_EQ(Text(*timeTarget), "07/03/2026 09:05:01") << "the copied text stays";
}

TEST_F(DateTimeListCellTest, InvalidDateTimeIsKeptAsZeroWithAnEmptyText)
{
    auto* cell = new UTimeListCell(&m_Row, 0);
    cell->SetTime(UDateTime(UDate(2026, 3, 7), UTime(86400000)));
    EXPECT_EQ(Text(*cell), "");
    EXPECT_EQ(cell->GetTime(), UDateTime());
    auto* dated = new UTimeListCell(&m_Row, 0);
    dated->SetTime(At(1800, 1, 1, 0, 0, 0));
    EXPECT_TRUE(cell->LessThan(dated));
    // The text exists now: a later value is kept for sorting only.
    cell->SetTime(At(2026, 3, 7, 1, 0, 0));
    EXPECT_EQ(Text(*cell), "");
    EXPECT_FALSE(cell->LessThan(dated));
}

TEST_F(DateTimeListCellTest, CellsOfOtherKindsCompareByText)
{
    auto* plainA = new UListCell(&m_Row);
    plainA->SetText("abc");
    auto* plainB = new UListCell(&m_Row);
    plainB->SetText("ABD");
    auto* untexted = new UListCell(&m_Row);
    EXPECT_TRUE(plainA->LessThan(plainB));
    EXPECT_FALSE(plainB->LessThan(plainA));
    EXPECT_TRUE(untexted->LessThan(plainA));
    EXPECT_FALSE(plainA->LessThan(untexted));
    EXPECT_FALSE(plainA->LessThan(nullptr));

    auto* date = new UDateListCell(&m_Row, 0);
    date->SetDate(2026, 3, 7);
    auto* time = new UTimeListCell(&m_Row, 0);
    time->SetTime(At(2026, 3, 7, 1, 0, 0));
    // "2026/03/07" is a prefix of "2026/03/07 01:00:00".
    EXPECT_TRUE(date->LessThan(time));
    EXPECT_FALSE(time->LessThan(date));
    EXPECT_TRUE(date->LessThan(plainA));
}

TEST_F(DateTimeListCellTest, RandomValuesSortAsPythonSortsThem)
{
    std::mt19937 rng(16301);
    ScopedTempDir dir;
    const std::string input = dir / "values.txt";
    UListItem dates("");
    UListItem times("");
    std::vector<UListCell*> dateCells;
    std::vector<UListCell*> timeCells;
    {
        std::ofstream out(input);
        for (int i = 0; i < 1000; ++i)
        {
            // Days up to 31 in every month: some dates do not exist.
            const int y = 1800 + static_cast<int>(rng() % 400), m = 1 + static_cast<int>(rng() % 12),
                      d = 1 + static_cast<int>(rng() % 31);
            auto* cell = new UDateListCell(&dates, static_cast<int>(rng() % 3));
            cell->SetDate(y, m, d);
            dateCells.push_back(cell);
            out << "D " << y << ' ' << m << ' ' << d << '\n';
        }
        for (int i = 0; i < 1000; ++i)
        {
            // Few distinct days, so that the time of day often decides.
            const int y = 2000 + static_cast<int>(rng() % 3), m = 1 + static_cast<int>(rng() % 2),
                      d = 1 + static_cast<int>(rng() % 3);
            const int ms = static_cast<int>(rng() % 86400000);
            auto* cell = new UTimeListCell(&times, static_cast<int>(rng() % 3));
            cell->SetTime(UDateTime(UDate(y, m, d), UTime(ms)));
            timeCells.push_back(cell);
            out << "T " << y << ' ' << m << ' ' << d << ' ' << ms << '\n';
        }
    }
    // Dates that do not exist sort first, as (0, 0, 0).
    const std::string script =
        "import sys, datetime\n"
        "dates, times = [], []\n"
        "for line in open(sys.argv[1]):\n"
        "    f = line.split()\n"
        "    y, m, d = int(f[1]), int(f[2]), int(f[3])\n"
        "    if f[0] == 'D':\n"
        "        try:\n"
        "            datetime.date(y, m, d); dates.append((y, m, d))\n"
        "        except ValueError:\n"
        "            dates.append((0, 0, 0))\n"
        "    else:\n"
        "        ms = int(f[4])\n"
        "        times.append(datetime.datetime(y, m, d) + datetime.timedelta(milliseconds=ms))\n"
        "for v in sorted(dates): print('%d %d %d' % v)\n"
        "for t in sorted(times): print(t.strftime('%Y %m %d %H %M %S'), t.microsecond // 1000)\n";
    std::string output;
    ASSERT_EQ(RunProgram({"python3", "-c", script, input}, output), 0);

    auto less = [](UListCell* a, UListCell* b) { return a->LessThan(b); };
    std::sort(dateCells.begin(), dateCells.end(), less);
    std::sort(timeCells.begin(), timeCells.end(), less);
    std::istringstream expected(output);
    for (UListCell* cell : dateCells)
    {
        auto* date = static_cast<UDateListCell*>(cell);
        int y = -1, m = -1, d = -1;
        expected >> y >> m >> d;
        ASSERT_EQ(date->GetYear(), y);
        ASSERT_EQ(date->GetMonth(), m);
        ASSERT_EQ(date->GetDay(), d);
    }
    for (UListCell* cell : timeCells)
    {
        const UDateTime& t = static_cast<UTimeListCell*>(cell)->GetTime();
        int y = -1, m = -1, d = -1, h = -1, mi = -1, s = -1, ms = -1;
        expected >> y >> m >> d >> h >> mi >> s >> ms;
        ASSERT_EQ((std::vector<int>{t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), t.MSecond()}),
                  (std::vector<int>{y, m, d, h, mi, s, ms}));
    }
}
