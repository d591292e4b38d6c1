// Walks over packages (every filter bit, hidden packages, exam modes),
// operations and items, and the dependency graphs of calculations.

#include "ManagerTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasCodes.h"
#include "UMeasConfig.h"
#include "UMeasDefIterators.h"
#include "UMeasPackDefEx.h"

#include <set>
#include <vector>

using namespace manager_test;

namespace
{
// Drains the iterator, so each one can be walked once. If given, p_defaults gets one flag per id,
// in step with the returned list. Current has to be null once Next has returned false.
std::vector<int32_t> Walk(UMeasPackIterator& it, std::vector<bool>* p_defaults = nullptr)
{
    std::vector<int32_t> ids;
    while (it.Next())
    {
        ids.push_back(it.Current()->GetNodeId());
        if (p_defaults != nullptr)
            p_defaults->push_back(it.IsDefault());
    }
    EXPECT_EQ(it.Current(), nullptr);
    return ids;
}

// The host licenses neither IMT nor the obstetrical package.
void WithoutImtAndObstetrics()
{
    // Made with new and not deleted here: the holder owns the accessor and frees it when another
    // one or null is registered.
    auto* p_accessor = new TestZuvavirAccessor();
    p_accessor->setUnavailable = {UMeasConfig::GetPackNumber("IMT"), MEAS_PACK_OBSTETRICS};
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_accessor);
}
} // namespace

TEST_F(ManagerTest, EveryPackageByFilterBitsAndHiddenPackages)
{
    // Called for its effect, as the iterators below are given no manager and need the definitions
    // in place.
    Manager();
    WithoutImtAndObstetrics();
    // Hidden: 1001 (region 0 is no usable region), the custom top package,
    // 1000001, 1004 (the IMT package) and 1005 (obstetrics, not licensed).
    using V = std::vector<int32_t>;
    const struct
    {
        // Bits 1 and 2 form one pair, 4 and 8 another. Within a pair the results add up, between
        // the pairs both must match; 0 filters nothing. So 12 (4 | 8) gives all five visible
        // packages, 1 | 4 leaves 1003, the one id in both lists, and 2 | 8 leaves nothing.
        int32_t filter;
        // Showing hidden packages does not lift the filter: 2 still gives 1002 alone, while 4
        // grows from two ids to five.
        bool show_hidden;
        V ids;
    } cases[] = {
        {0, false, V{10000010, 1002, 1003, 1000002, 1000003}},
        {1, false, V{10000010, 1003, 1000002, 1000003}},
        {2, false, V{1002}},
        {3, false, V{10000010, 1002, 1003, 1000002, 1000003}},
        {4, false, V{1002, 1003}},
        {8, false, V{10000010, 1000002, 1000003}},
        {12, false, V{10000010, 1002, 1003, 1000002, 1000003}},
        {1 | 4, false, V{1003}},
        {2 | 8, false, V{}},
        {0, true, V{1001, 1000000, 10000010, 1002, 1003, 1004, 1005, 1000001, 1000002, 1000003}},
        {2, true, V{1002}},
        {4, true, V{1001, 1002, 1003, 1004, 1005}},
        {8, true, V{1000000, 10000010, 1000001, 1000002, 1000003}},
    };
    for (const auto& c : cases)
    {
        UMeasPackIterator it(c.filter, c.show_hidden);
        EXPECT_EQ(Walk(it), c.ids) << "filter " << c.filter << " hidden " << c.show_hidden;
    }
}

TEST_F(ManagerTest, PackagesOfAnExamModeInAssignmentOrder)
{
    Manager();
    WithoutImtAndObstetrics();
    const struct
    {
        const char* exam;
        int32_t filter;
        bool show_hidden;
        // The order belongs to the exam mode: kExamA puts 1003 before 10000010, while the walk
        // over every package meets 10000010 first. An exam mode without assignments gives an empty
        // walk.
        std::vector<int32_t> ids;
        // One flag per id. In kExamA 10000010 is the default, and it keeps its flag when filter 8
        // leaves it alone in the list; kExamB has no default.
        std::vector<bool> defaults;
    } cases[] = {
        {kExamA, 0, false, {1003, 10000010, 1002}, {false, true, false}},
        {kExamA, 0, true, {1003, 10000010, 1002, 1004}, {false, true, false, false}},
        {kExamA, 8, false, {10000010}, {true}},
        {kExamA, 2, false, {1002}, {false}},
        {kExamB, 0, false, {1003}, {false}},
        {kExamB, 0, true, {1005, 1003}, {false, false}},
        {"C0000000-0000-0000-0000-00000000000C", 0, true, {}, {}},
    };
    for (const auto& c : cases)
    {
        UMeasPackIterator it(UGUID(c.exam), c.filter, c.show_hidden);
        std::vector<bool> defaults;
        EXPECT_EQ(Walk(it, &defaults), c.ids) << c.exam << " " << c.filter;
        EXPECT_EQ(defaults, c.defaults) << c.exam << " " << c.filter;
    }
}

