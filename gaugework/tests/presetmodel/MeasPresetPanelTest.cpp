// The measurement preset panel controllers over a small real preset
// database: placing standard operations and studies into custom studies
// (with the user's calculations over their results), inserting, moving,
// swapping and removing sub-operations, the kind tests, deleting custom
// operations with every reference to them (rows read back with sqlite3),
// and the general panel's lists.

#include "MeasPresetServiceHost.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDAG.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetGenPanelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace preset_test;

namespace
{
// Beside the fixture: standard study 2002 (view D of package 1001) holds a
// measurement whose result no user calculation uses (3003), one of the
// same full name as 3001 with a fixed ruler (3004), a fixed calculation of
// that name (4002); 10000070 is a custom study with series results.
const char* kPanelRows = R"SQL(
INSERT INTO DAGNodeType VALUES(3003,30,'');
INSERT INTO DAGNodeType VALUES(3004,30,'');
INSERT INTO DAGNodeType VALUES(4002,40,'');
INSERT INTO DAGNodeType VALUES(10000070,12,'');
INSERT INTO MeasDAG VALUES(2002,3003);
INSERT INTO MeasDAG VALUES(2002,3004);
INSERT INTO MeasDAG VALUES(2002,4002);
INSERT INTO MeasDAG VALUES(3003,6002);
INSERT INTO MeasDAG VALUES(3004,6002);
INSERT INTO MeasDAG VALUES(-1,10000070);
INSERT INTO MeasOpStd VALUES(3003,'Spleen','ABD','ABD.MOP.Spleen',-1,-1,1,1,1,'');
INSERT INTO MeasOpStd VALUES(3004,'Liver','ABD','ABD.MOP.Liver2',-1,-1,45,1,1,'');
INSERT INTO CalcOpStd VALUES(4002,'Liver','ABD','COPID.OB.EFW1',-1,-1,'');
INSERT INTO MeasResult VALUES(3003,6002,2,1,1);
INSERT INTO MeasResult VALUES(3004,6002,2,1,1);
INSERT INTO MeasStudy VALUES(10000070,2,'Series',-1,0,3,-1,1,1,'','');
)SQL";

constexpr int32_t kPanelCustomStudy = 10000020;
constexpr int32_t kPanelCustomOp = 10000030;
constexpr int32_t kPanelCustomCalcItem = 100000002;
constexpr int32_t kPanelCustomItem = 100000001;

UMeasDefManagerEx* PanelDefs() { return UMeasDefManagerEx::GetInstance(); }

std::vector<int32_t> PanelChildIds(int32_t n_study)
{
    std::vector<int32_t> vec_ids;
    UMeasStudyDefEx* p_study = PanelDefs()->GetStudyDef(n_study);
    for (int32_t i = 0; p_study != nullptr && i < p_study->GetChildsNum(); ++i)
        vec_ids.push_back(p_study->GetChildData(i)->GetNodeId());
    return vec_ids;
}

struct PanelResult
{
    int32_t nItem;
    int32_t nType;
    bool operator==(const PanelResult&) const = default;
};

std::vector<PanelResult> PanelResults(int32_t n_op)
{
    std::vector<PanelResult> vec;
    UMeasOpDef::OpResult it(PanelDefs()->GetOpItemById(n_op));
    while (it.Next())
        vec.push_back({it.CurrTarget()->GetNodeId(), it.CurrentType()});
    return vec;
}
} // namespace

