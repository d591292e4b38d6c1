// The report tree view against its report study: items added below the
// selection's target study and refused twice (same id, or same kind and
// name), a standard study followed rather than entered, moves, removals
// and Remove All, each checked against the study's children.

#include "PresetTreeFixture.h"

#include "UMeasPackDefEx.h"
#include "UMeasPresetReportTreeView.h"
#include "UReportItemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace preset_tree;

namespace
{
constexpr int32_t kRptCustomStudy = 9000001;
constexpr int32_t kRptStdStudy = 8001;
constexpr int32_t kRptMyItem = 100000001;
constexpr int32_t kRptLength = 6001;
constexpr int32_t kRptWidth = 6002;
constexpr int32_t kRptLengthTwin = 6003;
constexpr int32_t kRptRatio = 7001;

// The report study's children as the tree must show them: ids by depth,
// worked out from the node types of the children.
void RptExpect(int32_t n_id, int n_depth, std::vector<std::pair<int, int32_t>>& rows)
{
    rows.emplace_back(n_depth, n_id);
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_id);
    for (int32_t i = 0; p_study != nullptr && i < p_study->GetChildsNum(); ++i)
    {
        const int32_t t = p_study->GetChildData(i)->GetNodeType();
        if ((t >= 20 && t <= 24) || (t >= 30 && t <= 42) || (t >= 60 && t <= 62))
            RptExpect(p_study->GetChildData(i)->GetNodeId(), n_depth + 1, rows);
    }
}

std::vector<std::pair<int, int32_t>> RptShown(UTreeView* p_tree)
{
    std::vector<std::pair<int, int32_t>> rows;
    for (const TreeRow& r : ListTree(p_tree))
        rows.emplace_back(r.nDepth, r.nId);
    return rows;
}
} // namespace

class ReportTreeTest : public PresetTreeTest
{
protected:
    void StartReportTree()
    {
        StartTrees();
        m_pSelected->SetRoot(m_Report.CreateNode(nullptr, kRptCustomStudy));
    }
    void ExpectReportEqualsGraph(const std::string& str_step)
    {
        std::vector<std::pair<int, int32_t>> expected;
        RptExpect(kRptCustomStudy, 0, expected);
        EXPECT_EQ(RptShown(m_pSelected), expected) << str_step;
        for (const TreeRow& r : ListTree(m_pSelected))
            EXPECT_EQ(r.strText, UReportItemInfo::GetItemName(r.nId)) << str_step;
    }
    UMeasPresetReportTreeView m_Report{nullptr};
};

TEST_F(ReportTreeTest, ItemsGoBelowTheTargetStudyOnceAndFollowAStandardStudy)
{
    StartReportTree();
    m_Report = UMeasPresetReportTreeView(m_pSelected);
    ExpectReportEqualsGraph("initial");
    EXPECT_STREQ(m_pSelected->GetRoot()->GetIconName(), "studyiconclosed");

    m_Report.AddItem(kRptLength);
    EXPECT_EQ(NodeId(m_pSelected->GetCurSel()), kRptLength);
    EXPECT_STREQ(FindNode(m_pSelected, kRptLength)->GetIconName(), "measicon");
    EXPECT_STREQ(m_pSelected->GetRoot()->GetIconName(), "studyiconopn");
    ExpectReportEqualsGraph("add 6001");

    // Neither the same item nor one of the same kind and name goes in twice.
    const std::vector<std::pair<int, int32_t>> before = RptShown(m_pSelected);
    for (int32_t n_twice : {kRptLength, kRptLengthTwin})
    {
        m_Report.AddItem(n_twice);
        EXPECT_EQ(RptShown(m_pSelected), before) << n_twice;
    }
    ExpectReportEqualsGraph("refused twice");

    // The standard study goes in whole; with one of its items selected, a
    // new item follows the study instead of entering it.
    m_Report.AddItem(kRptStdStudy);
    ExpectReportEqualsGraph("add the standard study");
    UTreeNode* p_std = FindNode(m_pSelected, kRptStdStudy);
    ASSERT_NE(p_std, nullptr);
    ASSERT_EQ(ChildIds(p_std), (std::vector<int32_t>{kRptLength, kRptRatio}));
    Select(m_pSelected, p_std->ShownChildren().back());
    m_Report.AddItem(kRptWidth);
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()),
              (std::vector<int32_t>{kRptMyItem, kRptLength, kRptStdStudy, kRptWidth}));
    EXPECT_EQ(FindNode(m_pSelected, kRptWidth)->ParentNode(), m_pSelected->GetRoot());
    ExpectReportEqualsGraph("add after the standard study");

    UMeasPresetReportTreeView::MoveUp(FindNode(m_pSelected, kRptWidth), m_pSelected);
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()),
              (std::vector<int32_t>{kRptMyItem, kRptLength, kRptWidth, kRptStdStudy}));
    ExpectReportEqualsGraph("move up");
    UMeasPresetReportTreeView::MoveUp(FindNode(m_pSelected, kRptMyItem), m_pSelected);
    ExpectReportEqualsGraph("move up the topmost");

    UMeasPresetReportTreeView::RemoveNode(m_pSelected, FindNode(m_pSelected, kRptWidth));
    ExpectReportEqualsGraph("remove 6002");
    m_Report.RemoveAll();
    ExpectReportEqualsGraph("remove all");
    EXPECT_TRUE(ChildIds(m_pSelected->GetRoot()).empty());
    EXPECT_STREQ(m_pSelected->GetRoot()->GetIconName(), "studyiconclosed");
    EXPECT_TRUE(TreeAsserts().empty()) << ::testing::PrintToString(TreeAsserts());
}

TEST_F(ReportTreeTest, SubItemsGoOnlyIntoReportStudies)
{
    StartReportTree();
    m_Report = UMeasPresetReportTreeView(m_pSelected);
    EXPECT_EQ(m_Report.InsertSubItem(kRptLength, kRptWidth, -1), nullptr);
    // An id that is no report item is reported and inserts nothing.
    EXPECT_EQ(m_Report.InsertSubItem(kRptCustomStudy, 424242, -1), nullptr);
    EXPECT_EQ(TreeAsserts(), std::vector<std::string>{"false"});
    ExpectReportEqualsGraph("refused");
}

TEST_F(ReportTreeTest, MovingUpSwapsTheShownItemsWhenTheStudyHoldsOthersBeforeThem)
{
    StartTrees();
    // A place holder (kind "none") first: the tree does not show it.
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(kRptCustomStudy);
    ASSERT_TRUE(p_study->InsertChild(UMeasDefManagerEx::GetInstance()->SearchNode(5001), 0));
    ASSERT_TRUE(p_study->AddChild(UMeasDefManagerEx::GetInstance()->SearchNode(kRptWidth)));
    m_pSelected->SetRoot(m_Report.CreateNode(nullptr, kRptCustomStudy));
    m_Report = UMeasPresetReportTreeView(m_pSelected);
    ASSERT_EQ(ChildIds(m_pSelected->GetRoot()), (std::vector<int32_t>{kRptMyItem, kRptWidth}));
    UMeasPresetReportTreeView::MoveUp(FindNode(m_pSelected, kRptWidth), m_pSelected);
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()), (std::vector<int32_t>{kRptWidth, kRptMyItem}));
    std::vector<int32_t> vec_children;
    for (int32_t i = 0; i < p_study->GetChildsNum(); ++i)
        vec_children.push_back(p_study->GetChildData(i)->GetNodeId());
    EXPECT_EQ(vec_children, (std::vector<int32_t>{5001, kRptWidth, kRptMyItem}));
}
