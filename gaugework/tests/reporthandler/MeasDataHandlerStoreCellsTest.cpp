// Cells of the measurement data handler over values that live in special
// shapes in the store: carotid arrays and per-index values, the arterial
// stiffness sets of the vessel quality report, compound items read and
// written through their parts, and fetal-weight formulas kept per fetus.

#include "../obstetric/ObTestSupport.h"
#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "UEFWDefManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using handler_test::FetusQualifier;

constexpr int32_t kRIMTMaxArray = 97008;
constexpr int32_t kRIMTROILength = 97009;
constexpr int32_t kRIMTMean = 97010;
constexpr int32_t kDispArray = 115993;
constexpr int32_t kDiamArray = 115997;
constexpr int32_t kCompound = 129680;
constexpr int32_t kPartOne = 129687;
constexpr int32_t kPartTwo = 129688;
constexpr int32_t kVesselQualityModule = 4;

std::string LeftQualifier() { return handler_test::SideQualifier(QUAL_LOC_LEFT); }

class HandlerStoreCellsTest : public handler_test::CellsFixture
{
protected:
    void SetUp() override
    {
        CellsFixture::SetUp();
        UEFWDefManager::ReleaseInstance();
    }
    void TearDown() override
    {
        // The cells go before the definitions they read.
        m_pCells.reset();
        UEFWDefManager::ReleaseInstance();
        CellsFixture::TearDown();
    }
    void SaveStiffnessSet(int32_t n_array, const std::vector<float>& vec_values, float f_mean, int32_t n_unit)
    {
        ASSERT_TRUE(SaveArraySet(n_array, LeftQualifier(), vec_values, f_mean, n_unit));
    }
};
} // namespace

