// The measurement wizard data tools over a small real preset database:
// name checks, the custom mark, which operations produce or contain an
// item, which custom calculations depend on it (a custom operation whose
// items others depend on counts as related, so it may not be deleted), and
// the edits of custom nodes.

#include "MeasPresetServiceHost.h"
#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDAG.h"
#include "UMeasWizardDataTools.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace preset_test;

// The tools' private questions, for the tests.
struct UMeasWizardDataToolsTestAccess
{
    // Takes the answer in two parts: the list the tool fills and, when p_any is given, the tool's
    // own return value. A caller that passes no p_any checks the list alone.
    static std::vector<USubOpState> OpsByRefItem(int32_t n_item, bool* p_any = nullptr)
    {
        std::vector<USubOpState> vec_states;
        const bool b_any = UMeasWizardDataTools::GetInstance()->GetOpByRefItem(n_item, vec_states);
        if (p_any != nullptr)
            *p_any = b_any;
        return vec_states;
    }
    static int32_t PreferredMeasOp(int32_t n_item, std::vector<int32_t>& vec_ops)
    {
        // Starts at -2, which is no id in these tests and not the -1 that SubOpIndex gives for
        // "none", so an output the tool never writes shows up in the comparison.
        int32_t n_preferred = -2;
        UMeasWizardDataTools::GetInstance()->GetMeasOpByMeasItem(n_item, vec_ops, n_preferred);
        return n_preferred;
    }
    static std::vector<int32_t> RelativeStudies(int32_t n_op)
    {
        std::vector<int32_t> vec;
        UMeasWizardDataTools::GetInstance()->GetRelativeStudys(n_op, vec);
        return vec;
    }
    static int32_t SubOpIndex(int32_t n_op, int32_t n_study)
    {
        return UMeasWizardDataTools::GetInstance()->GetSubOpIndex(n_op, n_study);
    }
    // The cast yields null when n_calc names no calculation item, so pass the id of a custom
    // calculation; the result for any other id says nothing about references.
    static bool ReferredBy(int32_t n_item, int32_t n_calc)
    {
        return UMeasWizardDataTools::GetInstance()->IsItemReferedByCalcItem(
            n_item, dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_calc)));
    }
    // Changes the loaded graph, unlike the questions above, so whatever a test reads after it must
    // be fetched again.
    static void RemoveFromPacks(int32_t n_op) { UMeasWizardDataTools::GetInstance()->RemoveOpFromPack(n_op); }
};

