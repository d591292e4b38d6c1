// The OB formula dialogs' checks: tables of texts with the parameters
// offered, the input checks and verify buttons with their messages, the
// stored form and back (captions inside longer names and function names
// included), the fetal-growth test run with Python as the oracle, and the
// name checks and new ids.

#include "ObModelFixture.h"
#include "ScopedAssertRecorder.h"
#include "UCustomAuthorIdVerifier.h"
#include "UEditFormulaNameChecker.h"
#include "UEditObFGFormulaDlgController.h"
#include "UEditObGAFormulaDlgController.h"
#include "UOBFormulaVerifier.h"
#include "UStringArray.h"
#include "UTextFileTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ob_model_test;

namespace
{
using Params = IUEditObFormulaDlgController::ParamList;
using Refs = IUEditObFormulaDlgController::RefList;
using Prompt = meas_test::ScopedRecordingPrompts::Prompt;
// These ids belong to items chosen for awkward captions: "ACc" starts with "AC", "N" is also a
// letter of the function name LN, and "Liver_IMT_x" holds underscores. Tests below rely on both
// the ids and the captions that CheckParams pairs with them.
constexpr int32_t kCheckACc = 9105;
constexpr int32_t kCheckN = 9121;
constexpr int32_t kCheckLiver = 9122;
constexpr int32_t kCheckOwn = 100000021;
constexpr int32_t kCheckGA = 38038;

// What the dialogs offer: the items under their formula names, and the GA
// (in weeks on the GA dialog, in days on the growth dialog).
Params CheckParams(UnitType e_ga_unit = 21001)
{
    // The unit argument touches the GA entry only. The last entry has a caption of 32 characters;
    // it is offered like the others, yet a formula that uses it is expected to fail.
    return {{"BPD", 3002, kBPD},      {"HC", 3002, kHC},  {"AC", 3002, kAC},
            {"ACc", 3002, kCheckACc}, {"N", 3002, kCheckN}, {"Liver_IMT_x", 3001, kCheckLiver},
            {"GA", e_ga_unit, kCheckGA}, {std::string(32, 'L'), 3002, kFL}};
}

// Builds a record as a dialog would hold it: the expressions are typed text with captions, not the
// stored M0/M1 form, and no variable ids are filled in. One unit serves for both the value and the
// deviation, and n_sd 0 stands for no deviation.
UCustomObFormulaInfo CheckRecord(const char* sz_name, const char* sz_calc, const char* sz_plus, const char* sz_minus,
                                 UnitType e_unit, int32_t n_sd)
{
    UCustomObFormulaInfo formula;
    formula.strAuthorName = sz_name;
    formula.calcFormula.strExpression = sz_calc;
    formula.upperFormula.strExpression = sz_plus;
    formula.lowerFormula.strExpression = sz_minus;
    formula.eCalcUnitType = e_unit;
    formula.eSDType = n_sd;
    formula.eSDUnitType = e_unit;
    return formula;
}
} // namespace

