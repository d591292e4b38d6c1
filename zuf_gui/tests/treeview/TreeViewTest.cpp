// The classic tree: display order against a walk of the tree made here,
// geometry, check-box propagation through the node requests, sorting by
// typed cells (with nodes lacking the cell), insertion and removal, and
// making a node visible.

#include "UChildMessage.h"
#include "UDateTreeCell.h"
#include "UFullTimeTreeCell.h"
#include "UIntTreeCell.h"
#include "UTimeTreeCell.h"
#include "UTreeCell.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UFontDescriptor.h"
#include "UTopmostLayer.h"
#include "UMultiText.h"
#include "UMultiEncResManager.h"
#include "UButton.h"
#include "UViewHeader.h"
#include "UWidget.h"
#include "UPoint.h"
#include "UString.h"

#include "HeadButtonFactory.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "WidgetMessages.h"
#include "../widget/WidgetTestSupport.h"
#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kClassicRowH = 20;

class ClassicTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_TreeViewRowHeight", std::to_string(kClassicRowH).c_str());
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = new RecordingParentWidget(m_pScreen.get());
        // Five whole rows: 100 pixels and no border.
        m_pView = new UTreeView(m_pParent, 100, 10, 10, 200, 100, nullptr);
        m_pView->SetHasBorder(false);
        m_pView->SetBorderStyle(1, 0);
        m_pView->Show();
    }
    void TearDown() override { m_pScreen.reset(); }

    // A tree of the given fan-out and depth under a new root; the nodes are
    // noted in creation order, which is the order siblings are shown in.
    UTreeNode* Build(std::mt19937& random, int levels)
    {
        m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
        m_Made.clear();
        Grow(m_pView->GetRoot(), random, levels);
        return m_pView->GetRoot();
    }
    void Grow(UTreeNode* parent, std::mt19937& random, int levels)
    {
        if (levels == 0)
            return;
        const int children = static_cast<int>(random() % 4);
        for (int i = 0; i < children; ++i)
        {
            auto* node = new UTreeNode(parent, ("n" + std::to_string(m_Made.size())).c_str(), nullptr,
                                       random() % 3 != 0);
            m_Made.push_back(node);
            Grow(node, random, levels - 1);
        }
    }
    // The displayed order by the test's own rule: a node, then its children
    // in creation order when it is expanded.
    static void ClassicWalk(UTreeNode* node, const std::vector<UTreeNode*>& made, std::vector<UTreeNode*>& out)
    {
        out.push_back(node);
        if (!node->IsExpanded())
            return;
        for (UTreeNode* n : made)
            if (n->ParentNode() == node)
                ClassicWalk(n, made, out);
    }
    std::vector<UTreeNode*> Expected() const
    {
        std::vector<UTreeNode*> out;
        UTreeNode* root = m_pView->GetRoot();
        if (!m_pView->GetRootVisible())
        {
            for (UTreeNode* n : m_Made)
                if (n->ParentNode() == root)
                    ClassicWalk(n, m_Made, out);
            return out;
        }
        ClassicWalk(root, m_Made, out);
        return out;
    }
    // Root visible, its children a..e (shown in that order), each with two
    // leaves; only b expanded.
    void Letters()
    {
        m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
        m_Made.clear();
        for (const char* name : {"a", "b", "c", "d", "e"})
        {
            auto* node = new UTreeNode(m_pView->GetRoot(), name, nullptr, std::string(name) == "b");
            m_Made.push_back(node);
            m_Made.push_back(new UTreeNode(node, (std::string(name) + "1").c_str()));
            m_Made.push_back(new UTreeNode(node, (std::string(name) + "2").c_str()));
        }
    }
    // A press, double click or move on the row at the x (both counted from
    // the view's corner).
    void Mouse(int id, int row, int dx = 150)
    {
        const UPoint* at = m_pView->GetPosi();
        UMessage msg = WidgetMessages::Mouse(id, static_cast<short>(at->GetX() + dx),
                                             static_cast<short>(at->GetY() + row * kClassicRowH + 5));
        if (id == MSG_MOUSE_LB_DOWN)
            m_pView->MouseLBDown(&msg);
        else if (id == MSG_MOUSE_LB_DOUBLE_CLICK)
            m_pView->MouseLBDoubleClick(&msg);
        else
            m_pView->MouseMove(&msg);
    }
    void Key(unsigned code)
    {
        UMessage msg = WidgetMessages::Key(code);
        m_pView->ProcessCharMsg(&msg);
    }
    void Send(UMessage msg) { m_pView->HandleMessage(&msg); }
    // The mail the parent got since the last call, as (id, word, value).
    std::vector<RecordingParentWidget::Event> TakeMail()
    {
        m_pParent->DeliverMail();
        std::vector<RecordingParentWidget::Event> mail;
        for (const auto& e : m_pParent->m_Events)
            if (e.kind == RecordingParentWidget::Mail)
                mail.push_back(e);
        m_pParent->m_Events.clear();
        return mail;
    }
    static long long Value(const UTreeNode* node) { return reinterpret_cast<long long>(node); }
    UTreeNode* Named(const char* name) const
    {
        for (UTreeNode* n : m_Made)
            if (std::string(n->GetText()) == name)
                return n;
        return nullptr;
    }

    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    UTreeView* m_pView = nullptr;
    std::vector<UTreeNode*> m_Made;
};

