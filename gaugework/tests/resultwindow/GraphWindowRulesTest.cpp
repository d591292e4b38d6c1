// The rules of the plain graph and data windows: averaging a curve wider
// than the window, never past the fixed buffer; a window too narrow for a
// scale drawing no bars and no ticks; the histogram's and profile's rows;
// and a data window that shows "-.--" from its third row on while its
// values are withheld.

#include "GraphWindowFixture.h"

#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UGraphResultWindowGroup.h"
#include "UHistGraphWindow.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "UProfileGraphWindow.h"
#include "URegion.h"
#include "UStrainShellDataResultWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
class GraphWindowRulesTest : public GraphWindowTest
{
protected:
    void SetUp() override
    {
        GraphWindowTest::SetUp();
        m_pParent = new UColorChangableWidget(m_pScreen->GetSysLayer(), 0, 0, 0, 1600, 300);
    }
    void TearDown() override
    {
        delete m_pParent;
        GraphWindowTest::TearDown();
    }
    UColorChangableWidget* m_pParent = nullptr;
};

std::vector<std::string> Texts(const UDataResultWindow* p_data)
{
    std::vector<std::string> texts;
    for (const UDataResultWindow::Row& row : p_data->Rows())
        texts.push_back(std::string(row.szLabel) + "|" + row.szValue);
    return texts;
}

// The pixels of a window painted alone into a picture of its size.
std::vector<uint32_t> Painted(UGraphObject* p_view, int w, int h)
{
    UImage image(static_cast<short>(w), static_cast<short>(h), nullptr, 0);
    std::fill(image.Data(), image.Data() + w * h, 0xFF010203u);
    UImageDevice device(&image);
    URegion region(URect(0, 0, w, h));
    UPainter painter(&device, &device, &region, 0, 0);
    p_view->Paint(&painter);
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}
} // namespace

TEST_F(GraphWindowRulesTest, ACurveNoWiderThanTheWindowIsKeptAndAWiderOneAveraged)
{
    UProfileGraphWindow window(m_pParent, 1);
    window.NewSize(0, 0, 4, 100);
    int values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int n_count = 4;
    window.FitToWidth(n_count, values);
    EXPECT_EQ(n_count, 4);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 2, 3, 4}));
    // Eight values into four bins: ends at 2, 4, 6 and the rest.
    n_count = 8;
    window.FitToWidth(n_count, values);
    EXPECT_EQ(n_count, 4);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 3, 5, 7}));
    // Seven values into four bins: r = 4/7 in single precision, so the
    // ends are trunc(1.75 + 0.5) = 2, trunc(3.4999998 + 0.5) = 3 and
    // trunc(5.25 + 0.5) = 5; the last bin takes the remaining two.
    int seven[7] = {10, 20, 30, 40, 50, 60, 71};
    n_count = 7;
    window.FitToWidth(n_count, seven);
    EXPECT_EQ(n_count, 4);
    EXPECT_EQ(std::vector<int>(seven, seven + 4), (std::vector<int>{15, 30, 45, 65}));
}

// Called with more values than the buffer holds (its caller's buffer) and
// a window wider than the buffer, the output stops at GRAY_COUNT.
TEST_F(GraphWindowRulesTest, AveragingNeverWritesPastTheBuffer)
{
    UHistGraphWindow window(m_pParent, 1);
    window.NewSize(0, 0, 1500, 100);
    std::vector<int> values(3000);
    for (int i = 0; i < 3000; ++i)
        values[static_cast<size_t>(i)] = i;
    int n_count = 3000;
    window.FitToWidth(n_count, values.data());
    TakeReports({"n_scaled_count <= UGraphResultWindowBase::GRAY_COUNT"});
    EXPECT_EQ(n_count, UGraphResultWindowBase::GRAY_COUNT);
    // r = 0.5: bin k holds values 2k and 2k + 1; the last kept bin takes
    // the rest of the input.
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1022], 2044);
    EXPECT_EQ(values[1023], (2046 + 2999) / 2);
    // Past the output the caller's values are untouched.
    EXPECT_EQ(values[1024], 1024);
}