TEST_F(ObModelTest, FormulaTextsAreCheckedAgainstTheOfferedParameters)
{
    // The refs column lists each item once, in order of first use, so "BPD+BPD*BPD" gives one
    // entry. It also pins what a failed check leaves: "BPD*" leaves nothing, while "BPD+XYZ" keeps
    // the BPD found. "BPD+HC+AC" finds all three and fails because a formula may use two items at
    // most. Captions are case sensitive, so "bpd*2" finds none.
    const struct
    {
        std::string text;
        bool fetal_growth;
        bool passes;
        std::vector<std::pair<int32_t, UnitType>> refs;
    } cases[] = {
        {"BPD*2", false, true, {{kBPD, 3002}}},
        {"2.5+3", false, true, {}},
        {"LN(BPD)+POW(HC,2)", false, true, {{kBPD, 3002}, {kHC, 3002}}},
        {"GA*0.1", false, true, {{kCheckGA, 21001}}},
        {"GA*0.1", true, true, {{kCheckGA, 21000}}},
        {"BPD+BPD*BPD", false, true, {{kBPD, 3002}}},
        {"", false, false, {}},
        {"BPD*", false, false, {}},
        {"(BPD+1", false, false, {}},
        {"BPD+XYZ", false, false, {{kBPD, 3002}}},
        {"bpd*2", false, false, {}},
        {"BPD+HC+AC", false, false, {{kBPD, 3002}, {kHC, 3002}, {kAC, 3002}}},
        {std::string(32, 'L') + "*2", false, false, {}},
    };
    for (const auto& c : cases)
    {
        Refs refs;
        // The list starts with a stale entry that no expected list contains, so every row also
        // proves that the check empties the list first, even for the empty text.
        refs.emplace_back(new UMeasDefStructApp::FormulaRefItem()); // freed by the check
        // CheckParams() offers GA in 21001 here for every row. The growth row still expects 21000,
        // so the check itself sets the GA unit for growth formulas instead of copying the offered
        // one.
        EXPECT_EQ(UOBFormulaVerifier::CheckFormulaStr(c.fetal_growth, CheckParams(), c.text.c_str(), refs), c.passes)
            << c.text;
        // The references are held through pointers, so their ids and units are copied into pairs
        // that can be compared by value.
        std::vector<std::pair<int32_t, UnitType>> found;
        for (const auto& p_ref : refs)
            found.emplace_back(p_ref->nItemId, p_ref->eUnit);
        EXPECT_EQ(found, c.refs) << c.text;
    }
    // A null text must simply fail. The list is a temporary reached through a dereferenced
    // pointer, which gives the modifiable object the call needs and lasts until the statement
    // ends.
    EXPECT_FALSE(UOBFormulaVerifier::CheckFormulaStr(false, CheckParams(), nullptr, *std::make_unique<Refs>()));

    UEditObGAFormulaDlgController ga;
    ScopedAssertRecorder asserts;
    // The two enum ends are markers, not formula boxes. Each must be refused and must report one
    // assertion, which the recorder catches; that explains the count of two below.
    EXPECT_FALSE(ga.CheckFormulaStr(CheckParams(), "BPD", eFormulation_Undef));
    EXPECT_FALSE(ga.CheckFormulaStr(CheckParams(), "BPD", eFormulation_Max));
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "eTypeFormula > eFormulation_Undef && eTypeFormula < eFormulation_Max");
    // The controller keeps a separate reference list for each box: checking the minus text fills
    // the minus list and leaves the calculation list empty. The failing "HC/" afterwards must
    // clear the entry this line made, so a list never outlives the text it came from.
    ASSERT_TRUE(ga.CheckFormulaStr(CheckParams(), "HC/2", eFormulation_Minus));
    EXPECT_EQ(ga.GetRefList(eFormulation_Minus).size(), 1u);
    EXPECT_TRUE(ga.GetRefList(eFormulation_Calc).empty());
    ASSERT_FALSE(ga.CheckFormulaStr(CheckParams(), "HC/", eFormulation_Minus));
    EXPECT_TRUE(ga.GetRefList(eFormulation_Minus).empty());
    // The base checks nothing.
    UEditObFormulaDlgControllerBase base;
    Refs refs;
    // The base class gives neutral answers: no text passes its check, yet the input check reports
    // OK and a new id is empty. A dialog that forgot to override the input check would therefore
    // accept anything.
    EXPECT_FALSE(base.CheckFormulaStr(CheckParams(), "BPD", refs));
    UCustomObFormulaInfo record;
    EXPECT_EQ(base.CheckForInputRequirements(CheckParams(), record), eVerify_OK);
    EXPECT_EQ(base.AllocateFormulaId(kBPD, "Any", ""), "");
}

