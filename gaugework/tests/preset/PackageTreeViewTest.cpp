// The package tree views against the definition graph: after every step of
// seeded random runs of insertions, Add All, new studies, removals, moves
// and default marks the selected tree shows what the graph holds; the
// available tree's filters; where new items go; the refused insertions;
// histograms and profiles only below the root; the selection after a
// removal; the default kept or dropped by a removal.

#include "PresetTreeFixture.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPresetTreeStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace preset_tree;

namespace
{
constexpr int32_t kTreeLiver = 3001;
constexpr int32_t kTreeLiverIMT = 3002;
constexpr int32_t kTreeRatio = 4001;
constexpr int32_t kTreeHist = 3101;
constexpr int32_t kTreeProfile = 3102;
constexpr int32_t kTreeStrainHist = 3103;
constexpr int32_t kTreeKidney = 3104;
// Has another id than kTreeLiver but the same shown name, "ABD Liver". The SameFullName refusal
// needs such a pair, so a rename of either one in the test data would empty that case.
constexpr int32_t kTreeLiverTwin = 3105;
constexpr int32_t kTreeCortex = 3106;
constexpr int32_t kTreePelvis = 3107;
// Like kTreeRatio, this one is expected only under "All"; the measurement, study and user defined
// filters leave both out.
constexpr int32_t kTreeIndex = 4101;
constexpr int32_t kTreeMyOp = 10000030;
constexpr int32_t kTreeMyImt = 10000050;
constexpr int32_t kTreeVetOp = 10000130;
// Suffix that the label of a study's default op carries: two spaces and the character 0x19. The
// label is part of a TreeRow, so a change of default shows up when two listings are compared.
const std::string kTreeMark = std::string("  ") + static_cast<char>(0x19);

UMeasDefManagerEx* TreeDefs() { return UMeasDefManagerEx::GetInstance(); }

// A new empty custom study in the graph, as the panel's Add Study makes it.
int32_t TreeNewStudy(const std::string& str_name)
{
    // The node has to be in the graph before the id is handed to AddStudy, which gets nothing but
    // the id. The caller receives no pointer to the definition.
    const int32_t n_id = TreeDefs()->GetIdGenerator()->Generate(UMeasIdGenerator::ID_NS_STUDY);
    TreeDefs()->GetDAG()->AttachNode(new UMeasStudyDefExCustom(n_id, 1, str_name.c_str(), -1));
    return n_id;
}

// Collects the nodes in the order TravelAll visits them. Pick drops the first entry as the root,
// so it depends on the root being visited first. The pointers are good only until the tree
// changes, so the list is made anew for each pick.
std::vector<UTreeNode*> TreeAllNodes(UTreeView* p_tree)
{
    std::vector<UTreeNode*> nodes;
    p_tree->TravelAll([](UTreeNode* p, void* d) { static_cast<std::vector<UTreeNode*>*>(d)->push_back(p); }, &nodes);
    return nodes;
}
} // namespace

TEST_F(PresetTreeTest, SelectedTreeShowsTheTopStudyWithItsDefaultMarked)
{
    StartTrees();
    m_Controller.SetDefaultOp(kCustomStudy, kTreeLiver);
    // The trees were filled before the default was set, so the view is refreshed to bring the mark
    // into the labels.
    m_SelectedView.Refresh(&m_Controller, false);
    const std::vector<TreeRow> shown = ListTree(m_pSelected);
    // Each row holds depth, id, label and icon. The order is that of the study's children in the
    // graph, not that of the ids: 10000030 stands before 3001.
    const std::vector<TreeRow> expected = {
        {0, kCustomStudy, "My Pack", "studyiconopn"},
        {1, kTreeMyOp, "My Op*", "measicon"},
        {1, kTreeLiver, "ABD Liver" + kTreeMark, "measicon"},
        {1, kTreeMyImt, "My IMT*", "measicon"},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(m_pSelected->GetRoot()->GetIconMaskColor(), UMeasPresetTreeStyle::kStudyMaskColour);
    EXPECT_EQ(FindNode(m_pSelected, kTreeLiver)->GetIconMaskColor(), UMeasPresetTreeStyle::kItemMaskColour);
    ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, "initial");
}

