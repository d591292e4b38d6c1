// The definition classes as free records: parameters, custom captions,
// type bits, copies, bounded texts, validity flags, study clones and the
// records beside the graph.

#include "CaptureLogOutput.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefEdges.h"
#include "UMeasGlobalIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasRecords.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Exercises the definition classes with objects built directly in each test, so no database is
// opened and no manager is started. Children passed to a parent through AppendVariable, AddSubOp,
// SetStudy4Image or InsertResult are made with new and never deleted here: a free parent owns what
// only it holds. Calls that are expected to assert run while a ScopedCaptureLog is alive, and the
// test then counts what it caught. No fixture carries state from one test to the next.
TEST(DefinitionNode, ParametersReadMinusOneWhenUnset)
{
    UMeasOpDef op(3001);
    EXPECT_FALSE(op.HasParameter(2));
    EXPECT_EQ(op.getParameter(2), -1);
    op.setParameter(2, 1);
    EXPECT_TRUE(op.HasParameter(2));
    EXPECT_EQ(op.getParameter(2), 1);
    op.setParameter(2, -1); // a negative value counts as absent
    EXPECT_FALSE(op.HasParameter(2));
    // Set again so that removeParameter has a value to take away; after the -1 above the parameter
    // already reads as absent.
    op.setParameter(2, 1);
    op.removeParameter(2);
    EXPECT_EQ(op.getParameter(2), -1);

    // Parameter 1 also adds the application region.
    EXPECT_FALSE(op.HasAppRegion(7));
    op.setParameter(1, 7);
    EXPECT_TRUE(op.HasAppRegion(7));
    op.AddAppRegion(9);
    EXPECT_TRUE(op.HasAppRegion(9));
    EXPECT_FALSE(op.HasAppRegion(-1));

    // The log has to exist before the two bad calls. Numbers run from 1 to 22, so 23 and 0 lie
    // just outside either end; each raises one assertion and stores nothing.
    ScopedCaptureLog log;
    op.setParameter(23, 1);
    op.setParameter(0, 1);
    EXPECT_EQ(log.AssertCount(), 2);
    EXPECT_EQ(op.getParameter(23), -1);
}

TEST(DefinitionNode, ParamHolderTextForm)
{
    // Each row is a text to parse and what ToText writes back. Output is in numeric order, so 2
    // comes before 10. In the long row the empty piece, the key x, the missing value, the missing
    // key and the numbers 23 and 0 are dropped, while 3=-1 stays in the text although a negative
    // value reads as unset. 99999999999 does not fit 32 bits and is dropped, not clipped; of two
    // entries for 22 the last wins.
    const struct
    {
        const char* text;
        const char* rewritten;
    } cases[] = {
        {"", ""},
        {"1=2", "1=2"},
        {"10=5;2=1", "2=1;10=5"},
        {"1=2;;x=3;4=;=5;23=1;0=1;3=-1", "1=2;3=-1"},
        {"5=99999999999", ""},
        {"22=3;22=4", "22=4"},
    };
    for (const auto& c : cases)
    {
        // A new holder for each row, so nothing parsed earlier can show in the result.
        UMeasParamHolder h;
        h.FromText(c.text);
        EXPECT_EQ(h.ToText(), c.rewritten) << c.text;
    }
}

// Reads go through a table beside the map: every way of changing the
// parameters must show in both.
TEST(DefinitionNode, ParamHolderReadsFollowEveryChange)
{
    UMeasParamHolder h;
    h.set(3, 7);
    // Zero is a stored value and must stay distinct from -1, which means absent.
    h.set(22, 0);
    h.set(30, 5); // not a numbered parameter: kept in the map only
    EXPECT_EQ(h.get(3), 7);
    EXPECT_EQ(h.get(22), 0);
    EXPECT_EQ(h.get(30), 5);
    // Number 0 was never set and has no parameter of its own; the read must still answer -1.
    EXPECT_EQ(h.get(0), -1);
    h.set(3, 8);
    EXPECT_EQ(h.get(3), 8);
    EXPECT_TRUE(h.remove(3));
    EXPECT_EQ(h.get(3), -1);
    EXPECT_FALSE(h.has(3));
    UMeasParamHolder copy = h;
    EXPECT_EQ(copy.get(22), 0);
    EXPECT_TRUE(copy == h);
    // FromText replaces the whole content instead of merging: 22 and the map-only 30 both
    // disappear and only 4 is left. The copy taken before keeps its own values, so the two no
    // longer compare equal.
    h.FromText("4=2");
    EXPECT_EQ(h.get(22), -1);
    EXPECT_EQ(h.get(30), -1);
    EXPECT_EQ(h.get(4), 2);
    EXPECT_FALSE(copy == h);
    // Assignment must also clear what the target held: 22 was set in the copy and has to read -1
    // afterwards, not just 4 become 2.
    copy = h;
    EXPECT_EQ(copy.get(4), 2);
    EXPECT_EQ(copy.get(22), -1);
    h.clear();
    EXPECT_EQ(h.get(4), -1);
    EXPECT_TRUE(h.GetAll().empty());
    // Checks every numbered parameter, since a value left in the table would still be read
    // although the map is empty.
    for (int32_t n = 1; n <= UMeasParamHolder::s_nMaxParam; ++n)
        EXPECT_EQ(h.get(n), -1) << n;
}

