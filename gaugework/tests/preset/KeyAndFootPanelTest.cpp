// The key and foot-switch measurement panel over the preset tree tests'
// graph: the standard study 2001 (ops, a calculation and the nested study
// 2101 with Cortex and Pelvis) as the panel's tree, paths of ids expanded
// and selected, and the chains of ids the panel reports to its parent.

#include "PresetTreeFixture.h"

#include "UChildMessage.h"
#include "UKeyAndFootMeasPresetPanel.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UPanelCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

using namespace preset_tree;

namespace
{
constexpr int32_t kKeyHist = 3101;
constexpr int32_t kKeyCortex = 3106;
constexpr int32_t kKeyPelvis = 3107;
constexpr int32_t kKeyIndexCalc = 4101;
// Stands for an id without an op: as a tree it gives nothing, and within a path it matches no
// node.
constexpr int32_t kKeyUnknownId = 987654;
constexpr int kKeyPanelId = 0x7B01;

// The function-key page as far as the panel talks to it: the chains it is
// sent (the widgets' own requests are left alone).
class ChainRecorder : public UPanelCtrl
{
public:
    explicit ChainRecorder(UObject* p_parent) : UPanelCtrl(p_parent, 0x7B00, 0, 0, 800, 600) {}
    // Keeps the chains and leaves every other message as it came, with its Result untouched. The
    // list arrives as an address in LParam and is copied during the call, so the record does not
    // depend on how long the sender keeps it.
    void HandleChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message != MSG_PRESET_BIND_MEAS_CHAIN)
            return;
        EXPECT_EQ(p_request->WParam, 0);
        const auto* p_chain = reinterpret_cast<const std::list<int64_t>*>(static_cast<intptr_t>(p_request->LParam));
        vecChains.emplace_back(p_chain->begin(), p_chain->end());
    }
    // One inner vector for each message, in order of arrival. The ids in it run from the picked
    // node up to the root.
    std::vector<std::vector<int64_t>> vecChains;
};

class KeyAndFootPanelTest : public PresetTreeTest
{
protected:
    // The base class goes first, since the parent needs its screen, and the parent comes before
    // the panel built on it. Each test still has to call UpdateTreeView to get a tree.
    void SetUp() override
    {
        PresetTreeTest::SetUp();
        Start(meas_test::ReadTestScript("preset/preset.sql"));
        m_pParent = new ChainRecorder(m_pScreen.get());
        m_pPanel = new UKeyAndFootMeasPresetPanel(m_pParent, kKeyPanelId, 10, 10, 480, 490);
        m_pParent->Show();
    }
    // Only lets go of the two pointers and deletes nothing. The parent was created on the screen,
    // and the rest is left to the base class.
    void TearDown() override
    {
        m_pParent = nullptr;
        m_pPanel = nullptr;
        PresetTreeTest::TearDown();
    }

    UTreeView* Tree() const { return m_pPanel->GetTreeView(); }
    // The user picks the node: the tree selects it and mails its panel,
    // which takes the mail at once.
    void Pick(UTreeNode* p_node)
    {
        // A failed ASSERT leaves only this helper. The test goes on, and the missing chain then
        // shows up in its comparison.
        ASSERT_NE(p_node, nullptr);
        Select(Tree(), p_node);
        Tree()->MailToParent(UTreeView::MSG_NODE_SELECTED, 0);
        // This message carries nothing itself. It gives the panel a turn to take the mail the tree
        // has just left.
        UMessage idle{};
        m_pPanel->HandleMessage(&idle);
    }
    // The nodes shown open (a leaf's own flag shows nothing).
    std::vector<int32_t> ExpandedIds() const
    {
        std::vector<int32_t> ids;
        for (const TreeRow& row : ListTree(Tree()))
            if (row.bExpanded && row.bHasChildren)
                ids.push_back(row.nId);
        return ids;
    }
    // 0 means that nothing is selected, the same convention as nSelected in ExpandCase.
    int32_t SelectedId() const
    {
        return Tree()->GetCurSel() != nullptr ? UMeasPresetTreeStyle::IdOf(Tree()->GetCurSel()) : 0;
    }

    ChainRecorder* m_pParent = nullptr;
    UKeyAndFootMeasPresetPanel* m_pPanel = nullptr;
};

