// The derived records and record parts of the export: average and composite
// ultrasound ages per fetus (and the composite-age selection put back),
// follicle counts, the vessel ratio's reference children, custom items'
// data and formula texts.

#include "SrExportFixture.h"

#include "UCUACalcMng.h"
#include "UDBInterface.h"
#include "UMeasDBDefines.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

using namespace srexport_test;

namespace
{
using Access = UMeasDcmInterfaceTestAccess;
using Names = std::vector<std::string>;

std::array<int32_t, UCUACalcMng::ALL_CUA_PARAM> CUASelection()
{
    std::array<int32_t, UCUACalcMng::ALL_CUA_PARAM> flags{};
    for (int32_t i = 0; i < UCUACalcMng::ALL_CUA_PARAM; ++i)
        flags[static_cast<size_t>(i)] = UCUACalcMng::m_arrParamList[i].nEnable;
    return flags;
}

UDcmSRMeasInfo Named(const std::string& str_name, int32_t n_side)
{
    UDcmSRMeasInfo record;
    record.m_strItemName = str_name;
    record.m_eLeftRightType = n_side;
    return record;
}
} // namespace

// Fetus A has valid GAs of 100 (BPD) and 103 days (FL): its average
// ultrasound age is 101 days; fetus B has none and gets no record. The
// composite age of fetus A is computed from the parameters with values.
TEST_F(SrExportTest, AverageUltrasoundAgeIsTheTruncatedMean)
{
    InstallCalculator();
    const std::string str_a = QualifierText(1);
    Load({{kBPD, str_a, 0, "35", 0, 3002}, {kFL, str_a, 0, "36.5", 0, 3002}});
    const UMeasQualifier fetus_a = Qualifier(str_a);
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus_a, 1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.FL_Hadlock", kFL, &fetus_a, 1));
    UDBInterface query(m_pDb.get());
    UDBIntData ga;
    query.GetGAValueByFinalData(ga, kBPD, &fetus_a);
    ASSERT_EQ(ga.GetValue(), 100);
    query.GetGAValueByFinalData(ga, kFL, &fetus_a);
    ASSERT_EQ(ga.GetValue(), 103);

    std::vector<UDcmSRMeasInfo> records = Walk(2);
    const auto aua = RecordsOf(records, UMeasDcmInterface::s_nAUARecordId);
    ASSERT_EQ(aua.size(), 1u);
    EXPECT_EQ(aua[0]->m_strUniqueName, "SR_GA");
    EXPECT_EQ(aua[0]->m_strItemName, "AUA");
    EXPECT_EQ(aua[0]->m_eFetusType, 1);
    EXPECT_EQ(aua[0]->m_strValues[0], "101");
    EXPECT_EQ(aua[0]->m_eUnits[0], 21000);
    EXPECT_EQ(aua[0]->m_nValidFlags[0], 2);
    EXPECT_EQ(aua[0]->m_nValueType, 1);
    EXPECT_EQ(aua[0]->m_pCalculateFormulaID, "AUA_FORMULA_ID");
    EXPECT_EQ(aua[0]->m_nHasFormulaInfo, 1);
    EXPECT_EQ(aua[0]->m_vecRelativeItems, (Names{"OB.BPD", "OB.FL"}));

    const auto cua = RecordsOf(records, UMeasDcmInterface::s_nCUARecordId);
    ASSERT_EQ(cua.size(), 1u);
    EXPECT_EQ(cua[0]->m_strUniqueName, "SR_CUA");
    EXPECT_EQ(cua[0]->m_strItemName, "CUA");
    EXPECT_EQ(cua[0]->m_eFetusType, 1);
    EXPECT_EQ(cua[0]->m_pCalculateFormulaID, "CUA_FORMULA_ID");
    EXPECT_EQ(cua[0]->m_vecRelativeItems, (Names{"OB.BPD", "OB.FL"}));
    // BPD is bit 0 and FL bit 3 of the regression table.
    EXPECT_EQ(cua[0]->m_strFormulaText, UCUACalcMng::m_arrFormula[9]);
    EXPECT_NE(cua[0]->m_nValidFlags[0], 0);
}