TEST(DefinitionNode, QualifierCategoriesFollowTheParameters)
{
    UMeasItemDefStdEx item(6001);
    std::vector<UQualifierCategory> cats;
    item.GetQualCategories(cats);
    EXPECT_TRUE(cats.empty());
    item.setParameter(22, 3);
    item.setParameter(2, 1);
    item.setParameter(4, 1);
    item.setParameter(15, 0); // not above 0: no angle
    item.GetQualCategories(cats);
    // Compares whole vectors, so the order of the categories counts as well as their presence.
    EXPECT_EQ(cats, (std::vector<UQualifierCategory>{QUAL_FETUS, QUAL_LOC, QUAL_POSITION}));
}

TEST(DefinitionNode, CustomCaptionsCarryOneMark)
{
    UMeasOpDefCustom op(10000030, "Op", 3, -1);
    EXPECT_STREQ(op.GetCaption(), "Op*");
    // The text already ends in the mark, so no second one is added.
    op.SetCaption("Other*");
    EXPECT_STREQ(op.GetCaption(), "Other*");
    // An empty or null caption is ignored and the previous one stays.
    op.SetCaption("");
    EXPECT_STREQ(op.GetCaption(), "Other*");
    op.SetCaption(nullptr);
    EXPECT_STREQ(op.GetCaption(), "Other*");
    UMeasItemDefCustomEx item(100000001, "Item", 3001, 0);
    EXPECT_STREQ(item.GetCaption(), "Item*");
    UCalcItemDefCustomEx calc(100000002, "Calc");
    EXPECT_STREQ(calc.GetCaption(), "Calc*");
    // Standard definitions keep the text as given.
    UMeasOpDef std_op(3001);
    std_op.SetCaption("Std");
    EXPECT_STREQ(std_op.GetCaption(), "Std");
}

TEST(DefinitionNode, TypeBitsPerNodeType)
{
    // The lowest bit tells custom from standard: 2 and 3, 4 and 5, 8 and 9, 0x12 and 0x13. A
    // pseudo op carries 0x10 on top of the measurement bit 2, whereas a placeholder has 0x20
    // alone.
    EXPECT_EQ(UMeasOpDef(1).GetOpType(), 2);
    EXPECT_EQ(UMeasOpDefCustom(1).GetOpType(), 3);
    EXPECT_EQ(UCalcOpDef(1).GetOpType(), 4);
    EXPECT_EQ(UCalcOpDef(1, MEAS_NODE_EFW_CALC_OP_STD).GetOpType(), 4);
    EXPECT_EQ(UCalcOpDefCustom(1).GetOpType(), 5);
    EXPECT_EQ(UMeasStudyDefExStd(1).GetOpType(), 8);
    EXPECT_EQ(UMeasStudyDefExCustom(1).GetOpType(), 9);
    EXPECT_EQ(UMeasPseudoOpDef(1).GetOpType(), 0x12);
    EXPECT_EQ(UMeasPseudoOpDefCustom(1).GetOpType(), 0x13);
    EXPECT_EQ(UMeasPlaceHolderOpDef(1).GetOpType(), 0x20);
    UMeasStudyDefExStd study(1);
    EXPECT_TRUE(study.IsStudyOp());
    EXPECT_FALSE(study.IsMeasOp());

    EXPECT_EQ(UMeasItemDefStdEx(1).GetType(), 2);
    // The same class reports another type here: the bits follow the node type passed in, not the
    // C++ class.
    EXPECT_EQ(UMeasItemDefStdEx(1, MEAS_NODE_PAT_INFO_ITEM_STD).GetType(), 0x10);
    EXPECT_EQ(UMeasItemDefCustomEx(1).GetType(), 3);
    EXPECT_EQ(UCalcItemDefStdEx(1).GetType(), 4);
    EXPECT_EQ(UEFWCalcItemDefStdEx(1).GetType(), 4);
    EXPECT_EQ(UElasCalcItemDefEx(1).GetType(), 4);
    EXPECT_EQ(UCalcItemDefCustomEx(1).GetType(), 5);

    EXPECT_TRUE(UMeasRptStudyDefCustom(1).IsCustom());
    EXPECT_FALSE(UMeasRptStudyDefStd(1).IsCustom());
    EXPECT_TRUE(UMeasRptStudyDefStd(1).IsStandard());
    EXPECT_FALSE(UMeasRptStudyDefTop(1).IsStandard());
    EXPECT_TRUE(UMeasRptStudyDefTop(1).IsTop());
    EXPECT_TRUE(UMeasPackDefExCustom(1).IsCustom());
    EXPECT_FALSE(UMeasPackDefExStd(1).IsCustom());
}