TEST_F(KeyAndFootPanelTest, TheShownStudyIsTheWholeTreeInGraphOrderWithTheTreeIcons)
{
    ASSERT_NE(Tree(), nullptr);
    m_pPanel->UpdateTreeView(kStdStudy);
    ASSERT_NE(Tree()->GetRoot(), nullptr);
    EXPECT_TRUE(Tree()->GetRoot()->IsExpanded());
    const std::vector<TreeRow> shown = ListTree(Tree());
    std::vector<TreeRow> expected = ExpectSelected(kStdStudy, false);
    // The study icons of the expected rows are settled against the shown rows, so the comparison
    // of whole rows is not the full check on them. The literal icon names further down do not
    // depend on this step.
    ResolveStudyIcons(expected, shown);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.front().strIcon, "studyiconopn");
    // The nested study is shown closed, the calculation with its own icon.
    UTreeNode* p_nested = FindNode(Tree(), kNestedStdStudy);
    ASSERT_NE(p_nested, nullptr);
    EXPECT_STREQ(p_nested->GetIconName(), "studyiconclosed");
    // Studies and items have mask colours of their own, so both kinds are checked.
    EXPECT_EQ(p_nested->GetIconMaskColor(), UMeasPresetTreeStyle::kStudyMaskColour);
    ASSERT_NE(FindNode(Tree(), kKeyIndexCalc), nullptr);
    EXPECT_STREQ(FindNode(Tree(), kKeyIndexCalc)->GetIconName(), "calcicon");
    EXPECT_EQ(FindNode(Tree(), kKeyHist)->GetIconMaskColor(), UMeasPresetTreeStyle::kItemMaskColour);
}

TEST_F(KeyAndFootPanelTest, EachUpdateRebuildsTheTreeAndAnIdOfNoOpLeavesItEmpty)
{
    m_pPanel->UpdateTreeView(kStdStudy);
    m_pPanel->UpdateTreeView(kNestedStdStudy);
    const std::vector<TreeRow> shown = ListTree(Tree());
    // The nested study itself and its two ops, Cortex and Pelvis.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].nId, kNestedStdStudy);
    EXPECT_EQ(FindNode(Tree(), kStdStudy), nullptr);

    // The tree still holds the nested study here, so an empty result shows that the old nodes go
    // even when no new ones come.
    m_pPanel->UpdateTreeView(kKeyUnknownId);
    EXPECT_EQ(Tree()->GetRoot(), nullptr);
    EXPECT_TRUE(ListTree(Tree()).empty());
    // Nothing to expand or pick in an empty tree.
    m_pPanel->ExpandNode({kStdStudy, kNestedStdStudy});
    EXPECT_EQ(Tree()->GetCurSel(), nullptr);
}

// One path for ExpandNode and what the tree must look like afterwards.
struct ExpandCase
{
    const char* szName;
    // Runs from the root down to the target, the reverse of the chains the panel sends to its
    // parent.
    std::list<int> lstPath;
    int32_t nSelected;              // 0: nothing selected
    std::vector<int32_t> vecExpanded; // nodes open afterwards, in tree order
    bool bMismatchLogged;
};

TEST_F(KeyAndFootPanelTest, ExpandNodeFollowsThePathAndSelectsOnlyItsLastNode)
{
    // The walk opens studies as it goes and stops at the first id it cannot find. In the case of
    // the study that is not shown, Cortex is therefore never selected and only the root is open. A
    // wrong first id is logged but does not stop the walk: it starts at the root anyway and goes
    // on with the second id.
    const std::vector<ExpandCase> cases = {
        {"only the root", {kStdStudy}, 0, {kStdStudy}, false},
        {"an op of the shown study", {kStdStudy, kKeyHist}, kKeyHist, {kStdStudy}, false},
        {"an op in the nested study", {kStdStudy, kNestedStdStudy, kKeyPelvis}, kKeyPelvis, {kStdStudy, kNestedStdStudy}, false},
        {"a study that is not shown", {kStdStudy, kKeyUnknownId, kKeyCortex}, 0, {kStdStudy}, false},
        {"an op not in the nested study", {kStdStudy, kNestedStdStudy, kKeyHist}, 0, {kStdStudy, kNestedStdStudy}, false},
        {"the first id not the root's", {kKeyUnknownId, kNestedStdStudy, kKeyCortex}, kKeyCortex,
         {kStdStudy, kNestedStdStudy}, true},
        {"an empty path", {}, 0, {kStdStudy}, false},
    };
    for (const ExpandCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Built anew for each case, so that nodes opened or selected by the case before do not
        // count. The root is open from the start, which is why even the empty path expects it.
        m_pPanel->UpdateTreeView(kStdStudy);
        // Cleared after the rebuild, so the count below covers ExpandNode alone.
        m_Asserts.Clear();
        m_pPanel->ExpandNode(c.lstPath);
        EXPECT_EQ(SelectedId(), c.nSelected);
        EXPECT_EQ(ExpandedIds(), c.vecExpanded);
        // Looks for the exact text of the failed condition. Renaming a variable in that assertion
        // changes the text and breaks this test.
        const auto n_logged =
            std::count(m_Asserts.Reported().begin(), m_Asserts.Reported().end(), std::string("data == items.front()"));
        EXPECT_EQ(n_logged, c.bMismatchLogged ? 1 : 0);
        // Showing a binding tells the parent nothing.
        EXPECT_TRUE(m_pParent->vecChains.empty());
    }
}