// Fetus count 0 appends no derived record; whatever the count, the user's
// composite-age selection is the same after the export.
TEST_F(SrExportTest, CompositeAgeSelectionIsPutBack)
{
    InstallCalculator();
    const std::string str_a = QualifierText(1);
    Load({{kBPD, str_a, 0, "35", 0, 3002}, {kHC, str_a, 0, "40", 0, 3002}});
    const UMeasQualifier fetus_a = Qualifier(str_a);
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus_a, 1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HC_Hadlock", kHC, &fetus_a, 1));
    UCUACalcMng::SetParamAttr("OB.HC", false);
    UCUACalcMng::SetParamAttr("OB.ACc", false);
    const auto before = CUASelection();
    ASSERT_EQ(before[1], 0);

    EXPECT_TRUE(RecordsOf(Walk(0), UMeasDcmInterface::s_nAUARecordId).empty());
    std::vector<UDcmSRMeasInfo> none = Walk(0);
    EXPECT_TRUE(RecordsOf(none, UMeasDcmInterface::s_nCUARecordId).empty());
    EXPECT_EQ(CUASelection(), before);

    std::vector<UDcmSRMeasInfo> records = Walk(3);
    ASSERT_EQ(RecordsOf(records, UMeasDcmInterface::s_nCUARecordId).size(), 1u);
    // The export used HC although the user had taken it out.
    EXPECT_EQ(RecordsOf(records, UMeasDcmInterface::s_nCUARecordId)[0]->m_vecRelativeItems,
              (Names{"OB.BPD", "OB.HC"}));
    EXPECT_EQ(CUASelection(), before);
}