TEST_F(ObModelTest, InputChecksAnswerTheBoxAtFaultWithItsMessage)
{
    const Prompt kNoName{"message", "Please input author name.", "Warning"};
    // The rows pin the order of the checks: name, main formula, unit, plus, minus; the first fault
    // ends the check with its own result. In "GA: no unit" the plus text is "junk", but the
    // missing unit is met first and no prompt appears. With no deviation chosen, empty GA limits
    // pass, while a wrong one that was typed is still reported.
    const struct
    {
        const char* name;
        bool fetal_growth;
        UCustomObFormulaInfo record;
        eOBFormulaVerifyResult result;
        std::vector<Prompt> prompts;
    } cases[] = {
        {"GA: no name", false, CheckRecord("", "BPD*2", "", "", 21000, 0), eVerify_NoAuthorName, {kNoName}},
        {"GA: wrong GA formula", false, CheckRecord("A", "BPD*", "", "", 21000, 0), eVerify_CalcWrong,
         {{"message", "GA formula is ERROR!", "Warning"}}},
        {"GA: no unit", false, CheckRecord("A", "BPD*2", "junk", "", 0, 1), eVerify_SDNotChecked, {}},
        {"GA: no deviation, none given", false, CheckRecord("A", "BPD*2", "", "", 21000, 0), eVerify_OK, {}},
        {"GA: deviation, both given", false, CheckRecord("A", "BPD*2", "BPD*0.1", "2", 21000, 1), eVerify_OK, {}},
        {"GA: deviation without plus", false, CheckRecord("A", "BPD*2", "", "2", 21000, 1), eVerify_PlusWrong,
         {{"warning", "Deviation(+) formula is ERROR!", ""}}},
        {"GA: wrong minus", false, CheckRecord("A", "BPD*2", "3", "BPD+", 21000, 2), eVerify_MinusWrong,
         {{"warning", "Deviation(-) formula is ERROR!", ""}}},
        {"GA: no deviation, a wrong one given", false, CheckRecord("A", "BPD*2", "XYZ", "", 21000, 0),
         eVerify_PlusWrong, {{"warning", "Deviation(+) formula is ERROR!", ""}}},
        {"FG: no name", true, CheckRecord("", "GA*2", "", "", 3002, 0), eVerify_NoAuthorName, {kNoName}},
        {"FG: measure of another item", true, CheckRecord("F", "GA*BPD", "", "", 3002, 0), eVerify_CalcWrong,
         {{"warning", "Measure formula is ERROR!", ""}}},
        {"FG: no unit", true, CheckRecord("F", "GA*2", "", "", 0, 1), eVerify_SDNotChecked, {}},
        {"FG: limits of one variable", true, CheckRecord("F", "GA*2", "BPD*1.1", "BPD*0.9", 3002, 1), eVerify_OK, {}},
        {"FG: wrong maximum", true, CheckRecord("F", "GA*2", "BPD*", "1", 3002, 1), eVerify_PlusWrong,
         {{"message", "Max value formula is ERROR!", "Warning"}}},
        {"FG: maximum of two variables", true, CheckRecord("F", "GA*2", "BPD+GA", "1", 3002, 1), eVerify_PlusWrong,
         {{"message", "Formula is permitted to include only one variable!", "Warning"}}},
        {"FG: wrong minimum", true, CheckRecord("F", "GA*2", "BPD", "", 3002, 3), eVerify_MinusWrong,
         {{"message", "Min value formula is ERROR!", "Warning"}}},
    };
    for (const auto& c : cases)
    {
        // The prompt recorder belongs to the fixture and gathers across calls, so it is emptied
        // for each row; otherwise earlier messages would break the exact comparison.
        m_prompts.Clear();
        UEditObGAFormulaDlgController ga;
        UEditObFGFormulaDlgController fg;
        // The two controllers are different classes, so one branch is cast to the shared interface
        // to give the conditional expression a single type.
        IUEditObFormulaDlgController& controller = c.fetal_growth ? static_cast<IUEditObFormulaDlgController&>(fg) : ga;
        UCustomObFormulaInfo record = c.record;
        EXPECT_EQ(controller.CheckForInputRequirements(CheckParams(c.fetal_growth ? 21000 : 21001), record), c.result)
            << c.name;
        EXPECT_EQ(m_prompts.Prompts(), c.prompts) << c.name;
    }
}