struct TreeFilterCase
{
    const char* szName;
    int32_t nTypeIndex;
    std::vector<TreeRow> rows;
};

TEST_F(PresetTreeTest, AvailableTreeShowsTheStandardStudyFilteredByType)
{
    // The icon does not follow from the filter: the kidney entry is listed as a measurement with
    // the calculation icon. The nested study has the closed icon, yet ListTree still returns its
    // two children at depth 2. The user defined case has another root, the top package of custom
    // ops instead of the standard study.
    const std::vector<TreeFilterCase> cases = {
        {"measurement", kTypeMeasurement,
         {{0, kStdStudy, "", "studyiconopn"},
          {1, kTreeLiver, "ABD Liver", "measicon"},
          {1, kTreeLiverIMT, "ABD Liver IMT", "measicon"},
          {1, kTreeHist, "Hist", "measicon"},
          {1, kTreeProfile, "Profile", "measicon"},
          {1, kTreeStrainHist, "Strain Hist", "measicon"},
          {1, kTreeKidney, "ABD Kidney", "calcicon"},
          {1, kTreeLiverTwin, "ABD Liver", "measicon"}}},
        {"study", kTypeStudy,
         {{0, kStdStudy, "", "studyiconopn"},
          {1, kNestedStdStudy, "Renal", "studyiconclosed"},
          {2, kTreeCortex, "ABD Cortex", "measicon"},
          {2, kTreePelvis, "ABD Pelvis", "measicon"}}},
        {"user defined: ops made for the standard study, of any region", kTypeUserDefined,
         {{0, UMeasDefManagerEx::s_nCustomTopPackId, "", "studyiconopn"}, {1, kTreeVetOp, "Vet Op*", "measicon"}}},
    };
    StartTrees();
    for (const TreeFilterCase& c : cases)
    {
        m_Controller.SetTypeIndex(c.nTypeIndex);
        // The same view is refilled for each case, so rows left over from the filter before would
        // fail the comparison too. The type must be set on the controller first, as the refresh
        // takes its filter from there.
        m_TotalView.Refresh(&m_Controller, true);
        EXPECT_EQ(ListTree(m_pTotal), c.rows) << c.szName;
    }
    // "All" shows every kind, the nested study whole.
    m_Controller.SetTypeIndex(kTypeAll);
    m_TotalView.Refresh(&m_Controller, true);
    EXPECT_EQ(ChildIds(m_pTotal->GetRoot()),
              (std::vector<int32_t>{kTreeLiver, kTreeLiverIMT, kTreeRatio, kTreeHist, kTreeProfile, kTreeStrainHist,
                                    kTreeKidney, kTreeLiverTwin, kTreeIndex, kNestedStdStudy}));
    EXPECT_EQ(ChildIds(FindNode(m_pTotal, kNestedStdStudy)), (std::vector<int32_t>{kTreeCortex, kTreePelvis}));
}

TEST_F(PresetTreeTest, UserDefinedTreeIsEmptyWithoutTheCustomOpTopPackage)
{
    // The statements take package 1000000 out completely: its links as parent and as child, its
    // node type and its package row. The user defined type is passed at the start, so the first
    // fill of the available tree already meets the gap.
    StartTrees(kTypeUserDefined, "DELETE FROM MeasDAG WHERE ParentId=1000000 OR ChildId=1000000;"
                                 "DELETE FROM DAGNodeType WHERE Id=1000000;"
                                 "DELETE FROM MeasPackage WHERE PackId=1000000;");
    // Without the package there is no root at all, not a root without children. ListTree has to
    // cope with that and return no rows.
    EXPECT_EQ(m_pTotal->GetRoot(), nullptr);
    EXPECT_TRUE(ListTree(m_pTotal).empty());
}