// Over seeded random trees, with the root shown and hidden: the iterator
// both ways, the next and previous displayed nodes, GetNodeFrom at each
// row's pixels, the count and the content height follow the walk made here.
TEST_F(ClassicTreeTest, DisplayOrderMatchesAnIndependentWalk)
{
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        UTreeNode* root = Build(random, 4);
        m_pView->SetRootVisible(seed % 2 == 0);
        const std::vector<UTreeNode*> expected = Expected();
        ASSERT_EQ(m_pView->GetCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(m_pView->GetContentSizeY(), kClassicRowH * static_cast<int>(expected.size()));
        if (expected.empty())
        {
            EXPECT_EQ(m_pView->GetFirstNode(), nullptr);
            EXPECT_TRUE(m_pView->IsEmpty());
            continue;
        }
        ASSERT_EQ(m_pView->GetFirstNode(), expected.front());
        UTreeNode_Iterator it(expected.front());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            ASSERT_EQ(it.Get(), expected[i]) << "row " << i;
            const int pixels = static_cast<int>(i) * kClassicRowH + 1;
            EXPECT_EQ(m_pView->GetNodeFrom(expected.front(), pixels), expected[i]);
            EXPECT_EQ(m_pView->GetOpticalNextNode(expected[i]), i + 1 < expected.size() ? expected[i + 1] : nullptr);
            EXPECT_EQ(m_pView->GetOpticalPreNode(expected[i]), i > 0 ? expected[i - 1] : nullptr);
            ++it;
        }
        // Past the last displayed node the walk comes back to the root.
        EXPECT_EQ(it.Get(), root);
        EXPECT_EQ(m_pView->GetNodeFrom(expected.front(), static_cast<int>(expected.size()) * kClassicRowH + 1),
                  nullptr);
        UTreeNode_Iterator back(expected.back());
        for (size_t i = expected.size(); i-- > 1;)
        {
            --back;
            ASSERT_EQ(back.Get(), expected[i - 1]);
        }
        // Negative pixels count rows upwards; none past the first node, and
        // none from the root.
        if (expected.size() < 2)
        {
            EXPECT_EQ(m_pView->GetNodeFrom(root, -kClassicRowH), nullptr);
            continue;
        }
        EXPECT_EQ(m_pView->GetNodeFrom(expected.back(), -static_cast<int>(expected.size()) * kClassicRowH),
                  expected.front());
        EXPECT_EQ(m_pView->GetNodeFrom(expected.back(), -static_cast<int>(expected.size() + 1) * kClassicRowH),
                  nullptr);
    }
}

// Depth, indents and the deepest leaf, with the root shown and hidden.
TEST_F(ClassicTreeTest, DepthFollowsTheHiddenRoot)
{
    Letters();
    UTreeNode* b1 = Named("b1");
    EXPECT_EQ(b1->GetDepth(), 2);
    EXPECT_EQ(b1->Indent(m_pView), 40);
    EXPECT_EQ(m_pView->GetDepth(), 2);
    m_pView->SetRootVisible(false);
    EXPECT_EQ(b1->GetDepth(), 1);
    EXPECT_EQ(m_pView->GetRoot()->GetDepth(), 0);
    EXPECT_EQ(m_pView->GetDepth(), 1);
    EXPECT_EQ(m_pView->GetFirstNode(), Named("a"));
    // GetNodeFrom with a hidden root: row 2 of the display is b's first leaf.
    EXPECT_EQ(m_pView->GetNodeFrom(m_pView->GetFirstNode(), 2 * kClassicRowH + 5), b1);
}

// A hidden root without children shows nothing.
TEST_F(ClassicTreeTest, HiddenChildlessRootIsEmpty)
{
    m_pView->SetRootVisible(false);
    m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
    EXPECT_EQ(m_pView->GetContentSizeY(), 0);
    EXPECT_EQ(m_pView->GetCount(), 0);
    EXPECT_TRUE(m_pView->IsEmpty());
    EXPECT_EQ(m_pView->GetRefreshStartNode(), nullptr);
    // The first child to join becomes the top node.
    auto* first = new UTreeNode(m_pView->GetRoot(), "first");
    EXPECT_EQ(m_pView->GetRefreshStartNode(), first);
    EXPECT_EQ(first->GetTreeView(), m_pView);
}

// Check boxes: the two-children case, a parent checked for all its
// subtree, a partly checked grandparent, and children joining.
TEST_F(ClassicTreeTest, CheckStatusTravelsUpAndDown)
{
    m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
    UTreeNode* root = m_pView->GetRoot();
    auto* parent = new UTreeNode(root, "parent", nullptr, true);
    auto* one = new UTreeNode(parent, "one");
    auto* two = new UTreeNode(parent, "two");
    auto* leaf = new UTreeNode(two, "leaf");
    EXPECT_EQ(parent->CheckStatus(), 0);
    one->SetChecked(true);
    EXPECT_EQ(parent->CheckStatus(), 2);
    EXPECT_EQ(root->CheckStatus(), 2);
    two->SetChecked(true);
    EXPECT_EQ(leaf->CheckStatus(), 1);
    EXPECT_EQ(parent->CheckStatus(), 1);
    EXPECT_EQ(root->CheckStatus(), 1);
    one->ToggleCheck();
    EXPECT_EQ(parent->CheckStatus(), 2);
    parent->SetChecked(false);
    for (UTreeNode* n : {parent, one, two, leaf, root})
        EXPECT_EQ(n->CheckStatus(), 0) << n->GetText();
    // A lone child gives its parent its status; a differing second child
    // makes the parent partly checked.
    auto* other = new UTreeNode(root, "other");
    EXPECT_EQ(other->CheckStatus(), 0);
    auto* checked = new UTreeNode(nullptr, "checked");
    checked->SetChecked(true);
    m_pView->InsertNode(other, checked);
    EXPECT_EQ(other->CheckStatus(), 1);
    auto* unchecked = new UTreeNode(nullptr, "unchecked");
    m_pView->InsertNode(other, unchecked);
    EXPECT_EQ(other->CheckStatus(), 2);
    EXPECT_EQ(root->CheckStatus(), 2);
}

