// The growth comparison chart: GA texts in days, the scale, pages and the
// positions of GA points and range bars against the table
// tests/data/growth/growth_layouts.py works out from the layout rules, the
// missing layout callback and the handler the factory makes.

#include "GrowthFixture.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UGrowCompareDataProvider.h"
#include "UGrowthCompareHandler.h"
#include "UGrowthCompareInterfaceForApp.h"
#include "UMeasDataHandlerFactory.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace growth_test;

namespace
{
// The chart of the oracle's cases: grid origin (40, 100), 30-pixel rows,
// columns 120, 294, 30, 60 and 90 pixels wide, column 1 of height 30, the
// chart's bottom at the given y.
GrowthCompareLayoutFunction ChartLayout(int16_t n_bottom)
{
    return [n_bottom](GROWTH_COMPARE_LAYOUT* p_layout) {
        p_layout->topLeft = UPoint(20, 80);
        p_layout->bottomRight = UPoint(640, n_bottom);
        p_layout->gridOrigin = UPoint(40, 100);
        p_layout->rowHeight = 30;
        const int32_t widths[] = {120, 294, 30, 60, 90};
        int16_t n_x = 40;
        for (int32_t c = 0; c < 5; ++c)
        {
            p_layout->columns[c] = {UPoint(n_x, 100), 0, widths[c], 30};
            n_x = static_cast<int16_t>(n_x + widths[c]);
        }
    };
}

std::string PointsText(const std::vector<UPoint>& vec_points)
{
    std::string str_text;
    for (const UPoint& point : vec_points)
        str_text += (str_text.empty() ? "" : " ") + std::to_string(point.GetX()) + "," + std::to_string(point.GetY());
    return str_text;
}

std::string JoinedLabels(const std::vector<std::string>& vec_labels)
{
    std::string str_text;
    for (const std::string& str_label : vec_labels)
        str_text += (str_text.empty() ? "" : " ") + str_label;
    return str_text;
}

class GrowthCompareInterfaceTest : public GrowthReportFixture
{
protected:
    void TearDown() override
    {
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        GrowthReportFixture::TearDown();
    }

    // Items on fetus 1 the growth comparison lists: the three biometry
    // items with a table, at values giving different GAs.
    void StoreItems()
    {
        LmpDaysBefore(120);
        ASSERT_TRUE(Live(kBPD, Qualifier(1), 30.5f));
        ASSERT_TRUE(Live(kHC, Qualifier(1), 50.0f));
        ASSERT_TRUE(Live(kFL, Qualifier(1), 70.0f));
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, 1);
        for (auto [n_item, sz_formula] : {std::pair{kBPD, "OB.BPD_Hadlock"}, {kHC, "OB.HC_Hadlock"}, {kFL, "OB.FL_Hadlock"}})
            ASSERT_TRUE(m_pLive->SaveFormula(sz_formula, n_item, &fetus, 1));
    }
};
} // namespace

TEST(GrowthCompareTextTest, GATextsInDaysOfTheScale)
{
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGAStringToDay("4w0d"), 0);
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGAStringToDay("20w3d"), 115);
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGAStringToDay("12w"), 56);
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGARangeStringToDay("12w0d-14w6d"), (std::pair<int32_t, int32_t>{56, 76}));
    ScopedAssertRecorder recorder;
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGARangeStringToDay("13w1d"), (std::pair<int32_t, int32_t>{64, 64}));
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"n_pos!=string::npos"});
    recorder.Clear();
    EXPECT_EQ(UGrowthCompareInterfaceForApp::ConvertGAStringToDay("abc"), -28);
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"n_day>=0"});
}

TEST_F(GrowthCompareInterfaceTest, TheChartAsTheRulesTableGives)
{
    StoreItems();
    std::unique_ptr<UGrowthCompareInterfaceForApp> p_chart =
        std::make_unique<UGrowthCompareInterfaceForApp>(OpenReport());
    // Every item row's GA and range texts must be ones the table places.
    std::map<std::string, std::vector<std::string>> positions;
    std::vector<text_table::Row> pages;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/growth/compare-expected.tsv", 5))
    {
        if (row.vecFields[0] == "ga" || row.vecFields[0] == "range")
            positions[row.vecFields[0] + ":" + row.vecFields[1]] = row.vecFields;
        else
            pages.push_back(row);
    }
    ASSERT_FALSE(pages.empty());
    int n_ga_placed = 0;
    int n_ranges_placed = 0;
    for (const text_table::Row& page : pages)
    {
        // page <bottom> <page> | items on page, pages, scale points, labels
        SCOPED_TRACE(page.vecFields[1]);
        const std::vector<std::string>& f = page.vecFields;
        const int n_bottom = std::stoi(f[1].substr(0, f[1].find('/')));
        const int n_page = std::stoi(f[1].substr(f[1].find('/') + 1));
        p_chart->SetLayoutFunc(ChartLayout(static_cast<int16_t>(n_bottom)));
        GROWTH_COMPARE_LAYOUT_DATA data;
        p_chart->GetCurSnippet(n_page, &data);
        EXPECT_EQ(std::to_string(p_chart->GetCurPageItemsNum()) + "/" + std::to_string(p_chart->GetPageNum()), f[2]);
        ASSERT_GE(data.items.size(), 3u);
        EXPECT_EQ(data.items[2].kind, 2);
        EXPECT_EQ(PointsText(data.items[2].elements[1].points), f[3]);
        EXPECT_EQ(JoinedLabels(data.items[2].elements[1].labels), f[4]);
        EXPECT_EQ(data.items.size(), 3u + static_cast<size_t>(p_chart->GetCurPageItemsNum()));
        for (size_t i = 3; i < data.items.size(); ++i)
        {
            GROWTH_COMPARE_ITEM_INFO& row = data.items[i];
            EXPECT_EQ(row.kind, 3);
            EXPECT_EQ(row.elements[1].y, 100 + static_cast<int32_t>(i) * 30 + 10);
            if (row.elements.count(3) != 0)
            {
                auto it = positions.find("ga:" + row.elements[3].text);
                ASSERT_NE(it, positions.end()) << row.elements[3].text;
                EXPECT_EQ(std::to_string(row.elements[1].gaPoint.GetX()), it->second[2]);
                EXPECT_TRUE(row.elements[1].hasGAPoint);
                ++n_ga_placed;
            }
            if (row.elements.count(4) != 0)
            {
                auto it = positions.find("range:" + row.elements[4].text);
                ASSERT_NE(it, positions.end()) << row.elements[4].text;
                const int32_t n_y = row.elements[1].y;
                EXPECT_EQ(PointsText(row.elements[1].rangePoints), it->second[2] + "," + std::to_string(n_y - 3) + " " +
                                                                        it->second[3] + "," + std::to_string(n_y + 3));
                ++n_ranges_placed;
            }
        }
    }
    EXPECT_GT(n_ga_placed, 0);
    EXPECT_GT(n_ranges_placed, 0);
}

