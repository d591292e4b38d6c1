// The histogram and profile windows' statistics and kept curves against
// the table that graph_stats.py works out with NumPy: all zeros, a single
// value, a first non-empty bin 0, values above 255, a record with its own
// region statistics and curves wider than the window.

#include "GraphWindowFixture.h"
#include "TextTableRows.h"

#include "UColorChangableWidget.h"
#include "UHistGraphWindow.h"
#include "UProfileGraphWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
// Turns table rows into records, hands each record to a newly made histogram or profile window and
// compares the window's figures with the row's expected columns. The helpers parse comma-separated
// cells into number lists, which the fixture wraps as the record's curves. A window gets its size
// before its record, because a curve wider than the window is averaged down to that width. A
// second test builds its curve by hand to run past the window's buffer.
std::vector<int32_t> Ints(const std::string& str_text)
{
    std::vector<int32_t> values;
    std::stringstream ss(str_text);
    std::string item;
    // An empty cell gives an empty list, and an empty item between commas counts as 0: "3,,5"
    // becomes 3, 0, 5. A trailing comma adds nothing.
    while (std::getline(ss, item, ','))
        values.push_back(static_cast<int32_t>(std::strtol(item.c_str(), nullptr, 10)));
    return values;
}

std::vector<float> FloatsOf(const std::string& str_text)
{
    std::vector<float> values;
    std::stringstream ss(str_text);
    std::string item;
    while (std::getline(ss, item, ','))
        values.push_back(static_cast<float>(std::strtod(item.c_str(), nullptr)));
    return values;
}

double D(const std::string& str_text) { return std::strtod(str_text.c_str(), nullptr); }

class GraphStatsTest : public GraphWindowTest
{
};
} // namespace

TEST_F(GraphStatsTest, WindowsMatchTheNumpyTable)
{
    // The loop reads fields 0 to 16, so a row needs 17 of them.
    const auto rows = text_table::ReadRows(std::string(TEST_DATA_DIR) + "/resultwindow/graph-stats.tsv", 17);
    // Without this check an empty table would pass with nothing compared.
    ASSERT_GE(rows.size(), 12u);
    auto* p_parent = new UColorChangableWidget(m_pScreen->GetSysLayer(), 0, 0, 0, 400, 300);
    for (const auto& row : rows)
    {
        const auto& f = row.vecFields;
        SCOPED_TRACE(f[0]);
        const short w = static_cast<short>(std::atoi(f[2].c_str()));
        const short h = static_cast<short>(std::atoi(f[3].c_str()));
        // Declared before the window, so the window is destroyed first and does not outlive the
        // record it was given.
        UMeasGraphResultGroup record;
        record.m_pFirstValue = IntCurve(Ints(f[4]));
        record.m_bFirstValueValid = true;
        record.m_nRulerId = 31;
        record.m_nGroupId = 8;
        // A dash marks a row without region statistics. Where they are present, the histogram
        // takes its mean and SD from them instead of from the curve.
        if (f[5] != "-")
        {
            record.m_pThirdValue = Floats(FloatsOf(f[5]));
            record.m_nThirdValuePresent = 1;
        }
        std::unique_ptr<UGraphResultWindowBase> p_window;
        if (f[1] == "hist")
        {
            auto* p_hist = new UHistGraphWindow(p_parent, 1);
            // The base pointer owns the window from here on, which lets the checks after the
            // branch serve both kinds; p_hist is only a view of it.
            p_window.reset(p_hist);
            p_hist->NewSize(0, 0, w, h);
            p_hist->SetResultGroup(&record);
            EXPECT_NEAR(p_hist->GetN(), D(f[6]), 1e-9);
            EXPECT_NEAR(p_hist->GetMean(), D(f[7]), 1e-9);
            EXPECT_NEAR(p_hist->GetSD(), D(f[8]), 1e-9);
            EXPECT_NEAR(p_hist->GetPeakShare(), D(f[9]), 1e-9);
            EXPECT_NEAR(p_hist->GetFirstBin(), D(f[10]), 1e-9);
            EXPECT_NEAR(p_hist->GetLastBin(), D(f[11]), 1e-9);
        }
        else
        {
            auto* p_profile = new UProfileGraphWindow(p_parent, 1);
            p_window.reset(p_profile);
            p_profile->NewSize(0, 0, w, h);
            p_profile->SetResultGroup(&record);
            EXPECT_NEAR(p_profile->GetGmax(), D(f[12]), 1e-9);
            EXPECT_NEAR(p_profile->GetGmin(), D(f[13]), 1e-9);
            EXPECT_NEAR(p_profile->GetGmean(), D(f[14]), 1e-9);
            EXPECT_NEAR(p_profile->GetGsd(), D(f[15]), 1e-9);
        }
        EXPECT_EQ(p_window->GetRulerId(), 31);
        EXPECT_EQ(p_window->GetGroupId(), 8);
        const std::vector<int32_t> expected = Ints(f[16]);
        const std::vector<int32_t> kept(p_window->GetValues(), p_window->GetValues() + p_window->GetValueCount());
        EXPECT_EQ(kept, expected);
    }
    delete p_parent;
}

// A curve longer than the buffer comes from a controller: the window keeps
// GRAY_COUNT values, reports the overlong record and never writes past its
// buffer.
TEST_F(GraphStatsTest, ACurveLongerThanTheBufferIsCutAtTheBuffer)
{
    auto* p_parent = new UColorChangableWidget(m_pScreen->GetSysLayer(), 0, 0, 0, 2000, 300);
    auto p_window = std::make_unique<UProfileGraphWindow>(p_parent, 1);
    // As wide as the buffer, so that nothing is averaged away.
    p_window->NewSize(0, 0, 1500, 103);
    // With GRAY_COUNT at 1024 this is 1324 values, fewer than the 1500 of the width, so only the
    // buffer can shorten the curve.
    std::vector<int32_t> curve(UGraphResultWindowBase::GRAY_COUNT + 300, 100);
    // The lowest value that may count sits in the last kept place, so a cut one value too early
    // would show as well.
    curve[UGraphResultWindowBase::GRAY_COUNT - 1] = 50;
    curve.back() = 7;
    UMeasGraphResultGroup record;
    record.m_pFirstValue = IntCurve(curve);
    record.m_bFirstValueValid = true;
    p_window->SetResultGroup(&record);
    TakeReports({"mValueCount <= GRAY_COUNT"});
    EXPECT_EQ(p_window->GetValueCount(), UGraphResultWindowBase::GRAY_COUNT);
    // The cut-off tail (7) plays no part.
    EXPECT_FLOAT_EQ(p_window->GetGmin(), 50.0f);
    EXPECT_EQ(p_window->GetValues()[UGraphResultWindowBase::GRAY_COUNT - 1], 50);
    // Left to the end of the scope, the window would be destroyed after its parent.
    p_window.reset();
    delete p_parent;
}