TEST_F(PresetTreeTest, NewItemsGoBelowTheSelectionOrIntoASelectedCustomStudy)
{
    StartTrees();
    // Below a child of the root (a custom study standing for 2001).
    Select(m_pSelected, FindNode(m_pSelected, kTreeLiver));
    UTreeNode* p_parent = nullptr;
    UTreeNode* p_after = nullptr;
    // The answer comes back through the two reference parameters. It depends on the id as well as
    // on the selection: with Liver selected, an op goes right after Liver, while a study gets a
    // null p_after, which means the end of the parent.
    m_SelectedView.GetInsertPos(p_parent, p_after, kTreeRatio);
    ASSERT_EQ(p_parent, m_pSelected->GetRoot());
    ASSERT_EQ(p_after, FindNode(m_pSelected, kTreeLiver));
    ASSERT_NE(m_SelectedView.InsertOp(p_parent, kTreeRatio, m_pSelected, p_after), nullptr);
    // Liver was the second of three children, so the ratio becomes the third and "My IMT*" moves
    // to fourth place. The next check wants the same order in the graph, not just the same set.
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()), (std::vector<int32_t>{kTreeMyOp, kTreeLiver, kTreeRatio, kTreeMyImt}));
    EXPECT_EQ(StudyChildIds(kCustomStudy), ChildIds(m_pSelected->GetRoot()));
    EXPECT_STREQ(m_pSelected->GetRoot()->GetIconName(), "studyiconopn");

    // A study chosen while a child of such a study is selected goes to
    // the end of the root (here as the editable copy of 2101).
    p_parent = p_after = nullptr;
    m_SelectedView.GetInsertPos(p_parent, p_after, kNestedStdStudy);
    EXPECT_EQ(p_parent, m_pSelected->GetRoot());
    EXPECT_EQ(p_after, nullptr);
    // The node returned carries a new id, since the study goes in as a copy. Later checks
    // therefore take the id from p_copy; the link back to the standard study is the copy's context
    // id.
    UTreeNode* p_copy = m_SelectedView.InsertOp(p_parent, kNestedStdStudy, m_pSelected, p_after);
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()).back(), NodeId(p_copy));
    EXPECT_NE(NodeId(p_copy), kNestedStdStudy);
    EXPECT_EQ(TreeDefs()->GetOpItemById(NodeId(p_copy))->GetContextId(), kNestedStdStudy);

    // A new custom study goes below the selected child of the root; items
    // chosen with it selected go inside it, appended.
    const int32_t n_inner = TreeNewStudy("Inner");
    // Inner lands directly after Liver, which shows that the two InsertOp calls before left the
    // selection on Liver. AddStudy does move it: the new study is selected afterwards, and the
    // loop below relies on that.
    m_SelectedView.AddStudy(n_inner);
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()),
              (std::vector<int32_t>{kTreeMyOp, kTreeLiver, n_inner, kTreeRatio, kTreeMyImt, NodeId(p_copy)}));
    ASSERT_EQ(m_pSelected->GetCurSel(), FindNode(m_pSelected, n_inner));
    for (int32_t n_op : {kTreeKidney, kTreeCortex})
    {
        p_parent = p_after = nullptr;
        m_SelectedView.GetInsertPos(p_parent, p_after, n_op);
        EXPECT_EQ(p_parent, FindNode(m_pSelected, n_inner));
        EXPECT_EQ(p_after, nullptr);
        ASSERT_NE(m_SelectedView.InsertOp(p_parent, n_op, m_pSelected, p_after), nullptr);
    }
    EXPECT_EQ(ChildIds(FindNode(m_pSelected, n_inner)).size(), 2u);
    // Compares the ids one by one with the graph, so the two appended items must have the same
    // order on both sides.
    EXPECT_EQ(StudyChildIds(n_inner), ChildIds(FindNode(m_pSelected, n_inner)));
    ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, "after the insertions");
}

struct TreeRefusalCase
{
    // Also serves as the suffix of the generated test name, so it may hold only letters, digits
    // and underscores and must differ from case to case.
    const char* szName;
    // Brings the tree into the state in which nOp has to be refused. It runs outside the fixture
    // class, so whatever it needs from the fixture must be public.
    std::function<void(PresetTreeTest*, UMeasPackageTreeView&, UTreeView*)> prepare;
    int32_t nOp;
};

class PresetTreeRefusalTest : public PresetTreeTest, public ::testing::WithParamInterface<TreeRefusalCase>
{
};