namespace
{
using WizardAccess = UMeasWizardDataToolsTestAccess;

// Beside the fixture: a study nested in the custom study; two measurements
// of Liver's length alone (equal in measure results); a custom calculation
// over the custom one and the width, and one over 100000002 itself; a custom
// measurement whose item nobody uses; and two copies of the custom
// calculation op 10000040: one equal within 1e-6, one whose first variable
// has another unit and which holds the Liver measurement.
const char* kWizardRows = R"SQL(
INSERT INTO DAGNodeType VALUES(10000071,12,'');
INSERT INTO MeasDAG VALUES(10000020,10000071);
INSERT INTO MeasStudy VALUES(10000071,2,'Sub',-1,0,3,-1,1,0,'','');
INSERT INTO DAGNodeType VALUES(3005,30,'');
INSERT INTO DAGNodeType VALUES(3006,30,'');
INSERT INTO MeasDAG VALUES(2002,3005);
INSERT INTO MeasDAG VALUES(2002,3006);
INSERT INTO MeasOpStd VALUES(3005,'Len A','ABD','ABD.MOP.LenA',-1,-1,1,1,1,'');
INSERT INTO MeasOpStd VALUES(3006,'Len B','ABD','ABD.MOP.LenB',-1,-1,1,1,1,'');
INSERT INTO MeasDAG VALUES(3005,6001);
INSERT INTO MeasDAG VALUES(3006,6001);
INSERT INTO MeasResult VALUES(3005,6001,1,1,1);
INSERT INTO MeasResult VALUES(3006,6001,1,1,1);
INSERT INTO DAGNodeType VALUES(100000005,23,'');
INSERT INTO MeasDAG VALUES(1000000,100000005);
INSERT INTO MeasDAG VALUES(100000005,100000002);
INSERT INTO MeasDAG VALUES(100000005,6002);
INSERT INTO CalcItem VALUES(100000005,'Deeper*','USER.Deeper',3,0,13000,0,-1000000000000000.0,1000000000000000.0,'p*q','');
INSERT INTO CalcRef VALUES(100000005,100000002,13000,1000000000000000.0,-1000000000000000.0,'p');
INSERT INTO CalcRef VALUES(100000005,6002,3001,20.0,0.0,'q');
INSERT INTO DAGNodeType VALUES(10000080,33,'');
INSERT INTO DAGNodeType VALUES(100000003,21,'');
INSERT INTO MeasDAG VALUES(1000000,10000080);
INSERT INTO MeasDAG VALUES(1000000,100000003);
INSERT INTO MeasDAG VALUES(10000080,100000003);
INSERT INTO MeasOp VALUES(10000080,'Lonely*','','USER.MOP.Lonely',-1,-1,1,-1,0,'1=3');
INSERT INTO MeasItem VALUES(100000003,'Lonely Item*','','USER.Lonely',3,0,3001,0,0.0,50.0,'');
INSERT INTO MeasResult VALUES(10000080,100000003,1,1,1);
INSERT INTO DAGNodeType VALUES(10000090,41,'');
INSERT INTO DAGNodeType VALUES(100000009,23,'');
INSERT INTO MeasDAG VALUES(1000000,10000090);
INSERT INTO MeasDAG VALUES(10000090,100000009);
INSERT INTO MeasDAG VALUES(100000009,100000001);
INSERT INTO MeasDAG VALUES(100000009,6001);
INSERT INTO CalcOp VALUES(10000090,'My Calc*','','USER.COP.Same',-1,-1,'1=3');
INSERT INTO CalcItem VALUES(100000009,'My Calc*','USER.Same',3,0,13000,0,-1000000000000000.0,1000000000000000.0,'x+y','');
INSERT INTO CalcRef VALUES(100000009,100000001,3001,50.0000001,0.0,'x');
INSERT INTO CalcRef VALUES(100000009,6001,3001,30.0,0.0,'y');
INSERT INTO DAGNodeType VALUES(10000091,41,'');
INSERT INTO DAGNodeType VALUES(100000010,23,'');
INSERT INTO MeasDAG VALUES(1000000,10000091);
INSERT INTO MeasDAG VALUES(10000091,100000010);
INSERT INTO MeasDAG VALUES(10000091,3001);
INSERT INTO MeasDAG VALUES(100000010,100000001);
INSERT INTO MeasDAG VALUES(100000010,6001);
INSERT INTO CalcOp VALUES(10000091,'Changed*','','USER.COP.Changed',-1,-1,'1=3;2=1');
INSERT INTO CalcItem VALUES(100000010,'Changed*','USER.Changed',3,0,13000,0,-1000000000000000.0,1000000000000000.0,'x*y','');
INSERT INTO CalcRef VALUES(100000010,100000001,3002,50.0,0.0,'x');
INSERT INTO CalcRef VALUES(100000010,6001,3001,30.0,0.0,'y');
)SQL";

UMeasWizardDataTools* Tools() { return UMeasWizardDataTools::GetInstance(); }
// Asked for on each use instead of being kept, so no test holds a manager pointer from before its
// own Start.
UMeasDefManagerEx* WizardDefs() { return UMeasDefManagerEx::GetInstance(); }

// Child ids in graph order, which lets the tests address a child by position. An unknown id gives
// an empty list, the same as a node without children, so an empty result alone does not prove that
// the node exists.
std::vector<int32_t> WizardChildren(int32_t n_id)
{
    std::vector<int32_t> vec;
    UPersistDAGData* p_node = WizardDefs()->GetDAG()->SearchNode(n_id);
    for (int32_t i = 0; p_node != nullptr && i < p_node->GetChildsNum(); ++i)
        vec.push_back(p_node->GetChildData(i)->GetNodeId());
    return vec;
}

std::vector<int32_t> WizardResults(int32_t n_op)
{
    std::vector<int32_t> vec;
    UMeasOpDef::OpResult it(WizardDefs()->GetOpItemById(n_op));
    // The iterator begins before the first result, so Next has to succeed once before CurrTarget
    // may be read.
    while (it.Next())
        vec.push_back(it.CurrTarget()->GetNodeId());
    return vec;
}
} // namespace