TEST(DefinitionNode, CopiesAreMemberWiseAndFree)
{
    UCalcItemDefCustomEx calc(100000002, "Calc");
    // The formula is on the stack and is destroyed before calc, which was declared first, so calc
    // must not delete the pointer it is given.
    UFormulaDefCustomEx formula;
    formula.SetFormulaStr("a+b");
    formula.SetUnit(3001);
    calc.SetFormulaDef(&formula);
    calc.setParameter(2, 1);
    calc.AddCustomValue(3, 4);
    // A free definition owns the children only it holds.
    auto* p_ref_item = new UMeasItemDefCustomEx(100000001, "Ref", 3001, 0);
    UMeasDefStructApp::FormulaRefItem ref;
    ref.nItemId = 100000001;
    ref.strVarName = "a";
    ASSERT_TRUE(calc.AppendVariable(ref, p_ref_item));

    UCalcItemDefCustomEx copy(calc);
    EXPECT_STREQ(copy.GetCaption(), "Calc*");
    ASSERT_NE(copy.GetFormulaDef(), nullptr);
    EXPECT_STREQ(copy.GetFormulaDef()->GetFormulaStr(), "a+b");
    EXPECT_EQ(copy.getParameter(2), 1);
    std::map<int32_t, int32_t> data;
    copy.GetCustomData(data);
    EXPECT_EQ(data, (std::map<int32_t, int32_t>{{3, 4}}));
    // Without the edge the copy neither shares the referenced item nor frees it, so p_ref_item
    // keeps calc as its one owner.
    EXPECT_EQ(copy.GetVariableCount(), 0); // edges are not copied
    EXPECT_EQ(copy.GetDAG(), nullptr);
    // The copy owns its texts.
    calc.SetCaption("Changed");
    EXPECT_STREQ(copy.GetCaption(), "Calc*");
}

TEST(DefinitionNode, CopiedTextsStayWithinTheirFields)
{
    const std::string long_formula(200, 'f');
    UFormulaDefCustomEx formula;
    formula.SetFormulaStr(long_formula.c_str());
    // The 200 characters are cut to 87 and still end properly as a C string.
    EXPECT_EQ(std::string(formula.GetFormulaStr()), std::string(87, 'f'));

    UCalcItemDefCustomEx calc(100000002, "Calc");
    calc.SetFormulaDef(&formula);
    ASSERT_NE(calc.GetFormulaDef(), nullptr);
    EXPECT_EQ(std::string(calc.GetFormulaDef()->GetFormulaStr()).size(), 87u);

    auto* p_ref_item = new UMeasItemDefCustomEx(100000001, "Ref", 3001, 0);
    UMeasDefStructApp::FormulaRefItem ref;
    ref.nItemId = 100000001;
    ref.strVarName = std::string(100, 'v');
    ASSERT_TRUE(calc.AppendVariable(ref, p_ref_item));
    EXPECT_EQ(std::string(calc.GetVariableByIndex(0).GetVarName()), std::string(31, 'v'));
    UMeasDefStructApp::FormulaRefItem found;
    // Lookup goes by the name as stored, which is the one cut to 31 characters.
    EXPECT_TRUE(calc.GetRefItemByName(std::string(31, 'v').c_str(), found));
    EXPECT_EQ(found.nItemId, 100000001);
    EXPECT_FALSE(calc.GetRefItemByName("w", found));
    std::vector<UMeasDefStructApp::FormulaRefItem> refs;
    calc.GetVariableList(refs);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].strVarName.size(), 31u);

    // A variable must name the item it refers to.
    ScopedCaptureLog log;
    // Id 5 does not match the item passed, and the second call passes no item at all. Each is
    // refused with one assertion, and the variable added earlier remains the only one.
    ref.nItemId = 5;
    EXPECT_FALSE(calc.AppendVariable(ref, p_ref_item));
    EXPECT_FALSE(calc.AppendVariable(ref));
    EXPECT_EQ(log.AssertCount(), 2);
    EXPECT_EQ(calc.GetVariableCount(), 1);
    // Dropping the edge also releases the item that only calc held, so p_ref_item must not be used
    // after this.
    calc.ClearVariable();
    EXPECT_EQ(calc.GetVariableCount(), 0);
}