TEST_F(KeyAndFootPanelTest, APickedNodeSendsItsChainUpToTheShownStudy)
{
    m_pPanel->UpdateTreeView(kStdStudy);
    // Opens the nested study before Cortex is picked inside it. This sends no chain, so the first
    // one recorded is Cortex's.
    m_pPanel->ExpandNode({kStdStudy, kNestedStdStudy});

    Pick(FindNode(Tree(), kKeyCortex));
    Pick(FindNode(Tree(), kKeyIndexCalc));
    Pick(FindNode(Tree(), kNestedStdStudy));
    // One chain for each pick, in the order of the picks. Cortex goes through the nested study,
    // the calculation hangs directly below the root, and a study can be picked like an op.
    const std::vector<std::vector<int64_t>> expected = {
        {kKeyCortex, kNestedStdStudy, kStdStudy},
        {kKeyIndexCalc, kStdStudy},
        {kNestedStdStudy, kStdStudy},
    };
    EXPECT_EQ(m_pParent->vecChains, expected);
}

TEST_F(KeyAndFootPanelTest, TheRootAndMailOfOtherChildrenSendNothing)
{
    m_pPanel->UpdateTreeView(kStdStudy);
    // The root has no node above it, and picking it sends no chain at all, not even one with its
    // own id.
    Pick(Tree()->GetRoot());
    EXPECT_TRUE(m_pParent->vecChains.empty());

    // Selects without leaving mail, so a chain can only come from the two direct calls below.
    Select(Tree(), FindNode(Tree(), kKeyHist));
    // An id one above the tree's passes for another child. The handler must answer false and send
    // nothing, which the count of one chain after the second call confirms.
    UChildMessage other{Tree()->GetId() + 1, UTreeView::MSG_NODE_SELECTED, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnTreeNodeSelected(&other));
    UChildMessage own{Tree()->GetId(), UTreeView::MSG_NODE_SELECTED, 0, 0, 0};
    EXPECT_TRUE(m_pPanel->OnTreeNodeSelected(&own));
    ASSERT_EQ(m_pParent->vecChains.size(), 1u);
    EXPECT_EQ(m_pParent->vecChains[0], (std::vector<int64_t>{kKeyHist, kStdStudy}));
}

// A view hook, when one is installed, makes the widgets instead.
void HookView(UGraphObject* p_object)
{
    auto* p_panel = dynamic_cast<UKeyAndFootMeasPresetPanel*>(p_object);
    auto* p_tree = new UTreeView(p_panel, 0x7B55, 0, 0, 300, 300, nullptr);
    p_panel->SetTreeView(p_tree);
    p_panel->AppendChildMsgHandler(0x7B55, UTreeView::MSG_NODE_SELECTED, &UKeyAndFootMeasPresetPanel::OnTreeNodeSelected);
}

TEST_F(KeyAndFootPanelTest, AnInstalledViewHookMakesTheTree)
{
    // The hook is a static member that all panels share. It is put back right after the
    // constructor has used it and before the first ASSERT, so a failure cannot leave it installed
    // for later tests.
    auto* p_saved = UKeyAndFootMeasPresetPanel::m_pViewCreator;
    UKeyAndFootMeasPresetPanel::m_pViewCreator = &HookView;
    // Takes the next id because the panel from SetUp still sits on the same parent.
    auto* p_panel = new UKeyAndFootMeasPresetPanel(m_pParent, kKeyPanelId + 1, 0, 0, 300, 300);
    UKeyAndFootMeasPresetPanel::m_pViewCreator = p_saved;
    ASSERT_NE(p_panel->GetTreeView(), nullptr);
    EXPECT_EQ(p_panel->GetTreeView()->GetId(), 0x7B55);
    // The hook replaces the panel's own tree and does not add a second one.
    EXPECT_EQ(p_panel->ChildWithId(UKeyAndFootMeasPresetPanel::kOwnTreeId), nullptr);
    // Tree and Pick work through m_pPanel, so from here on they use the hooked panel. The chain at
    // the end proves that its handler is connected.
    m_pPanel = p_panel;
    m_pPanel->UpdateTreeView(kStdStudy);
    Pick(FindNode(Tree(), kKeyHist));
    ASSERT_EQ(m_pParent->vecChains.size(), 1u);
    EXPECT_EQ(m_pParent->vecChains[0], (std::vector<int64_t>{kKeyHist, kStdStudy}));
}
} // namespace