TEST_F(ObModelTest, VerifyButtonsTellWhatIsWrong)
{
    const Prompt kOK{"message", "Formula is OK!", "Information"};
    const Prompt kError{"message", "Formula is ERROR!", "Warning"};
    const Prompt kNull{"message", "Formula string is null!", "Information"};
    enum Button
    {
        GA_BUTTON,
        FG_MEASURE,
        FG_LIMIT
    };
    // Null and empty text give the same prompt. The two growth buttons have different rules: the
    // measure may use GA only, so "GA+BPD" is refused, while a limit may use any one variable or
    // none, so "4" passes and "BPD*GA" does not. A text that does not parse gets the general error
    // instead of the rule's message.
    const struct
    {
        Button button;
        const char* text;
        bool ok;
        Prompt prompt;
    } cases[] = {
        {GA_BUTTON, "", false, kNull},
        {GA_BUTTON, "BPD*3+1", true, kOK},
        {GA_BUTTON, "BPD*", false, kError},
        {FG_MEASURE, nullptr, false, kNull},
        {FG_MEASURE, "GA*GA*0.01", true, kOK},
        {FG_MEASURE, "GA+BPD", false, {"message", "Formula is permitted to include GA only!", "Warning"}},
        {FG_MEASURE, "GA+", false, kError},
        {FG_LIMIT, "", false, kNull},
        {FG_LIMIT, "BPD*1.2", true, kOK},
        {FG_LIMIT, "4", true, kOK},
        {FG_LIMIT, "BPD*GA", false, {"message", "Formula is permitted to include only one variable!", "Warning"}},
        {FG_LIMIT, "BPD*XYZ", false, kError},
    };
    UEditObGAFormulaDlgController ga;
    UEditObFGFormulaDlgController fg;
    for (const auto& c : cases)
    {
        // Each press must give exactly one prompt, including a success, so the record is cleared
        // before it.
        m_prompts.Clear();
        bool b_ok = false;
        switch (c.button)
        {
        case GA_BUTTON: b_ok = ga.VerifyGAFormulaStr(CheckParams(), c.text); break;
        case FG_MEASURE: b_ok = fg.VerifyFGFormulaStr(CheckParams(21000), c.text); break;
        case FG_LIMIT: b_ok = fg.VerifyFGSDFormulaStr(CheckParams(21000), c.text); break;
        }
        const char* sz_text = c.text != nullptr ? c.text : "(null)";
        EXPECT_EQ(b_ok, c.ok) << sz_text;
        EXPECT_EQ(m_prompts.Prompts(), std::vector<Prompt>{c.prompt}) << sz_text;
    }
    // The buttons keep nothing: the measure list is the input check's.
    EXPECT_TRUE(fg.CheckFGVariable(kBPD));
}

// The stored form names variables M0 and M1 and goes back to the typed
// text, also where one caption is part of another name or of a function.
TEST_F(ObModelTest, StoredFormGoesBackToTheTypedText)
{
    // M numbers follow first use: "AC+ACc" makes AC M0, whereas "LN(ACc)*2+POW(AC,2)" makes ACc
    // M0. A plain text replacement of AC would turn ACc into "M0c", and one of N would damage LN.
    // A repeated name keeps its number, so the N row counts one variable. A constant has no
    // variable and its first item stays -1.
    const struct
    {
        const char* text;
        bool fetal_growth;
        const char* stored;
        int32_t count;
        int32_t first_item;
    } cases[] = {
        {"LN(ACc)*2+POW(AC,2)", false, "LN(M0)*2+POW(M1,2)", 2, kCheckACc},
        {"AC+ACc", false, "M0+M1", 2, kAC},
        {"N*LN(N)+EXP(N)", false, "M0*LN(M0)+EXP(M0)", 1, kCheckN},
        {"BPD * 2 + HC", false, "M0 * 2 + M1", 2, kBPD},
        {"Liver_IMT_x/2", false, "M0/2", 1, kCheckLiver},
        {"GA*0.5+SQRT(GA)", true, "M0*0.5+SQRT(M0)", 1, kCheckGA},
        {"12.5", false, "12.5", 0, -1},
    };
    for (const auto& c : cases)
    {
        Refs refs;
        // The list filled here decides which item becomes M0 and which M1, so the check must pass
        // before the formula is created.
        ASSERT_TRUE(UOBFormulaVerifier::CheckFormulaStr(c.fetal_growth, CheckParams(21000), c.text, refs)) << c.text;
        const UCustomObFormula stored = UEditObFormulaDlgControllerBase::CreateCustomFormula(c.text, refs);
        EXPECT_EQ(stored.strExpression, c.stored) << c.text;
        EXPECT_EQ(stored.m_nVariableNum, c.count) << c.text;
        EXPECT_EQ(stored.nItemId1, c.first_item) << c.text;
        // The way back receives only the stored formula, so the captions have to come from the
        // item ids in it. An offered name that differs from the item's caption would not survive
        // the round trip.
        EXPECT_EQ(UEditObFormulaDlgControllerBase::GetFormulaText(stored), c.text) << c.text;
    }

    // The dialog's record: its three texts become the stored form of the
    // last checks, and an export writes that form.
    UEditObFGFormulaDlgController fg;
    UCustomObFormulaInfo record = CheckRecord("F", "GA*2", "BPD*1.1", "BPD*0.9", 3002, 1);
    // This check must come before the export, because it fills the three reference lists from
    // which the typed texts are converted.
    ASSERT_EQ(fg.CheckForInputRequirements(CheckParams(21000), record), eVerify_OK);
    const std::string str_path = m_obHost.File("fg-formula.txt");
    // The export changes the record passed in as well as writing the file. Numbering starts afresh
    // in each formula, so M0 is GA in the measure but BPD in both limits.
    fg.ExportFormula(UObTableItem::FG_TABLE, record, str_path.c_str());
    EXPECT_EQ(record.calcFormula.strExpression, "M0*2");
    EXPECT_EQ(record.calcFormula.nItemId1, kCheckGA);
    EXPECT_EQ(record.calcFormula.eUnit1, 21000);
    EXPECT_EQ(record.upperFormula.strExpression, "M0*1.1");
    EXPECT_EQ(record.lowerFormula.nItemId1, kBPD);
    UStringArray lines;
    // The line count is asserted first because the checks below index into the array.
    ASSERT_EQ(UTextFileTool::ReadFile(str_path.c_str(), lines), 20);
    EXPECT_STREQ(lines[1], "0");
    EXPECT_STREQ(lines[10], "M0*2");
}