// Clicks on a node: the sign toggles the expansion, the check box the
// check, a further column makes its cell current.
TEST_F(ClassicTreeTest, NodeClicksHitSignCheckAndCells)
{
    const short widths[] = {100, 50, 60};
    m_pView->SetCellsWidth(3, widths);
    m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
    auto* node = new UTreeNode(m_pView->GetRoot(), "node");
    new UTreeNode(node, "child");
    node->InsertCell(new UTreeCell(node, "x"));
    node->InsertCell(new UTreeCell(node, "y"));
    node->SetFramePosiX(20);
    node->SetCheckPosiX(62);
    node->SetCheckEnable(true);
    node->OnClicked(40, m_pView);
    EXPECT_TRUE(node->IsExpanded());
    node->OnClicked(60, m_pView);
    EXPECT_FALSE(node->IsExpanded());
    node->OnClicked(61, m_pView);
    EXPECT_EQ(node->CheckStatus(), 0);
    node->OnClicked(70, m_pView);
    EXPECT_EQ(node->CheckStatus(), 1);
    node->OnClicked(99, m_pView);
    EXPECT_EQ(node->CheckStatus(), 0);
    EXPECT_EQ(node->GetCurCell(), nullptr);
    node->SetCheckEnable(false);
    node->OnClicked(155, m_pView);
    EXPECT_EQ(node->GetCurCell(), node->GetTreeCell(1));
    node->OnClicked(120, m_pView);
    EXPECT_EQ(node->GetCurCell(), node->GetTreeCell(0));
    node->OnClicked(300, m_pView);
    EXPECT_EQ(node->GetCurCell(), node->GetTreeCell(0));
}

// Widths, cell texts and cell rectangles; a width outside the columns is 0.
TEST_F(ClassicTreeTest, ColumnsAndCellGeometry)
{
    const short widths[] = {90, 40, 70};
    EXPECT_EQ(m_pView->SetCellsWidth(3, widths), 200);
    EXPECT_EQ(m_pView->SetCellsWidth(0, widths), 0);
    EXPECT_EQ(m_pView->GetCellCount(), 0);
    m_pView->SetCellsWidth(3, widths);
    for (int i : {-1, 3, 100})
        EXPECT_EQ(m_pView->GetCellWidth(i), 0) << i;
    EXPECT_EQ(m_pView->GetCellWidth(2), 70);
    EXPECT_EQ(m_pView->GetFirstColumnWidth(), 90);
    Letters();
    UTreeNode* b2 = Named("b2");
    b2->InsertCell(new UTreeCell(b2, "first"));
    b2->InsertCell(new UIntTreeCell(b2, "", 42));
    b2->InsertCell(nullptr);
    EXPECT_EQ(b2->CellNum(), 2);
    EXPECT_STREQ(b2->GetText(0), "b2");
    EXPECT_STREQ(b2->GetText(2), "42");
    EXPECT_EQ(b2->GetText(3), nullptr);
    EXPECT_EQ(b2->GetCellIndex(b2->GetTreeCell(1)), 1);
    EXPECT_EQ(b2->GetCellIndex(nullptr), -1);
    EXPECT_EQ(b2->GetWidth(), 200);
    // b2 is the fifth row (root, a, b, b1, b2); cell 0 spans column 1.
    const URect rect = b2->GetCellBoundRect(0);
    EXPECT_EQ(rect.Left(), 10 + 90);
    EXPECT_EQ(rect.Right(), 10 + 90 + 40);
    EXPECT_EQ(rect.Top(), 10 + 4 * kClassicRowH);
    EXPECT_EQ(rect.Bottom() - rect.Top(), kClassicRowH);
    const URect none = b2->GetCellBoundRect(-1);
    EXPECT_EQ(none.Width(), 0);
}

struct ClassicSortCase
{
    const char* name;
    // Makes the cell of one node from its index; null for no cell.
    UTreeCell* (*make)(UTreeNode* node, int i);
};

const int kClassicSortKeys[] = {5, 1, 4, 1, 3, 2};

UTreeCell* ClassicIntCell(UTreeNode* node, int i)
{
    return new UIntTreeCell(node, "", kClassicSortKeys[i]);
}
UTreeCell* ClassicDateCell(UTreeNode* node, int i)
{
    return new UDateTreeCell(node, "d", 20, static_cast<uint8_t>(1 + kClassicSortKeys[i] % 3),
                             static_cast<uint8_t>(kClassicSortKeys[i]));
}
UTreeCell* ClassicTimeCell(UTreeNode* node, int i)
{
    return new UTimeTreeCell(node, "t", static_cast<uint8_t>(kClassicSortKeys[i] / 2), 0,
                             static_cast<uint8_t>(kClassicSortKeys[i]));
}
UTreeCell* ClassicFullTimeCell(UTreeNode* node, int i)
{
    return new UFullTimeTreeCell(node, "f", 20, 1, 1, 0, static_cast<uint8_t>(kClassicSortKeys[i]), 0);
}
UTreeCell* ClassicTextCell(UTreeNode* node, int i)
{
    static const char* const texts[] = {"e", "A", "d", "a", "C", "b"};
    return new UTreeCell(node, texts[i]);
}