TEST_P(PresetTreeRefusalTest, InsertionOfWhatTheStudyHoldsAlreadyIsRefused)
{
    const TreeRefusalCase& c = GetParam();
    StartTrees();
    c.prepare(this, m_SelectedView, m_pSelected);
    // Both snapshots are taken after prepare, so its own changes do not count as effects of the
    // refused insertion. Tree and graph are checked separately because an insertion could be
    // turned away in one and still reach the other.
    const std::vector<TreeRow> before = ListTree(m_pSelected);
    const std::vector<int32_t> graph_before = StudyChildIds(kCustomStudy);
    // A null result is how InsertOp reports a refusal. The null position means appending, so an
    // insertion that did go through would show as an extra last child.
    EXPECT_EQ(m_SelectedView.InsertOp(m_pSelected->GetRoot(), c.nOp, m_pSelected, nullptr), nullptr);
    EXPECT_EQ(ListTree(m_pSelected), before);
    EXPECT_EQ(StudyChildIds(kCustomStudy), graph_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetTreeRefusalTest,
    ::testing::Values(
        TreeRefusalCase{"SameOp", [](PresetTreeTest*, UMeasPackageTreeView&, UTreeView*) {}, kTreeLiver},
        TreeRefusalCase{"SameFullName", [](PresetTreeTest*, UMeasPackageTreeView&, UTreeView*) {}, kTreeLiverTwin},
        // Liver goes; "My IMT*" still stands for it.
        TreeRefusalCase{"PseudoOpStandingForIt",
                        [](PresetTreeTest* t, UMeasPackageTreeView&, UTreeView* p_tree) {
                            // With Liver removed the study no longer holds 3001 itself; otherwise
                            // this case would only repeat SameOp.
                            UMeasPackageTreeView::RemoveNode(p_tree, t->FindNode(p_tree, kTreeLiver));
                        },
                        kTreeLiver},
        TreeRefusalCase{"CustomStudyStandingForIt",
                        [](PresetTreeTest*, UMeasPackageTreeView& view, UTreeView* p_tree) {
                            // The first insertion must succeed. It puts in a copy with a new id,
                            // so the second attempt cannot be refused by comparing ids, only by
                            // what the copy stands for. A failing ASSERT leaves just this lambda;
                            // the test body goes on.
                            ASSERT_NE(view.InsertOp(p_tree->GetRoot(), kNestedStdStudy, p_tree, nullptr), nullptr);
                        },
                        kNestedStdStudy}),
    [](const ::testing::TestParamInfo<TreeRefusalCase>& info) { return std::string(info.param.szName); });

TEST_F(PresetTreeTest, HistogramsAndProfilesGoOnlyBelowTheRootOneMessagePerAddAll)
{
    StartTrees();
    UTreeNode* p_inner = nullptr;
    const int32_t n_inner = TreeNewStudy("Inner");
    m_SelectedView.AddStudy(n_inner);
    p_inner = FindNode(m_pSelected, n_inner);
    ASSERT_NE(p_inner, nullptr);
    Select(m_pSelected, p_inner);
    const std::vector<int32_t> ids = {kTreeHist, kTreeCortex, kTreeProfile, kTreeStrainHist, kTreePelvis};
    // Of the five ids the three histogram and profile ops are turned away and the two others go
    // in, hence two children. Three refusals in one call still give a single message, and a
    // refused item does not stop those after it.
    m_SelectedView.AddAll(ids);
    EXPECT_EQ(StudyChildIds(n_inner).size(), 2u);
    ASSERT_EQ(m_Prompts.Prompts().size(), 1u);
    EXPECT_EQ(m_Prompts.Prompts()[0], (meas_test::ScopedRecordingPrompts::Prompt{
                                          "message", "HistoGram Or Profile Can Not Be Child Of Study", "Warning"}));
    // Each Add All tells once.
    m_SelectedView.AddAll({kTreeHist});
    // The prompts were not cleared in between, so the count is the message of the first call plus
    // that of the second.
    EXPECT_EQ(m_Prompts.Prompts().size(), 2u);
    // Below the root they go in, in their order, without a word.
    Select(m_pSelected, nullptr);
    m_Prompts.Clear();
    // With nothing selected the items go to the end of the root. AddAll returns the node it added
    // last, which the checks below match with the last child.
    UTreeNode* p_last = m_SelectedView.AddAll({kTreeHist, kTreeProfile});
    ASSERT_NE(p_last, nullptr);
    EXPECT_TRUE(m_Prompts.Prompts().empty());
    const std::vector<int32_t> root_ids = ChildIds(m_pSelected->GetRoot());
    // Has to be an ASSERT: the size is unsigned, and with fewer than two children the index size()
    // - 2 would wrap around.
    ASSERT_GE(root_ids.size(), 2u);
    // The new children are recognised by the op they stand for, their context id, and not by their
    // own id.
    EXPECT_EQ(TreeDefs()->GetOpItemById(root_ids[root_ids.size() - 2])->GetContextId(), kTreeHist);
    EXPECT_EQ(TreeDefs()->GetOpItemById(root_ids.back())->GetContextId(), kTreeProfile);
    EXPECT_EQ(NodeId(p_last), root_ids.back());
    ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, "after Add All");
}