TEST(DefinitionNode, DataValidFlagAgainstConvertedLimits)
{
    UMeasItemDefCustomEx item(100000001, "Len", 3001 /* cm */, 0);
    item.SetLowLimit(UValueWithUnit(1.0f, 3001));
    item.SetHighLimit(UValueWithUnit(30.0f, 3001));
    // Flag 2 is within the limits, 1 outside them, 0 a magnitude too large to count as a value,
    // whatever its sign. Both limits are inclusive. Values are converted before comparing, ten of
    // unit 3002 to one of 3001: 300 becomes 30 and passes, 301 becomes 30.1 and fails, 9 becomes
    // 0.9 and fails.
    const struct
    {
        float value;
        UnitType unit;
        int32_t flag;
    } cases[] = {
        {2e15f, 3001, 0}, {-2e15f, 3001, 0}, {1.0f, 3001, 2}, {30.0f, 3001, 2}, {30.5f, 3001, 1},
        {0.5f, 3001, 1},  {300.0f, 3002, 2}, {301.0f, 3002, 1}, {10.0f, 3002, 2}, {9.0f, 3002, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.GetDataValidFlag(c.value, c.unit), c.flag) << c.value << " in " << c.unit;
    EXPECT_EQ(item.GetDataValidFlag(int32_t(15), 3001), 2);
    // Open limits stay open.
    UMeasItemDefCustomEx open(100000002, "Open", 3001, 0);
    EXPECT_EQ(open.GetDataValidFlag(1e14f, 3002), 2);
}

TEST(DefinitionNode, ChangeFlagsForThePresetSaver)
{
    UMeasItemDefCustomEx item(100000001, "Len", 3001, 0);
    // Values given to the constructor do not count as changes, and the user unit starts out as the
    // item's own unit.
    EXPECT_FALSE(item.IsMethodChange() || item.IsUserUnitChange() || item.IsCustomDataChange());
    EXPECT_EQ(item.GetUserUnit(), 3001);
    item.SetUserUnit(3001); // unchanged
    item.SetMeasMethod(0);  // unchanged
    EXPECT_FALSE(item.IsMethodChange() || item.IsUserUnitChange());
    // The user unit is kept apart from the definition's unit, which still reads 3001 below.
    item.SetUserUnit(3002);
    item.SetMeasMethod(2);
    EXPECT_TRUE(item.IsMethodChange());
    EXPECT_TRUE(item.IsUserUnitChange());
    EXPECT_EQ(item.GetUserUnit(), 3002);
    EXPECT_EQ(item.GetUnit(), 3001);
    EXPECT_EQ(item.GetMeasMethod(), 2);

    item.AddCustomValue(0, 5); // keys not above 0 are ignored
    EXPECT_FALSE(item.IsCustomDataChange());
    // A new key raises the flag even with the value 0, yet GetCustomData leaves that entry out at
    // the end.
    item.AddCustomValue(1, 0);
    EXPECT_TRUE(item.IsCustomDataChange());
    // Clears the flags but not the stored values, which is why setting the same value again is no
    // change.
    item.ClearChangeFlags();
    item.AddCustomValue(1, 0); // same value
    EXPECT_FALSE(item.IsCustomDataChange());
    std::map<int32_t, int32_t> data;
    item.GetCustomData(data);
    EXPECT_TRUE(data.empty()); // only values above 0
}

TEST(DefinitionNode, CompositeOpsAndClones)
{
    UMeasStudyDefExStd study(2001);
    study.setParameter(1, 0);
    study.SetCaption("Study");
    auto* p_a = new UMeasOpDef(3001);
    auto* p_ph = new UMeasPlaceHolderOpDef(5001);
    auto* p_b = new UCalcOpDef(4001);
    ASSERT_TRUE(study.AddSubOp(p_a));
    ASSERT_TRUE(study.AddSubOp(p_ph));
    ASSERT_TRUE(study.AddSubOp(p_b));
    // With true the placeholder is not counted. The children sit at 0 (3001), 1 (5001) and 2
    // (4001), so real op 1 is child 2, and there is no real op 2.
    EXPECT_EQ(study.GetSubOpCount(true), 2);
    EXPECT_EQ(study.GetSubOpCount(false), 3);
    EXPECT_EQ(study.GetRealIndex(1), 2);
    EXPECT_EQ(study.GetRealIndex(2), -1);
    // GetSubOpByIndex skips the placeholder while GetChildOpByIndex counts it, so index 1 names
    // two different ops.
    EXPECT_EQ(study.GetSubOpByIndex(1), p_b);
    EXPECT_EQ(study.GetChildOpByIndex(1), p_ph);
    EXPECT_TRUE(study.HasSubOp(4001));
    EXPECT_FALSE(study.HasSubOp(5001));
    EXPECT_FALSE(study.HasDefault());
    study.SetDefault(p_b);
    EXPECT_EQ(study.GetDefaultId(), 4001);

    // Mask 47 with every position walks all but pseudo ops.
    std::vector<int32_t> seen;
    {
        // 47 is 0x2F, the type bits with 0x10 left out; the placeholder's 0x20 is in it, so 5001
        // is visited too.
        UMeasCompositeOpDef::SubOpIterator it(&study, 47, true);
        while (it.Next())
            seen.push_back(it.Current()->GetNodeId());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{3001, 5001, 4001}));

    UMeasGlobalIdGenerator ids(1010000, 1100000, 10000000, 100000000);
    // The caller owns the clone. It takes a fresh study id, keeps the source's id as its context
    // id and shares the sub ops instead of copying them.
    std::unique_ptr<UMeasStudyDefExCustom> clone(study.Clone(&ids));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetNodeId(), 1100001);
    EXPECT_EQ(clone->GetNodeType(), MEAS_NODE_STUDY_CUSTOM);
    EXPECT_EQ(clone->GetContextId(), 2001);
    EXPECT_EQ(clone->getParameter(1), 0);
    // The clone is a custom study, but its caption is taken over without a mark.
    EXPECT_STREQ(clone->GetCaption(), "Study");
    EXPECT_EQ(clone->GetSubOpCount(false), 3);
    EXPECT_EQ(clone->GetChildOpByIndex(0), p_a); // the same sub ops
    EXPECT_EQ(clone->GetDefaultId(), 4001);
    // The next id follows directly, so cloning drew exactly one.
    EXPECT_EQ(ids.Generate(UMeasIdGenerator::ID_NS_STUDY), 1100002);

    // Removing a sub op shifts the default with it.
    ASSERT_TRUE(study.Remove(5001, true));
    EXPECT_EQ(study.GetDefaultId(), 4001);
    ASSERT_TRUE(study.Remove(4001, false));
    EXPECT_FALSE(study.HasDefault());
    EXPECT_FALSE(study.Remove(4001, false));
}