// The test run over GA 1 to 315 days, with the formulas' values at a few
// GAs worked out by Python.
TEST_F(ObModelTest, GrowthFormulasAreTestRunOverTheWholeGARange)
{
    UEditObFGFormulaDlgController fg;
    UCustomObFormulaInfo record =
        CheckRecord("F", "0.2*GA+LN(GA)*3", "BPD*1.1+1", "BPD*0.9-1", 3002, SD_TYPE_1SD);
    // Fills the reference lists that both CreateCustomFormula calls and the later test run depend
    // on.
    ASSERT_EQ(fg.CheckForInputRequirements(CheckParams(21000), record), eVerify_OK);
    const UCustomObFormula measure =
        UEditObFormulaDlgControllerBase::CreateCustomFormula("0.2*GA+LN(GA)*3", fg.GetRefList(eFormulation_Calc));
    const UCustomObFormula maximum =
        UEditObFormulaDlgControllerBase::CreateCustomFormula("BPD*1.1+1", fg.GetRefList(eFormulation_Plus));
    // Python prints two numbers per GA, the measure and then the maximum, so GA number i has its
    // pair at 2*i and 2*i+1. For GA 1 the logarithm is 0, giving a measure of 0.2 and a maximum of
    // 0.2*1.1+1 = 1.22.
    const std::vector<double> oracle = ob_test::PythonNumbers(
        "import math\n"
        "for ga in (1, 37, 140, 315):\n"
        "    m = 0.2*ga + math.log(ga)*3\n"
        "    print(repr(m), repr(m*1.1 + 1))\n");
    ASSERT_EQ(oracle.size(), 8u);
    const int gas[] = {1, 37, 140, 315};
    for (int i = 0; i < 4; ++i)
    {
        const float f_m = UOBFormulaVerifier::CalcOneParaFGFormula(measure, static_cast<float>(gas[i]), 21000);
        EXPECT_NEAR(f_m, oracle[2 * i], 1e-4) << gas[i];
        // The limit is a function of the measured item, so the measure just computed is passed in
        // as its BPD value together with the GA.
        EXPECT_NEAR(UOBFormulaVerifier::CalcTwoParaFGFormula(maximum, static_cast<int16_t>(gas[i]), 21000, f_m, 3002),
                    oracle[2 * i + 1], 1e-4)
            << gas[i];
    }
    m_prompts.Clear();
    // A test run that succeeds is silent, unlike the verify buttons. At GA 1 the minimum is
    // 0.2*0.9-1 = -0.82, so a negative minimum is accepted as long as it lies below the measure.
    EXPECT_TRUE(fg.VerifyFGMeasValue(record));
    EXPECT_TRUE(m_prompts.Prompts().empty());

    // Each row breaks one rule. With GA*0.3 the measure at day 10 is 3, so BPD*1.2 puts the
    // minimum at 3.6, above it, and BPD*0.5 puts the maximum at 1.5, below it. The limit
    // 1/(GA-50)+1000 stays far above the measure on other days and fails only at day 50, so the
    // run must visit that day. The last row has the same division but passes, as no deviation is
    // chosen.
    const struct
    {
        const char* name;
        UCustomObFormulaInfo record;
        bool ok;
        std::vector<Prompt> prompts;
    } cases[] = {
        {"measure leaving the range", CheckRecord("F", "POW(10,GA/20)", "BPD*1.1", "BPD*0.9", 3002, 1), false,
         {{"warning", "Measure formula is ERROR!", ""}}},
        {"minimum above the measure", CheckRecord("F", "GA*0.3", "BPD*2", "BPD*1.2", 3002, 1), false,
         {{"warning", "Measure value must be more than sd minus and less than sd plus", ""}}},
        {"maximum below the measure", CheckRecord("F", "GA*0.3", "BPD*0.5", "0", 3002, 1), false,
         {{"warning", "Measure value must be more than sd minus and less than sd plus", ""}}},
        {"maximum dividing by zero", CheckRecord("F", "GA*0.3", "1/(GA-50)+1000", "0", 3002, 1), false,
         {{"message", "Max value formula is ERROR!", "Warning"}}},
        {"no deviation: the limits are not run", CheckRecord("F", "GA*0.3", "1/(GA-50)", "0", 3002, 0), true, {}},
    };
    for (const auto& c : cases)
    {
        UEditObFGFormulaDlgController controller;
        UCustomObFormulaInfo checked = c.record;
        // A new controller has empty reference lists, so all three texts are checked before the
        // run. Prompts are cleared afterwards so that only those of the run are compared.
        controller.CheckFormulaStr(CheckParams(21000), checked.calcFormula.strExpression.c_str(), eFormulation_Calc);
        controller.CheckFormulaStr(CheckParams(21000), checked.upperFormula.strExpression.c_str(), eFormulation_Plus);
        controller.CheckFormulaStr(CheckParams(21000), checked.lowerFormula.strExpression.c_str(), eFormulation_Minus);
        m_prompts.Clear();
        EXPECT_EQ(controller.VerifyFGMeasValue(checked), c.ok) << c.name;
        EXPECT_EQ(m_prompts.Prompts(), c.prompts) << c.name;
    }
}

