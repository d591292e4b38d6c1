// The growth curve interface and its handler: the drawing texts of one
// curve against the table tests/data/growth/growth_layouts.py works out
// from the layout rules, paging, the value axis search, print view, notes,
// titles, print flags, the missing layout callback and the handler made by
// the factory.

#include "GrowthFixture.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UGrowCurveInterfaceForApp.h"
#include "UGrowthCurveHandler.h"
#include "ULayoutInfoFile.h"
#include "UMeasDataHandlerFactory.h"
#include "UOBPresetInfoQuery.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace growth_test;

namespace
{
std::vector<std::string> SplitText(const std::string& str_text, char c_separator)
{
    std::vector<std::string> vec_parts;
    std::stringstream ss(str_text);
    std::string str_part;
    while (std::getline(ss, str_part, c_separator))
        vec_parts.push_back(str_part);
    return vec_parts;
}

// "60,40,560,340,10,5,600,420": plot corners, origin offset, area corner.
TrendLayoutFunction GrowthLayout(const std::string& str_layout)
{
    std::vector<int16_t> v;
    for (const std::string& str_part : SplitText(str_layout, ','))
        v.push_back(static_cast<int16_t>(std::stoi(str_part)));
    return [v](int, TREND_LAYOUT_STYLE* p_style) {
        p_style->itemPos = UPoint(v[0], v[1]);
        p_style->itemWidth = v[2] - v[0];
        p_style->itemHeight = v[3] - v[1];
        p_style->plotTopLeft = UPoint(v[0], v[1]);
        p_style->plotBottomRight = UPoint(v[2], v[3]);
        p_style->originOffset = UPoint(v[4], v[5]);
        p_style->areaBottomRight = UPoint(v[6], v[7]);
        p_style->boxRects[1] = {UPoint(3, 4), 0, 50, 20};
    };
}

std::string LayoutColourText()
{
    char sz_colour[16];
    std::snprintf(sz_colour, sizeof(sz_colour), "%06x",
                  static_cast<unsigned>(ULayoutInfoFile::GetInstance()->GetKeyValue("ReportFontColor2")));
    return sz_colour;
}

class GrowCurveInterfaceTest : public GrowthReportFixture
{
protected:
    void TearDown() override
    {
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        GrowthReportFixture::TearDown();
    }

    // The calculator again, with the femur length's "Case" table of the
    // rows given ("ga:lower:middle:upper" separated by ";").
    void UseCaseTable(const std::string& str_rows)
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        m_pCalc.reset();
        m_pBlock = std::make_unique<ob_test::BlockWriter>();
        m_pBlock->Int32(4, 1);
        m_pBlock->SingleAuthor(0, "OB.FL", "Case", 9000, 1000);
        m_pBlock->GARecord(1000, 10, 100, "mm", SD_TYPE_2SD, {{10.0f, 7, 50, 7}, {100.0f, 7, 230, 7}}, 2);
        std::vector<UFGTableItem> vec_rows;
        for (const std::string& str_row : SplitText(str_rows, ';'))
        {
            const std::vector<std::string> f = SplitText(str_row, ':');
            vec_rows.push_back({static_cast<uint16_t>(std::stoi(f[0])), std::stof(f[1]), std::stof(f[2]),
                                std::stof(f[3])});
        }
        m_pBlock->FGRecord(9000, 0, 0, "mm", SD_TYPE_2SD, vec_rows);
        m_pCalc = std::make_unique<UGACalculator>(nullptr, m_pBlock->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc.get());
    }

    std::unique_ptr<UGrowCurveInterfaceForApp> OpenCurves(int32_t n_fetus = 1)
    {
        return std::make_unique<UGrowCurveInterfaceForApp>(OpenReport(n_fetus));
    }

    // Every curve of page 1, freed with the scope.
    struct OwnedCurves
    {
        std::vector<GROWTH_CURVE_ITEM_INFO*> vec;
        OwnedCurves() = default;
        OwnedCurves(const OwnedCurves&) = delete;
        OwnedCurves& operator=(const OwnedCurves&) = delete;
        ~OwnedCurves()
        {
            for (GROWTH_CURVE_ITEM_INFO* p_item : vec)
                delete p_item;
        }
    };
};
} // namespace

