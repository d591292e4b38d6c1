// The composite ultrasound age parameters and regressions (each regression
// run through the toolkit's calculator against values worked out in Python
// from the published regressions), and the fetal biophysical profile items,
// labels, notes and amniotic fluid grades.

#include "ObDefinitionsTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UCUACalcMng.h"
#include "UCalculator.h"
#include "UFBPDataHandler.h"
#include "UStringArray.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ob_test::ObDefinitionsTest;

namespace
{
UStringArray Names(std::initializer_list<const char*> names)
{
    UStringArray arr;
    for (const char* sz : names)
        arr.insert(UString(sz));
    return arr;
}

// Copies into standard strings, so that gtest can compare whole lists and print both sides when
// they differ.
std::vector<std::string> ToVector(const UStringArray& arr)
{
    std::vector<std::string> out;
    for (int i = 0; i < arr.size(); ++i)
        out.emplace_back(arr[i]);
    return out;
}

// Enables every parameter before and after the test.
class CUATest : public ::testing::Test
{
protected:
    // The enabled flags are static and outlive a test. Resetting before and after keeps a test
    // that turned parameters off from changing what the next one gets.
    void SetUp() override { UCUACalcMng::ResetParam(); }
    void TearDown() override { UCUACalcMng::ResetParam(); }
};
} // namespace

TEST_F(CUATest, RegressionsEvaluateToTheOracle)
{
    // Python at BPD 5.0, HC 18.0, AC 15.0 and FL 3.5 cm, in weeks, indexed
    // by the parameters' bit sum (BPD 1, HC 2, AC 4, FL 8).
    const double expected[UCUACalcMng::CUA_FORMULA_NUM] = {
        0.0,       21.140000, 20.429600, 20.535840, 20.245000, 20.480000, 19.973000, 19.800500,
        21.042500, 20.922500, 20.334000, 20.690000, 20.427713, 20.612500, 20.345500, 20.500000};
    // The order has to follow the bits, since names[bit] is inserted for 1 << bit. Index 5 is 1 +
    // 4, so it picks OB.BPD and OB.AC and expects 20.48.
    const char* names[4] = {"OB.BPD", "OB.HC", "OB.AC", "OB.FL"};
    // An empty list gives an empty string and not null. There is nothing to calculate for it, so
    // the loop starts at 1 and expected[0] is only a filler.
    EXPECT_STREQ(UCUACalcMng::GetCUAFormual(UStringArray()), "");
    for (int32_t n_index = 1; n_index < UCUACalcMng::CUA_FORMULA_NUM; ++n_index)
    {
        UStringArray arr;
        for (int32_t bit = 0; bit < 4; ++bit)
        {
            if ((n_index & (1 << bit)) != 0)
                arr.insert(UString(names[bit]));
        }
        const char* sz_formula = UCUACalcMng::GetCUAFormual(arr);
        ASSERT_NE(sz_formula, nullptr);
        EXPECT_STREQ(sz_formula, UCUACalcMng::m_arrFormula[n_index]);
        // All four variables are set for every subset, so a formula that used a parameter outside
        // its subset would still evaluate and show up as a wrong number.
        UVarTable vars;
        vars.SetVarValue(UCUACalcMng::GetVarName("OB.BPD"), 5.0f);
        vars.SetVarValue(UCUACalcMng::GetVarName("OB.HC"), 18.0f);
        vars.SetVarValue(UCUACalcMng::GetVarName("OB.AC"), 15.0f);
        vars.SetVarValue(UCUACalcMng::GetVarName("OB.FL"), 3.5f);
        UCalculator calc;
        // Entries 2 and 12 lie only about 0.0019 apart, less than this tolerance, so the
        // comparison of the formula text above is what tells those two apart.
        EXPECT_NEAR(calc.Calc(sz_formula, vars), expected[n_index], 0.005) << n_index << ": " << sz_formula;
    }
}