TEST(DefinitionNode, PackagesAndPseudoOps)
{
    UMeasPackDefExCustom pack(10000010, "Pack");
    auto* p_b = new UMeasStudyDefExCustom(10000020, 3, "B", 2001);
    auto* p_m = new UMeasStudyDefExCustom(10000021, 3, "M", 2002);
    ASSERT_TRUE(pack.SetStudy4Image(0, p_b));
    ASSERT_TRUE(pack.SetStudy4Image(3, p_m));
    // Several image numbers lead to one study: 0, 2 and 7 share a slot, and so do 3 and 6. Number
    // 5 has no study set.
    EXPECT_EQ(pack.GetStudy4Image(7), p_b);
    EXPECT_EQ(pack.GetStudy4Image(6), p_m);
    EXPECT_EQ(pack.GetStudy4Image(5), nullptr);
    auto* p_other = new UMeasStudyDefExCustom(10000022, 3, "B2", 2001);
    ASSERT_TRUE(pack.SetStudy4Image(0, p_other));
    EXPECT_EQ(pack.GetStudy4Image(2), p_other);
    EXPECT_EQ(pack.GetChildsNum(), 2); // the replaced study went with its edge
    pack.SetAppRegion(4);
    EXPECT_EQ(pack.GetAppRegion(), 4);

    UMeasOpDef base(3001);
    base.SetCaption("Base");
    UMeasPseudoOpDefCustom pseudo(10000050, &base);
    EXPECT_EQ(pseudo.GetContextId(), 3001);
    EXPECT_STREQ(pseudo.GetCaption(), "Base*");
    // The context id is known, but the op itself is looked up through the graph, so the answer is
    // null although base is alive.
    EXPECT_EQ(pseudo.GetContext(), nullptr); // not in a graph
    // The flag selects one of two separate angle lists. A repeat within a list is refused, while
    // 60 may stand in both.
    EXPECT_TRUE(pseudo.InsertAngle(60, true));
    EXPECT_FALSE(pseudo.InsertAngle(60, true));
    EXPECT_TRUE(pseudo.InsertAngle(60, false));
    std::vector<int32_t> angles;
    pseudo.GetIMTAngle(angles, true);
    EXPECT_EQ(angles, (std::vector<int32_t>{60}));

    // Results: standard ops keep theirs; custom ones replace by item.
    UMeasItemDefStdEx other(6002);
    UMeasDefStructApp::MeasResult r;
    // The refused item is on the stack, so a standard op must not take hold of it.
    EXPECT_FALSE(base.InsertResult(&other, r, -1));
    EXPECT_EQ(base.GetResultCount(), 0);
    auto* p_item = new UMeasItemDefStdEx(6001);
    auto* p_keep = new UMeasItemDefStdEx(6003);
    r.nOutputType = 1;
    EXPECT_TRUE(pseudo.InsertResult(p_item, r, -1));
    EXPECT_TRUE(pseudo.InsertResult(p_keep, r, -1));
    // The same item again replaces its result in place (the item only this
    // free op holds must not be deleted on the way).
    r.nOutputType = 2;
    EXPECT_TRUE(pseudo.InsertResult(p_item, r, 0));
    EXPECT_EQ(pseudo.GetResultCount(), 2);
    // The iterator starts before the first result, so Next has to succeed before the current one
    // is read.
    UMeasOpDef::OpResult it(&pseudo);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.CurrTarget(), p_item);
    EXPECT_EQ(it.CurrentType(), 2);
    ScopedCaptureLog log;
    EXPECT_FALSE(pseudo.InsertResult(nullptr, r, -1));
    EXPECT_EQ(log.AssertCount("p_result"), 1);
    // Releases both items along with their edges; p_item and p_keep are no longer valid.
    pseudo.ClearResult();
    EXPECT_EQ(pseudo.GetResultCount(), 0);
}