TEST_F(MeasPresetServiceTest, WizardNameChecksAndTheCustomMark)
{
    Start(kWizardRows);
    meas_test::ScopedRecordingPrompts prompts;
    // A refused name brings exactly one prompt that names one character. In "a@b*" both @ and *
    // are refused ("mail@" shows that @ is refused alone), yet the prompt names only *. The empty
    // name passes this check.
    const struct
    {
        const char* name;
        bool valid;
        const char* warning;
    } chars[] = {{"Liver", true, nullptr},         {"", true, nullptr},
                 {"a@b*", false, "Name contains invalid char:\n*"},
                 {"x]y[", false, "Name contains invalid char:\n["}, {"mail@", false, "Name contains invalid char:\n@"}};
    for (const auto& c : chars)
    {
        // Without the reset the second refused name would find two recorded prompts, and the size
        // check below would fail.
        prompts.Clear();
        EXPECT_EQ(UMeasWizardDataTools::IsNameCharValid(c.name), c.valid) << c.name;
        if (c.warning == nullptr)
        {
            EXPECT_TRUE(prompts.Prompts().empty()) << c.name;
        }
        else
        {
            // Has to stop the test on a mismatch, because the next line reads element 0.
            ASSERT_EQ(prompts.Prompts().size(), 1u) << c.name;
            EXPECT_EQ(prompts.Prompts()[0].strText, c.warning) << c.name;
        }
    }

    // Each row asks both checks with the same excluded id. Stored captions end in the custom mark
    // and the names asked for do not: "Lonely Item" meets 'Lonely Item*'. "My Calc" is repeated in
    // both, as op 10000090 and item 100000009 share that caption, while "Deeper" exists only as an
    // item. Excluding a node's own id lets it keep its name, and "my op" shows that case counts.
    const struct
    {
        const char* name;
        int32_t excluded;
        bool op_repeated;
        bool item_repeated;
    } names[] = {{"My Op", -1, true, false},        {"My Op", 10000030, false, false}, {"my op", -1, false, false},
                 {"My Calc", -1, true, true},       {"My Item", -1, false, true},      {"My Item", 100000001, false, false},
                 {"Lonely Item", -1, false, true},  {"Deeper", -1, false, true},       {"Nobody", -1, false, false}};
    for (const auto& n : names)
    {
        EXPECT_EQ(UMeasWizardDataTools::IsCustomOpNameRepeated(n.name, n.excluded), n.op_repeated) << n.name;
        EXPECT_EQ(UMeasWizardDataTools::IsCustomItemNameRepeated(n.name, n.excluded), n.item_repeated) << n.name;
    }
    // Study 10000071 is the 'Sub' below 10000020. It collides when no study is excluded, and not
    // when it is itself the excluded one.
    EXPECT_TRUE(UMeasWizardDataTools::IsStudyNameRepeated(10000020, "Sub", -1));
    EXPECT_FALSE(UMeasWizardDataTools::IsStudyNameRepeated(10000020, "Sub", 10000071));
    // The study check takes the name as given: the mark in "Sub*" is not cut off to match the
    // stored 'Sub'.
    EXPECT_FALSE(UMeasWizardDataTools::IsStudyNameRepeated(10000020, "Sub*", -1));
    {
        // Both bad inputs raise an assert and still return a plain value: false for an unknown
        // parent, an empty string for a null name. The recorder keeps them in call order, so
        // swapping the two calls breaks the comparison below.
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(UMeasWizardDataTools::IsStudyNameRepeated(424242, "Sub", -1));
        EXPECT_EQ(UMeasWizardDataTools::TrimCustomMark(nullptr), "");
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"parent_study", "p_item_name"}));
    }
    // At most one trailing mark is cut, so "a**" keeps one. A lone "*" stays whole, so trimming it
    // does not leave an empty name.
    const struct
    {
        const char* in;
        const char* out;
    } marks[] = {{"*", "*"}, {"", ""}, {"a**", "a*"}, {"a", "a"}, {"My Op*", "My Op"}};
    for (const auto& m : marks)
        EXPECT_EQ(UMeasWizardDataTools::TrimCustomMark(m.in), m.out) << m.in;
    // Both values are exact in binary and lie halfway between two results, so they pin the
    // rounding of ties away from zero: 2.5 gives 3, where rounding to even would give 2, and
    // -0.125 gives -0.13.
    EXPECT_EQ(UMeasWizardDataTools::Float2String(2.5f, 0), "3");
    EXPECT_EQ(UMeasWizardDataTools::Float2String(-0.125f, 2), "-0.13");
    // The 99 is put in beforehand to show that the call replaces the content of the vector instead
    // of adding to it.
    std::vector<UnitType> vec_units{99};
    UMeasWizardDataTools::GetSameCategoryUnit(3002, vec_units);
    EXPECT_NE(std::find(vec_units.begin(), vec_units.end(), 3001), vec_units.end());
    EXPECT_NE(std::find(vec_units.begin(), vec_units.end(), 3002), vec_units.end());
    EXPECT_EQ(std::find(vec_units.begin(), vec_units.end(), 99), vec_units.end());
    // The finds above prove that two units are there; this loop proves that nothing from another
    // category came along.
    for (UnitType e_unit : vec_units)
        EXPECT_EQ(UUnitConverter::GetUnitCatType(e_unit), UUnitConverter::GetUnitCatType(3002)) << e_unit;
}

