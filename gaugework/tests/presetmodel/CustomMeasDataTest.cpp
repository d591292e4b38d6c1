// The custom-measurement wizard's data side over a small real preset
// database: custom measurements with the items their ruler produces (the
// vessel ruler's area and volume flows too), formulas with bracketed names
// checked against the region's values, custom calculations made and
// changed, formulas read back, and everything saved and read back with
// sqlite3.

#include "MeasPresetServiceHost.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCustomMeasDataInterface.h"
#include "UMeasDAG.h"
#include "UMeasPackDefEx.h"
#include "UMeasWizardDataTools.h"
#include "URulerLib.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace preset_test;

namespace
{
// Package 3 (the region's own package) with studies for B and D, and the
// patient's age as an item of the graph.
const char* kCustomMeasRows = R"SQL(
INSERT INTO DAGNodeType VALUES(3,1,'');
INSERT INTO DAGNodeType VALUES(2301,10,'');
INSERT INTO DAGNodeType VALUES(2303,10,'');
INSERT INTO DAGNodeType VALUES(1027,25,'');
INSERT INTO MeasDAG VALUES(-1,3);
INSERT INTO MeasDAG VALUES(3,2301);
INSERT INTO MeasDAG VALUES(3,2303);
INSERT INTO MeasDAG VALUES(2301,3001);
INSERT INTO MeasDAG VALUES(2303,4001);
INSERT INTO MeasDAG VALUES(-1,1027);
INSERT INTO MeasPackageStd VALUES(3,'SMP',0,3,'SMP','');
INSERT INTO MeasStudyStd VALUES(2301,-1,'SMP B',-1,0,3,-1,-1,0,'SMP.B','');
INSERT INTO MeasStudyStd VALUES(2303,-1,'SMP D',-1,0,3,-1,-1,0,'SMP.D','');
INSERT INTO Pack2StudyEdge VALUES(3,2301,0);
INSERT INTO Pack2StudyEdge VALUES(3,2303,3);
INSERT INTO PatInfoItemStd VALUES(1027,'Age','','PAT.Age',1,0,13000,0,0.0,150.0,'');
)SQL";

// Fetched afresh at each use, so a lookup made after ReInitialize goes to the reloaded definitions
// and not through an older pointer.
UMeasDefManagerEx* CustomDefs() { return UMeasDefManagerEx::GetInstance(); }

// A by-value copy of one result, so a list taken before a reload can be compared with one taken
// after it. The defaulted equality compares all three fields.
struct CustomResult
{
    int32_t nItem;
    int32_t nType;
    bool bDisplay;
    bool operator==(const CustomResult&) const = default;
};

// Reads the results in the order the operation holds them, so comparing two of these lists checks
// the order too. Next has to run before the first read.
std::vector<CustomResult> CustomResults(int32_t n_op)
{
    std::vector<CustomResult> vec;
    UMeasOpDef::OpResult it(CustomDefs()->GetOpItemById(n_op));
    while (it.Next())
        vec.push_back({it.CurrTarget()->GetNodeId(), it.CurrentType(), it.CurrentIsDispaly()});
    return vec;
}

// The keys of mapResult are output types of ruler 1, and each value holds the display flag, the
// name and the unit. Of the three entries, 15 and 10 become items and 99 is dropped.
UMeasCustomMeas KidneyMeas()
{
    UMeasCustomMeas meas;
    meas.strName = "Kidney";
    meas.nAppRegion = 3;
    meas.nRulerType = 1;
    meas.bLeftRight = true;
    meas.mapResult[15] = {true, "Kidney Len", 3001};
    meas.mapResult[10] = {false, "Kidney Area", 2002};
    meas.mapResult[99] = {true, "Not produced", 3001}; // no output of the ruler
    // Only the pair 5, 7 reaches the new item. The pair with type 0 is left out, which the custom
    // data check of the first test relies on.
    meas.mapCustomData = {{5, 7}, {0, 9}};
    return meas;
}
} // namespace