// Follicles: every numbered follicle counts once per side, whatever
// measurements it has; numbers above 16 are not counted; automatic
// follicles have counts of their own.
TEST_F(SrExportTest, FollicleCounts)
{
    struct Case
    {
        std::vector<UDcmSRMeasInfo> vecRecords;
        std::vector<std::pair<std::string, std::string>> vecCounts; // name, value
    };
    const std::vector<Case> cases = {
        {{Named("GYN.Follicle1.Diam", 1), Named("GYN.Follicle1.Vol", 1)}, {{"Measured.Left.Follicle.Num", "1"}}},
        {{Named("GYN.Follicle17.Diam", 1)}, {}},
        {{Named("GYN.AutoFollicle1.Diam", 2)}, {{"Measured.Right.KeenFollicle.Num", "1"}}},
        {{Named("GYN.Follicle1.Diam", 1), Named("GYN.Follicle2.Diam", 2), Named("GYN.Follicle16.Diam", -1),
          Named("GYN.AutoFollicle3.Vol", 1), Named("GYN.AutoFollicle4.Vol", 1), Named("GYN.Follicle0.Diam", 1),
          Named("GYN.Follicle", 1), Named("OB.BPD", 1)},
         {{"Measured.Left.Follicle.Num", "1"},
          {"Measured.Right.Follicle.Num", "2"},
          {"Measured.Left.KeenFollicle.Num", "2"}}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<UDcmSRMeasInfo> records = c.vecRecords;
        Access::AnalyseFollicleNum(records);
        ASSERT_EQ(records.size(), c.vecRecords.size() + c.vecCounts.size());
        for (size_t i = 0; i < c.vecCounts.size(); ++i)
        {
            const UDcmSRMeasInfo& count = records[c.vecRecords.size() + i];
            EXPECT_EQ(count.m_nItemId, 0);
            EXPECT_EQ(count.m_strUniqueName, c.vecCounts[i].first);
            EXPECT_EQ(count.m_strItemName, "");
            EXPECT_EQ(count.m_strValues[0], c.vecCounts[i].second);
            EXPECT_EQ(count.m_eUnits[0], 13000);
            EXPECT_EQ(count.m_nValidFlags[0], 3);
            EXPECT_EQ(count.m_nValueType, 1);
        }
    }

    // Through the walk, from stored rows.
    const std::string str_left = QualifierText(-1, 1);
    Load({{kFollicle1Diam, str_left, 0, "1", 0},
          {kFollicle1Vol, str_left, 0, "1", 0},
          {kFollicle17Diam, str_left, 0, "1", 0},
          {kFollicle2Diam, str_left, 0, "1", 0},
          {kAutoFollicle1Diam, QualifierText(-1, 2), 0, "1", 0}});
    const std::vector<UDcmSRMeasInfo> walked = Walk();
    ASSERT_EQ(walked.size(), 7u);
    EXPECT_EQ(walked[5].m_strUniqueName, "Measured.Left.Follicle.Num");
    EXPECT_EQ(walked[5].m_strValues[0], "2");
    EXPECT_EQ(walked[6].m_strUniqueName, "Measured.Right.KeenFollicle.Num");
    EXPECT_EQ(walked[6].m_strValues[0], "1");
}

TEST(SrExportFollicleNumberTest, SerialNumbersAndCounts)
{
    struct Case
    {
        const char* szName;
        int32_t nSerial;
    };
    const Case cases[] = {
        {"GYN.Follicle3.Diam", 3}, {"GYN.Follicle12.Vol", 12}, {"GYN.Follicle", -1}, {"", -1},
        {"GYN.Follicle3", 0},      {"3.Diam", 3},              {"GYN.F1x.D", 1},     {"GYN.F.1", 0},
        {"GYN.Follicle99999999999.Diam", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasDcmInterface::GetFollicleSerialNum(c.szName), c.nSerial) << c.szName;
    const std::pair<int32_t, int32_t> counts[] = {{0, 0}, {1, 1}, {0x8001, 2}, {0xFFFF, 16}, {0x10000, 0},
                                                  {-1, 16}, {0x30005, 2}};
    for (const auto& [n_mask, n_count] : counts)
        EXPECT_EQ(UMeasDcmInterface::GetFollicNum(n_mask), n_count) << n_mask;
}

// The vessel ratio of a side lists its reference items in ascending id
// order with their Dist; without a side it lists none.
TEST_F(SrExportTest, VesselRatioReferenceChildren)
{
    const std::string str_left = QualifierText(-1, 1);
    Load({{kVesselRatio, str_left, 0, "1.2", 0, 13000}, {kVesselRatio, "", 0, "1.3", 0, 13000}});
    ASSERT_TRUE(m_pDb->SaveSpecialData(std::to_string(kPSVB) + ":Loc=Left;Dist=Far'" + std::to_string(kPSVA) +
                                           ":Loc=Left'55555:Loc=Left",
                                       kVesselRatio, str_left.c_str(), 0, MEAS_APPEND_INFO_1));
    ASSERT_TRUE(m_pDb->SaveSpecialData(std::to_string(kPSVA) + ":Loc=Left", kVesselRatio, "", 0, MEAS_APPEND_INFO_1));
    m_pAsserts->Clear();
    const std::vector<UDcmSRMeasInfo> records = Walk();
    ASSERT_EQ(records.size(), 2u);
    const std::vector<UDcmSRMeasInfo>& children = records[0].m_vecRefItems;
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].m_nItemId, 55555);
    EXPECT_EQ(children[0].m_strUniqueName, "");
    EXPECT_EQ(children[0].m_eLeftRightType, 1);
    EXPECT_EQ(children[0].m_nValidFlags[0], 0);
    EXPECT_EQ(children[1].m_nItemId, kPSVA);
    EXPECT_EQ(children[1].m_strUniqueName, "VAS.PSV.A");
    EXPECT_EQ(children[1].m_eLeftRightType, 1);
    EXPECT_EQ(children[1].m_eDistType, -1);
    EXPECT_EQ(children[2].m_nItemId, kPSVB);
    EXPECT_EQ(children[2].m_strUniqueName, "VAS.PSV.B");
    EXPECT_EQ(children[2].m_eDistType, 1);
    EXPECT_EQ(records[1].m_eLeftRightType, -1);
    EXPECT_TRUE(records[1].m_vecRefItems.empty());
    EXPECT_EQ(CountReported("p_item"), 1);
    EXPECT_EQ(CountReported("meas_info.m_eLeftRightType != LOC_UNDEF"), 1);
}