TEST_F(GrowCurveInterfaceTest, OneCurveIsDrawnAsTheRulesTableGives)
{
    const std::vector<text_table::Row> cases =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/growth/layout-cases.tsv", 6);
    const std::vector<text_table::Row> expected =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/growth/layout-expected.tsv", 5);
    ASSERT_GE(cases.size(), 5u);
    for (const text_table::Row& c : cases)
    {
        SCOPED_TRACE(c.vecFields[0]);
        const std::string& str_name = c.vecFields[0];
        UseCaseTable(c.vecFields[2]);
        m_pLive->ClearAllData();
        m_info = UMeasPatientInfoDataDef();
        m_info.m_nPatientKey = kPatient;
        m_info.m_nExamIndex = kOpenSeries;
        m_info.m_ExamDateTime = UDateTime(UDate(2024, 3, 20), UTime(10, 0, 0, 0));
        LmpDaysBefore(std::stoi(c.vecFields[3]));
        ASSERT_TRUE(Live(kFL, Qualifier(1), std::stof(c.vecFields[4])));
        m_pReports->vecCanned.clear();
        int32_t n_series = 3;
        for (const std::string& str_exam : SplitText(c.vecFields[5], ';'))
        {
            const std::vector<std::string> f = SplitText(str_exam, '@');
            m_pReports->vecCanned.push_back(
                HistRow(n_series++, m_info.m_ExamDateTime.Date().AddDays(-std::stoi(f[1])), std::stof(f[0]), 0));
        }
        std::unique_ptr<UGrowCurveInterfaceForApp> p_curves = OpenCurves();
        p_curves->SetLayoutFunction(GrowthLayout(c.vecFields[1]));
        GROWTH_CURVE_ITEM_INFO item;
        p_curves->GetXHTMLSnippet(&item, {1, kFL, 0}, "OB.FL_Case", "FL", "");

        std::map<std::string, std::vector<std::string>> rows;
        for (const text_table::Row& e : expected)
            if (e.vecFields[0] == str_name)
                rows[e.vecFields[1]] = e.vecFields;
        for (int32_t n_line = 0; n_line <= 4; ++n_line)
        {
            auto it = rows.find(std::to_string(n_line));
            if (it == rows.end())
            {
                EXPECT_EQ(item.lines.count(n_line), 0u) << n_line;
                continue;
            }
            ASSERT_EQ(item.lines.count(n_line), 1u) << n_line;
            EXPECT_EQ(item.lines[n_line].points, it->second[2]) << n_line;
            EXPECT_EQ(item.lines[n_line].labels, it->second[3]) << n_line;
            EXPECT_EQ(item.lines[n_line].colour, it->second[4] == "layout" ? LayoutColourText() : it->second[4])
                << n_line;
        }
        ASSERT_EQ(item.points.count(0), 1u);
        EXPECT_EQ(item.points[0].coordinate, rows["current"][2]);
        std::string str_history;
        for (size_t k = 0; k < item.points[0].history.size(); ++k)
            str_history += (k == 0 ? "" : "|") + item.points[0].history[k];
        EXPECT_EQ(str_history, rows["history"][2]);
        EXPECT_TRUE(item.hasPoints);
        EXPECT_EQ(item.unit, "mm");
    }
}

