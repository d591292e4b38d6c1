// The formula and method analysers of the export, as tables of cases over a
// store the test fills: calculation-method codes, GA formula fields and the
// SD split, EFW and EFW growth formulas, corrected HC/AC authors,
// growth-percentile authors, the formula type, relative items and the
// average-GA flag.

#include "SrExportFixture.h"

#include "NLSTranslate.h"
#include "UDBInterface.h"
#include "UDataFormatTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace srexport_test;

namespace
{
using Access = UMeasDcmInterfaceTestAccess;
using Names = std::vector<std::string>;
constexpr int32_t kFormulaGA = 1;
constexpr int32_t kFormulaEFW = 2;
constexpr int32_t kFormulaEFWGrowth = 3;
constexpr int32_t kFormulaHCCACC = 4;
} // namespace

// Measurement items: the report display method's code (last 1, average 2,
// maximum 3, minimum 4, a single chosen result 7); calculation items: 6
// when the inputs are averaged first, 5 when each measurement is
// calculated first.
TEST_F(SrExportTest, CalculationMethodCodes)
{
    const int32_t codes[] = {1, 2, 3, 4, 7, 7, 7, 7, 7, 7, 7};
    for (int32_t n_method = 0; n_method <= 10; ++n_method)
    {
        Load({{kDist, "", 0, "1", 0}});
        UMeasQualifier none;
        ASSERT_TRUE(m_pDb->SaveMeasMethod(kDist, &none, static_cast<UMeasMeanMethod>(n_method)));
        EXPECT_EQ(Analysed(kDist).m_nCalcMethod, codes[n_method]) << n_method;
    }
    // The method is the one saved for the record's own qualifier.
    Load({{kDist, QualifierText(-1, 1), 0, "1", 0}});
    UMeasQualifier right = Qualifier(QualifierText(-1, 2));
    ASSERT_TRUE(m_pDb->SaveMeasMethod(kDist, &right, MEAN_USE_MAX));
    EXPECT_EQ(Analysed(kDist, QualifierText(-1, 2)).m_nCalcMethod, 3);
    EXPECT_EQ(Analysed(kDist, QualifierText(-1, 1)).m_nCalcMethod, 1);

    EXPECT_EQ(Analysed(kRatio).m_nCalcMethod, 5);
    EXPECT_EQ(Analysed(kSum).m_nCalcMethod, 6);

    m_pAsserts->Clear();
    UDcmSRMeasInfo unknown;
    unknown.m_nItemId = 55555;
    UMeasDcmInterface exporter(m_pDb.get());
    Access::AnalyseCalcMethodInfo(exporter, unknown);
    EXPECT_EQ(unknown.m_nCalcMethod, -1);
    EXPECT_EQ(CountReported("p_item"), 1);
}

// The EFW growth formula stored for item 112435 (whatever the record)
// names the growth-percentile formula and its author; an unknown number
// gives two empty texts but still marks the formula fields as filled.
TEST_F(SrExportTest, EFWGrowthFormulas)
{
    struct Case
    {
        const char* szStored;
        const char* szFormulaId;
        const char* szText;
    };
    const std::string str_none = NLSTranslate(const_cast<char*>("None"));
    const Case cases[] = {
        {"0", "OB.EFW.GP_Hadlock", "Hadlock"},
        {"1", "OB.EFW.GP_Brenner", "Brenner"},
        {"2", "OB.EFW.GP_William", "William"},
        {"3", str_none.c_str(), str_none.c_str()},
        {"7", "", ""},
        {"-1", "", ""},
        {"x", "", ""},
    };
    for (const Case& c : cases)
    {
        Load({});
        UMeasQualifier none;
        ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, kEFWGrowth, &none, kFormulaEFWGrowth));
        for (int32_t n_record : {kEFWPercent, kEFWGrowth})
        {
            const UDcmSRMeasInfo record = Analysed(n_record);
            EXPECT_EQ(record.m_pCalculateFormulaID, c.szFormulaId) << c.szStored << " " << n_record;
            EXPECT_EQ(record.m_strFormulaText, c.szText) << c.szStored << " " << n_record;
            EXPECT_EQ(record.m_nHasFormulaInfo, 1) << c.szStored << " " << n_record;
        }
    }
    Load({});
    const UDcmSRMeasInfo without = Analysed(kEFWPercent);
    EXPECT_EQ(without.m_pCalculateFormulaID, "");
    EXPECT_EQ(without.m_nHasFormulaInfo, -1);
}