TEST_F(MeasPresetServiceTest, WizardFindsWhatProducesAndWhatDependsOnAnItem)
{
    Start(kWizardRows);
    std::vector<int32_t> vec_ids;
    // Nested calculations are opened until only measured items remain. 100000005 refers to
    // 100000002 and 6002; the first opens into 100000001 and 6001, so the list holds those two and
    // then 6002, without 100000002 itself.
    Tools()->DecomposeCalcItem(dynamic_cast<UCalcItemDefEx*>(WizardDefs()->GetItemById(100000005)), vec_ids);
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{100000001, 6001, 6002}));
    // A reference counts at any depth: 6001 is reached only through 100000002. The intermediate
    // 100000002 counts too, though the decomposed list above leaves it out.
    EXPECT_TRUE(WizardAccess::ReferredBy(6001, 100000005));
    EXPECT_TRUE(WizardAccess::ReferredBy(100000002, 100000005));
    EXPECT_FALSE(WizardAccess::ReferredBy(100000003, 100000005));

    // The measurement with the fewest measure results is preferred; of
    // equal ones the first met.
    std::vector<int32_t> vec_ops;
    // 3001 produces 6001 and 6002, two results, while 3005 and 3006 produce 6001 alone. The two
    // tie at one result, and 3005 comes first.
    EXPECT_EQ(WizardAccess::PreferredMeasOp(6001, vec_ops), 3005);
    EXPECT_EQ(vec_ops, (std::vector<int32_t>{3001, 3005, 3006}));
    EXPECT_EQ(WizardAccess::OpsByRefItem(6002),
              (std::vector<USubOpState>{{3001, true, false}}));
    // Of the entries compared in this test, the last flag is true only here, for the calculation
    // op 10000040; the measurements 3001 and 10000030 have it false.
    EXPECT_EQ(WizardAccess::OpsByRefItem(100000002), (std::vector<USubOpState>{{10000040, true, true}}));
    bool b_any = false;
    // The rows put 100000005 under no operation, so the answer comes from the operations that
    // produce the items it is built from.
    const std::vector<USubOpState> vec_deeper = WizardAccess::OpsByRefItem(100000005, &b_any);
    EXPECT_TRUE(b_any);
    ASSERT_FALSE(vec_deeper.empty());
    EXPECT_EQ(vec_deeper.front(), (USubOpState{10000030, true, false})); // through 100000001
    // b_any still holds true from the call before, so the false below is the answer of this call.
    WizardAccess::OpsByRefItem(4242, &b_any);
    EXPECT_FALSE(b_any);

    std::set<int32_t> set_items;
    // 100000002, 100000009 and 100000010 refer to the item directly. 100000005 is in the set
    // because it refers to 100000002, so dependence is followed through other calculations.
    Tools()->GetRelatedItems(100000001, set_items);
    EXPECT_EQ(set_items, (std::set<int32_t>{100000002, 100000005, 100000009, 100000010}));
    set_items.clear();
    // The set is empty although 100000005 refers to 6002 as its variable q, so an empty set for a
    // standard item is no proof that nothing uses it.
    Tools()->GetRelatedItems(6002, set_items); // region 0 holds no custom calculation
    EXPECT_TRUE(set_items.empty());
    set_items.clear();
    Tools()->GetAffectedItemList(100000001, set_items);
    // Only membership is checked for this list, so further items in it would not fail the test.
    EXPECT_EQ(set_items.count(100000002), 1u);
    EXPECT_EQ(set_items.count(100000005), 1u);
    set_items.clear();
    Tools()->GetAffectedItemList(100000003, set_items);
    EXPECT_TRUE(set_items.empty());
    {
        ScopedAssertRecorder asserts;
        // 3001 is an operation, not an item, so the lookup finds no definition and the call
        // reports that through an assert.
        Tools()->GetAffectedItemList(3001, set_items);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"item_def"});
    }
    std::set<int32_t> set_ops;
    Tools()->GetOpListByRefItem(6001, set_ops);
    EXPECT_EQ(set_ops.count(3001), 1u);

    EXPECT_EQ(WizardAccess::RelativeStudies(10000030), std::vector<int32_t>{10000020});
    EXPECT_EQ(WizardAccess::SubOpIndex(3001, 10000020), 1);
    // An operation that is not there and a parent that is no study holding the operation both give
    // -1, so test for -1 before using the index as a position.
    EXPECT_EQ(WizardAccess::SubOpIndex(424242, 10000020), -1);
    EXPECT_EQ(WizardAccess::SubOpIndex(3001, 3001), -1);
}