// Tokens are replaced in one pass over the expression as written, so a
// caption that holds another token is kept as it is.
TEST(SrExportFormulaTextTest, TokensAreReplacedInOnePass)
{
    using Tokens = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        const char* szExpression;
        Tokens vecTokens;
        const char* szText;
    };
    const Case cases[] = {
        {"(a+b)/a", {{"a", "Length"}, {"b", "Width"}}, "([Length]+[Width])/[Length]"},
        {"a+b", {{"a", "Tibia"}, {"b", "Width"}}, "[Tibia]+[Width]"},
        {"b*a", {{"a", "b"}, {"b", "a"}}, "[a]*[b]"},
        // The first reference, in reference order, whose token starts there.
        {"ab+a", {{"a", "A"}, {"ab", "AB"}}, "[A]b+[A]"},
        {"ab+a", {{"ab", "AB"}, {"a", "A"}}, "[AB]+[A]"},
        {"x+1", {{"a", "A"}}, "x+1"},
        {"", {{"a", "A"}}, ""},
        {"a+a", {{"", "E"}, {"a", "[a]"}}, "[[a]]+[[a]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access::ExpandCustomFormula(c.szExpression, c.vecTokens), c.szText) << c.szExpression;
}

// Custom items: their custom data, and for calculations the formula text
// with the captions of the references, the formula id cleared.
TEST_F(SrExportTest, CustomItemsCarryTheirDataAndFormulaText)
{
    Load({{kCustomRatio, "", 0, "2.5", 0, 13000}, {kCustomSum, "", 0, "3", 0, 3001}, {kCustomDepth, "", 0, "4", 0}});
    // Custom data come with the preset service's rows; here they are set on
    // the loaded definition.
    UBaseMeasItemDefEx* p_depth = UMeasDefManagerEx::GetInstance()->GetItemById(kCustomDepth);
    ASSERT_NE(p_depth, nullptr);
    p_depth->AddCustomValue(3, 7);
    p_depth->AddCustomValue(5, 9);
    const std::vector<UDcmSRMeasInfo> records = Walk();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_strUniqueName, "Ratio*");
    EXPECT_EQ(records[0].m_nItemFlags, UDcmSRMeasInfo::ITEM_FLAG_CUSTOM | UDcmSRMeasInfo::ITEM_FLAG_CALC);
    EXPECT_EQ(records[0].m_strFormulaText, "([Length]+[Width])/[Length]");
    EXPECT_EQ(records[0].m_pCalculateFormulaID, "");
    EXPECT_EQ(records[0].m_nHasFormulaInfo, 1);
    EXPECT_EQ(records[0].m_vecRelativeItems, (Names{"ABD.Liver.Len", "ABD.Liver.Wid"}));
    EXPECT_EQ(records[1].m_strFormulaText, "[Tibia]+[Width]");
    EXPECT_EQ(records[2].m_strUniqueName, "Depth*");
    EXPECT_EQ(records[2].m_nItemFlags, UDcmSRMeasInfo::ITEM_FLAG_CUSTOM | UDcmSRMeasInfo::ITEM_FLAG_MEAS);
    EXPECT_EQ(records[2].m_mapCustomData, (std::map<int32_t, int32_t>{{3, 7}, {5, 9}}));
    EXPECT_EQ(records[2].m_strFormulaText, "");
    EXPECT_EQ(records[2].m_nHasFormulaInfo, -1);
}