// Corrected HC and AC: the stored formula id, and as formula name the
// author of the table row of its key when the corrected formula maps to a
// GA formula; a row without one leaves the name as it was.
TEST_F(SrExportTest, CorrectedHCACAuthors)
{
    struct Case
    {
        int32_t nItem;
        const char* szStored;
        const char* szName;
    };
    const Case cases[] = {
        {kHCc, "OB.HCc_Jeanty", "Jeanty"},
        {kHCc, "OB.HCc_Hadlock", "Hadlock"},
        {kHCc, "OB.HCc_CFEF_2006", "CFEF_2006"},
        {kHCc, "OB.HCc_Chitty", ""},
        {kHCc, "OB.HCc_Nicolaides", ""},
        {kACc, "OB.ACc_CFEF_2006", "CFEF_2006"},
        {kACc, "OB.ACc_Hadlock", "Hadlock"},
        {kACc, "OB.ACc_Chitty", ""},
        // A key of the other table is no row of this one.
        {kACc, "OB.HCc_Jeanty", ""},
    };
    for (const Case& c : cases)
    {
        Load({});
        UMeasQualifier none;
        ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, c.nItem, &none, kFormulaHCCACC));
        const UDcmSRMeasInfo record = Analysed(c.nItem);
        EXPECT_EQ(record.m_pCalculateFormulaID, c.szStored) << c.szStored;
        EXPECT_EQ(record.m_strFormulaName, c.szName) << c.szStored;
        EXPECT_EQ(record.m_nHasFormulaInfo, 1) << c.szStored;
    }
    Load({});
    EXPECT_EQ(Analysed(kHCc).m_nHasFormulaInfo, -1);
}

// EFW: the stored formula id, and the EFW table's caption with parameters
// of its name (empty for a name the table does not hold).
TEST_F(SrExportTest, EFWFormulaCaptions)
{
    struct Case
    {
        const char* szStored;
        const char* szText;
    };
    const Case cases[] = {
        {"OB.EFW_Hadlock1", "Hadlock(AC,FL)"},
        {"OB.EFW_Unknown", ""},
    };
    for (const Case& c : cases)
    {
        Load({});
        UMeasQualifier none;
        ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, kEFW, &none, kFormulaEFW));
        const UDcmSRMeasInfo record = Analysed(kEFW);
        EXPECT_EQ(record.m_pCalculateFormulaID, c.szStored);
        EXPECT_EQ(record.m_strFormulaText, c.szText) << c.szStored;
        EXPECT_EQ(record.m_nHasFormulaInfo, 1);
    }
}

// The growth-percentile formula of the growth map and its author, matched
// exactly; only measurement items and the corrected circumferences ask,
// and an id outside the map keeps its formula text.
TEST_F(SrExportTest, GrowthPercentileAuthors)
{
    struct Case
    {
        int32_t nItem;
        const char* szMapped;
        const char* szAuthor;
    };
    const Case cases[] = {
        {kBPD, "OB.BPD_Hadlock", "Hadlock"},
        {kBPD, "OB.FL_Jeanty", "Jeanty"},
        {kBPD, "OB.BPD_CFEF_2000", "CFEF(2000)"},
        {kBPD, "OB.TAD_CFEF_2000", "CFEF(2000)"},
        {kBPD, "OB.BPD_CFEF_2006", "CFEF(2006)"},
        {kBPD, "ob.bpd_hadlock", ""},
        {kBPD, "OB.BPD_Custom", ""},
        {kHCc, "OB.HCc_Jeanty", "Jeanty"},
        {kACc, "OB.ACc_CFEF_2006", "CFEF(2006)"},
    };
    Load({});
    for (const Case& c : cases)
    {
        for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
            entry.strAuthorId = entry.nMeasId == c.nItem ? c.szMapped : "";
        const UDcmSRMeasInfo record = Analysed(c.nItem);
        EXPECT_EQ(record.m_strGPFormula, c.szMapped) << c.szMapped;
        EXPECT_EQ(record.m_strGPAuthor, c.szAuthor) << c.szMapped;
        EXPECT_EQ(record.m_nGPState, 0);
    }
    // Not in the map, or not asking: nothing but the state changes.
    for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
        entry.strAuthorId = "OB.BPD_Hadlock";
    for (int32_t n_item : {kLength, kRatio})
    {
        const UDcmSRMeasInfo record = Analysed(n_item);
        EXPECT_EQ(record.m_strGPFormula, "") << n_item;
        EXPECT_EQ(record.m_strGPAuthor, "") << n_item;
        EXPECT_EQ(record.m_nGPState, 0) << n_item;
    }
}