TEST_F(ManagerTest, OperationsAndItemsInGraphOrder)
{
    Manager();
    using V = std::vector<int32_t>;
    const struct
    {
        int32_t region;
        // 0 takes every kind, and region -1 every region. 5001 shows up under 0 but under none of
        // 1, 2 and 4. Region and kind must both match: region 3 with kind 4 leaves 10000040.
        int32_t kind;
        V ops;
        // Items are not bound to the ops found: region 1 has no op here but still gives 100136 and
        // 100137.
        V items;
    } cases[] = {
        {-1, 0, V{3001, 3002, 4001, 5001, 10000030, 10000040, 10000050},
         V{6001, 6002, 100136, 100137, 7001, 100000001, 100000002, 100000003}},
        {-1, 1, V{10000030, 10000040, 10000050}, V{100000001, 100000002, 100000003}},
        {-1, 2, V{3001, 3002, 10000030, 10000050}, V{6001, 6002, 100136, 100137, 100000001}},
        {-1, 4, V{4001, 10000040}, V{7001, 100000002, 100000003}},
        {3, 0, V{10000030, 10000040, 10000050}, V{100000001, 100000002, 100000003}},
        {1, 0, V{}, V{100136, 100137}},
        {3, 4, V{10000040}, V{100000002, 100000003}},
    };
    for (const auto& c : cases)
    {
        V ops;
        UMeasOpIterator op_it(c.region, c.kind);
        // A new iterator stands before its first node, so Current is read only after Next has
        // returned true.
        while (op_it.Next())
            ops.push_back(op_it.Current()->GetNodeId());
        EXPECT_EQ(ops, c.ops) << "region " << c.region << " kind " << c.kind;
        V items;
        UMeasItemIterator item_it(c.region, c.kind);
        while (item_it.Next())
            items.push_back(item_it.Current()->GetNodeId());
        EXPECT_EQ(items, c.items) << "region " << c.region << " kind " << c.kind;
    }
}

TEST_F(ManagerTest, DependencyGraphsOfCalculations)
{
    Manager();
    UMeasDependentGraphManager* p_graphs = UMeasDependentGraphManager::GetInstance();
    EXPECT_EQ(p_graphs->GetMeasDependentGraph(0), nullptr);
    EXPECT_EQ(p_graphs->GetMeasDependentGraph(UNDEF_MEAS_PACK), nullptr);
    UMeasDependentGraph* p_graph = p_graphs->GetMeasDependentGraph(MEAS_PACK_SMALL_PARTS);
    ASSERT_NE(p_graph, nullptr);
    // The graph is kept between requests; the formula change further down relies on getting this
    // same object with its old edges.
    EXPECT_EQ(p_graphs->GetMeasDependentGraph(MEAS_PACK_SMALL_PARTS), p_graph);

    using V = std::vector<int32_t>;
    const struct
    {
        int32_t item;
        int32_t pack;
        V before;
        // Tells whether the list holds anything afterwards, not whether something was added: 7001
        // adds nothing to {5} and the answer is still true.
        bool answer;
        // Dependents are followed through the chain: 6001 leads to 100000002, and that one to
        // 100000003. New ids go to the end, behind those already held.
        V after;
    } cases[] = {
        // 100000002 refers to 100000001 and 6001; 100000003 to 100000002.
        {100000001, MEAS_PACK_SMALL_PARTS, V{}, true, V{100000002, 100000003}},
        {6001, MEAS_PACK_SMALL_PARTS, V{}, true, V{100000002, 100000003}},
        {100000002, MEAS_PACK_SMALL_PARTS, V{}, true, V{100000003}},
        {100000003, MEAS_PACK_SMALL_PARTS, V{}, false, V{}},
        {6001, MEAS_PACK_ABDOMEN, V{}, false, V{}},
        // Every package that holds the item (region 3 here).
        {100000001, UNDEF_MEAS_PACK, V{}, true, V{100000002, 100000003}},
        // Ids the list holds already are not appended again.
        {100000001, MEAS_PACK_SMALL_PARTS, V{100000003}, true, V{100000003, 100000002}},
        {7001, MEAS_PACK_SMALL_PARTS, V{5}, true, V{5}},
    };
    for (const auto& c : cases)
    {
        // GetRelativeId appends to the list it is given, so each case works on its own copy.
        V ids = c.before;
        EXPECT_EQ(p_graphs->GetRelativeId(ids, c.item, c.pack), c.answer) << c.item << " in " << c.pack;
        EXPECT_EQ(ids, c.after) << c.item << " in " << c.pack;
    }
    {
        // "Every package" is for items only.
        ScopedAssertRecorder asserts;
        V ids;
        // 3001 is an op, so it needs a real package id. The recorded text is the asserted
        // condition itself, which ties this check to the parameter's name.
        EXPECT_FALSE(p_graphs->GetRelativeId(ids, 3001, UNDEF_MEAS_PACK));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"n_pack_id != UNDEF_MEAS_PACK"});
    }

    // A changed formula shows after Init or Reset, not before.
    auto* p_calc = dynamic_cast<UCalcItemDefCustomEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(100000003));
    ASSERT_NE(p_calc, nullptr);
    // This takes away the reference from 100000003 to 100000002. The graph copied its edges when
    // it was built, so it still reports both dependents until Init runs.
    p_calc->ClearVariable();
    V ids;
    p_graph->GetDependents(100000001, ids);
    EXPECT_EQ(ids, (V{100000002, 100000003}));
    p_graph->Init(MEAS_PACK_SMALL_PARTS);
    ids.clear();
    p_graph->GetDependents(100000001, ids);
    EXPECT_EQ(ids, V{100000002});
    // After Reset the test asks through the graph manager again and no longer touches p_graph.
    // 6001 still reaches 100000002, whose own formula is unchanged.
    p_graphs->Reset();
    ids.clear();
    p_graphs->GetRelativeId(ids, 6001, MEAS_PACK_SMALL_PARTS);
    EXPECT_EQ(ids, V{100000002});
}