// A width of 3 or less (or none before the first resize) gives no scale:
// no bars and no ticks, and no infinite positions.
TEST_F(GraphWindowRulesTest, AWindowTooNarrowForAScaleDrawsNoBarsAndNoTicks)
{
    for (short w : {0, 1, 3})
    {
        SCOPED_TRACE(w);
        UHistGraphWindow window(m_pParent, 1);
        if (w > 0)
            window.NewSize(0, 0, w, 40);
        else
            window.SetHeight(40);
        auto p_record = Record(1, 9, 1, {5, 9, 2});
        window.SetResultGroup(p_record.get());
        EXPECT_EQ(window.GetXScale(), 0.0 + (w > 0 ? static_cast<double>(w - 3) / w : 0.0));
        window.SetBackgroundColour(0xFF000000u);
        const int n_w = std::max<int>(w, 1);
        const std::vector<uint32_t> pixels = Painted(&window, n_w + 4, 40);
        // Only the background and the two axes: column 0 and row 37.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < n_w + 4; ++x)
            {
                const uint32_t p = pixels[static_cast<size_t>(y * (n_w + 4) + x)];
                const bool b_axis = (x == 0 && y <= 37) || (y == 37 && x <= w);
                const bool b_inside = x <= w && y <= 40;
                if (b_axis)
                {
                    EXPECT_EQ(p, 0xFFC8C8C8u) << x << "," << y;
                }
                else if (b_inside)
                {
                    EXPECT_EQ(p, 0xFF000000u) << x << "," << y;
                }
            }
    }
}

TEST_F(GraphWindowRulesTest, WideWindowsDrawTicksFromThreeByTheScaledStep)
{
    UHistGraphWindow window(m_pParent, 1);
    window.NewSize(0, 0, 100, 40);
    window.SetBackgroundColour(0xFF000000u);
    const std::vector<uint32_t> pixels = Painted(&window, 100, 40);
    // step 25 * 0.97 = 24.25 from 3: 3, 27, 51, 76, 100 (outside).
    std::vector<int> ticks;
    for (int x = 1; x < 100; ++x)
        if (pixels[static_cast<size_t>(39 * 100 + x)] == 0xFFC8C8C8u)
            ticks.push_back(x);
    EXPECT_EQ(ticks, (std::vector<int>{3, 27, 52, 76}));
    // The profile keeps the base ticks: from 0, W / 16 apart.
    UProfileGraphWindow profile(m_pParent, 1);
    profile.NewSize(0, 0, 64, 40);
    profile.SetBackgroundColour(0xFF000000u);
    const std::vector<uint32_t> p2 = Painted(&profile, 64, 40);
    ticks.clear();
    for (int x = 0; x < 64; ++x)
        if (p2[static_cast<size_t>(39 * 64 + x)] == 0xFFC8C8C8u)
            ticks.push_back(x);
    std::vector<int> expected;
    for (int x = 0; x < 64; x += 4)
        expected.push_back(x);
    EXPECT_EQ(ticks, expected);
}

TEST_F(GraphWindowRulesTest, HistogramAndProfileFillTheirGroupsList)
{
    Publish(Record(3, 9, 2, {0, 2, 2, 0}));
    Publish(Record(4, 10, 1, {10, 30}));
    UGraphResultWindowGroup* p_hist = Window()->GetWindowGroup(1);
    UGraphResultWindowGroup* p_profile = Window()->GetWindowGroup(0);
    ASSERT_NE(p_hist, nullptr);
    ASSERT_NE(p_profile, nullptr);
    p_hist->GetGraphWindow()->FillDataWindow(nullptr);
    p_profile->GetGraphWindow()->FillDataWindow(nullptr);
    EXPECT_EQ(Texts(p_hist->GetDataWindow()),
              (std::vector<std::string>{"Chart_Label: |2", "N: |4", "M: |1.5", "MAX: |50%", "SD: |0.5"}));
    EXPECT_EQ(Texts(p_profile->GetDataWindow()),
              (std::vector<std::string>{"Chart_Label: |1", "Gmax: |30", "Gmin: |10", "Gmean: |20.0", "Gsd: |10.0"}));
    // A region record replaces mean and SD; N and the share stay.
    auto p_record = Record(3, 9, 2, {0, 2, 2, 0});
    p_record->m_pThirdValue = Floats({7.25f, 9.0f, 1.0f, 0.75f});
    p_record->m_nThirdValuePresent = 1;
    Publish(std::move(p_record));
    p_hist->GetGraphWindow()->FillDataWindow(nullptr);
    EXPECT_EQ(Texts(p_hist->GetDataWindow()),
              (std::vector<std::string>{"Chart_Label: |2", "N: |4", "M: |7.3", "MAX: |50%", "SD: |0.8"}));
}