// Formula type 0 when the GA formula names one of the item's authors, the
// letter case aside; the EFW percentile items ask for their EFW item.
// Without a GA calculator nothing is decided.
TEST_F(SrExportTest, FormulaTypeOfGAAuthors)
{
    struct Case
    {
        int32_t nItem;
        const char* szGAFormula;
        int32_t nType;
    };
    const Case cases[] = {
        {kBPD, "OB.BPD", 0},         {kBPD, "ob.Bpd", 0},      {kBPD, "OB.BPD_Hadlock", -1},
        {kBPD, "OB.BPDX", -1},       {kEFW, "ob.efw", 0},      {kEFWPercent, "OB.EFW", 0},
        {kEFWPercent, "OB.EFW.Percent", -1},
    };
    for (bool b_calculator : {false, true})
    {
        if (b_calculator)
            InstallCalculator();
        for (const Case& c : cases)
        {
            Load({});
            UMeasQualifier none;
            const int32_t n_ga_item = UMeasDcmInterface::GetEfwFromEfwPercent(c.nItem);
            ASSERT_TRUE(m_pDb->SaveFormula(c.szGAFormula, n_ga_item, &none, kFormulaGA));
            const UDcmSRMeasInfo record = Analysed(c.nItem);
            EXPECT_EQ(record.m_strGAFormula, c.szGAFormula);
            EXPECT_EQ(record.m_nFormulaType, b_calculator ? c.nType : -1) << c.szGAFormula << " " << c.nItem;
        }
    }
}

// The EFW percentile record of an obstetric region takes the GA formula,
// formula name and formula type of EFW item 100034, and as a calculation
// item the ultrasound-age token.
TEST_F(SrExportTest, EFWPercentileTakesTheGAFieldsOfItsEFWItem)
{
    InstallCalculator();
    Load({});
    UMeasQualifier none;
    ASSERT_TRUE(m_pDb->SaveFormula("OB.EFW", kEFW, &none, kFormulaGA));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.EFW.Percent.Own", kEFWPercent, &none, kFormulaGA));
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_AUA);
    const UDcmSRMeasInfo efw = Analysed(kEFW);
    const UDcmSRMeasInfo percent = Analysed(kEFWPercent);
    EXPECT_EQ(percent.m_strGAFormula, "OB.EFW");
    EXPECT_EQ(percent.m_strFormulaName, efw.m_strFormulaName);
    EXPECT_EQ(percent.m_nFormulaType, 0);
    EXPECT_EQ(percent.m_nFormulaType, efw.m_nFormulaType);
    EXPECT_EQ(percent.m_vecRelativeItems, (Names{"OB.EFW", "SR_GA"}));
}

// The SD of the GA is a 16-bit value of two signed bytes.
TEST(SrExportSDTest, SDSplitsIntoTwoSignedBytes)
{
    struct Case
    {
        float fSD;
        const char* szHigh;
        const char* szLow;
    };
    const Case cases[] = {
        {515.0f, "2", "3"},   {515.9f, "2", "3"},    {14.0f, "0", "14"},    {0.0f, "0", "0"},
        {-1.0f, "-1", "-1"},  {32640.0f, "127", "-128"}, {65535.0f, "-1", "-1"}, {383.0f, "1", "127"},
        {1.0e20f, "-1", "-1"},
    };
    for (const Case& c : cases)
    {
        std::string str_high = "unset";
        std::string str_low = "unset";
        Access::SplitGASD(c.fSD, str_high, str_low);
        EXPECT_EQ(str_high, c.szHigh) << c.fSD;
        EXPECT_EQ(str_low, c.szLow) << c.fSD;
    }
}

// GA fields through the calculator's tables: the GA of the display value,
// its SD parts, the stored formula.
TEST_F(SrExportTest, GAFormulaFieldsOfAnObstetricItem)
{
    InstallCalculator();
    Load({{kBPD, "", 0, "40", 0, 3002}});
    UMeasQualifier none;
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, &none, kFormulaGA));
    const UDcmSRMeasInfo record = Analysed(kBPD);
    EXPECT_EQ(record.m_strGAFormula, "OB.BPD_Hadlock");
    EXPECT_EQ(record.m_strGADays, std::to_string(query_test::HadlockGA(40.0f)));
    // The tables keep the SD as two bytes, 7 and 7.
    EXPECT_EQ(record.m_strSDHighPart, "7");
    EXPECT_EQ(record.m_strSDLowPart, "7");
    // Not an obstetric region: no GA fields.
    Load({{kLength, "", 0, "4", 0}});
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kLength, &none, kFormulaGA));
    EXPECT_EQ(Analysed(kLength).m_strGAFormula, "");
}