TEST_F(MeasPresetServiceTest, CustomMeasurementGetsTheItemsItsRulerProduces)
{
    Start(kCustomMeasRows);
    // The last argument names the definition to edit, and 0 opens the wizard for making a new one.
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    const UMeasCustomMeas meas = KidneyMeas();
    ASSERT_TRUE(wizard.AddCustomMeas(&meas));
    // Kept in a local because m_nNewId belongs to the wizard and takes a new value with the next
    // definition it makes.
    const int32_t n_op = wizard.m_nNewId;
    UBaseMeasOpDef* p_op = CustomDefs()->GetOpItemById(n_op);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->GetNodeType(), MEAS_NODE_MEAS_OP_CUSTOM);
    // The star is added to the given name and is part of the caption, so a formula has to write
    // [Kidney Len*] to reach such an item.
    EXPECT_STREQ(p_op->GetCaption(), "Kidney*");
    EXPECT_EQ(p_op->GetRulerType(), 1);
    EXPECT_EQ(p_op->getParameter(1), 3);
    EXPECT_EQ(p_op->getParameter(2), 1);
    EXPECT_FALSE(p_op->HasParameter(4));
    // Ruler 1 has the B view, and package 3 links study 2301 with image kind 0, so the new
    // operation lands there.
    EXPECT_EQ(p_op->GetParentId(), 2301); // the B study of package 3
    EXPECT_FALSE(p_op->GetCanSelectMeasMethod());
    // Having a study as parent does not keep the operation out of the custom top package; it is a
    // child there as well.
    EXPECT_TRUE(CustomDefs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId)->HasChild(n_op));
    const std::vector<CustomResult> vec_results = CustomResults(n_op);
    // An ASSERT, because the lines below index both entries. The ruler's order puts 15 before 10,
    // which is not the order of the keys.
    ASSERT_EQ(vec_results.size(), 2u); // in the ruler's order
    EXPECT_EQ(vec_results[0].nType, 15);
    EXPECT_TRUE(vec_results[0].bDisplay);
    EXPECT_EQ(vec_results[1].nType, 10);
    EXPECT_FALSE(vec_results[1].bDisplay);
    UBaseMeasItemDefEx* p_len = CustomDefs()->GetItemById(vec_results[0].nItem);
    ASSERT_NE(p_len, nullptr);
    EXPECT_STREQ(p_len->GetCaption(), "Kidney Len*");
    EXPECT_EQ(p_len->GetUnit(), 3001);
    EXPECT_EQ(p_len->GetMeasMethod(), -1);
    // The left/right choice of the measurement is passed on to its items as parameter 2, where
    // calculations over them look for it.
    EXPECT_EQ(p_len->getParameter(2), 1);
    // The upper limit is not part of the request: it comes from the unit, here the largest value
    // the converter knows for 3001.
    EXPECT_EQ(p_len->GetHighLimit().fValue, UUnitConverter::GetMaxValue(3001));
    std::map<int32_t, int32_t> map_data;
    p_len->GetCustomData(map_data);
    EXPECT_EQ(map_data, (std::map<int32_t, int32_t>{{5, 7}}));

    // A name of the new measurement is taken now, its items' too.
    EXPECT_TRUE(UMeasWizardDataTools::IsCustomOpNameRepeated("Kidney", -1));
    // Asked without the star, although the stored caption is "Kidney Area*". The item counts even
    // though it is not displayed.
    EXPECT_TRUE(UMeasWizardDataTools::IsCustomItemNameRepeated("Kidney Area", -1));

    // Saved with the presets: rows of the op, its items and their values.
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT Caption, Ruler FROM MeasOp WHERE Id=" + std::to_string(n_op) + ";"), "Kidney*|1\n");
    EXPECT_EQ(Query("SELECT Caption, Unit FROM MeasItem WHERE Id=" + std::to_string(vec_results[0].nItem) + ";"),
              "Kidney Len*|3001\n");
    EXPECT_EQ(Query("SELECT Type, Value FROM CustomMeasInfo WHERE MeasId=" + std::to_string(vec_results[0].nItem) + ";"),
              "5|7\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasResult WHERE ParentId=" + std::to_string(n_op) + ";"), "2\n");

    // Loaded again from the preset database.
    UMeasDefManagerEx::ReInitialize();
    ASSERT_NE(CustomDefs()->GetOpItemById(n_op), nullptr);
    EXPECT_STREQ(CustomDefs()->GetOpItemById(n_op)->GetCaption(), "Kidney*");
    // Ids, output types, display flags and order all have to survive the save and the reload,
    // since the whole lists are compared.
    EXPECT_EQ(CustomResults(n_op), vec_results);
    EXPECT_STREQ(CustomDefs()->GetItemById(vec_results[1].nItem)->GetCaption(), "Kidney Area*");
}