// Header clicks on column 1 sort the root's children by their cells,
// ascending then descending; nodes without the cell come first either way
// (the comparison once called through the missing cell), equal keys keep
// their order, and the grandchildren are sorted too.
TEST_F(ClassicTreeTest, HeaderClicksSortByTypedCells)
{
    const ClassicSortCase cases[] = {{"int", ClassicIntCell},
                                     {"date", ClassicDateCell},
                                     {"time", ClassicTimeCell},
                                     {"full time", ClassicFullTimeCell},
                                     {"text", ClassicTextCell}};
    for (const ClassicSortCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pView->Clear(nullptr);
        const short widths[] = {100, 50};
        const char* const titles[] = {"Name", "Key"};
        m_pView->CreateHeader(2, widths, titles);
        ASSERT_TRUE(m_pView->HasTopHeader());
        m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
        UTreeNode* root = m_pView->GetRoot();
        std::vector<UTreeNode*> nodes;
        for (int i = 0; i < 6; ++i)
        {
            auto* node = new UTreeNode(root, std::to_string(i).c_str(), nullptr, true);
            node->InsertCell(c.make(node, i));
            nodes.push_back(node);
        }
        auto* bare1 = new UTreeNode(root, "bare1");
        auto* bare2 = new UTreeNode(root, "bare2");
        // Grandchildren under node 0, in reverse key order.
        auto* g1 = new UTreeNode(nodes[0], "g1");
        g1->InsertCell(c.make(g1, 0));
        auto* g2 = new UTreeNode(nodes[0], "g2");
        g2->InsertCell(c.make(g2, 1));
        const ScopedAssertRecorder asserts;
        ASSERT_EQ(m_pView->OnHeaderClicked(1, 0, 0), 1);
        std::vector<UTreeNode*> shown = root->ShownChildren();
        ASSERT_EQ(shown.size(), 8u);
        EXPECT_EQ(shown[0], bare1);
        EXPECT_EQ(shown[1], bare2);
        for (size_t i = 3; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i - 1]->GetTreeCell(0)->Complare(shown[i]->GetTreeCell(0))) << i;
        // The two equal keys (nodes 1 and 3) keep their order.
        const auto at1 = std::find(shown.begin(), shown.end(), nodes[1]);
        const auto at3 = std::find(shown.begin(), shown.end(), nodes[3]);
        EXPECT_LT(at1, at3);
        EXPECT_EQ(nodes[0]->ShownChildren().front(), g2);
        ASSERT_EQ(m_pView->OnHeaderClicked(1, 0, 0), -1);
        shown = root->ShownChildren();
        EXPECT_EQ(shown[0], bare1);
        EXPECT_EQ(shown[1], bare2);
        for (size_t i = 3; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i]->GetTreeCell(0)->Complare(shown[i - 1]->GetTreeCell(0))) << i;
        EXPECT_EQ(nodes[0]->ShownChildren().front(), g1);
        EXPECT_EQ(asserts.Count(), 0u);
    }
}

// Sorting by the node texts, and the cases that sort nothing: no header,
// not sortable, an empty view.
TEST_F(ClassicTreeTest, SortByTextAndRefusals)
{
    Letters();
    EXPECT_EQ(m_pView->OnHeaderClicked(0, 0, 0), 0);
    const short widths[] = {100};
    const char* const titles[] = {"Name"};
    m_pView->CreateHeader(1, widths, titles);
    m_pView->SetSortable(false);
    EXPECT_EQ(m_pView->OnHeaderClicked(0, 0, 0), 0);
    m_pView->SetSortable(true);
    EXPECT_EQ(m_pView->OnHeaderClicked(0, 0, 0), 1);
    EXPECT_EQ(m_pView->OnHeaderClicked(0, 0, 0), -1);
    std::vector<std::string> texts;
    for (UTreeNode* n : m_pView->GetRoot()->ShownChildren())
        texts.push_back(n->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    m_pView->Clear(nullptr);
    EXPECT_EQ(m_pView->OnHeaderClicked(0, 0, 0), 0);
}

// A cell compared with a cell of another kind, or none, is reported and
// compares as not greater.
TEST_F(ClassicTreeTest, CellsOfAnotherKindAreReported)
{
    UTreeNode node(nullptr, "n");
    UIntTreeCell number(&node, "7");
    UDateTreeCell date(&node, "d", 1, 2, 3);
    EXPECT_EQ(number.GetValue(), 7);
    EXPECT_EQ(UIntTreeCell(&node, "").GetValue(), -1);
    const ScopedAssertRecorder asserts;
    EXPECT_FALSE(number.Complare(&date));
    EXPECT_FALSE(date.Complare(nullptr));
    EXPECT_FALSE(UTreeCell(&node, "b").Complare(nullptr));
    EXPECT_EQ(asserts.Count(), 3u);
}

// Making a node visible: below the view the top moves so the node is the
// last whole row; above, the node becomes the top; the top node itself and
// a missing node move nothing.
TEST_F(ClassicTreeTest, SetTreeNodeVisibleScrollsByRows)
{
    Letters();
    for (const char* name : {"a", "c", "d", "e"})
        Named(name)->SetExpand(true);
    // root a a1 a2 b b1 b2 c c1 c2 d d1 d2 e e1 e2: 16 rows, 5 shown.
    UTreeNode* root = m_pView->GetRoot();
    ASSERT_EQ(m_pView->GetRefreshStartNode(), root);
    EXPECT_FALSE(m_pView->SetTreeNodeVisible(nullptr));
    EXPECT_FALSE(m_pView->SetTreeNodeVisible(root));
    EXPECT_FALSE(m_pView->SetTreeNodeVisible(Named("a2")) && m_pView->GetRefreshStartNode() != root);
    EXPECT_TRUE(m_pView->SetTreeNodeVisible(Named("c1")));
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("b"));
    EXPECT_EQ(m_pView->GetScrollPosY(), 4 * kClassicRowH);
    EXPECT_TRUE(m_pView->SetTreeNodeVisible(Named("a1")));
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("a1"));
    // Near the end the top stops where the last rows fill the view.
    EXPECT_TRUE(m_pView->SetTreeNodeVisible(Named("e2")));
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("d1"));
    m_pView->UpdateList(Named("e1"));
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("d1"));
}