TEST(GrowCurvePagingTest, PagesAndTheValueAxis)
{
    std::vector<int32_t> ten;
    for (int32_t i = 0; i < 10; ++i)
        ten.push_back(i);
    using Ids = std::vector<int32_t>;
    EXPECT_EQ(UGrowCurveInterfaceForApp::Pagination(1, 4, ten), (Ids{0, 1, 2, 3}));
    EXPECT_EQ(UGrowCurveInterfaceForApp::Pagination(2, 4, ten), (Ids{4, 5, 6, 7}));
    EXPECT_EQ(UGrowCurveInterfaceForApp::Pagination(3, 4, ten), (Ids{8, 9}));
    EXPECT_EQ(UGrowCurveInterfaceForApp::Pagination(1, 10, Ids{1, 2, 3, 4}), (Ids{1, 2, 3, 4}));
    // Past the end, before the first page, or no page size: an empty page.
    for (auto [n_page, n_per_page] : {std::pair{4, 4}, {0, 4}, {-1, 4}, {1, 0}, {2, -3}})
        EXPECT_TRUE(UGrowCurveInterfaceForApp::Pagination(n_page, n_per_page, ten).empty()) << n_page << "/" << n_per_page;

    struct AxisCase
    {
        float fMax;
        float fStep;
        int32_t nCount;
    };
    for (const AxisCase& c : {AxisCase{15.0f, 5.0f, 3}, AxisCase{100.0f, 20.0f, 5}, AxisCase{7.0f, 1.0f, 7},
                              AxisCase{0.5f, 0.1f, 5}})
    {
        ScopedAssertRecorder recorder;
        float f_step = -1.0f;
        int32_t n_power = 9;
        int32_t n_count = -1;
        UGrowCurveInterfaceForApp::CalcYAxisInfo(c.fMax, f_step, n_power, n_count);
        EXPECT_FLOAT_EQ(f_step, c.fStep) << c.fMax;
        EXPECT_EQ(n_count, c.nCount) << c.fMax;
    }
    for (float f_max : {0.0f, -3.0f})
    {
        ScopedAssertRecorder recorder;
        float f_step = -1.0f;
        int32_t n_power = 9;
        int32_t n_count = -1;
        UGrowCurveInterfaceForApp::CalcYAxisInfo(f_max, f_step, n_power, n_count);
        EXPECT_EQ(f_step, 0.0f);
        EXPECT_EQ(n_power, 0);
        EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"false"});
    }
}

TEST_F(GrowCurveInterfaceTest, PagesTitlesNotesAndPrintView)
{
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    ASSERT_TRUE(Live(kBPD, Qualifier(1), 30.0f));
    std::unique_ptr<UGrowCurveInterfaceForApp> p_curves = OpenCurves();
    ASSERT_EQ(p_curves->GetAllItemsNum(), 2);
    // No layout callback: the standard exception.
    {
        OwnedCurves curves;
        EXPECT_THROW(p_curves->GetGrowthCurveInfo(curves.vec, 1, 4), std::bad_function_call);
        GROWTH_CURVE_ITEM_INFO item;
        EXPECT_THROW(p_curves->GetXHTMLSnippet(&item, {0, kFL, 0}, "", "FL", ""), std::bad_function_call);
    }
    p_curves->SetLayoutFunction(GrowthLayout("60,40,560,340,10,5,600,420"));
    {
        OwnedCurves curves;
        p_curves->GetGrowthCurveInfo(curves.vec, 1, 4);
        ASSERT_EQ(curves.vec.size(), 2u);
        const GROWTH_CURVE_ITEM_INFO& first = *curves.vec[0];
        EXPECT_EQ(first.itemIndex, 0);
        EXPECT_EQ(curves.vec[1]->globalIndex, 1);
        EXPECT_EQ(first.left, 60);
        EXPECT_EQ(first.value3, 500);
        EXPECT_EQ(first.regions.at(1).x, 3);
        EXPECT_EQ(first.title, first.regions.at(0).text + "(" + first.regions.at(1).text + ")");
        EXPECT_FALSE(first.regions.at(1).text.empty());
        // The patient has no GA: no point can be placed.
        EXPECT_FALSE(first.hasPoints);
        EXPECT_EQ(first.points.at(0).note, "No GA!");
        EXPECT_TRUE(first.points.at(0).valid);
        EXPECT_EQ(first.lines.at(1).colour, "008000");
        EXPECT_EQ(first.plotRegion.width, 590);
        EXPECT_FALSE(first.noExam);
    }
    {
        OwnedCurves curves;
        p_curves->GetGrowthCurveInfo(curves.vec, 2, 1);
        ASSERT_EQ(curves.vec.size(), 1u);
        EXPECT_EQ(curves.vec[0]->itemIndex, 0);
        EXPECT_EQ(curves.vec[0]->globalIndex, 1);
    }
    // Print view wants a menstrual period or the ultrasound GA.
    p_curves->SetIsPrintView(true);
    {
        OwnedCurves curves;
        p_curves->GetGrowthCurveInfo(curves.vec, 1, 1);
        EXPECT_TRUE(curves.vec.empty());
    }
    UGrowCurveInterfaceForApp::SetGAType(1);
    {
        OwnedCurves curves;
        p_curves->GetGrowthCurveInfo(curves.vec, 3, 1);
        EXPECT_EQ(curves.vec.size(), 2u);
    }
}