TEST_F(GraphWindowRulesTest, DataRowsCutLongTextsAndAddBlanksOnlyAfterLabels)
{
    UDataResultWindow data(m_pParent, 1);
    data.AddValueRow("", 2.345, 2, "kPa");
    data.AddTextRow("Mean:");
    data.AddLabelValueRow("E(kPa):", "A");
    data.AddValueRow(std::string(80, 'x').c_str(), 1.0, 0);
    EXPECT_EQ(Texts(&data)[0], "|2.35kPa");
    EXPECT_EQ(Texts(&data)[1], "Mean: |");
    EXPECT_EQ(Texts(&data)[2], "E(kPa): |A");
    EXPECT_EQ(std::string(data.Rows()[3].szLabel), std::string(63, 'x'));
    data.Relayout(0, 0, 100, 60, false);
    EXPECT_EQ(data.GetLabelColumn(), 0);
    data.Relayout(0, 0, 100, 60, true);
    EXPECT_EQ(data.GetLabelColumn(), 110);
}

// With the values withheld, rows 0 and 1 keep their values and the rows
// below show "-.--": the painted value of row 2 is as wide as "-.--".
TEST_F(GraphWindowRulesTest, WithheldValuesShowDashesFromTheThirdRow)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    UFontDescriptor* p_saved = RudevUrudev::GetSystemFont();
    RudevUrudev::SetSystemFont(&font);
    auto ink_width = [](const std::vector<uint32_t>& pixels, int w, int y0, int y1) {
        int n_min = w, n_max = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[static_cast<size_t>(y * w + x)] != 0xFF000000u)
                {
                    n_min = std::min(n_min, x);
                    n_max = std::max(n_max, x);
                }
        return n_max < 0 ? 0 : n_max - n_min + 1;
    };
    UDataResultWindow shown(m_pParent, 1);
    UDataResultWindow dashes(m_pParent, 1);
    for (UDataResultWindow* p : {&shown, &dashes})
    {
        p->NewSize(0, 0, 200, 80);
        p->AddValueRow("", 11.0, 2);
        p->AddValueRow("", 22.0, 2);
        p->AddValueRow("", 333333.0, 2);
    }
    dashes.SetValuesValid(false);
    const auto a = Painted(&shown, 200, 80);
    const auto b = Painted(&dashes, 200, 80);
    // Rows 0 and 1 alike.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 200 * 38, b.begin()));
    UDataResultWindow reference(m_pParent, 1);
    reference.NewSize(0, 0, 200, 80);
    reference.AddTextRow("");
    reference.AddTextRow("");
    reference.AddLabelValueRow("", "-.--");
    const auto c = Painted(&reference, 200, 80);
    EXPECT_EQ(ink_width(b, 200, 38, 58), ink_width(c, 200, 38, 58));
    EXPECT_NE(ink_width(a, 200, 38, 58), ink_width(b, 200, 38, 58));
    RudevUrudev::SetSystemFont(p_saved);
}

// The result view gives the graph background as 0xRRGGBB; only colour 0
// (a transparent group's) leaves what lies below.
TEST_F(GraphWindowRulesTest, GraphBackgroundsPaintUnlessNone)
{
    UHistGraphWindow window(m_pParent, 1);
    window.NewSize(0, 0, 50, 40);
    window.SetBackgroundColour(0x232323u);
    EXPECT_EQ(Painted(&window, 50, 40)[10 * 50 + 10], 0xFF232323u);
    window.SetBackgroundColour(0u);
    EXPECT_EQ(Painted(&window, 50, 40)[10 * 50 + 10], 0xFF010203u);
}