// Insertion moves a node with its subtree between parents and into the
// view; removal hands it back to the caller; deleting a node clears every
// view field naming it.
TEST_F(ClassicTreeTest, InsertRemoveAndDeleteKeepTheViewSound)
{
    Letters();
    UTreeNode* a = Named("a");
    UTreeNode* b = Named("b");
    auto* loose = new UTreeNode(nullptr, "loose");
    auto* below = new UTreeNode(loose, "below");
    m_pView->InsertNode(b, loose);
    EXPECT_EQ(loose->ParentNode(), b);
    EXPECT_EQ(below->GetTreeView(), m_pView);
    EXPECT_EQ(b->ShownChildren().back(), loose);
    // A node cannot go below itself.
    m_pView->InsertNode(below, loose);
    EXPECT_EQ(loose->ParentNode(), b);
    m_pView->InsertNode(a, loose);
    EXPECT_EQ(loose->ParentNode(), a);
    m_pView->SetNodeSelected(below, true);
    m_pView->SetCurHeightLightNode(below);
    EXPECT_EQ(m_pView->GetCurSel(), below);
    m_pView->RemoveNode(loose);
    EXPECT_EQ(m_pView->GetCurSel(), nullptr);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), nullptr);
    EXPECT_EQ(below->GetTreeView(), nullptr);
    EXPECT_EQ(loose->ParentNode(), nullptr);
    delete loose;
    // Deleting the selected node through the view.
    m_pView->SetNodeSelected(b, true);
    m_pView->UpdateList(b);
    m_pView->RemoveCurSel();
    EXPECT_EQ(m_pView->GetCurSel(), nullptr);
    EXPECT_NE(m_pView->GetRefreshStartNode(), nullptr);
    EXPECT_EQ(m_pView->GetRoot()->ShownChildren().size(), 4u);
    // Clear with a node does nothing; with none it deletes the tree.
    m_pView->Clear(a);
    EXPECT_NE(m_pView->GetRoot(), nullptr);
    m_pView->Clear(nullptr);
    EXPECT_EQ(m_pView->GetRoot(), nullptr);
    EXPECT_TRUE(m_pView->IsEmpty());
}

// Selecting a node deselects the previous one; deselecting the selected
// node clears the selection.
TEST_F(ClassicTreeTest, SelectionMovesBetweenNodes)
{
    Letters();
    UTreeNode* a = Named("a");
    UTreeNode* c = Named("c");
    m_pView->SetNodeSelected(a, true);
    EXPECT_TRUE(a->HasFocus());
    m_pView->SetNodeSelected(c, true);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(a->HasFocus());
    EXPECT_EQ(m_pView->GetCurSel(), c);
    m_pView->SetNodeSelected(c, false);
    EXPECT_EQ(m_pView->GetCurSel(), nullptr);
    EXPECT_FALSE(c->HasFocus());
}

// Expansion through the view mails each change to the parent; exposing a
// node expands its ancestors.
TEST_F(ClassicTreeTest, ExpansionMailsAndExposure)
{
    Letters();
    UTreeNode* d1 = Named("d1");
    m_pView->GetRoot()->SetExpand(false);
    d1->SetExposed();
    EXPECT_TRUE(Named("d")->IsExpanded());
    EXPECT_TRUE(m_pView->GetRoot()->IsExpanded());
    m_pView->SetTreeNodeExpand(Named("a"), true);
    m_pView->SetChildExpand(Named("e"), true);
    m_pParent->DeliverMail();
    const auto mails = m_pParent->Ids(RecordingParentWidget::Mail);
    EXPECT_EQ(std::count(mails.begin(), mails.end(), UTreeView::MSG_NODE_EXPANDED), 4);
    EXPECT_TRUE(Named("e")->IsExpanded());
    EXPECT_TRUE(Named("e2")->IsExpanded());
}

// A missing row height counts as 1 in the divisions and is reported.
TEST_F(ClassicTreeTest, MissingRowHeightDividesByOne)
{
    Letters();
    m_Keys.Set("ZUF_TreeViewRowHeight", "0");
    const ScopedAssertRecorder asserts;
    EXPECT_EQ(m_pView->GetNodeFrom(m_pView->GetRoot(), 2), Named("a"));
    EXPECT_GE(asserts.Count(), 1u);
}
// Presses select the node of their row and mail it; a press on the sign
// expands first; below the content, or in a view that cannot select,
// nothing happens.
TEST_F(ClassicTreeTest, PressesSelectAndExpand)
{
    Letters();
    // root a b b1 b2 c d e
    Mouse(MSG_MOUSE_LB_DOWN, 2);
    EXPECT_EQ(m_pView->GetCurSel(), Named("b"));
    EXPECT_TRUE(Named("b")->IsSelected());
    EXPECT_TRUE(Named("b")->HasFocus());
    auto mail = TakeMail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, UTreeView::MSG_NODE_SELECTED);
    EXPECT_EQ(mail[0].wParam, 1);
    EXPECT_EQ(mail[0].lParam, Value(Named("b")));
    // The sign of c (x 20 to 60 at depth 1) expands it.
    Named("c")->SetFramePosiX(20);
    Mouse(MSG_MOUSE_LB_DOWN, 5, 30);
    EXPECT_TRUE(Named("c")->IsExpanded());
    EXPECT_FALSE(Named("b")->IsSelected());
    mail = TakeMail();
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0].id, UTreeView::MSG_NODE_EXPANDED);
    EXPECT_EQ(mail[0].wParam, 1);
    EXPECT_EQ(mail[1].id, UTreeView::MSG_NODE_SELECTED);
    EXPECT_EQ(mail[1].lParam, Value(Named("c")));
    // With the root collapsed the content is one row: a press on row 3
    // changes nothing.
    m_pView->GetRoot()->SetExpand(false);
    m_pView->UpdateList(m_pView->GetRoot());
    Mouse(MSG_MOUSE_LB_DOWN, 3);
    EXPECT_EQ(m_pView->GetCurSel(), Named("c"));
    EXPECT_TRUE(TakeMail().empty());
    // A hidden root: row 0 is its first child.
    m_pView->SetRootVisible(false);
    m_pView->UpdateList(m_pView->GetRoot());
    Mouse(MSG_MOUSE_LB_DOWN, 0);
    EXPECT_EQ(m_pView->GetCurSel(), Named("a"));
    TakeMail();
    Named("a")->SetExpand(false);
    m_pView->SetSelectable(false);
    Mouse(MSG_MOUSE_LB_DOWN, 1);
    EXPECT_EQ(m_pView->GetCurSel(), Named("a"));
    EXPECT_TRUE(TakeMail().empty());
}