TEST_F(MeasPresetServiceTest, PlacedStandardOperationsBecomeWrappersCarryingTheUserCalculations)
{
    Start(kPanelRows);
    UMeasPresetAppPanelController panel;
    panel.InitialStudy(10000010);
    ASSERT_EQ(panel.GetTopStudy(), kPanelCustomStudy);
    EXPECT_STREQ(PanelDefs()->GetStudyDef(kPanelCustomStudy)->GetCaption(), "My Pack");

    // Liver's length is used by the user's calculation 100000002: the
    // wrapper carries it last, with type 255.
    const int32_t n_liver = panel.InsertSubOp(3001, kPanelCustomStudy, -1);
    ASSERT_GT(n_liver, 0);
    ASSERT_NE(n_liver, 3001);
    UBaseMeasOpDef* p_wrapper = PanelDefs()->GetOpItemById(n_liver);
    ASSERT_NE(p_wrapper, nullptr);
    EXPECT_EQ(p_wrapper->GetNodeType(), MEAS_NODE_PSEUDO_OP_CUSTOM);
    EXPECT_EQ(p_wrapper->GetContextId(), 3001);
    EXPECT_EQ(PanelResults(n_liver), (std::vector<PanelResult>{{6001, 1}, {6002, 2}, {kPanelCustomCalcItem, 255}}));
    EXPECT_EQ(p_wrapper->getParameter(2), 1); // parameters copied
    // No calculation uses the spleen's result: still a wrapper, same results.
    const int32_t n_spleen = panel.InsertSubOp(3003, kPanelCustomStudy, 0);
    ASSERT_NE(n_spleen, 3003);
    EXPECT_EQ(PanelResults(n_spleen), (std::vector<PanelResult>{{6002, 2}}));
    // A calculation goes in unchanged; a custom op gains the calculations
    // over its results.
    EXPECT_EQ(panel.InsertSubOp(4001, kPanelCustomStudy, -1), 4001);
    EXPECT_EQ(panel.InsertSubOp(kPanelCustomOp, kPanelCustomStudy, -1), kPanelCustomOp);
    EXPECT_EQ(PanelResults(kPanelCustomOp),
              (std::vector<PanelResult>{{kPanelCustomItem, 1}, {kPanelCustomCalcItem, 255}}));
    // The custom op was a child already: it is not added twice.
    EXPECT_EQ(PanelChildIds(kPanelCustomStudy),
              (std::vector<int32_t>{n_spleen, kPanelCustomOp, 3001, 10000050, n_liver, 4001}));
    EXPECT_EQ(panel.InsertSubOp(424242, kPanelCustomStudy, -1), -1);
    EXPECT_EQ(panel.InsertSubOp(3001, 424242, -1), -1);

    // A standard study becomes an editable copy whose measurements under
    // user calculations are wrappers; the standard study is untouched.
    const int32_t n_copy = panel.InsertSubOp(2001, kPanelCustomStudy, -1);
    ASSERT_NE(n_copy, 2001);
    UBaseMeasOpDef* p_copy = PanelDefs()->GetOpItemById(n_copy);
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->GetNodeType(), MEAS_NODE_STUDY_CUSTOM);
    EXPECT_EQ(p_copy->GetContextId(), 2001);
    const std::vector<int32_t> vec_copy = PanelChildIds(n_copy);
    ASSERT_EQ(vec_copy.size(), 4u); // 3001 wrapped, 3002 wrapped, 4001, place holder
    EXPECT_EQ(PanelDefs()->GetOpItemById(vec_copy[0])->GetContextId(), 3001);
    EXPECT_EQ(PanelDefs()->GetOpItemById(vec_copy[1])->GetContextId(), 3001); // the standard wrapper's base
    EXPECT_EQ(vec_copy[2], 4001);
    EXPECT_EQ(PanelChildIds(2001), (std::vector<int32_t>{3001, 3002, 4001, 5001}));
}

