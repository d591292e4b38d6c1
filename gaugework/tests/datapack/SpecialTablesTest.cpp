// The special tables of the report data pack, built on the calling thread
// from the live store: the intima-media worksheet and composite mean, the
// QIMT table, the QAS value nodes and the STQ and STEQ tables with their
// statistics. Number texts come from the table of number_texts.py.

#include "DataPackSupport.h"
#include "UElasSpcMeasGroupData.h"
#include "UMeasBasicUtils.h"
#include "UMeasQualifier.h"
#include "UReportDataFilterV2.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kIMTStudy = 9000010;
constexpr int32_t kIMTMax = 3611;
constexpr int32_t kIMTMean = 3612;
constexpr int32_t kIMTStd = 3613;
constexpr int32_t kIMTROI = 3614;
constexpr int32_t kQIMTArray = 116101;
constexpr int32_t kDispArray = 115993;
constexpr int32_t kDiamArray = 115997;

std::string Qualifier(int32_t n_loc, int32_t n_angle = -1, int32_t n_wall = -1)
{
    UMeasQualifier qualifier;
    if (n_loc > 0)
        qualifier.SetValueByCategory(QUAL_LOC, n_loc);
    if (n_angle > 0)
        qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    if (n_wall > 0)
        qualifier.SetValueByCategory(QUAL_WALL, n_wall);
    return qualifier.GetQualifier();
}

class SpecialTablesTest : public datapack_test::DataPackFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/reportwalk-items.sql",
                              "definition/vascular-items.sql"});
    }

    // Stores one value as the image side does: a float, or an array text.
    void Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value, int32_t n_unit,
               const std::vector<float>* p_array = nullptr, int32_t n_edited = 0)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_nEdited = n_edited;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = p_array != nullptr ? 3 : 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        if (p_array != nullptr)
            UMeasBasicUtils::ConvertFloatArrToString(*p_array, value.m_strText);
        data.m_vecData.push_back(value);
        ASSERT_TRUE(m_pLive->SaveData(&data, false, nullptr));
    }
    // A set of four items (array, mean, SD, ROI length) at index 0.
    void StoreSet(int32_t n_array, const std::string& str_qualifier, const std::vector<float>& vec_values,
                  float f_mean, float f_sd, float f_roi, int32_t n_unit, int32_t n_edit = 0)
    {
        Store(n_array, str_qualifier, 0, 0.0f, n_unit, &vec_values, n_edit);
        Store(n_array + 1, str_qualifier, 0, f_mean, n_unit);
        Store(n_array + 2, str_qualifier, 0, f_sd, n_unit);
        Store(n_array + 3, str_qualifier, 0, f_roi, 3002);
    }

    // Opens a report on the module; the intima-media template names the
    // worksheet's report study.
    void OpenModule(int32_t n_module)
    {
        Open(MakeTemplate("WALK", 1, 1, report_walk_test::kWalkRoot));
        UReportTemplate imt = MakeTemplate("IMTReportTemplate", 1, 1, kIMTStudy);
        m_service.templates.push_back(imt);
        m_pManager->SetCurDisplayReport(n_module);
        m_pObserver->Clear();
    }

    // The rows of the committed number-text table: value, decimals, text.
    struct NumberText
    {
        float fValue;
        int nDecimals;
        std::string strText;
    };
    static std::vector<NumberText> NumberTexts()
    {
        std::ifstream in(std::string(TEST_DATA_DIR) + "/report/datapack/number-texts.tsv");
        EXPECT_TRUE(in.good());
        std::vector<NumberText> vec_rows;
        std::string str_line;
        while (std::getline(in, str_line))
        {
            if (str_line.empty() || str_line[0] == '#')
                continue;
            std::istringstream fields(str_line);
            NumberText row;
            std::string str_value;
            std::getline(fields, str_value, '\t');
            row.fValue = std::stof(str_value);
            std::string str_decimals;
            std::getline(fields, str_decimals, '\t');
            row.nDecimals = std::stoi(str_decimals);
            std::getline(fields, row.strText);
            vec_rows.push_back(row);
        }
        return vec_rows;
    }
};