// A hidden root without children: presses do nothing.
TEST_F(ClassicTreeTest, PressOnAnEmptyViewDoesNothing)
{
    m_pView->SetRootVisible(false);
    m_pView->SetRoot(new UTreeNode(nullptr, "root", nullptr, true));
    Mouse(MSG_MOUSE_LB_DOWN, 0);
    EXPECT_EQ(m_pView->GetCurSel(), nullptr);
}

// Double clicks on the selected parent toggle it; every double click on a
// node mails 0x1002028.
TEST_F(ClassicTreeTest, DoubleClicksToggleTheSelectedParent)
{
    Letters();
    Mouse(MSG_MOUSE_LB_DOWN, 2);
    TakeMail();
    Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 2);
    EXPECT_FALSE(Named("b")->IsExpanded());
    auto mail = TakeMail();
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0].id, UTreeView::MSG_NODE_EXPANDED);
    EXPECT_EQ(mail[0].wParam, 0);
    EXPECT_EQ(mail[1].id, UTreeView::MSG_NODE_DOUBLE_CLICKED);
    Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 1);
    EXPECT_TRUE(Named("a")->IsLeaf() || !Named("a")->IsExpanded());
    mail = TakeMail();
    ASSERT_FALSE(mail.empty());
    EXPECT_EQ(mail.back().id, UTreeView::MSG_NODE_DOUBLE_CLICKED);
}

// Keys with the focus: down and up stop at the ends, left collapses and
// then climbs to the parent, right expands, space selects the top node,
// Shift-Tab asks the parent.
TEST_F(ClassicTreeTest, KeysMoveTheSelection)
{
    Letters();
    m_pView->ReceiveFocus(0);
    m_pView->SetFocusActive(true);
    EXPECT_EQ(m_pView->GetCurSel(), m_pView->GetRoot());
    m_pView->SetNodeSelected(m_pView->GetRoot(), false);
    Key(32);
    EXPECT_EQ(m_pView->GetCurSel(), m_pView->GetRoot());
    Key(144);
    EXPECT_EQ(m_pView->GetCurSel(), m_pView->GetRoot());
    struct
    {
        unsigned code;
        const char* selected;
    } const steps[] = {{145, "a"}, {145, "b"}, {145, "b1"}, {147, "b"}, {147, "b"}, {145, "c"},
                       {153, "c"}, {145, "c1"}, {147, "c"}, {147, "c"}, {147, "root"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.code);
        Key(step.code);
        EXPECT_STREQ(m_pView->GetCurSel()->GetText(), step.selected);
        EXPECT_TRUE(m_pView->GetCurSel()->HasFocus());
    }
    // Leaving c collapsed twice: expanded once by 153, collapsed by 147.
    EXPECT_FALSE(Named("b")->IsExpanded());
    for (int i = 0; i < 20; ++i)
        Key(145);
    EXPECT_STREQ(m_pView->GetCurSel()->GetText(), "e");
    m_pParent->m_Events.clear();
    Key(0x109);
    const auto requests = m_pParent->Ids(RecordingParentWidget::Request);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), 0x100201E), 1);
    m_pView->LoseFocus();
    EXPECT_FALSE(m_pView->GetCurSel()->HasFocus());
}

// The encoder: the first turn highlights the top node, further steps move
// the highlight and stop at the ends; a press selects the highlighted
// node, a double press on it mails 0x1002028.
TEST_F(ClassicTreeTest, EncoderMovesTheHighlight)
{
    Letters();
    Send(WidgetMessages::EncoderRotation(2, 1));
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), m_pView->GetRoot());
    EXPECT_TRUE(m_pView->GetRoot()->IsHeightLight());
    Send(WidgetMessages::EncoderRotation(2, 3));
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), Named("b1"));
    EXPECT_FALSE(m_pView->GetRoot()->IsHeightLight());
    Send(WidgetMessages::EncoderRotation(3, 50));
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), m_pView->GetRoot());
    Send(WidgetMessages::EncoderRotation(2, 50));
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), Named("e"));
    // root a b b1 b2 c d e: the last five rows from b1.
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("b1"));
    TakeMail();
    Send(WidgetMessages::EncoderConfirm());
    EXPECT_TRUE(TakeMail().empty());
    Send(WidgetMessages::EncoderSwitch());
    EXPECT_EQ(m_pView->GetCurSel(), Named("e"));
    auto mail = TakeMail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, UTreeView::MSG_NODE_SELECTED);
    Send(WidgetMessages::EncoderConfirm());
    mail = TakeMail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, UTreeView::MSG_NODE_DOUBLE_CLICKED);
    // Mouse moves take the highlight too, and leaving the view drops it.
    Mouse(MSG_MOUSE_MOVE, 1);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), Named("b2"));
    UString caption;
    m_pView->GetMouseHabitatCaption(caption);
    EXPECT_STREQ(caption.CStr(), "b2");
    m_pView->OnMouseOut();
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), nullptr);
}
// The encoders reach the view only while it has the focus: focus takes them
// from their manager, losing it gives them back.
TEST_F(ClassicTreeTest, FocusTakesTheEncodersAndLosingItGivesThemBack)
{
    Letters();
    UMultiEncResManager manager(nullptr, UMultiEncResManager::Id_MultiEncResManager);
    const auto step = [&manager](long long steps) {
        UMessage msg = MakeMessage(nullptr, UMultiEncResManager::Id_MultiEncResManager,
                                   UMultiEncResManager::MSG_ENCODER_STEP, UMultiEncResManager::ENCODER_INCREASE,
                                   steps);
        manager.HandleSyncMessage(&msg);
    };
    step(1);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), nullptr);
    m_pView->ReceiveFocus(0);
    step(1);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), m_pView->GetRoot());
    step(3);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), Named("b1"));
    m_pView->LoseFocus();
    step(2);
    EXPECT_EQ(m_pView->GetCurHeightLightNode(), Named("b1"));
}