TEST_F(CUATest, CorrectedCircumferencesStandInForThePlainOnes)
{
    struct Case
    {
        std::initializer_list<const char*> names;
        int32_t index;
    };
    // The index is the sum of the bits, with a corrected name counting as its plain one: OB.ACc
    // and OB.FL give 4 + 8 = 12. The order of the names doesn't matter, as the shuffled list for
    // 15 shows.
    const Case cases[] = {
        {{"OB.BPD", "OB.AC", "OB.FL"}, 13}, {{"OB.ACc", "OB.FL"}, 12}, {{"OB.HCc"}, 2},
        {{"OB.FL", "OB.HCc", "OB.ACc", "OB.BPD"}, 15}, {{"OB.AC"}, 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(UCUACalcMng::GetCUAFormual(Names(c.names)), UCUACalcMng::m_arrFormula[c.index]) << c.index;
    }
    // Corrected and plain names share one variable, so the same formula text serves both.
    EXPECT_STREQ(UCUACalcMng::GetVarName("OB.ACc"), "AC");
    EXPECT_STREQ(UCUACalcMng::GetVarName("OB.HCc"), "HC");
    EXPECT_STREQ(UCUACalcMng::GetVarName("OB.FL"), "FL");
    // Names compare exactly here; another case gets null, just as a null name does.
    EXPECT_EQ(UCUACalcMng::GetVarName("ob.fl"), nullptr);
    EXPECT_EQ(UCUACalcMng::GetVarName(nullptr), nullptr);
}

TEST_F(CUATest, UnknownOrDoubledParametersAreReported)
{
    ScopedAssertRecorder asserts;
    // An unknown name is reported and left out.
    EXPECT_STREQ(UCUACalcMng::GetCUAFormual(Names({"OB.BPD", "OB.CRL"})), UCUACalcMng::m_arrFormula[1]);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "n_param_index >=0 && n_param_index < ALL_CUA_PARAM");
    asserts.Clear();
    // AC with ACc and everything else: no regression fits.
    EXPECT_STREQ(UCUACalcMng::GetCUAFormual(Names({"OB.BPD", "OB.HC", "OB.AC", "OB.FL", "OB.ACc"})), "");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "n_index < CUA_FORMULA_NUM");
}