// Two outputs are asked for, 70 and 82, and two results come back under other types: a hidden area
// of type 10 and a calculated flow of type 255.
TEST_F(MeasPresetServiceTest, VesselMeasurementGetsItsAreaAndTheVolumeFlowsAsked)
{
    Start(kCustomMeasRows);
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    UMeasCustomMeas meas;
    meas.strName = "Vessel";
    meas.nAppRegion = 3;
    meas.nRulerType = 65;
    meas.mapResult[70] = {true, "Vessel Area", 2002};
    meas.mapResult[82] = {true, "Flow A", 7002};
    {
        // The recorder lives only in this block, so it takes the reports of this one call and none
        // from the checks that follow.
        ScopedAssertRecorder asserts; // no velocity item: the flow's second variable is missing
        ASSERT_TRUE(wizard.AddCustomMeas(&meas));
    }
    UBaseMeasOpDef* p_op = CustomDefs()->GetOpItemById(wizard.m_nNewId);
    ASSERT_NE(p_op, nullptr);
    EXPECT_EQ(p_op->getParameter(10), 18);
    EXPECT_TRUE(p_op->GetCanSelectMeasMethod());
    EXPECT_EQ(p_op->GetParentId(), 2303); // the vessel trace runs on D
    const std::vector<CustomResult> vec_results = CustomResults(wizard.m_nNewId);
    ASSERT_EQ(vec_results.size(), 2u);
    EXPECT_EQ(vec_results[0].nType, 10);
    EXPECT_FALSE(vec_results[0].bDisplay);
    // The area's name is built from the measurement's name, "Vessel" plus " Vas Area" plus the
    // star, and not from the "Vessel Area" given for type 70.
    EXPECT_STREQ(CustomDefs()->GetItemById(vec_results[0].nItem)->GetCaption(), "Vessel Vas Area*");
    // The expected value borrows the item id from the result itself, so this line really tests
    // only the type 255 and the display flag.
    EXPECT_EQ((CustomResult{vec_results[1].nItem, 255, true}), vec_results[1]);
    // The flow must be a calculation item; for a plain measurement item the cast gives null and
    // the test stops at the next line.
    auto* p_flow = dynamic_cast<UCalcItemDefEx*>(CustomDefs()->GetItemById(vec_results[1].nItem));
    ASSERT_NE(p_flow, nullptr);
    EXPECT_STREQ(p_flow->GetFormulaDef()->GetFormulaStr(), "ABS(M1)*Area*60");
    EXPECT_EQ(p_flow->GetUnit(), 7002);
    // The formula names M1 and Area, but without a velocity item only Area is sure to be bound.
    // That is why the count is checked as at least 1 and Area is expected at index 0.
    ASSERT_GE(p_flow->GetVariableCount(), 1);
    // The flow is computed from the hidden area item, so that item has to exist even though the
    // user does not see it.
    EXPECT_EQ(p_flow->GetVariableByIndex(0).GetId(), vec_results[0].nItem);
    EXPECT_STREQ(p_flow->GetVariableByIndex(0).GetVarName(), "Area");
}