// The whole caption of the node under the mouse: asked of the delegate
// afresh on each new node, shown while it does not fit, hidden when it fits
// or when the mouse leaves every node.
TEST_F(ClassicTreeTest, HoverShowsTheWholeCaptionOnlyWhenItIsClipped)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    Letters();
    auto* fits = new WidgetFixedDelegate(0, false);
    m_pView->SetUserDefUIDelegate(fits);
    m_pView->SetTextFont(&font);
    m_pView->EnableToDisplayCaptionComplete(true);
    const auto popups = [this] {
        int count = 0;
        m_pScreen->GetTopmostLayer()->ForEach(
            [](UObjectData* child, void* out) {
                if (dynamic_cast<UMultiText*>(static_cast<UObject*>(child)) != nullptr)
                    ++*static_cast<int*>(out);
            },
            &count);
        return count;
    };

    fits->m_Fits = false;
    Mouse(MSG_MOUSE_MOVE, 1);
    EXPECT_EQ(fits->m_FitQuestions, 1);
    EXPECT_EQ(popups(), 1);
    UString caption;
    m_pView->GetMouseHabitatCaption(caption);
    EXPECT_STREQ(caption.CStr(), m_pView->GetCurHeightLightNode()->GetText());

    fits->m_Fits = true;
    Mouse(MSG_MOUSE_MOVE, 2);
    EXPECT_EQ(fits->m_FitQuestions, 2);
    EXPECT_EQ(popups(), 0);
    // Over the same node whose caption fits, nothing is asked again.
    Mouse(MSG_MOUSE_MOVE, 2, 120);
    EXPECT_EQ(fits->m_FitQuestions, 2);

    fits->m_Fits = false;
    Mouse(MSG_MOUSE_MOVE, 3);
    EXPECT_EQ(popups(), 1);
    // Below the last row no node is under the mouse.
    Mouse(MSG_MOUSE_MOVE, 40);
    EXPECT_EQ(popups(), 0);

    // Switched off, the view neither asks nor shows.
    m_pView->EnableToDisplayCaptionComplete(false);
    Mouse(MSG_MOUSE_MOVE, 1);
    EXPECT_EQ(fits->m_FitQuestions, 3);
    EXPECT_EQ(popups(), 0);
    m_pView->SetUserDefUIDelegate(nullptr);
}

// Moving among siblings: before and after a reference node, swapping two,
// and the refusals (itself, a node below itself).
TEST_F(ClassicTreeTest, SiblingMovesFollowTheDisplayOrder)
{
    Letters();
    UTreeNode* root = m_pView->GetRoot();
    auto order = [root] {
        std::string out;
        for (UTreeNode* n : root->ShownChildren())
            out += n->GetText();
        return out;
    };
    m_pView->InsertNodeBefore(Named("e"), Named("b"));
    EXPECT_EQ(order(), "aebcd");
    m_pView->InsertNodeBeyond(Named("a"), Named("c"));
    EXPECT_EQ(order(), "ebcad");
    m_pView->InsertNodeBeyond(Named("d"), Named("d"));
    m_pView->InsertNodeBefore(Named("b"), Named("b1"));
    EXPECT_EQ(order(), "ebcad");
    // Into another parent, next to one of its children.
    m_pView->InsertNodeBeyond(Named("c1"), Named("b1"));
    EXPECT_EQ(Named("c1")->ParentNode(), Named("b"));
    EXPECT_EQ(Named("b")->ShownChildren()[1], Named("c1"));
    m_pView->ExchangeNodePosi(Named("e"), Named("d"));
    EXPECT_EQ(order(), "dbcae");
    const ScopedAssertRecorder asserts;
    m_pView->ExchangeNodePosi(Named("e"), Named("b1"));
    EXPECT_EQ(order(), "dbcae");
    EXPECT_EQ(asserts.Count(), 1u);
}