TEST_F(MeasPresetServiceTest, PanelInsertsMovesSwapsAndRemovesKeepingTheDefault)
{
    Start(kPanelRows);
    constexpr int32_t s = kPanelCustomStudy;
    constexpr int32_t imt = 10000050;
    UMeasPresetAppPanelController panel;
    panel.InitialStudy(10000010);
    ASSERT_EQ(PanelChildIds(s), (std::vector<int32_t>{kPanelCustomOp, 3001, imt}));
    panel.SetDefaultOp(s, imt);
    EXPECT_EQ(panel.GetDefaultOp(s), imt);
    // A reference that is not in the study puts the op first; the study's
    // own id with -1 appends.
    EXPECT_EQ(panel.InsertSubOpById(4001, 999, s, 5), 4001);
    EXPECT_EQ(panel.InsertSubOpById(4002, s, s, -1), 4002);
    EXPECT_EQ(PanelChildIds(s), (std::vector<int32_t>{4001, kPanelCustomOp, 3001, imt, 4002}));
    EXPECT_EQ(panel.GetDefaultOp(s), imt);
    EXPECT_EQ(panel.InsertSubOpById(4001, s, 424242, -1), -1);

    // Moving in front of a sub-operation, and to the end.
    EXPECT_EQ(panel.RePositionSubOp(4002, s, 3001, s), 4002);
    EXPECT_EQ(PanelChildIds(s), (std::vector<int32_t>{4001, kPanelCustomOp, 4002, 3001, imt}));
    EXPECT_EQ(panel.RePositionSubOp(4001, s, s, s), 4001);
    EXPECT_EQ(PanelChildIds(s), (std::vector<int32_t>{kPanelCustomOp, 4002, 3001, imt, 4001}));
    EXPECT_EQ(panel.RePositionSubOp(4001, s, s, 424242), -1);
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(panel.RePositionSubOp(4003, 424242, s, s), -1); // no old study: reported, nothing removed
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }

    // Swapping two sub-operations keeps the default on its op; one outside
    // the study changes nothing.
    panel.SwapSubOp(kPanelCustomOp, imt, s);
    EXPECT_EQ(PanelChildIds(s), (std::vector<int32_t>{imt, 4002, 3001, kPanelCustomOp, 4001}));
    EXPECT_EQ(panel.GetDefaultOp(s), imt);
    panel.SwapSubOp(kPanelCustomOp, 6001, s);
    panel.SwapSubOp(kPanelCustomOp, 3004, s);
    EXPECT_EQ(PanelChildIds(s), (std::vector<int32_t>{imt, 4002, 3001, kPanelCustomOp, 4001}));
    EXPECT_EQ(panel.GetDefaultOp(s), imt);

    // Removing another op keeps the default; removing the default clears it.
    panel.RemoveSubOp(s, 4001, false);
    EXPECT_EQ(panel.GetDefaultOp(s), imt);
    panel.RemoveSubOp(s, imt, false);
    EXPECT_EQ(panel.GetDefaultOp(s), -1);
    EXPECT_NE(PanelDefs()->GetOpItemById(4001), nullptr); // kept: not deleted
    {
        ScopedAssertRecorder asserts;
        panel.RemoveSubOp(424242, 3001, false);
        panel.SetDefaultOp(424242, 3001);
        panel.SetDefaultOp(424242, -1);
        EXPECT_EQ(panel.GetDefaultOp(424242), -1);
        panel.RemoveAllSubOp(424242);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"parent_study", "pStudy", "target != NULL"}));
    }
    panel.RemoveAllSubOp(s);
    EXPECT_TRUE(PanelChildIds(s).empty());
}

TEST_F(MeasPresetServiceTest, NestedStandardStudyBecomesACopyBeforeAnOperationLeavesIt)
{
    Start(kPanelRows);
    UMeasStudyDefEx* p_top = PanelDefs()->GetStudyDef(kPanelCustomStudy);
    ASSERT_TRUE(p_top->AddSubOp(PanelDefs()->GetOpItemById(2002), 0));
    UMeasPresetAppPanelController panel;
    panel.InitialStudy(10000010);
    std::vector<int32_t> vec_path{2002, kPanelCustomStudy};
    panel.RemoveSubOp(vec_path, 2002, 4002, true);
    const int32_t n_copy = vec_path[0];
    ASSERT_NE(n_copy, 2002);
    EXPECT_EQ(PanelChildIds(kPanelCustomStudy).front(), n_copy);
    EXPECT_EQ(PanelDefs()->GetOpItemById(n_copy)->GetContextId(), 2002);
    const std::vector<int32_t> vec_copy = PanelChildIds(n_copy);
    EXPECT_EQ(std::count(vec_copy.begin(), vec_copy.end(), 4002), 0);
    EXPECT_EQ(vec_copy.size(), 3u);
    const std::vector<int32_t> vec_std = PanelChildIds(2002);
    EXPECT_EQ(std::count(vec_std.begin(), vec_std.end(), 4002), 1);
    // The path ends at the top study: a plain removal there.
    std::vector<int32_t> vec_top{kPanelCustomStudy};
    panel.RemoveSubOp(vec_top, kPanelCustomStudy, 3001, false);
    const std::vector<int32_t> vec_left = PanelChildIds(kPanelCustomStudy);
    EXPECT_EQ(std::count(vec_left.begin(), vec_left.end(), 3001), 0);
}