TEST_F(HandlerStoreCellsTest, CarotidArraysShowTheirElementsAndIndexedValuesTheirDecimals)
{
    ASSERT_TRUE(SaveArray(kRIMTMaxArray, "", {0.5F, 0.625F, 1.25F}, 3002));
    ASSERT_TRUE(Save(kRIMTROILength, 9.96F, "", 1));
    ASSERT_TRUE(Save(kRIMTMean, 0.6666F, "", 2));
    OpenCells();
    const struct
    {
        int nItem;
        int nTag;
        const char* szShown;
    } cases[] = {
        {kRIMTMaxArray, 1, "0.500"}, {kRIMTMaxArray, 2, "0.625"}, {kRIMTMaxArray, 3, "1.250"},
        {kRIMTMaxArray, 4, ""},      {kRIMTROILength, 2, "10.0"}, {kRIMTROILength, 1, ""},
        {kRIMTMean, 3, "0.667"},     {kRIMTMean, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellText(c.nItem, c.nTag), c.szShown) << c.nItem << " tag " << c.nTag;
}

TEST_F(HandlerStoreCellsTest, VesselQualityCellsReadTheStiffnessSetsInTheirUnits)
{
    SaveStiffnessSet(kDispArray, {120.4F, 80.6F}, 100.6F, 3005);
    SaveStiffnessSet(kDiamArray, {6.25F, 7.125F}, 6.6875F, 3002);
    OpenCells();
    const std::string str_left = LeftQualifier();
    // Outside the vessel quality report the array rows are plain values.
    EXPECT_NE(CellText(kDispArray, 2, str_left), "81");
    m_pReport->SetCurDisplayReport(kVesselQualityModule);
    const struct
    {
        int nItem;
        int nTag;
        const char* szShown;
    } cases[] = {
        {kDispArray, 1, "120"},     {kDispArray, 2, "81"},     {kDispArray, 3, ""},       {115994, 1, "101um"},
        {115995, 1, "1um"},         {115996, 1, "12.2mm"},     {kDiamArray, 1, "6.250"},  {kDiamArray, 2, "7.125"},
        {115998, 1, "6.688mm"},     {115999, 1, "0.625mm"},    {116000, 1, "12.2mm"},     {kDiamArray, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellText(c.nItem, c.nTag, str_left), c.szShown) << c.nItem << " tag " << c.nTag;
    // Cells that are no stiffness value are left as handed in.
    EXPECT_EQ(CellText(handler_test::kPlainItem, 1, str_left), "untouched");
}

TEST_F(HandlerStoreCellsTest, VesselQualityWritesEditTheArraysAndDeleteAPositionOfBoth)
{
    SaveStiffnessSet(kDispArray, {10.0F, 20.0F}, 15.0F, 3005);
    SaveStiffnessSet(kDiamArray, {1.0F, 3.0F}, 2.0F, 3002);
    OpenCells();
    const std::string str_left = LeftQualifier();
    m_pReport->SetCurDisplayReport(kVesselQualityModule);
    m_pCells->SaveMeasValue(kDiamArray, 2, str_left, "2.5");
    m_pCells->SaveMeasValue(kDispArray, 1, str_left, "14*");
    // Only the two arrays take typed values: the mean stays computed.
    m_pCells->SaveMeasValue(115998, 1, str_left, "9");
    EXPECT_EQ(CellText(kDiamArray, 2, str_left), "2.500");
    EXPECT_EQ(CellText(115998, 1, str_left), "1.750mm");
    EXPECT_EQ(CellText(kDispArray, 1, str_left), "14");
    EXPECT_EQ(CellText(115994, 1, str_left), "17um");
    EXPECT_EQ(Dump("SELECT ItemId, Value, Edit FROM MeasData WHERE ItemId IN (115993, 115997, 115998) "
                   "ORDER BY ItemId;"),
              "115993|2:14.0000000,20.0000000,|1\n115997|2:1.0000000,2.5000000,|2\n115998|1.7500000|0\n");
    // An empty text deletes that position of both arrays.
    m_pCells->SaveMeasValue(kDispArray, 2, str_left, "");
    EXPECT_EQ(CellText(kDispArray, 2, str_left), "");
    EXPECT_EQ(CellText(kDiamArray, 2, str_left), "");
    EXPECT_EQ(CellText(kDiamArray, 1, str_left), "1.000");
    // The sub-report values are not the report's edits.
    EXPECT_TRUE(m_pCells->GetEditList().empty());
}

TEST_F(HandlerStoreCellsTest, CompoundItemsReadAndWriteThroughTheirParts)
{
    ASSERT_TRUE(Save(kPartOne, 1.5F));
    ASSERT_TRUE(Save(kPartTwo, 4.25F));
    OpenCells();
    const std::string str_one = CellText(kPartOne, 1);
    const std::string str_two = CellText(kPartTwo, 1);
    ASSERT_FALSE(str_one.empty());
    ASSERT_NE(str_one, str_two);
    bool b_edited = true;
    EXPECT_EQ(CellText(kCompound, 105, "", &b_edited), str_one);
    EXPECT_FALSE(b_edited);
    EXPECT_EQ(CellText(kCompound, 106, "", &b_edited), str_two);
    EXPECT_FALSE(b_edited);

    m_pCells->SaveMeasValue(kCompound, 106, "", "3.5");
    EXPECT_EQ(CellText(kCompound, 106, "", &b_edited), CellText(kPartTwo, 1));
    EXPECT_TRUE(b_edited);
    EXPECT_EQ(CellText(kCompound, 105, "", &b_edited), str_one);
    EXPECT_FALSE(b_edited) << "the other part keeps its mark";
    EXPECT_EQ(Dump("SELECT ItemId, MeasSequence, Value, Edit FROM MeasData WHERE ItemId IN (129680, 129687, 129688) "
                   "ORDER BY ItemId;"),
              "129687|0|1.5000000|0\n129688|0|3.5000000|1\n");
    ASSERT_EQ(m_pCells->GetEditList().size(), 1U);
    EXPECT_EQ(m_pCells->GetEditList().front().m_MeasData.m_nItemId, kPartTwo);
}

TEST_F(HandlerStoreCellsTest, AFetalWeightFormulaIsStoredForTheFirstFourFetuses)
{
    OpenCells(2);
    const int32_t n_efw = UEFWDefManager::m_sEFWItemId[0];
    // The cell shows the name with its parameters; the store keeps the id.
    m_pCells->SaveMeasValue(n_efw, 62, FetusQualifier(2), "Hadlock(AC,FL)");
    std::string str_rows;
    for (int n_fetus = 1; n_fetus <= 4; ++n_fetus)
        str_rows += std::to_string(n_efw) + "|" + FetusQualifier(n_fetus) + "|2|OB.EFW_Hadlock1\n";
    EXPECT_EQ(Dump("SELECT ItemId, Qualifier, FormulaType, FormulaId FROM FormulaInfo ORDER BY Qualifier;"), str_rows);
    EXPECT_STREQ(UEFWDefManager::GetInstance()->GetEFWFormula(n_efw), "OB.EFW_Hadlock1");
    // A later choice replaces the rows, by its bare name as well.
    m_pCells->SaveMeasValue(n_efw, 62, FetusQualifier(1), "Shepard");
    EXPECT_EQ(Dump("SELECT DISTINCT FormulaId FROM FormulaInfo;"), "OB.EFW_Shepard\n");
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM FormulaInfo;"), "4\n");
    // The corrected circumferences keep their own formula path: no rows.
    m_pCells->SaveMeasValue(110559, 62, FetusQualifier(1), "Chitty");
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM FormulaInfo WHERE ItemId = 110559;"), "0\n");
    // A formula choice is no value edit.
    EXPECT_TRUE(m_pCells->GetEditList().empty());
}

TEST_F(HandlerStoreCellsTest, AGAFormulaByFetalWeightLeavesTheWeightFormula)
{
    OpenCells(1);
    const int32_t n_efw = UEFWDefManager::m_sEFWItemId[0];
    m_pCells->SaveMeasValue(n_efw, 62, FetusQualifier(1), "Hadlock(AC,FL)");
    ScopedAssertRecorder asserts;
    // The GA by the first weight: its GA formula is kept under the weight
    // item as a GA formula; the weight's own formula stays.
    m_pCells->SaveMeasValue(38040, 62, FetusQualifier(1), "Hadlock");
    EXPECT_STREQ(UEFWDefManager::GetInstance()->GetEFWFormula(n_efw), "OB.EFW_Hadlock1");
    EXPECT_EQ(Dump("SELECT ItemId, FormulaType, COUNT(*) FROM FormulaInfo GROUP BY ItemId, FormulaType;"),
              std::to_string(n_efw) + "|1|4\n" + std::to_string(n_efw) + "|2|4\n");
    EXPECT_EQ(Dump("SELECT DISTINCT FormulaId FROM FormulaInfo WHERE FormulaType = 2;"), "OB.EFW_Hadlock1\n");
}

TEST_F(HandlerStoreCellsTest, TheGAByFetalWeightCellShowsTheWeightsGA)
{
    // A GA table of the first weight item: 2000 g are 240 days (34w2d).
    ob_test::BlockWriter block;
    block.Int32(4, 1);
    block.SingleAuthor(0, "OB.EFW", "Hadlock", -1, 1000);
    const std::vector<UGATableItem> rows = {{1000.0F, 7, 200, 7}, {2000.0F, 7, 240, 7}, {3000.0F, 7, 270, 7}};
    block.GARecord(1000, 1000.0F, 3000.0F, "g", SD_TYPE_2SD, rows, static_cast<int32_t>(rows.size()));
    const std::unique_ptr<UGACalculator> p_calc(new UGACalculator(nullptr, block.Address(), 0));
    struct Uninstall
    {
        ~Uninstall() { UGACalculatorMng::GetInstance()->SetCalculator(nullptr); }
    } uninstall;
    UGACalculatorMng::GetInstance()->SetCalculator(p_calc.get());
    const int32_t n_efw = UEFWDefManager::m_sEFWItemId[0];
    const std::string str_fetus = FetusQualifier(1);
    UMeasQualifier fetus(str_fetus);
    fetus.ParseQualifierString();
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_efw, 0, 8001, 2000.0F, 2, str_fetus));
    ASSERT_TRUE(m_pLive->SaveFormula("OB.EFW_Hadlock", n_efw, &fetus, 1));
    OpenCells(1);
    bool b_edited = true;
    EXPECT_EQ(CellText(n_efw, 57, str_fetus), "34w2d");
    EXPECT_EQ(CellText(38040, 52, str_fetus, &b_edited), "34w2d");
    EXPECT_FALSE(b_edited);
    // Only the final-value cell stands for the weight's GA; the second
    // weight has none.
    EXPECT_EQ(CellText(38040, 57, str_fetus), "");
    EXPECT_EQ(CellText(38041, 52, str_fetus), "");
}

TEST_F(HandlerStoreCellsTest, MethodAndFormulaCellsReadBackWhatWasChosen)
{
    ASSERT_TRUE(Save(handler_test::kPlainItem, 1.0F));
    ASSERT_TRUE(Save(handler_test::kPlainItem, 3.0F, "", 1));
    OpenCells(1);
    for (const char* sz_method : {"Max", "Min", "Avg", "Last"})
    {
        m_pCells->SaveMeasValue(handler_test::kPlainItem, 51, "", sz_method);
        EXPECT_EQ(CellText(handler_test::kPlainItem, 51), sz_method);
    }
    // The weight's formula cell shows the formula with its parameters.
    const int32_t n_efw = UEFWDefManager::m_sEFWItemId[0];
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_efw, 0, 8001, 2000.0F, 2, FetusQualifier(1)));
    for (const char* sz_formula : {"Hadlock(AC,FL)", "Shepard(AC,BPD)"})
    {
        m_pCells->SaveMeasValue(n_efw, 62, FetusQualifier(1), sz_formula);
        EXPECT_EQ(CellText(n_efw, 62, FetusQualifier(1)), sz_formula);
    }
}