TEST_F(MeasPresetServiceTest, RulerViewsOfACustomMeasurement)
{
    Start(kCustomMeasRows);
    const struct
    {
        int32_t ruler;
        MEAS_VIEW_TYPE view;
    } views[] = {{1, MEAS_VIEW_B}, {8, MEAS_VIEW_M}, {18, MEAS_VIEW_D}, {20, UNDEF_MEAS_VIEW}, {65, MEAS_VIEW_D}};
    for (const auto& v : views)
        EXPECT_EQ(UCustomMeasDataInterface::GetRulerViewType(URulerLib::GetRulerProperty(v.ruler)), v.view) << v.ruler;
    // A ruler without a property record is allowed here and counts as having no view, the same
    // answer as for ruler 20.
    EXPECT_EQ(UCustomMeasDataInterface::GetRulerViewType(nullptr), UNDEF_MEAS_VIEW);
    // A colour-only ruler names no study: the operation has no parent.
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    UMeasCustomMeas meas;
    meas.strName = "Colour";
    meas.nAppRegion = 3;
    meas.nRulerType = 20;
    meas.mapResult[32] = {true, "Colour Vel", 5002};
    ASSERT_TRUE(wizard.AddCustomMeas(&meas));
    // The parent study is found through the ruler's view. Without a view the add still succeeds
    // and the parent id is -1.
    EXPECT_EQ(CustomDefs()->GetOpItemById(wizard.m_nNewId)->GetParentId(), -1);
    EXPECT_EQ(CustomResults(wizard.m_nNewId).size(), 1u);
    EXPECT_FALSE(UCustomMeasDataInterface::IsShieldUnit(2002));
    EXPECT_TRUE(UCustomMeasDataInterface::IsShieldUnit(2001));
    // The vector goes in with one entry already. After the call 16 are expected, with Age at index
    // 1 and id 1058 at the end.
    std::vector<PatInfoItemDef> vec_info(1);
    UCustomMeasDataInterface::GetPatientInfoItemList(vec_info);
    ASSERT_EQ(vec_info.size(), 16u);
    EXPECT_EQ(vec_info[1].strName, "Age");
    EXPECT_EQ(vec_info[15].nId, 1058);
}