TEST_F(GrowthCompareInterfaceTest, LegendsColoursAndTheWholeList)
{
    StoreItems();
    m_info.m_nGestation = 2;
    UGrowthCompareInterfaceForApp chart(OpenReport());
    GROWTH_COMPARE_LAYOUT_DATA untouched;
    EXPECT_THROW(chart.GetCurSnippet(1, &untouched), std::bad_function_call);
    chart.SetLayoutFunc(ChartLayout(400));
    GROWTH_COMPARE_LAYOUT_DATA data;
    chart.GetCurSnippet(-1, &data);
    EXPECT_EQ(data.textColour, "000000");
    EXPECT_EQ(data.colour1, "ff0000");
    EXPECT_EQ(data.colour2, "008000");
    EXPECT_EQ(data.fetusTitle, "Fetus A");
    EXPECT_TRUE(data.hasClinicGA);
    EXPECT_EQ(data.chart.width, 620);
    EXPECT_EQ(data.chart.height, 320);
    ASSERT_GE(data.items.size(), 4u);
    EXPECT_EQ(data.items[0].kind, 0);
    EXPECT_EQ(data.items[0].elements[3].text, chart.GetProvider()->GetClinicGATitle());
    EXPECT_EQ(PointsText(data.items[1].elements[1].points), "544,140 634,140");
    EXPECT_EQ(chart.GetCurPageItemsNum(), static_cast<int>(data.items.size()) - 3);
    EXPECT_FALSE(data.items[2].elements[1].clinicGALine.empty());
    EXPECT_EQ(data.items[2].elements[1].clinicGALine[0].GetY(), 190);

    // Fewer than four rows of room: one page without item rows.
    chart.SetLayoutFunc(ChartLayout(190));
    GROWTH_COMPARE_LAYOUT_DATA crowded;
    chart.GetCurSnippet(1, &crowded);
    EXPECT_EQ(crowded.items.size(), 3u);
    EXPECT_EQ(chart.GetPageNum(), 1);
    // A page below 1 other than -1: the same.
    chart.SetLayoutFunc(ChartLayout(400));
    for (int n_page : {0, -2})
    {
        GROWTH_COMPARE_LAYOUT_DATA before;
        chart.GetCurSnippet(n_page, &before);
        EXPECT_EQ(before.items.size(), 3u) << n_page;
        EXPECT_EQ(chart.GetPageNum(), 1) << n_page;
    }
}

TEST_F(GrowthCompareInterfaceTest, NoItemsLeaveTheRecordAndTheFactoryMakesTheHandler)
{
    URptDataHandlerBase::SetCurrentReportDataManager(OpenReport());
    std::unique_ptr<UReportDataHandleInterface> p_handler(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(5));
    auto* p_compare = dynamic_cast<UGrowthCompareHandler*>(p_handler.get());
    ASSERT_NE(p_compare, nullptr);
    ASSERT_NE(p_compare->GetCompareInterface(), nullptr);
    // Without items the missing callback is never called.
    GROWTH_COMPARE_LAYOUT_DATA data;
    data.fetusTitle = "kept";
    p_handler->GetGrowthCompareSnippet(&data, 1);
    EXPECT_EQ(data.fetusTitle, "kept");
    EXPECT_TRUE(data.items.empty());
    EXPECT_EQ(p_handler->GetPageNum(), 1);
    EXPECT_EQ(p_handler->GetCurPageItemsNum(), 1);
    p_handler->SetFetusList({2, 1});
    EXPECT_EQ(p_compare->GetCompareInterface()->GetProvider()->GetFetusIndex(), 2);
    p_handler->SetFetusList({});
    EXPECT_EQ(p_compare->GetCompareInterface()->GetProvider()->GetFetusIndex(), 2);
}