TEST_F(MeasPresetServiceTest, PanelKindTestsNamesAndComparisons)
{
    Start(kPanelRows);
    UMeasPresetAppPanelController panel;
    const struct
    {
        int32_t index;
        int32_t mask;
    } types[] = {{0, 2}, {1, 4}, {2, 8}, {3, 14}, {4, 1}, {5, -1}, {-1, -1}, {1000, -1}};
    for (const auto& t : types)
    {
        panel.SetTypeIndex(t.index);
        EXPECT_EQ(panel.GetTypeByIndex(), t.mask) << t.index;
    }
    EXPECT_TRUE(panel.IsMeasOp(3002));
    EXPECT_TRUE(panel.IsCalcOp(4001));
    EXPECT_TRUE(panel.IsStudyOp(kPanelCustomStudy));
    EXPECT_TRUE(panel.IsCustomOp(kPanelCustomOp));
    EXPECT_TRUE(panel.IsCustomOp(10000050));
    EXPECT_TRUE(panel.IsCustomItem(kPanelCustomItem));
    EXPECT_TRUE(panel.IsMeasItem(6001));
    EXPECT_TRUE(panel.IsCalcItem(7001));
    {
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(panel.IsMeasOp(6001));
        EXPECT_FALSE(panel.IsStudyOp(6001)); // silent
        EXPECT_FALSE(panel.IsCalcItem(3001));
        EXPECT_EQ(panel.GetItemName(424242), "");
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"pOp_def", "pItemDef", "false"}));
    }
    EXPECT_EQ(panel.GetItemName(3001), "ABD Liver");
    EXPECT_EQ(panel.GetItemName(6001), "Liver Length");
    int32_t n_order = -5;
    panel.GetStudyOrder(424242, n_order);
    EXPECT_EQ(n_order, -5);
    panel.SetStudyOrder(kPanelCustomStudy, 7);
    panel.GetStudyOrder(kPanelCustomStudy, n_order);
    EXPECT_EQ(n_order, 7);

    const struct
    {
        int32_t a;
        int32_t b;
        bool same;
    } pairs[] = {{3001, 3002, true},  {3001, 3001, true},   {3001, 3004, true},   {3002, 3001, false},
                 {3001, 4002, false}, {3001, 424242, false}, {4001, 4001, true}};
    for (const auto& p : pairs)
        EXPECT_EQ(panel.CompareMeasOpId(p.a, p.b), p.same) << p.a << " " << p.b;

    const struct
    {
        int32_t op;
        bool editable;
        bool deletable;
    } kinds[] = {{3001, true, false},          {3004, false, false},          {4002, false, false},
                 {4001, true, false},          {kPanelCustomStudy, true, false}, {10000070, false, false},
                 {5001, false, false},         {kPanelCustomOp, true, true},  {10000040, true, true},
                 {kPanelCustomCalcItem, false, true}, {6001, false, false}};
    for (const auto& k : kinds)
    {
        EXPECT_EQ(panel.IsItemEditable(k.op), k.editable) << k.op;
        EXPECT_EQ(panel.IsItemDeletable(k.op), k.deletable) << k.op;
    }
    EXPECT_TRUE(panel.IsItemSeletable(3001));
    EXPECT_FALSE(panel.IsItemSeletable(6001));
    std::vector<int32_t> vec_ids{3001, 6001, 424242, 7001, 4001};
    panel.FilterResultItems(vec_ids);
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{3001, 424242, 4001}));

    std::vector<std::pair<std::string, int32_t>> vec_regions;
    UMeasPresetPanelCotrollerBase::GetAppRegionList(vec_regions);
    ASSERT_FALSE(vec_regions.empty());
    EXPECT_EQ(vec_regions[0], (std::pair<std::string, int32_t>{"General", 1}));
}