TEST_F(GrowCurveInterfaceTest, PrintFlagsOfSideIdsConcernTheirItem)
{
    std::unique_ptr<UGrowCurveInterfaceForApp> p_curves = OpenCurves();
    ASSERT_TRUE(p_curves->IsFGItemPrint(SideId(kFL, 2)));
    p_curves->SetFGItemPrintFlag(SideId(kFL, 2), false);
    EXPECT_FALSE(UOBPresetInfoQuery::IsFGItemPrint(kFL));
    EXPECT_FALSE(p_curves->IsFGItemPrint(kFL));
    EXPECT_TRUE(p_curves->IsFGItemPrint(kBPD));
}

TEST_F(GrowCurveInterfaceTest, TheFactoryMakesTheHandlerOverTheCurrentReport)
{
    ASSERT_TRUE(Live(kFL, Qualifier(1), 30.0f));
    URptDataHandlerBase::SetCurrentReportDataManager(OpenReport());
    std::unique_ptr<UReportDataHandleInterface> p_handler(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(4));
    auto* p_growth = dynamic_cast<UGrowthCurveHandler*>(p_handler.get());
    ASSERT_NE(p_growth, nullptr);
    ASSERT_NE(p_growth->GetCurveInterface(), nullptr);
    EXPECT_EQ(p_handler->GetGrowthCurveItemsNum(), 1);
    EXPECT_TRUE(p_handler->IsGrowthCurveAvailable());
    std::vector<GROWTH_CURVE_ITEM_INFO*> vec_out;
    EXPECT_THROW(p_handler->GetGrowthCurveInfo(vec_out, 1, 4), std::bad_function_call);
    p_handler->SetGrowthCurveLayoutFunction(GrowthLayout("30,20,430,260,0,0,450,300"));
    p_handler->GetGrowthCurveInfo(vec_out, 1, 4);
    ASSERT_EQ(vec_out.size(), 1u);
    delete vec_out[0];
    p_handler->SetGAType(1);
    EXPECT_EQ(UGrowCurveInterfaceForApp::GetGAType(), 1);
    p_handler->SetFetusList({1, 1, 2});
    EXPECT_EQ(p_growth->GetCurveInterface()->GetProvider()->GetFetusList()->GetFetusNum(), 2);
    p_handler->ClearGrowthCurveList();
    EXPECT_EQ(p_handler->GetGrowthCurveItemsNum(), 0);
}

TEST_F(GrowCurveInterfaceTest, ATableOfZerosGetsNoValueAxisAndNoDivision)
{
    UseCaseTable("98:0:0:0;126:0:0:0;154:0:0:0");
    LmpDaysBefore(120);
    ASSERT_TRUE(Live(kFL, Qualifier(1), 10.0f));
    std::unique_ptr<UGrowCurveInterfaceForApp> p_curves = OpenCurves();
    p_curves->SetLayoutFunction(GrowthLayout("60,40,560,340,10,5,600,420"));
    GROWTH_CURVE_ITEM_INFO item;
    {
        ScopedAssertRecorder recorder;
        p_curves->GetXHTMLSnippet(&item, {1, kFL, 0}, "OB.FL_Case", "FL", "");
    }
    EXPECT_EQ(item.lines.count(4), 0u);
    ASSERT_EQ(item.lines.count(1), 1u);
    // Every table value sits on the x axis.
    EXPECT_EQ(item.lines[1].points, "190,335 230,335 270,335");
    EXPECT_EQ(item.lines.count(3), 1u);
    // The current value is beyond the empty axis.
    EXPECT_EQ(item.points[0].coordinate, "");
}