TEST_F(PresetTreeTest, RemovalSelectsTheNeighbourAndKeepsOnlyAnotherDefault)
{
    StartTrees();
    m_Controller.SetDefaultOp(kCustomStudy, kTreeLiver);
    m_SelectedView.Refresh(&m_Controller, false);
    // The topmost child goes: the node shown below it is selected; the
    // default stays.
    UMeasPackageTreeView::RemoveNode(m_pSelected, FindNode(m_pSelected, kTreeMyOp));
    // The children were My Op, Liver, My IMT. Without a node above the removed one, the selection
    // falls to Liver below it. When My IMT goes next, Liver is the one above, so both rules end at
    // the same node.
    EXPECT_EQ(NodeId(m_pSelected->GetCurSel()), kTreeLiver);
    EXPECT_EQ(TreeDefs()->GetStudyDef(kCustomStudy)->GetDefaultId(), kTreeLiver);
    // The bottom child goes: the node shown above it is selected.
    UMeasPackageTreeView::RemoveNode(m_pSelected, FindNode(m_pSelected, kTreeMyImt));
    EXPECT_EQ(NodeId(m_pSelected->GetCurSel()), kTreeLiver);
    // The default goes: the study has none.
    UMeasPackageTreeView::RemoveNode(m_pSelected, FindNode(m_pSelected, kTreeLiver));
    // -1 is the value for a study without a default; MarkDefault passes the same value to clear
    // one.
    EXPECT_EQ(TreeDefs()->GetStudyDef(kCustomStudy)->GetDefaultId(), -1);
    EXPECT_TRUE(StudyChildIds(kCustomStudy).empty());
    // The icon of a study follows its children: open while it has some, closed once the last one
    // is gone.
    EXPECT_STREQ(m_pSelected->GetRoot()->GetIconName(), "studyiconclosed");
    // The last removal leaves no neighbour to select, and that must not raise an assert.
    EXPECT_TRUE(TreeAsserts().empty()) << ::testing::PrintToString(TreeAsserts());
    ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, "after the removals");
}

TEST_F(PresetTreeTest, MovingTheTopmostChildUpDoesNothing)
{
    StartTrees();
    const std::vector<TreeRow> before = ListTree(m_pSelected);
    UMeasPackageTreeView::MoveUp(FindNode(m_pSelected, kTreeMyOp), m_pSelected);
    EXPECT_EQ(ListTree(m_pSelected), before);
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kTreeMyOp, kTreeLiver, kTreeMyImt}));
    // The bottom child moves by exactly one place, from third to second. This also shows that
    // MoveUp has an effect here, so the unchanged listing above is down to the topmost position.
    UMeasPackageTreeView::MoveUp(FindNode(m_pSelected, kTreeMyImt), m_pSelected);
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kTreeMyOp, kTreeMyImt, kTreeLiver}));
    EXPECT_EQ(ChildIds(m_pSelected->GetRoot()), StudyChildIds(kCustomStudy));
}

// One random step on the selected tree, as the panel's buttons make it.
class TreeRandomRun
{
public:
    // Keeps references and plain pointers and owns none of them, so the views, trees and
    // controller must outlive the run.
    TreeRandomRun(UMeasPackageTreeView& view, UTreeView* p_selected, UTreeView* p_total,
                  UMeasPresetAppPanelController& controller, uint32_t n_seed)
        : m_View(view), m_pSelected(p_selected), m_pTotal(p_total), m_Controller(controller), m_Random(n_seed)
    {
    }