TEST(DefinitionNode, RecordsHoldTheirDefaults)
{
    UMeasFindItemDef find;
    EXPECT_TRUE(find.m_Data.guidId.IsNull());
    EXPECT_TRUE(find.m_Data.guidStdId.IsNull());
    EXPECT_EQ(find.m_Data.nRegion, -1);
    EXPECT_TRUE(find.m_Data.strCaption.empty());
    EXPECT_FALSE(find.m_Data.bHasLeftRight || find.m_Data.bHasMultiFetus || find.m_Data.bCanEdit);
    find.m_Data.strCaption = "Finding";
    // The copy takes over the record data, and GetCaption reads the text set directly in m_Data.
    UMeasFindItemDef copy(find);
    EXPECT_STREQ(copy.GetCaption(), "Finding");
    UMeasFindGroupDef group;
    EXPECT_EQ(group.m_Data.nRegion, -1);
    UCustomMeasInfo info;
    EXPECT_EQ(info.m_Data.nMeasId, -1);
    EXPECT_EQ(info.m_Data.nType, -1);
    EXPECT_EQ(info.m_Data.nValue, -1);
    UMeasItemMethod method;
    EXPECT_EQ(method.m_Data.nMethod, -1);
    EXPECT_EQ(method.m_Data.nUnitType, -1);
    EXPECT_STREQ(UMeasFindItemDef::TableDef()->szTableFullName, "MeasFindItemDef");
}