TEST_F(ObModelTest, NameChecksAndNewFormulaIds)
{
    StartOb();
    // The table is built in a lambda called at once, so it can be const. The local rows are gone
    // when the lambda returns, so this counts on AddTable having taken its own copy.
    const UCustomObTable mine = [] {
        UCustomObTable table(kBPD, "OB.BPD_Mine", "Mine");
        const UGATable rows = ModelGATable(kBPD, "OB.BPD_Mine", SD_TYPE_1SD, {{10.0f, 1, 60, 1}, {90.0f, 1, 240, 1}});
        table.AddTable(&rows);
        return table;
    }();
    m_pCalculator->GetObTableLib()->RegisterCustomTable(&mine);
    UEditObGAFormulaDlgController ga;
    UEditObFGFormulaDlgController fg;
    for (IUEditObFormulaDlgController* p : {static_cast<IUEditObFormulaDlgController*>(&ga),
                                            static_cast<IUEditObFormulaDlgController*>(&fg)})
    {
        // The GA list of the item names the table for both dialogs.
        EXPECT_EQ(p->AllocateFormulaId(kBPD, "Mine", ""), "");
        // An id that already exists is returned unchanged, even though the name is taken; only an
        // empty id leads to a new one, or to an empty answer if the name is in use.
        EXPECT_EQ(p->AllocateFormulaId(kBPD, "Mine", "Kept.Id"), "Kept.Id");
        // True means a clash. Keeping the old name is no clash, nor is a name that differs in case
        // or one used under another item; only renaming "Old" to the taken "Mine" is.
        EXPECT_FALSE(p->CheckEditFormulaName(kBPD, "Id", "Mine", "Mine"));
        EXPECT_TRUE(p->CheckEditFormulaName(kBPD, "Id", "Mine", "Old"));
        EXPECT_FALSE(p->CheckEditFormulaName(kBPD, "Id", "mine", "Old"));
        EXPECT_FALSE(p->CheckEditFormulaName(kHC, "Id", "Mine", "Old"));
    }
    // The GA or FG part of the id keeps the two dialogs apart when both use the same name for the
    // same item.
    EXPECT_EQ(ga.AllocateFormulaId(kBPD, "Fresh", ""), "OB.BPD_GA_Fresh");
    EXPECT_EQ(fg.AllocateFormulaId(kBPD, "Fresh", ""), "OB.BPD_FG_Fresh");
    // For this item the prefix is a braced identifier instead of a short name, and its last group
    // ends in the item id 100000021. An id that no item has, such as 4242, gives an empty result.
    EXPECT_EQ(URepeatedFormulaNameChecker::GenerateNewFormulaId(kCheckOwn, "F", true),
              "{0F1E2D3C-0000-0000-0000-000100000021}_GA_F");
    EXPECT_EQ(URepeatedFormulaNameChecker::GenerateNewFormulaId(4242, "F", true), "");
    EXPECT_TRUE(UCustomAuthorIdVerifier::IsCustomAuthorId("OB.BPD_Mine"));
    EXPECT_FALSE(UCustomAuthorIdVerifier::IsCustomAuthorId(kBPDHadlock));
}