TEST_F(CUATest, EnabledFlagsAndAuthors)
{
    UStringArray arr;
    UCUACalcMng::GetCUAParamList(arr);
    EXPECT_EQ(ToVector(arr),
              (std::vector<std::string>{"OB.BPD", "OB.HC", "OB.AC", "OB.FL", "OB.ACc", "OB.HCc"}));
    UCUACalcMng::SetParamAttr("OB.HC", false);
    UCUACalcMng::SetParamAttr("ob.fl", false); // names compare exactly
    // The same array is used again: each call replaces its contents, otherwise the five names
    // would follow the six from before.
    UCUACalcMng::GetCUAParamList(arr);
    EXPECT_EQ(ToVector(arr), (std::vector<std::string>{"OB.BPD", "OB.AC", "OB.FL", "OB.ACc", "OB.HCc"}));
    UCUACalcMng::ClearAllParam();
    UCUACalcMng::GetCUAParamList(arr);
    EXPECT_EQ(arr.size(), 0);
    // A parameter can be enabled on its own after everything was cleared.
    UCUACalcMng::SetParamAttr("OB.FL", true);
    UCUACalcMng::GetCUAParamList(arr);
    EXPECT_EQ(ToVector(arr), (std::vector<std::string>{"OB.FL"}));
    UCUACalcMng::ResetParam();
    UCUACalcMng::GetCUAParamList(arr);
    EXPECT_EQ(arr.size(), 6);

    struct Case
    {
        const char* name;
        const char* author;
        bool need;
    };
    // Here case is ignored, unlike in SetParamAttr. The author has to belong to the very parameter
    // asked for, so OB.BPD with the HC author is refused, and so are a name outside the table and
    // a null on either side.
    const Case cases[] = {
        {"OB.BPD", "OB.BPD_Hadlock", true}, {"ob.bpd", "OB.BPD_HADLOCK", true}, {"OB.BPD", "OB.BPD_Jeanty", false},
        {"OB.BPD", "OB.HC_Hadlock", false}, {"OB.HCc", "ob.hcc_hadlock", true}, {"OB.CRL", "OB.CRL_Hadlock", false},
        {nullptr, "OB.BPD_Hadlock", false}, {"OB.BPD", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UCUACalcMng::IsNeedFormula(c.name, c.author), c.need)
            << (c.name ? c.name : "null") << " " << (c.author ? c.author : "null");
}

TEST_F(ObDefinitionsTest, CUAParametersFindTheirItems)
{
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.BPD"), ob_test::kBPDId);
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.ACc"), ob_test::kACcId);
    // -1 says that the name is no parameter at all, whereas -100 below marks a known parameter
    // whose item was not found.
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.CRL"), -1);
    // The fixture has no "OB.HCc": missing, and it stays so once looked up.
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.HCc"), -100);
    EXPECT_EQ(UCUACalcMng::m_arrParamList[5].nMeasId, -100);
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.HCc"), -100);
    // The id is cached: a different cached value is answered as it is.
    UCUACalcMng::m_arrParamList[3].nMeasId = 4242;
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.FL"), 4242);
    // Looks the item up again and so removes the 4242 set above. With that left in the cache,
    // OB.FL would not match its id in the item list below.
    UCUACalcMng::InitParamMeasId(3);
    EXPECT_EQ(UCUACalcMng::GetParamMeasId("OB.FL"), ob_test::kFLId);

    // With an item list: parameters whose item is listed, in table order.
    // 3101 is an op, not an item; 6001 an item of another name.
    const std::vector<int32_t> items = {ob_test::kFLId, 3101, ob_test::kBPDId, 6001, ob_test::kACcId, 99999};
    UStringArray arr;
    // The list is matched by id, and the result follows the parameter table: OB.BPD comes out
    // first although kFLId is listed before it.
    UCUACalcMng::GetCUAParamList(arr, &items);
    EXPECT_EQ(ToVector(arr), (std::vector<std::string>{"OB.BPD", "OB.FL", "OB.ACc"}));
    UCUACalcMng::SetParamAttr("OB.BPD", false);
    // Both conditions have to hold: OB.BPD is still listed but disabled, so it drops out.
    UCUACalcMng::GetCUAParamList(arr, &items);
    EXPECT_EQ(ToVector(arr), (std::vector<std::string>{"OB.FL", "OB.ACc"}));
    // An empty list isn't the same as no list: it filters everything out, while leaving the
    // argument off lists every enabled parameter.
    const std::vector<int32_t> none;
    UCUACalcMng::GetCUAParamList(arr, &none);
    EXPECT_EQ(arr.size(), 0);
}

TEST(BiophysicalProfileTest, ItemsAndLabels)
{
    ScopedNlsTable nls;
    // Filled beforehand to show that the call replaces the contents and doesn't append.
    std::vector<int32_t> items = {1, 2, 3};
    UFBPDataHandler::GetFBPItemList(items);
    // The order is part of the result: 8048 comes last although it is the lowest id.
    EXPECT_EQ(items, (std::vector<int32_t>{8049, 8050, 8051, 8052, 8048}));
    for (int32_t n_id = 8040; n_id <= 8060; ++n_id)
        EXPECT_EQ(UFBPDataHandler::IsFBPItem(n_id), n_id >= 8048 && n_id <= 8052) << n_id;
    EXPECT_EQ(UFBPDataHandler::GetFBPTotalScoreId(), 8054);

    struct Case
    {
        int32_t id;
        const char* label;
    };
    // Ids without a label of their own, such as 8053 and 0, fall back to "AF" and not to null.
    const Case cases[] = {{8048, "AF"}, {8049, "FHR"}, {8050, "FM"},  {8051, "FBM"},
                          {8052, "FT"}, {8054, "Total Score"}, {8053, "AF"}, {0, "AF"}};
    for (const Case& c : cases)
        EXPECT_STREQ(UFBPDataHandler::GetFetusScoreString(c.id), c.label) << c.id;
    // The block alternates key and translation, each ended by a zero byte. The literal already
    // spells out its last zero, so one is taken off sizeof for the terminator the language adds.
    static const char block[] = "Total Score\0Gesamt\0FHR\0FHF\0";
    NLSSetup(block, sizeof(block) - 1);
    EXPECT_STREQ(UFBPDataHandler::GetFetusScoreString(8054), "Gesamt");
    EXPECT_STREQ(UFBPDataHandler::GetFetusScoreString(8049), "FHF");
}

TEST(BiophysicalProfileTest, NotesCarryTheirControlBytes)
{
    ScopedNlsTable nls;
    // Kept as separate characters because a hex escape runs on into following digits: "\x072
    // times" would start with the single character 0x72 and lose the 2.
    const char LE = 0x07;
    const char GE = 0x08;
    struct Case
    {
        int32_t id;
        std::string zero;
        std::string other;
    };
    const std::vector<Case> cases = {
        {8048, "No AF or AF volume < 2x2cm", "One or more AF volume >2x2cm"},
        {8049, std::string(1, LE) + "2 times,or Reactive FHR " + LE + "15bpm",
         std::string("Reactive FHR") + GE + "15bpm,duration" + GE + "15s," + GE + "2 times"},
        {8050, std::string("FM") + LE + "2 times",
         std::string("FM") + GE + "3 times(Continuous movement is deemed to 1 time)"},
        {8051, std::string("No FBM or duration ") + LE + "30s", std::string("FBM") + GE + "1 times,duration " + GE + "30s"},
        {8052, "Limbs stretch,no bend,fingers loose", std::string("Limbs and spine stretch-bend") + GE + "1 times"},
    };
    using NoteFn = const char* (*)(int32_t);
    // The order has to follow the cases from 8048 to 8052, because the loop uses one index for
    // both.
    const NoteFn per_item[] = {&UFBPDataHandler::GetAFNoteId, &UFBPDataHandler::GetFHRNoteId,
                               &UFBPDataHandler::GetFMNoteId, &UFBPDataHandler::GetFBMNoteId,
                               &UFBPDataHandler::GetFTNoteId};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        EXPECT_EQ(std::string(UFBPDataHandler::GetNoteIdFormFBPGrade(c.id, 0)), c.zero) << c.id;
        // Only a score of 0 picks the first text; anything else, even -1, gets the other.
        for (int32_t n_score : {1, 2, -1})
            EXPECT_EQ(std::string(UFBPDataHandler::GetNoteIdFormFBPGrade(c.id, n_score)), c.other) << c.id;
        EXPECT_EQ(std::string(per_item[i](0)), c.zero) << c.id;
        EXPECT_EQ(std::string(per_item[i](2)), c.other) << c.id;
    }
    // The control bytes are part of the translation key.
    const std::string key = std::string("FM") + LE + "2 times";
    // Built from strings and single zero characters, so size() counts both terminators; a plain C
    // string would end at the first.
    const std::string block = key + '\0' + "FM wenig" + '\0';
    NLSSetup(block.data(), static_cast<unsigned>(block.size()));
    EXPECT_STREQ(UFBPDataHandler::GetFMNoteId(0), "FM wenig");
    // Done while block still exists: nls was declared first, so it is destroyed only after block
    // is gone.
    NLSResetForTesting();

    ScopedAssertRecorder asserts;
    // An unknown id gives null and a report here, while GetFetusScoreString answers the same 8053
    // with "AF".
    EXPECT_EQ(UFBPDataHandler::GetNoteIdFormFBPGrade(8053, 0), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

TEST(BiophysicalProfileTest, TotalScoreNotes)
{
    ScopedNlsTable nls;
    const std::string high = "Chronic asphyxia risk high";
    const std::string suspicious = "Chronic asphyxia risk suspicious";
    const std::string normal = "Normal,chronic asphyxia risk low";
    struct Case
    {
        int32_t total;
        // Refers to the strings declared above, which have to outlive the table.
        const std::string& note;
    };
    // The limits lie between 3 and 4 and between 6 and 7. A negative total falls into the lowest
    // band and isn't reported as an error.
    const Case cases[] = {{-1, high},        {0, high},         {2, high},   {3, high},   {4, suspicious},
                          {5, suspicious},   {6, suspicious},   {7, normal}, {8, normal}, {10, normal}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::string(UFBPDataHandler::GetFBPResultNoteID(c.total)), c.note) << c.total;
        // With id 8054 the score argument is the total, and both ways have to give the same note.
        EXPECT_EQ(std::string(UFBPDataHandler::GetNoteIdFormFBPGrade(8054, c.total)), c.note) << c.total;
    }
}

TEST(BiophysicalProfileTest, AmnioticFluidGrades)
{
    struct Case
    {
        float value;
        int32_t unit;
        int32_t grade;
    };
    // The unit decides how a value is read: 0.03 in 3000 is grade 2, while 0.9 in 3001 is grade 0.
    // In 3002 the lower limit lies just under 10, since 9.99 gives 0 and 9.995 gives 1, and the
    // upper one between 20.04 and 20.05.
    const Case cases[] = {
        {1.0f, 3001, 1},  {2.0f, 3001, 1},   {2.1f, 3001, 2},  {0.9f, 3001, 0},  {9.99f, 3002, 0},
        {9.995f, 3002, 1}, {20.04f, 3002, 1}, {20.05f, 3002, 2}, {0.0f, 3002, 0}, {0.03f, 3000, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UFBPDataHandler::GetAFGradeFromValue(c.value, c.unit), c.grade) << c.value << " " << c.unit;
}