// Each bracketed name is replaced by an alias, M1, M2 and so on, and the alias is mapped to an
// item id. A repeated name shares its alias, and names must match exactly, in case and in spaces.
TEST_F(MeasPresetServiceTest, FormulasWithBracketedNamesAreCheckedAgainstTheRegion)
{
    Start(kCustomMeasRows);
    // The limit applies to the converted text. M1 takes 2 characters, 42 times "+1" takes 84 and
    // the final 0 one more, 87 in all, while the bracketed text has 99. Another 0 makes 88 and is
    // refused, though "+100" is still a valid term.
    const std::string str_87 = "[Liver Length]" + [] {
        std::string s;
        for (int i = 0; i < 42; ++i)
            s += "+1";
        return s + "0";
    }();
    const struct
    {
        std::string formula;
        bool passes;
        // Null where the converted text is not compared: for the two long formulas, the blank one
        // and those with faulty brackets.
        const char* converted;
        std::map<std::string, int32_t> ids;
    } cases[] = {
        {"[Liver Length]*2", true, "M1*2", {{"M1", 6001}}},
        {"[Liver Length]+[Liver Length]", true, "M1+M1", {{"M1", 6001}}},
        {"[Age]/[Liver Width] + 1", true, "M1/M2 + 1", {{"M1", 1027}, {"M2", 6002}}},
        {"[My Item*]*[L/W]", true, "M1*M2", {{"M1", 100000001}, {"M2", 7001}}},
        {str_87, true, nullptr, {{"M1", 6001}}},
        {str_87 + "0", false, nullptr, {}},
        {"[a[b]]", false, nullptr, {}},
        {"x]", false, nullptr, {}},
        {"[]+1", false, nullptr, {}},
        {"[Liver Length", false, nullptr, {}},
        {"   ", false, nullptr, {}},
        {"2+3", false, "2+3", {}},
        {"[liver length]*2", false, "M1*2", {}},
        {"[Liver Length ]*2", false, "M1*2", {}},
        {"[Nobody]*2", false, "M1*2", {}},
        {"[Liver Length]*", false, "M1*", {}},
    };
    for (const auto& c : cases)
    {
        // A new wizard for each case, so that a formula or alias left by the case before cannot
        // make a check pass.
        UCustomMeasDataInterface wizard(10000020, 3, 0);
        EXPECT_EQ(wizard.CheckFormulaStr(c.formula, 3), c.passes) << c.formula;
        if (c.converted != nullptr)
        {
            EXPECT_EQ(wizard.m_strFormula, c.converted) << c.formula;
        }
        // A refused formula leaves no ids, even when its text was converted: "[Liver Length]*"
        // becomes "M1*", yet the map stays empty although the name is known.
        EXPECT_EQ(wizard.m_mapAliasId, c.ids) << c.formula;
    }
    {
        // Unlike the blank text in the table, the empty string is expected to raise an assertion.
        // The recorder has to exist before the call to catch it.
        ScopedAssertRecorder asserts;
        UCustomMeasDataInterface wizard(10000020, 3, 0);
        EXPECT_FALSE(wizard.CheckFormulaStr("", 3));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!strFormula.empty()"});
    }
    // Opened on the calculation item itself, a formula over that item is
    // refused; opened on its calculation operation it passes.
    UCustomMeasDataInterface on_item(10000020, 3, 100000002);
    EXPECT_FALSE(on_item.IsEditCalcOp());
    // Item 100000002 is My Calc* itself, so this formula would make the item depend on its own
    // value.
    EXPECT_FALSE(on_item.CheckFormulaStr("[My Calc*]+1", 3));
    EXPECT_TRUE(on_item.m_mapAliasId.empty());
    UCustomMeasDataInterface on_op(10000020, 3, 10000040);
    EXPECT_TRUE(on_op.IsEditCalcOp());
    // The operation's id is resolved to the item it calculates, and m_nEditOpId keeps the
    // operation.
    EXPECT_EQ(on_op.m_nEditId, 100000002);
    EXPECT_EQ(on_op.m_nEditOpId, 10000040);
    EXPECT_TRUE(on_op.CheckFormulaStr("[My Calc*]+1", 3));

    // The referenced items' qualifiers must agree.
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    // CheckRefItemAttr takes no formula: it works on the items that the last CheckFormulaStr left
    // in the wizard, so the order of the two calls matters.
    ASSERT_TRUE(wizard.CheckFormulaStr("[Liver Length]+[Liver Width]", 3));
    // Set to -1 first, so that 6001, 6002 and 2 can only have come from the call. They name the
    // two items that disagree and the parameter in which they do.
    int32_t n_first = -1;
    int32_t n_other = -1;
    int32_t n_param = -1;
    EXPECT_FALSE(wizard.CheckRefItemAttr(n_first, n_other, n_param));
    EXPECT_EQ(n_first, 6001);
    EXPECT_EQ(n_other, 6002);
    EXPECT_EQ(n_param, 2);
    ASSERT_TRUE(wizard.CheckFormulaStr("[Liver Width]*[Age]", 3));
    EXPECT_TRUE(wizard.CheckRefItemAttr(n_first, n_other, n_param));
    // Shared qualifiers go to the new calculation.
    UMeasCustomCalc sided;
    sided.strName = "Sided";
    sided.nAppRegion = 3;
    sided.strFormula = "[Liver Length]*[Kidney Len*]";
    UMeasCustomMeas kidney = KidneyMeas();
    // The measurement must be added before the formula is checked, since [Kidney Len*] can only be
    // resolved once the item exists.
    ASSERT_TRUE(wizard.AddCustomMeas(&kidney));
    ASSERT_TRUE(wizard.CheckFormulaStr(sided.strFormula, 3));
    ASSERT_TRUE(wizard.AddCustomCalc(&sided, {}));
    // Kidney Len* has 1 in parameter 2 and Liver Length agrees, so the calculation takes it over.
    // After this add m_nNewId names the calculation and no longer the kidney operation.
    EXPECT_EQ(CustomDefs()->GetItemById(wizard.m_nNewId)->getParameter(2), 1);
    EXPECT_FALSE(CustomDefs()->GetItemById(wizard.m_nNewId)->HasParameter(4));
}