    std::string Step()
    {
        // Out of eight outcomes two insert and two (6 and 7) mark a default; the others have one
        // each. The sequence of std::mt19937 is fixed by the standard and is reduced with a plain
        // modulo, so a seed draws the same numbers on any platform. Adding or reordering draws
        // changes what each seed tests.
        switch (m_Random() % 8)
        {
        case 0:
        case 1: return Insert();
        case 2: return AddAll();
        case 3: return AddStudy();
        case 4: return Remove();
        case 5: return MoveUp();
        default: return MarkDefault();
        }
    }

private:
    // Returns a random node at any depth, or null if there is none. b_root tells whether the root
    // may be drawn; without it, a tree holding only its root yields null.
    UTreeNode* Pick(UTreeView* p_tree, bool b_root)
    {
        std::vector<UTreeNode*> nodes = TreeAllNodes(p_tree);
        // The check for an empty list is needed, as erasing begin() of an empty vector is
        // undefined.
        if (!b_root && !nodes.empty())
            nodes.erase(nodes.begin());
        return nodes.empty() ? nullptr : nodes[m_Random() % nodes.size()];
    }
    void SelectSome()
    {
        // One time in four nothing is selected; otherwise any node may be, the root included. This
        // takes GetInsertPos, AddAll and AddStudy through their different positions.
        UTreeNode* p_node = m_Random() % 4 == 0 ? nullptr : Pick(m_pSelected, true);
        Select(p_node);
    }
    void Select(UTreeNode* p_node)
    {
        // The old selection is taken back first so that one node at most stays selected. A null
        // p_node just clears the selection.
        if (m_pSelected->GetCurSel() != nullptr)
            m_pSelected->SetNodeSelected(m_pSelected->GetCurSel(), false);
        if (p_node != nullptr)
            m_pSelected->SetNodeSelected(p_node, true);
    }
    std::string Insert()
    {
        UTreeNode* p_from = Pick(m_pTotal, false);
        if (p_from == nullptr)
            return "insert: nothing available";
        SelectSome();
        UTreeNode* p_parent = nullptr;
        UTreeNode* p_after = nullptr;
        m_View.GetInsertPos(p_parent, p_after, NodeId(p_from));
        // The result is ignored on purpose: a refusal is a valid step, and tree and graph have to
        // agree after it as well.
        m_View.InsertOp(p_parent, NodeId(p_from), m_pSelected, p_after);
        return "insert " + std::to_string(NodeId(p_from));
    }
    std::string AddAll()
    {
        std::vector<int32_t> ids;
        // Only the direct children of the available root are candidates, each taken with a chance
        // of one in two. The list may come out empty, so AddAll is also run with nothing to add.
        for (UTreeNode* p_node : m_pTotal->GetRoot()->ShownChildren())
            if (m_Random() % 2 == 0)
                ids.push_back(NodeId(p_node));
        SelectSome();
        m_View.AddAll(ids);
        return "add all of " + std::to_string(ids.size());
    }
    std::string AddStudy()
    {
        SelectSome();
        // The names run S1, S2 and so on, so no two studies added by one run share a name.
        const int32_t n_id = TreeNewStudy("S" + std::to_string(++m_nStudies));
        m_View.AddStudy(n_id);
        return "add study " + std::to_string(n_id);
    }
    std::string Remove()
    {
        // The root is allowed in only one of ten removals, and even then it is just one node among
        // the others. Emptying the study more often would leave little for the other steps to work
        // on.
        UTreeNode* p_node = Pick(m_pSelected, m_Random() % 10 == 0);
        if (p_node == nullptr)
            return "remove: nothing";
        // Read before the removal, because p_node must not be used once it has been taken out of
        // the tree.
        const int32_t n_id = NodeId(p_node);
        if (p_node == m_pSelected->GetRoot())
            m_View.RemoveAll();
        else
            UMeasPackageTreeView::RemoveNode(m_pSelected, p_node);
        return "remove " + std::to_string(n_id);
    }
    std::string MoveUp()
    {
        UTreeNode* p_node = Pick(m_pSelected, false);
        if (p_node == nullptr)
            return "move up: nothing";
        Select(p_node);
        UMeasPackageTreeView::MoveUp(p_node, m_pSelected);
        // The node is read again after the move, so MoveUp has to keep the node object alive.
        return "move up " + std::to_string(NodeId(p_node));
    }
    // The Set Default button: unmark the old default, mark the node unless
    // it was the default (which then goes).
    std::string MarkDefault()
    {
        UTreeNode* p_node = Pick(m_pSelected, false);
        if (p_node == nullptr)
            return "default: nothing";
        // The default belongs to the study directly above the node, which can be an inner one, so
        // each study keeps its own. Pick left out the root, so there is a parent.
        UTreeNode* p_parent = p_node->ParentNode();
        const int32_t n_study = NodeId(p_parent);
        const int32_t n_old = m_Controller.GetDefaultOp(n_study);
        const int32_t n_id = NodeId(p_node);
        // A negative id means the study has no default yet, so there is no label to restore.
        if (n_old >= 0)
        {
            // Carries the plain item name so that the old default can get its label back without
            // the mark. The struct lives on the stack and is passed as an untyped pointer, so the
            // callback must cast it back to exactly this type.
            UMeasPackageTreeView::DefaultMarkData unmark{n_old, m_Controller.GetItemName(n_old)};
            p_parent->AntiForEach([](UObjectData* p, void* d) {
                UMeasPackageTreeView::UnmarkDefaultNode(static_cast<UTreeNode*>(p), d);
            }, &unmark);
        }
        // With 3001 as the old default, picking 3001 only unmarks it and stores -1. Picking 3002
        // unmarks 3001, marks 3002 and stores 3002.
        if (n_id != n_old)
        {
            UMeasPackageTreeView::DefaultMarkData mark{n_id, ""};
            p_parent->AntiForEach([](UObjectData* p, void* d) {
                UMeasPackageTreeView::MarkDefaultNode(static_cast<UTreeNode*>(p), d);
            }, &mark);
        }
        // The labels and the stored default are changed separately; leaving out either would make
        // the tree differ from the graph. n_old was read before this call, which replaces the
        // value.
        m_Controller.SetDefaultOp(n_study, n_id != n_old ? n_id : -1);
        return "default " + std::to_string(n_id);
    }