// Header and column answers: no header for no columns, a column width
// changed by the header, the automatic width, the blank right of the
// columns.
TEST_F(ClassicTreeTest, HeaderColumnsAndAutomaticWidth)
{
    m_pView->CreateHeader(0, nullptr, nullptr);
    EXPECT_FALSE(m_pView->HasTopHeader());
    const short widths[] = {60, 40};
    const char* const titles[] = {"Name", "Size"};
    m_pView->CreateHeader(2, widths, titles);
    ASSERT_TRUE(m_pView->HasTopHeader());
    Letters();
    EXPECT_EQ(m_pView->GetContentSizeX(), 100);
    m_pView->ModifySize(0, 1, 70);
    EXPECT_EQ(m_pView->GetCellWidth(1), 70);
    EXPECT_EQ(m_pView->GetContentSizeX(), 130);
    m_pView->ModifySize(0, 5, 70);
    EXPECT_EQ(m_pView->GetCellCount(), 2);
    const URect blank = m_pView->RightBlankRect();
    EXPECT_EQ(blank.Left(), m_pView->ViewPort().Left() + 130);
    EXPECT_EQ(blank.Right(), m_pView->ViewPort().Right());
    // The widest node: b1 at depth 2 without a check box or icon.
    const int widest = m_pView->GetColumnMaxWidth(0);
    EXPECT_EQ(widest, std::max({m_pView->GetRoot()->GetRight(), Named("b1")->GetRight(), Named("b2")->GetRight()}));
    EXPECT_GE(widest, 2 * 20 + 40 + 2);
    UChildMessage request{0, UScrollArea::REQ_AUTO_RANGE_SIZE, 0, 0, 0};
    m_pView->OnReqAutoModifyRangeSize(&request);
    EXPECT_EQ(request.Result, widest);
    EXPECT_EQ(m_pView->GetCellWidth(0), widest);
    // Columns wider than the viewport leave no blank.
    m_pView->ModifySize(0, 1, 400);
    EXPECT_EQ(m_pView->RightBlankRect().Width(), 0);
}
// Scrolling by the bars moves the top node by rows; the walks over the
// visible rows and over the exposed tree; the sort message for a node of
// the tree, and one naming no node of it.
TEST_F(ClassicTreeTest, ScrollingWalksAndTheSortMessage)
{
    Letters();
    for (const char* name : {"a", "c", "d", "e"})
        Named(name)->SetExpand(true);
    // root a a1 a2 b b1 b2 c c1 c2 d d1 d2 e e1 e2
    m_pView->OnScrollBarScrolling(-5, 4 * kClassicRowH);
    EXPECT_EQ(m_pView->GetOffsetX(), 0);
    EXPECT_EQ(m_pView->GetRefreshStartNode(), Named("b"));
    EXPECT_EQ(m_pView->GetScrollPosY(), 4 * kClassicRowH);
    std::vector<UTreeNode*> visible;
    m_pView->TravelVisible([](UTreeNode* n, void* out) { static_cast<std::vector<UTreeNode*>*>(out)->push_back(n); },
                           &visible);
    ASSERT_EQ(visible.size(), 5u);
    EXPECT_EQ(visible.front(), Named("b"));
    EXPECT_EQ(visible.back(), Named("c1"));
    m_pView->ResetOffsetY();
    EXPECT_EQ(m_pView->GetRefreshStartNode(), m_pView->GetRoot());
    m_pView->ScrollToViewBottom();
    EXPECT_EQ(m_pView->GetRefreshStartNode(), m_pView->GetRoot());
    // Collapsed branches open for the exposed walk.
    Named("e")->SetExpand(false);
    int count = 0;
    m_pView->TravelExposed(*Named("a"), *Named("e2"), UTreeView::AccumulateCount, &count);
    EXPECT_TRUE(Named("e")->IsExpanded());
    EXPECT_EQ(count, 14);
    // The sort message sorts a node of the tree by the last order.
    const short widths[] = {100};
    const char* const titles[] = {"Name"};
    m_pView->CreateHeader(1, widths, titles);
    m_pView->OnHeaderClicked(0, 0, 0);
    m_pView->OnHeaderClicked(0, 0, 0);
    ASSERT_EQ(m_pView->GetSortOrder(), -1);
    auto* late = new UTreeNode(Named("a"), "a0");
    EXPECT_EQ(Named("a")->ShownChildren().back(), late);
    UMessage sort = WidgetMessages::Make(UTreeView::MSG_SORT_NODE, 0, Value(Named("a")));
    m_pView->HandleSubscribedMessage(&sort);
    EXPECT_EQ(Named("a")->ShownChildren().front(), Named("a2"));
    EXPECT_EQ(Named("a")->ShownChildren().back(), late);
    // A value naming no node of the tree is not read.
    int stranger = 0;
    UMessage foreign = WidgetMessages::Make(UTreeView::MSG_SORT_NODE, 0, reinterpret_cast<long long>(&stranger));
    m_pView->HandleSubscribedMessage(&foreign);
    EXPECT_EQ(stranger, 0);
}
// The scroll steps with and without a root, and header decorations on
// existing columns only.
TEST_F(ClassicTreeTest, StepsAndHeaderDecorations)
{
    EXPECT_EQ(m_pView->GetUnitIncrementX(), 0);
    EXPECT_EQ(m_pView->GetUnitIncrementY(), 0);
    EXPECT_EQ(m_pView->GetBlockIncrementX(), 0);
    EXPECT_EQ(m_pView->GetBlockIncrementY(), 0);
    const HeadButtonFactory factory;
    const short widths[] = {80, 60};
    const char* const titles[] = {"Name", "Date"};
    m_pView->CreateHeader(2, widths, titles);
    ASSERT_NE(m_pView->GetHeader()->GetColumnTitle(1), nullptr);
    EXPECT_EQ(m_pView->GetUnitIncrementX(), 10);
    EXPECT_EQ(m_pView->GetBlockIncrementX(), 5);
    Letters();
    EXPECT_EQ(m_pView->GetUnitIncrementY(), kClassicRowH);
    const int room = m_pView->ViewPort().Height() - 2 * m_pView->GetBorderThickness();
    EXPECT_EQ(m_pView->GetBlockIncrementY(), room / kClassicRowH * kClassicRowH);
    auto* badge = new UWidget(m_pParent, 0, 0, 0, 8, 8);
    m_pView->DecorateHeader(badge, 2, 3, 4);
    EXPECT_EQ(badge->Parent(), m_pParent);
    m_pView->DecorateHeader(badge, 1, 3, 4);
    EXPECT_EQ(badge->Parent(), m_pView->GetHeader()->GetColumnTitle(1));
    m_pView->AddIconForHeaderTitle(-1, "Skin_Cell_Icon", 0, 0);
    m_pView->AddIconForHeaderTitle(5, "Skin_Cell_Icon", 0, 0);
}
} // namespace