// A custom measurement used by a custom calculation: the calculation goes
// first, then the measurement with its results and every reference to
// them; the methods of the deleted items leave the database at once.
TEST_F(MeasPresetServiceTest, DeletingACustomOperationTakesItsCalculationsAndReferences)
{
    Start(kPanelRows);
    UMeasPresetAppPanelController panel;
    panel.InitialStudy(10000010);
    panel.DeleteOp(kPanelCustomOp);
    EXPECT_EQ(panel.GetDeletedItems(), (std::vector<int32_t>{kPanelCustomCalcItem, kPanelCustomItem}));
    std::vector<MEAS_VIEW_TYPE> vec_views;
    panel.GetNeedRefreshedType(vec_views);
    EXPECT_EQ(vec_views, (std::vector<MEAS_VIEW_TYPE>{MEAS_VIEW_M, MEAS_VIEW_D}));
    EXPECT_EQ(PanelChildIds(kPanelCustomStudy), (std::vector<int32_t>{3001, 10000050}));
    EXPECT_EQ(PanelDefs()->GetOpItemById(kPanelCustomOp), nullptr);
    EXPECT_EQ(PanelDefs()->GetItemById(kPanelCustomCalcItem), nullptr);
    UBaseMeasRptStudyDef* p_report = PanelDefs()->GetReportStudyDef(9000001);
    ASSERT_NE(p_report, nullptr);
    EXPECT_EQ(p_report->GetChildsNum(), 0);

    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasItemMethod WHERE MeasId=100000001;"), "1\n");
    panel.DeletedMeasItemMethod();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasItemMethod WHERE MeasId=100000001;"), "0\n");
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasOp WHERE Id=10000030;"), "0\n");
    EXPECT_EQ(Query("SELECT ChildId FROM MeasDAG WHERE ParentId=10000020;"), "3001\n10000050\n");
}

TEST_F(MeasPresetServiceTest, GeneralPanelListsAndRemovesOperationsOfTheGeneralStudy)
{
    Start(kPanelRows);
    const UGUID exam_b(kExamB);
    UMeasPresetGenPanelController panel;
    panel.InitialStudy(10000060);
    ASSERT_EQ(panel.GetTopStudy(), 10000061);
    EXPECT_EQ(panel.GetStudyDefId(exam_b), 10000061);
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(panel.GetStudyDefId(UGUID(kExamA)), -1);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"gen_pack"});
    }
    UMeasPresetAppPanelController inserter;
    const int32_t n_wrapper = inserter.InsertSubOp(3001, 10000061, -1);
    ASSERT_EQ(inserter.InsertSubOp(4001, 10000061, -1), 4001);
    std::vector<int32_t> vec_out{-7};
    panel.GetUnSelectedList(vec_out, {});
    EXPECT_EQ(vec_out, (std::vector<int32_t>{-7, n_wrapper, 4001}));
    // The wrapper stands for 3001: a chosen 3001 leaves it out.
    vec_out.clear();
    panel.GetUnSelectedList(vec_out, {4001});
    EXPECT_EQ(vec_out, std::vector<int32_t>{n_wrapper});
    vec_out.clear();
    panel.GetUnSelectedList(vec_out, {424242, 4001});
    EXPECT_TRUE(vec_out.empty()); // an id that is no op ends the walk
    EXPECT_TRUE(panel.HasSubOpItem(4001));

    int32_t n_removed = n_wrapper;
    panel.RomoveOp(exam_b, n_removed);
    EXPECT_EQ(n_removed, 3001);
    EXPECT_FALSE(panel.HasSubOpItem(n_wrapper));
    // A root op outside the study leaves the graph.
    const int32_t n_root = inserter.InsertSubOp(3003, 10000061, -1);
    inserter.RemoveSubOp(10000061, n_root, false);
    ASSERT_NE(PanelDefs()->GetOpItemById(n_root), nullptr);
    int32_t n_root_id = n_root;
    panel.RomoveOp(exam_b, n_root_id);
    EXPECT_EQ(n_root_id, 3003);
    EXPECT_EQ(PanelDefs()->GetOpItemById(n_root), nullptr);

    // A package without a study of the view gives no top study.
    UMeasPresetGenPanelController d_panel;
    d_panel.SetViewType(MEAS_VIEW_M);
    ScopedAssertRecorder asserts;
    d_panel.InitialStudy(10000060);
    EXPECT_EQ(d_panel.GetTopStudy(), -1);
    EXPECT_FALSE(d_panel.HasTopStudy());
    EXPECT_EQ(asserts.Count(), 1u);
}