TEST_F(MeasPresetServiceTest, CustomCalculationsAreMadeChangedAndReadBack)
{
    Start(kCustomMeasRows);
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    UMeasCustomCalc calc;
    calc.strName = "Len Age";
    calc.nAppRegion = 3;
    calc.eUnit = 13000;
    calc.strFormula = "[Liver Length] / [Age]";
    calc.mapCustomData = {{6, 2}};
    // The check comes before the add, because it leaves the converted formula and the alias map in
    // the wizard.
    ASSERT_TRUE(wizard.CheckFormulaStr(calc.strFormula, 3));
    EXPECT_TRUE(wizard.NeedCreateNewCalc(&calc));
    // The second argument maps an item id to the unit its variable shall use. Age is not listed
    // and gets 13000, the value in its own row.
    ASSERT_TRUE(wizard.AddCustomCalc(&calc, {{6001, 3002}}));
    const int32_t n_item = wizard.m_nNewId;
    auto* p_item = dynamic_cast<UCalcItemDefEx*>(CustomDefs()->GetItemById(n_item));
    ASSERT_NE(p_item, nullptr);
    EXPECT_EQ(p_item->GetNodeType(), MEAS_NODE_CALC_ITEM_CUSTOM);
    EXPECT_STREQ(p_item->GetCaption(), "Len Age*");
    EXPECT_STREQ(p_item->GetFormulaDef()->GetFormulaStr(), "M1 / M2");
    ASSERT_EQ(p_item->GetVariableCount(), 2);
    EXPECT_EQ(p_item->GetVariableByIndex(0).GetId(), 6001);
    EXPECT_EQ(p_item->GetVariableByIndex(0).GetUnit(), 3002); // the wizard's choice
    EXPECT_EQ(p_item->GetVariableByIndex(1).GetId(), 1027);
    EXPECT_EQ(p_item->GetVariableByIndex(1).GetUnit(), 13000);
    EXPECT_FALSE(p_item->HasParameter(2)); // Liver Length has sides, Age has not
    EXPECT_EQ(p_item->GetCalcMethod(), 0);
    EXPECT_TRUE(CustomDefs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId)->HasChild(n_item));
    // Reading back puts the items' captions in brackets where the aliases stand and keeps the
    // spaces, so "M1 / M2" gives the text the user typed.
    EXPECT_EQ(wizard.RetrieveFormula(p_item), calc.strFormula);
    EXPECT_EQ(wizard.RetrieveFormula(dynamic_cast<UCalcItemDefEx*>(CustomDefs()->GetItemById(100000002))),
              "[My Item*]+[Liver Length]");

    // Edited: the same formula and region keep the item; a changed one
    // makes a new one.
    UCustomMeasDataInterface editing(10000020, 3, n_item);
    UMeasCustomCalc renamed = calc;
    renamed.strName = "Renamed";
    // Only the name differs here, and a name can be changed in place. The region and the formula
    // cannot, as the next two cases show.
    EXPECT_FALSE(editing.NeedCreateNewCalc(&renamed));
    UMeasCustomCalc other_region = calc;
    other_region.nAppRegion = 9;
    EXPECT_TRUE(editing.NeedCreateNewCalc(&other_region));
    UMeasCustomCalc other_formula = calc;
    other_formula.strFormula = "[Liver Length]*[Age]";
    EXPECT_TRUE(editing.NeedCreateNewCalc(&other_formula));
    // This wizard has checked no formula yet, so it needs its own pass before the change.
    ASSERT_TRUE(editing.CheckFormulaStr(renamed.strFormula, 3));
    editing.ModifyCustomCalc(&renamed, {{6001, 3002}});
    // An edit in place reports the edited item's own id, and p_item can still be used below.
    EXPECT_EQ(editing.m_nNewId, n_item);
    EXPECT_STREQ(p_item->GetCaption(), "Renamed*");
    EXPECT_EQ(p_item->GetVariableCount(), 2);
    // A variable in another unit rebuilds the formula's variables.
    editing.ModifyCustomCalc(&renamed, {{6001, 3001}});
    // Still 2 and not 4: the rebuilt variables replace the old ones instead of being added behind
    // them.
    ASSERT_EQ(p_item->GetVariableCount(), 2);
    EXPECT_EQ(p_item->GetVariableByIndex(0).GetUnit(), 3001);

    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT Caption, Formula FROM CalcItem WHERE Id=" + std::to_string(n_item) + ";"), "Renamed*|M1 / M2\n");
    // Sorted by VarName so that the expected text does not depend on the order in which the rows
    // are stored.
    EXPECT_EQ(Query("SELECT ChildId, Unit, VarName FROM CalcRef WHERE ParentId=" + std::to_string(n_item) +
                    " ORDER BY VarName;"),
              "6001|3001|M1\n1027|13000|M2\n");
    EXPECT_EQ(Query("SELECT Type, Value FROM CustomMeasInfo WHERE MeasId=" + std::to_string(n_item) + ";"), "6|2\n");
}