UIMTWorksheetMeasItem SubItem(int32_t n_id, const char* sz_name, std::vector<float> vec_values)
{
    UIMTWorksheetMeasItem sub;
    sub.m_nItemId = n_id;
    sub.m_strUniqueName = sz_name;
    sub.m_Values = std::move(vec_values);
    return sub;
}
} // namespace

// One row per saved measurement with a value in some sub-item; the copies
// hold the value and its sequence number. A shorter sub-item has no value
// past its list, and an item without sub-items gives no row.
TEST_F(SpecialTablesTest, IMTItemsBecomeOneRowPerSavedMeasurement)
{
    UStudyItem<UIMTWorksheetMeasItem> item;
    item.m_nReportItemId = 77;
    item.m_nLoc = 2;
    item.m_nWall = 1;
    item.m_vItems = {SubItem(1, "Max", {0.5f, -1.0f, 0.75f, -1.0f}), SubItem(2, "Mean", {-1.0f, 0.25f})};
    UStudyItem<UIMTWorksheetMeasItem> empty;
    empty.m_nReportItemId = 78;
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_items = {item, empty};
    UReportDataFilterV2::TransformIMTDataForSort(vec_items);
    ASSERT_EQ(vec_items.size(), 3U);
    const std::vector<std::vector<float>> vec_first = {{0.5f, 1.0f}, {-1.0f, 2.0f}, {0.75f, 3.0f}};
    const std::vector<std::vector<float>> vec_second = {{-1.0f, 1.0f}, {0.25f, 2.0f}, {}};
    for (size_t i = 0; i < vec_items.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(vec_items[i].m_nReportItemId, 77);
        EXPECT_EQ(vec_items[i].m_nLoc, 2);
        EXPECT_EQ(vec_items[i].m_nWall, 1);
        ASSERT_EQ(vec_items[i].m_vItems.size(), 2U);
        EXPECT_EQ(vec_items[i].m_vItems[0].m_Values, vec_first[i]);
        EXPECT_EQ(vec_items[i].m_vItems[1].m_Values, vec_second[i]);
        EXPECT_EQ(vec_items[i].m_vItems[1].m_nItemId, 2);
    }
}

// The worksheet table over three saved measurements of one side, angle and
// wall: rows with value indexes 1, 2, 3, nothing for the other walls and
// the other side (all their values -1); a value the measurement lacks
// leaves its cell empty. Then the composite mean and the diagnosis.
TEST_F(SpecialTablesTest, IMTWorksheetTableAndCompositeMean)
{
    const std::string str_qualifier = Qualifier(QUAL_LOC_RIGHT, 2, 2);
    const float means[] = {0.55f, 0.625f, 0.5f};
    for (int32_t n_index = 0; n_index < 3; ++n_index)
    {
        Store(kIMTMean, str_qualifier, n_index, means[n_index], 3002);
        Store(kIMTMax, str_qualifier, n_index, means[n_index] + 0.25f, 3002, nullptr, n_index == 1 ? 1 : 0);
    }
    Store(kIMTStd, str_qualifier, 0, 0.05f, 3002);
    Store(kIMTROI, str_qualifier, 0, 9.95f, 3002);
    OpenModule(2);
    report_dump::ExpectGolden(Build(), "report/datapack/imt-worksheet.txt");
}