    UMeasPackageTreeView& m_View;
    UTreeView* m_pSelected;
    UTreeView* m_pTotal;
    UMeasPresetAppPanelController& m_Controller;
    std::mt19937 m_Random;
    int m_nStudies = 0;
};

class PresetTreeRandomTest : public PresetTreeTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(PresetTreeRandomTest, SelectedTreeEqualsTheGraphAfterEveryStep)
{
    const uint32_t n_seed = GetParam();
    StartTrees();
    TreeRandomRun run(m_SelectedView, m_pSelected, m_pTotal, m_Controller, n_seed);
    int n_changes = 0;
    for (int i = 0; i < 80; ++i)
    {
        // Taken before the step, so that the steps with a visible effect can be counted.
        const std::vector<TreeRow> before = ListTree(m_pSelected);
        const std::string str_step = "step " + std::to_string(i) + ": " + run.Step();
        ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, str_step);
        // Stops at the first mismatch. Later steps would build on a tree that is already wrong and
        // bury the message naming the step that broke it.
        if (HasFailure())
            return;
        // A new default mark counts as a change because it alters a label. Refused insertions,
        // steps that find no node and moves of a topmost child do not count.
        n_changes += ListTree(m_pSelected) != before ? 1 : 0;
    }
    // Most steps change something: the run is no walk over refusals.
    EXPECT_GT(n_changes, 40);
    EXPECT_TRUE(TreeAsserts().empty()) << ::testing::PrintToString(TreeAsserts());
    // A rebuild shows the same.
    m_SelectedView.Refresh(&m_Controller, false);
    ExpectTreeEqualsGraph(m_pSelected, kCustomStudy, "rebuilt");
}

// Each seed is a test of its own with a fresh fixture, so a failing run can be repeated alone.
INSTANTIATE_TEST_SUITE_P(Seeds, PresetTreeRandomTest, ::testing::Values(1u, 7u, 42u, 1217u, 9001u, 31337u));