// The user's measurement with a calculation over its item cannot be
// deleted through the wizard: the tools count it as related.
TEST_F(MeasPresetServiceTest, WizardRefusesToDeleteAMeasurementOthersDependOn)
{
    Start(kCustomMeasRows);
    UCustomMeasDataInterface wizard(10000020, 3, 0);
    const UMeasCustomMeas meas = KidneyMeas();
    ASSERT_TRUE(wizard.AddCustomMeas(&meas));
    const int32_t n_op = wizard.m_nNewId;
    // The operation's own items do not count as related, so the answer is false until something
    // else uses them.
    EXPECT_FALSE(UMeasWizardDataTools::GetInstance()->HasRelatedOp(n_op));
    UMeasCustomCalc calc;
    calc.strName = "Kidney Twice";
    calc.nAppRegion = 3;
    calc.strFormula = "[Kidney Len*]*2";
    ASSERT_TRUE(wizard.CheckFormulaStr(calc.strFormula, 3));
    ASSERT_TRUE(wizard.AddCustomCalc(&calc, {}));
    // The relation runs through the item: the calculation refers to Kidney Len*, which is a result
    // of this operation.
    EXPECT_TRUE(UMeasWizardDataTools::GetInstance()->HasRelatedOp(n_op));
}

TEST_F(MeasPresetServiceTest, EditedCustomMeasurementKeepsOrRebuildsItsResults)
{
    Start(kCustomMeasRows);
    UCustomMeasDataInterface wizard(10000020, 3, 10000030);
    UMeasCustomMeas meas;
    meas.strName = "Renamed Op";
    // When editing, the key is the id of an existing item, not an output type of the ruler as it
    // is when adding.
    meas.mapResult[100000001] = {true, "Renamed Item", 3002};
    meas.mapCustomData = {{3, 4}};
    wizard.ModifyCustomMeasOp(&meas);
    // Nothing is made, so the id stays 0. ModifyCustomCalc differs in this and reports the edited
    // item.
    EXPECT_EQ(wizard.m_nNewId, 0);
    EXPECT_STREQ(CustomDefs()->GetOpItemById(10000030)->GetCaption(), "Renamed Op*");
    UBaseMeasItemDefEx* p_item = CustomDefs()->GetItemById(100000001);
    EXPECT_STREQ(p_item->GetCaption(), "Renamed Item*");
    EXPECT_EQ(p_item->GetUnit(), 3002);
    EXPECT_EQ(p_item->GetUserUnit(), 3002);
    EXPECT_TRUE(p_item->IsCustomDataChange());
    // With the same item and display flag the result list is left alone, so the output type 1
    // remains.
    EXPECT_EQ(CustomResults(10000030), (std::vector<CustomResult>{{100000001, 1, true}}));

    // A changed display flag rebuilds the list in item order; an item that
    // was no result gets output type 0.
    meas.mapResult[100000001].bDisplay = false;
    // 6002 comes first in the rebuilt list as the lower id. The old item keeps its type 1 there
    // and only its flag changes.
    meas.mapResult[6002] = {true, "Width", 3001};
    wizard.ModifyCustomMeasOp(&meas);
    EXPECT_EQ(CustomResults(10000030), (std::vector<CustomResult>{{6002, 0, true}, {100000001, 1, false}}));

    ScopedAssertRecorder asserts;
    UCustomMeasDataInterface missing(10000020, 3, 424242);
    missing.ModifyCustomMeasOp(&meas);
    // An id without an operation is reported once through the assertion, and the call then returns
    // without a change.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pMeasOp"});
    UCustomMeasDataInterface adding(10000020, 3, 0);
    adding.ModifyCustomMeasOp(&meas); // nothing to edit
}