// QIMT rows always have ten cells; a record with four values leaves the
// cells 5 and 6 empty. Without QIMT data no table node is sent.
TEST_F(SpecialTablesTest, QIMTTableRowsHaveTenCells)
{
    OpenModule(3);
    report_dump::ExpectGolden(Build(), "report/datapack/no-data-module.txt");

    StoreSet(kQIMTArray, Qualifier(QUAL_LOC_LEFT), {0.5f, 0.625f, 0.75f, 0.875f}, 0.6875f, 0.125f, 12.25f, 3002);
    StoreSet(kQIMTArray, Qualifier(QUAL_LOC_RIGHT), {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, 0.0f, 10.0f, 3002);
    OpenModule(3);
    report_dump::ExpectGolden(Build(), "report/datapack/qimt.txt");
}

// QAS nodes of the right side (diameter, distention, hardness, PWV); the
// left side has no diameter and sends nothing, not even its distention.
TEST_F(SpecialTablesTest, QASNodesOfTheSidesWithDiameter)
{
    StoreSet(kDiamArray, Qualifier(QUAL_LOC_RIGHT), {8.0f, 8.125f, 7.875f}, 8.0f, 0.125f, 6.25f, 3002, 0x5);
    StoreSet(kDispArray, Qualifier(QUAL_LOC_RIGHT), {400.0f, 412.5f}, 406.25f, 6.25f, 6.25f, 3005);
    StoreSet(kDispArray, Qualifier(QUAL_LOC_LEFT), {380.0f}, 380.0f, 0.0f, 5.0f, 3005);
    OpenModule(4);
    report_dump::ExpectGolden(Build(), "report/datapack/qas.txt");
}

// STQ and STEQ tables of the current lesion, each with its choice node and
// overall statistics; their first column is titled by the kind.
TEST_F(SpecialTablesTest, STQAndSTEQTablesOfTheCurrentLesion)
{
    struct Case
    {
        int32_t nModule;
        int32_t nKind;
        const char* szGolden;
    };
    const Case cases[] = {{10, 2, "report/datapack/stq.txt"}, {11, 3, "report/datapack/steq.txt"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szGolden);
        for (int32_t n_sample = 0; n_sample < 3; ++n_sample)
        {
            UElasSpcMeasGroupData group;
            group.m_nCategory = c.nKind;
            group.m_nModeType = 1;
            group.m_nLesion = 2;
            group.m_nDataNo = n_sample;
            group.m_bHasCsBlock = c.nKind == 2;
            group.m_bHasGBlock = true;
            group.m_fValue = 35.0f;
            group.m_aSize[0] = 12.5f;
            group.m_aSize[1] = 7.5f;
            const float e[4] = {10.0f + static_cast<float>(n_sample), 14.0f, 8.0f, 0.5f};
            const float cs[4] = {1.5f, 2.0f, 1.0f, 0.25f};
            const float g[4] = {n_sample == 1 ? -1.0f : 3.25f, 4.0f, 2.0f, 0.5f};
            std::copy(e, e + 4, group.m_aE);
            std::copy(cs, cs + 4, group.m_aCs);
            std::copy(g, g + 4, group.m_aG);
            group.m_bHQE = n_sample == 1;
            group.m_bCalc = n_sample != 2;
            ASSERT_TRUE(m_pLive->SaveSTQGroupData(group));
        }
        UReportTemplate report = MakeTemplate("WALK", 1, 1, report_walk_test::kWalkRoot);
        report.SetSTQModeType(1);
        report.SetSTEQModeType(1);
        Open(report);
        m_pManager->SetCurDisplayReport(c.nModule);
        m_pManager->SetCurSTQRptLesion(2);
        m_pManager->SetCurSTEQRptLesion(2);
        m_pObserver->Clear();
        report_dump::ExpectGolden(Build(), c.szGolden);
    }
}

// Cell texts of QIMT values (three decimals), ROI lengths (one) and QAS
// distention values (none) are the table's.
TEST_F(SpecialTablesTest, NumberTextsFollowTheTable)
{
    for (const NumberText& row : NumberTexts())
    {
        SCOPED_TRACE(std::to_string(row.fValue) + "/" + std::to_string(row.nDecimals));
        m_pLive->ClearAllData();
        int32_t n_module = 3;
        if (row.nDecimals == 3)
            StoreSet(kQIMTArray, Qualifier(QUAL_LOC_LEFT), {row.fValue}, 0.0f, 0.0f, 0.0f, 3002);
        else if (row.nDecimals == 1)
            StoreSet(kQIMTArray, Qualifier(QUAL_LOC_LEFT), {0.0f}, 0.0f, 0.0f, row.fValue, 3002);
        else
        {
            StoreSet(kDiamArray, Qualifier(QUAL_LOC_LEFT), {1.0f}, 1.0f, 0.0f, 1.0f, 3002);
            StoreSet(kDispArray, Qualifier(QUAL_LOC_LEFT), {row.fValue}, 0.0f, 0.0f, 1.0f, 3005);
            n_module = 4;
        }
        OpenModule(n_module);
        const std::string str_stream = Build();
        const std::string str_cell = n_module == 4 ? "[0]=\"" + row.strText + "\"" : "\"" + row.strText + "\"@";
        EXPECT_NE(str_stream.find(str_cell), std::string::npos) << str_stream;
    }
}