// Relative items: the unique names of a calculation's variables (a custom
// variable's caption), an EFW record's formula result item looked up
// without letter case, the OB date token of the patient information and
// the ultrasound-age token.
TEST_F(SrExportTest, RelativeItems)
{
    Load({});
    UMeasDcmInterface exporter(m_pDb.get());
    auto relative = [&](int32_t n_item, const std::string& str_formula_id = std::string()) {
        UDcmSRMeasInfo record;
        record.m_nItemId = n_item;
        record.m_pCalculateFormulaID = str_formula_id;
        Access::AnalyseRelativeItemInfo(exporter, record);
        return record.m_vecRelativeItems;
    };
    EXPECT_EQ(relative(kRatio), (Names{"ABD.Liver.Len", "ABD.Liver.Wid"}));
    EXPECT_EQ(relative(kCustomCalc), (Names{"My Item*", "ABD.Liver.Len"}));
    EXPECT_EQ(relative(kEFW, "ob.efw_HADLOCK1"), (Names{"OB.AC", "OB.FL"}));
    EXPECT_EQ(relative(kEFW, "OB.EFW_Other"), Names{});
    m_pAsserts->Clear();
    EXPECT_EQ(relative(kEFW), Names{});
    EXPECT_EQ(CountReported("!meas_info.m_pCalculateFormulaID.empty()"), 1);
    EXPECT_EQ(relative(kLength), Names{});

    struct DateCase
    {
        OBEDDTYPE eKind;
        const char* szToken;
    };
    const DateCase dates[] = {
        {OBEDD_LMP, "SR_PAT_GA_LMP"}, {OBEDD_IVF, "SR_PAT_IVF"},    {OBEDD_PRV, "SR_PAT_PRV"},
        {OBEDD_BBT, "SR_PAT_GA_BBT"}, {OBEDD_EDD, "SR_PAT_GA_EDD"}, {OBEDD_NONE, ""},
        {OBEDD_DOC, "SR_PAT_DOC"},
    };
    for (const DateCase& c : dates)
    {
        m_patient.m_eGAInputType = c.eKind;
        Load({});
        UMeasDcmInterface with_patient(m_pDb.get());
        UDcmSRMeasInfo record;
        record.m_nItemId = kEFWGrowth;
        Access::AnalyseRelativeItemInfo(with_patient, record);
        EXPECT_EQ(record.m_vecRelativeItems, (Names{"OB.EFW", c.szToken})) << c.eKind;
    }

    struct AgeCase
    {
        int32_t nPending;
        int32_t nSaved;
        const char* szToken;
    };
    const AgeCase ages[] = {
        {UOB_UA_CUA, UOB_UA_AUA, "SR_CUA"},
        {UOB_UA_AUA, UOB_UA_CUA, "SR_GA"},
        {UOB_UA_NONE, UOB_UA_CUA, "SR_CUA"},
        {UOB_UA_NONE, UOB_UA_AUA, "SR_GA"},
    };
    for (const AgeCase& c : ages)
    {
        UAvgGACalcManager::GetInstance()->SetSavedUAType(c.nSaved);
        UAvgGACalcManager::GetInstance()->SetUAType(c.nPending);
        EXPECT_EQ(relative(kEFWPercent), (Names{"OB.EFW", c.szToken})) << c.nPending << " " << c.nSaved;
    }
}

// The average-GA flag: the items of the averaging list that exist.
TEST_F(SrExportTest, JoinAverageGAFlag)
{
    Load({{kBPD, "", 0, "40", 0, 3002}, {kLength, "", 0, "4", 0}});
    const std::vector<UDcmSRMeasInfo> records = Walk();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].m_bJoinAvgGA);
    EXPECT_FALSE(records[1].m_bJoinAvgGA);
    for (const auto& [n_item, b_join] : {std::pair{kHC, true}, std::pair{kACc, true}, std::pair{kEFW, false},
                                         std::pair{kLength, false}})
    {
        UDcmSRMeasInfo record;
        record.m_nItemId = n_item;
        Access::AnalyseJoinGACalcInfo(record);
        EXPECT_EQ(record.m_bJoinAvgGA, b_join) << n_item;
    }
}

// The growth percentile of an item with a growth formula, at the patient's
// GA, as the percentile formatter writes it; without the GA calculator
// there is none.
TEST_F(SrExportTest, GrowthPercentileOfAMappedItem)
{
    m_patient = query_test::ExamWithGA(126);
    for (bool b_calculator : {false, true})
    {
        if (b_calculator)
            InstallCalculator();
        Load({{kBPD, "", 0, "36", 0, 3002}});
        for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
            entry.strAuthorId = entry.nMeasId == kBPD ? "OB.BPD_Hadlock" : "";
        UDBInterface query(m_pDb.get());
        UMeasQualifier none;
        UDBFloatData percent;
        int32_t n_kind = -1;
        query.GetGrowPercent(percent, n_kind, kBPD, &none);
        ASSERT_EQ(percent.HasValue(), b_calculator);
        std::string str_expected;
        if (b_calculator)
            UDataFormatTool::FormatSDPercent2String(percent.GetValue(), n_kind, str_expected, false);
        const UDcmSRMeasInfo record = Analysed(kBPD);
        EXPECT_EQ(record.m_strGPPercent, str_expected);
        EXPECT_EQ(record.m_strGPAuthor, "Hadlock");
        EXPECT_EQ(record.m_strGPPercent.empty(), !b_calculator);
    }
}