// A custom operation is related when a custom calculation contains it, or
// when other items depend on an item it produces: then the wizard must not
// delete it.
TEST_F(MeasPresetServiceTest, CustomOperationsWhoseItemsOthersUseAreRelated)
{
    Start(kWizardRows);
    std::set<int32_t> set_ops;
    Tools()->GetRelatedOpIdList(10000030, set_ops);
    EXPECT_TRUE(set_ops.empty());
    // The list above is empty because no calculation contains 10000030. HasRelatedOp looks
    // further, at the items the operation produces: 100000001 is used, so the answer is still
    // true.
    EXPECT_TRUE(Tools()->HasRelatedOp(10000030)); // 100000002 uses its item
    EXPECT_FALSE(Tools()->HasRelatedOp(10000080)); // nobody uses its item
    // False although 10000091 contains 3001 and custom calculations refer to its item 6001.
    EXPECT_FALSE(Tools()->HasRelatedOp(3001));    // a standard op: not asked further
    EXPECT_FALSE(Tools()->HasRelatedOp(424242));

    // Contained in a custom calculation (directly, then through another).
    Tools()->InsertSubOp2CalcOp(WizardDefs()->GetOpItemById(10000080),
                                static_cast<UCalcOpDef*>(WizardDefs()->GetOpItemById(10000090)));
    // 10000080 has just been put into 10000090. Its item is still used by nobody, so containment
    // alone turns HasRelatedOp from false, as checked above, to true.
    Tools()->GetRelatedOpIdList(10000080, set_ops);
    EXPECT_EQ(set_ops, std::set<int32_t>{10000090});
    EXPECT_TRUE(Tools()->HasRelatedOp(10000080));
}