TEST_F(ObModelTest, ItemCaptionsUnitsAndTextTools)
{
    EXPECT_STREQ(UEditObFormulaDlgControllerBase::GetMeasItemCaption(kCheckLiver), "Liver_IMT_x");
    EXPECT_EQ(UEditObFormulaDlgControllerBase::GetMeasItemUnit(kCheckLiver), 3001);
    {
        // An unknown item gives an empty caption and unit 0 instead of stopping, and each call
        // reports one assertion.
        ScopedAssertRecorder asserts;
        EXPECT_STREQ(UEditObFormulaDlgControllerBase::GetMeasItemCaption(4242), "");
        EXPECT_EQ(UEditObFormulaDlgControllerBase::GetMeasItemUnit(4242), 0);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_item", "p_item"}));
    }
    // The order of the offered units counts: 8001 comes before 8000, but 3001 before 3002. A unit
    // with no list, such as 21000, offers nothing and reports an assertion.
    const struct
    {
        UnitType unit;
        std::vector<UnitType> offered;
    } units[] = {{3002, {3001, 3002}}, {2002, {2002, 2003}}, {8001, {8001, 8000}}, {11000, {11000}},
                 {13000, {13000}},     {21000, {}}};
    for (const auto& u : units)
    {
        ScopedAssertRecorder asserts;
        // The list starts with an entry to show that the call appends and leaves what the caller
        // had, so a caller who reuses a list must clear it.
        std::vector<UnitType> vec_units{1};
        UEditObFormulaDlgControllerBase::GetMeasItemUnitTypeList(vec_units, u.unit);
        std::vector<UnitType> expected{1};
        expected.insert(expected.end(), u.offered.begin(), u.offered.end());
        EXPECT_EQ(vec_units, expected) << u.unit;
        EXPECT_EQ(asserts.Count(), u.offered.empty() ? 1u : 0u) << u.unit;
    }
    std::string str_name = "a b.c-d+e*f/g_h";
    UEditObFormulaDlgControllerBase::ReplaceNameString(str_name);
    EXPECT_EQ(str_name, "a_b_c_d_e_f_g_h");
    std::string str_text = "HC+HCc";
    // This replacement is plain text and also changes HC inside HCc, so it cannot be used alone to
    // turn captions into variables.
    UEditObFormulaDlgControllerBase::StringReplace(str_text, "HC", "X");
    EXPECT_EQ(str_text, "X+Xc");
}