TEST_F(MeasPresetServiceTest, WizardEditsOfCustomNodes)
{
    // The steps below share one loaded graph and build on each other; 10000030, for example, must
    // go into the calculation before it is deleted.
    Start(kWizardRows);
    // Results over a set of items leave the custom operations; a standard
    // op keeps its own; a custom calculation over such an item goes.
    Tools()->RemoveResultsForOps({6001, 100000002}, static_cast<MEAS_PACK_TYPE>(-1));
    EXPECT_EQ(WizardResults(3001), (std::vector<int32_t>{6001, 6002}));
    EXPECT_TRUE(WizardResults(10000050).empty());
    // 10000040 goes because it produces 100000002, an item of the set. 10000090 merely refers to
    // 6001 as its variable y, and it stays.
    EXPECT_EQ(WizardDefs()->GetOpItemById(10000040), nullptr);
    EXPECT_NE(WizardDefs()->GetOpItemById(10000090), nullptr);

    // A measurement put into a calculation: a new wrapper with the results
    // the calculation refers to only; a custom op goes in itself.
    auto* p_calc = static_cast<UCalcOpDef*>(WizardDefs()->GetOpItemById(10000090));
    // The order of these three calls fixes the positions read below: the calculation's own item
    // stays at 0, and 3001, 3005 and 10000030 follow at 1, 2 and 3.
    Tools()->InsertSubOp2CalcOp(WizardDefs()->GetOpItemById(3001), p_calc);
    Tools()->InsertSubOp2CalcOp(WizardDefs()->GetOpItemById(3005), p_calc);
    Tools()->InsertSubOp2CalcOp(WizardDefs()->GetOpItemById(10000030), p_calc);
    const std::vector<int32_t> vec_children = WizardChildren(10000090);
    ASSERT_EQ(vec_children.size(), 4u);
    UBaseMeasOpDef* p_wrapper = WizardDefs()->GetOpItemById(vec_children[1]);
    ASSERT_NE(p_wrapper, nullptr);
    EXPECT_EQ(p_wrapper->GetNodeType(), MEAS_NODE_PSEUDO_OP_CUSTOM);
    // The wrapper is a node with an id of its own; its context id is what leads back to the
    // measurement it stands for.
    EXPECT_EQ(p_wrapper->GetContextId(), 3001);
    // 3001 also produces 6002, but the calculation refers only to 100000001 and 6001, so the
    // wrapper keeps 6001 alone.
    EXPECT_EQ(WizardResults(vec_children[1]), std::vector<int32_t>{6001});
    EXPECT_EQ(p_wrapper->getParameter(1), 3);
    EXPECT_EQ(vec_children[3], 10000030);

    // Removing an op from every custom study that holds it.
    WizardAccess::RemoveFromPacks(10000030);
    // Read again after the removal, since the helper returns a copy of the ids. The removal only
    // takes the operation out of studies; its definition goes with DeleteCustomOp below.
    const std::vector<int32_t> vec_study = WizardChildren(10000020);
    EXPECT_EQ(std::count(vec_study.begin(), vec_study.end(), 10000030), 0);
    Tools()->DeleteCustomOp(10000030, true);
    EXPECT_EQ(WizardDefs()->GetOpItemById(10000030), nullptr);
    Tools()->DeleteCustomItem(100000003);
    EXPECT_EQ(WizardDefs()->GetItemById(100000003), nullptr);
    Tools()->DeleteCustomOp(424242, true); // nothing there
}

// Order matters: the comparison with 10000090 has to run before 10000091 is copied, which changes
// 10000040. The limit 50.0000001 stored for x in 100000009 is 1e-7 away from 50, inside the
// tolerance, so that call returns false.
TEST_F(MeasPresetServiceTest, ModifyingACustomCalculationCopiesOnlyWhatDiffers)
{
    Start(kWizardRows);
    // Equal within 1e-6 in every limit: nothing is copied.
    EXPECT_FALSE(Tools()->ModifyCustomCalc(10000040, 10000090));
    // Another unit of a variable, another formula, another sub-op list.
    ASSERT_TRUE(Tools()->ModifyCustomCalc(10000040, 10000091));
    // The copy goes into the existing nodes: 100000002 and 10000040 keep their ids and take over
    // the content, so calculations that refer to 100000002 still find it.
    auto* p_item = dynamic_cast<UCalcItemDefEx*>(WizardDefs()->GetItemById(100000002));
    ASSERT_NE(p_item, nullptr);
    EXPECT_STREQ(p_item->GetFormulaDef()->GetFormulaStr(), "x*y");
    ASSERT_EQ(p_item->GetVariableCount(), 2);
    EXPECT_EQ(p_item->GetVariableByIndex(0).GetUnit(), 3002);
    EXPECT_STREQ(p_item->GetCaption(), "Changed*");
    UBaseMeasOpDef* p_op = WizardDefs()->GetOpItemById(10000040);
    EXPECT_STREQ(p_op->GetCaption(), "Changed*");
    // Comes from the '1=3;2=1' stored with 10000091, so the parameters are copied along with
    // caption and formula.
    EXPECT_EQ(p_op->getParameter(2), 1);
    const std::vector<int32_t> vec_children = WizardChildren(10000040);
    ASSERT_EQ(vec_children.size(), 2u);
    // Compared by context id, not node id, because a measurement inside a calculation may be
    // represented by a wrapper with its own id.
    EXPECT_EQ(WizardDefs()->GetOpItemById(vec_children[1])->GetContextId(), 3001);
    // Copied once, the two are equal.
    EXPECT_FALSE(Tools()->ModifyCustomCalc(10000040, 10000091));
    // Declared only now so that the count covers the refused call alone: 4001 as target gives
    // false and exactly one assert.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(Tools()->ModifyCustomCalc(4001, 10000091));
    EXPECT_EQ(asserts.Count(), 1u);
}
