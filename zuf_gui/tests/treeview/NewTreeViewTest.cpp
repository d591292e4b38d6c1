// The model tree's flat list of shown rows against a walk of the model made
// here: seeded random insertions, removals, expansions, hiding and sorts
// over a three-level tree model, and the edge cases of each operation.

#include "UButton.h"
#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UFlatRowColumns.h"
#include "UFlatRowGeometry.h"
#include "UHeaderView.h"
#include "UHeadButton.h"
#include "UNewTreeView.h"
#include "UTreeModel.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"
#include "UViewHeader.h"

#include "HeadButtonFactory.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
struct ShownRow
{
    const UTreeWidgetItem* node;
    int level;
    int subtree;
    bool expanded;
};

class NewTreeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_pParent = ShowScreenWithParent(m_pScreen);
        m_pModel = std::make_unique<UTreeModel>();
        m_pModel->SetColumnCount(2);
        m_pView = new UNewTreeView(m_pParent, 100, 10, 10, 200, 100, nullptr);
        m_pView->SetModel(m_pModel.get());
        m_pView->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_pModel.reset();
    }

    UModelIndex At(std::initializer_list<int> path)
    {
        UModelIndex index;
        for (int row : path)
            index = m_pModel->Index(row, 0, index);
        return index;
    }
    void Insert(const UModelIndex& parent, int row, int count)
    {
        ASSERT_TRUE(m_pModel->InsertRows(row, count, parent, true));
        for (int i = 0; i < count; ++i)
            m_pModel->SetData(m_pModel->Index(row + i, 0, parent), UVariant(std::to_string(m_nNext++).c_str()),
                              TextRole, false);
    }
    // rows x rows x rows below the root.
    void Fill(int rows)
    {
        Insert(UModelIndex(), 0, rows);
        for (int a = 0; a < rows; ++a)
        {
            Insert(At({a}), 0, rows);
            for (int b = 0; b < rows; ++b)
                Insert(At({a, b}), 0, rows);
        }
    }
    static const UTreeWidgetItem* Node(const UModelIndex& index)
    {
        return static_cast<const UTreeWidgetItem*>(index.InternalData());
    }

    // The rows the view must show, walked over the model by the test's own
    // record of expanded and hidden nodes.
    int Walk(const UTreeWidgetItem* parent, int level, std::vector<ShownRow>& out) const
    {
        int shown = 0;
        for (int r = 0; r < parent->ChildSize(); ++r)
        {
            const UTreeWidgetItem* child = parent->GetChild(r);
            if (m_Hidden.count(child) != 0)
                continue;
            const size_t at = out.size();
            const bool expanded = m_Expanded.count(child) != 0;
            out.push_back({child, level, 0, expanded});
            const int below = expanded ? Walk(child, level + 1, out) : 0;
            out[at].subtree = below;
            shown += below + 1;
        }
        return shown;
    }
    void ExpectListMatchesModel(const std::string& step)
    {
        SCOPED_TRACE(step);
        const UTreeWidgetItem* root = m_pRootNode != nullptr ? m_pRootNode : m_pModel->GetRootItem();
        std::vector<ShownRow> expected;
        Walk(root, 0, expected);
        ASSERT_EQ(m_pView->RowCount(), static_cast<int>(expected.size()));
        for (int p = 0; p < m_pView->RowCount(); ++p)
        {
            const UTreeViewItem item = m_pView->GetViewItem(p);
            const ShownRow& want = expected[static_cast<size_t>(p)];
            ASSERT_EQ(Node(item.mIndex), want.node) << "position " << p;
            EXPECT_EQ(item.mIndex.Row(), want.node->Parent()->IndexOfChild(want.node)) << "position " << p;
            EXPECT_EQ(item.mLevel, want.level) << "position " << p;
            EXPECT_EQ(item.mChildCount, want.subtree) << "position " << p;
            EXPECT_EQ(item.mExpanded, want.expanded) << "position " << p;
            EXPECT_EQ(m_pView->ViewIndex(item.mIndex), p);
            // Another column of the same row finds the same position.
            EXPECT_EQ(m_pView->ViewIndex(item.mIndex.Sibling(item.mIndex.Row(), 1)), p);
        }
        // The current, anchor and attended rows name the node they named,
        // or none.
        struct Tracked
        {
            int position;
            const UTreeWidgetItem** node;
        } const tracked[] = {{m_pView->GetAttendedItem(), &m_pAttended},
                             {m_pView->GetCurItem(), &m_pCurrent},
                             {m_pView->GetAnchorItem(), &m_pAnchor}};
        for (const Tracked& t : tracked)
        {
            if (*t.node == nullptr)
                continue;
            if (t.position < 0)
                *t.node = nullptr;
            else
                EXPECT_EQ(Node(m_pView->ModelIndex(t.position)), *t.node);
        }
    }
    // Forgets the test's record of a node and its subtree.
    void ForgetSubtree(const UTreeWidgetItem* node, bool includingHidden)
    {
        m_Expanded.erase(node);
        if (includingHidden)
            m_Hidden.erase(node);
        for (int r = 0; r < node->ChildSize(); ++r)
            ForgetSubtree(node->GetChild(r), includingHidden);
    }
    // A random node at depth 0..2 below the model's root, null when none.
    UTreeWidgetItem* RandomNode(std::mt19937& random, int depth)
    {
        UTreeWidgetItem* node = m_pModel->GetRootItem();
        for (int d = 0; d <= depth; ++d)
        {
            if (node->ChildSize() == 0)
                return nullptr;
            node = node->GetChild(std::uniform_int_distribution<int>(0, node->ChildSize() - 1)(random));
        }
        return node;
    }
    bool UnderViewRoot(const UTreeWidgetItem* node) const
    {
        if (m_pRootNode == nullptr)
            return true;
        for (const UTreeWidgetItem* up = node->Parent(); up != nullptr; up = up->Parent())
            if (up == m_pRootNode)
                return true;
        return false;
    }
    bool Shown(const UTreeWidgetItem* node)
    {
        return m_pView->ViewIndex(m_pModel->Index(node, 0)) >= 0;
    }

    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    std::unique_ptr<UTreeModel> m_pModel;
    UNewTreeView* m_pView = nullptr;
    std::set<const UTreeWidgetItem*> m_Expanded;
    std::set<const UTreeWidgetItem*> m_Hidden;
    const UTreeWidgetItem* m_pRootNode = nullptr;
    const UTreeWidgetItem* m_pAttended = nullptr;
    const UTreeWidgetItem* m_pCurrent = nullptr;
    const UTreeWidgetItem* m_pAnchor = nullptr;
    int m_nNext = 0;
};
} // namespace

TEST_F(NewTreeViewTest, RandomEditsKeepTheListEqualToTheModelWalk)
{
    for (unsigned seed : {1u, 7u, 42u, 1217u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        m_pModel->ReleaseAllData();
        m_Expanded.clear();
        m_Hidden.clear();
        m_pRootNode = nullptr;
        Fill(3);
        m_pView->SetRootIndex(UModelIndex());
        ExpectListMatchesModel("start");
        for (int step = 0; step < 300; ++step)
        {
            const int what = std::uniform_int_distribution<int>(0, 9)(random);
            const int depth = std::uniform_int_distribution<int>(0, 2)(random);
            std::string name = std::to_string(step) + ":" + std::to_string(what);
            UTreeWidgetItem* node = RandomNode(random, depth);
            if (m_pView->RowCount() > 0 && std::uniform_int_distribution<int>(0, 3)(random) == 0)
            {
                const int p = std::uniform_int_distribution<int>(0, m_pView->RowCount() - 1)(random);
                m_pView->SetAttendedItem(p);
                m_pAttended = Node(m_pView->ModelIndex(p));
                const int q = std::uniform_int_distribution<int>(0, m_pView->RowCount() - 1)(random);
                m_pView->SetCurItem(q, false, false, false);
                m_pCurrent = m_pAnchor = Node(m_pView->ModelIndex(q));
            }
            switch (what)
            {
            case 0: // insert below a node or at the top
            case 1:
            {
                UTreeWidgetItem* parent = what == 0 && node != nullptr ? node : m_pModel->GetRootItem();
                if (parent != m_pModel->GetRootItem() && depth == 2)
                    break; // three levels
                const UModelIndex index = parent == m_pModel->GetRootItem() ? UModelIndex() : m_pModel->Index(parent, 0);
                const int row = std::uniform_int_distribution<int>(0, parent->ChildSize())(random);
                Insert(index, row, std::uniform_int_distribution<int>(1, 3)(random));
                break;
            }
            case 2: // remove rows with their subtrees
            {
                if (node == nullptr || node == m_pRootNode || (!UnderViewRoot(node) && m_pRootNode != nullptr))
                    break;
                const UTreeWidgetItem* parent = node->Parent();
                const int row = parent->IndexOfChild(node);
                const int count = std::min(parent->ChildSize() - row, std::uniform_int_distribution<int>(1, 2)(random));
                bool holdsRoot = false;
                for (int r = row; r < row + count; ++r)
                {
                    holdsRoot = holdsRoot || parent->GetChild(r) == m_pRootNode;
                    ForgetSubtree(parent->GetChild(r), true);
                }
                if (holdsRoot)
                    break;
                const UModelIndex index = parent == m_pModel->GetRootItem() ? UModelIndex() : m_pModel->Index(parent, 0);
                ASSERT_TRUE(m_pModel->RemoveRows(row, count, index, true));
                break;
            }
            case 3: // expand or collapse a shown row
            case 4:
            {
                if (m_pView->RowCount() == 0)
                    break;
                const int p = std::uniform_int_distribution<int>(0, m_pView->RowCount() - 1)(random);
                const UTreeWidgetItem* at = Node(m_pView->ModelIndex(p));
                const int toggled = m_pView->ToggleExpand(p);
                if (toggled == 1)
                    m_Expanded.insert(at);
                else if (toggled == -1)
                    ForgetSubtree(at, false);
                break;
            }
            case 5: // hide or show a row below the second level
            {
                if (node == nullptr || depth == 0 || node->Parent() == m_pRootNode)
                    break;
                const bool hide = m_Hidden.count(node) == 0;
                if (hide && Shown(node))
                    ForgetSubtree(node, false);
                m_pView->SetRowHidden(m_pModel->Index(node, 0), hide, true);
                if (hide)
                    m_Hidden.insert(node);
                else
                    m_Hidden.erase(node);
                break;
            }
            case 6: // sort: the rows expanded again are some of those expanded
            {
                const std::set<const UTreeWidgetItem*> before = m_Expanded;
                m_pView->SortColumn(0);
                m_Expanded.clear();
                for (int p = 0; p < m_pView->RowCount(); ++p)
                    if (m_pView->GetViewItem(p).mExpanded)
                        m_Expanded.insert(Node(m_pView->ModelIndex(p)));
                for (const UTreeWidgetItem* kept : m_Expanded)
                    EXPECT_EQ(before.count(kept), 1u) << name;
                break;
            }
            case 7: // a new root
            {
                const bool top = node == nullptr || depth != 0 || std::uniform_int_distribution<int>(0, 1)(random) == 0;
                m_pRootNode = top ? nullptr : node;
                m_pView->SetRootIndex(top ? UModelIndex() : m_pModel->Index(node, 0));
                m_Expanded.clear();
                break;
            }
            case 8: // everything goes, then rows come again at the top
                if (std::uniform_int_distribution<int>(0, 4)(random) != 0)
                    break;
                m_pModel->ReleaseAllData();
                m_Expanded.clear();
                m_Hidden.clear();
                m_pRootNode = nullptr;
                m_pView->SetRootIndex(UModelIndex());
                Insert(UModelIndex(), 0, 2);
                break;
            default: // expand the row found for a model node
                if (node != nullptr && Shown(node))
                {
                    const int p = m_pView->ViewIndex(m_pModel->Index(node, 1));
                    EXPECT_TRUE(m_pView->Expand(p));
                    m_Expanded.insert(node);
                }
                break;
            }
            ExpectListMatchesModel(name);
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }
}

TEST_F(NewTreeViewTest, ExpandingAndCollapsing)
{
    Fill(2);
    m_pView->SetRootIndex(UModelIndex());
    ASSERT_EQ(m_pView->RowCount(), 2);
    EXPECT_FALSE(m_pView->Expand(2));
    EXPECT_FALSE(m_pView->Collapse(-1));
    EXPECT_EQ(m_pView->ToggleExpand(5), 0);
    ASSERT_TRUE(m_pView->Expand(0));
    ASSERT_TRUE(m_pView->Expand(1)); // the first child
    EXPECT_EQ(m_pView->RowCount(), 6);
    // A row after the subtree keeps pointing at the same row when the
    // subtree goes; one inside it is dropped.
    m_pView->SetAttendedItem(5);
    EXPECT_TRUE(m_pView->Collapse(0));
    EXPECT_EQ(m_pView->RowCount(), 2);
    EXPECT_EQ(m_pView->GetAttendedItem(), 1);
    EXPECT_TRUE(m_pView->Expand(0));
    m_pView->SetAttendedItem(2);
    EXPECT_TRUE(m_pView->Collapse(0));
    EXPECT_EQ(m_pView->GetAttendedItem(), -1);

    // A row without children: expanded, nothing shown, toggles 1 then -1.
    Insert(UModelIndex(), 2, 1);
    ASSERT_EQ(m_pView->RowCount(), 3);
    EXPECT_EQ(m_pView->ToggleExpand(2), 1);
    EXPECT_EQ(m_pView->RowCount(), 3);
    EXPECT_TRUE(m_pView->GetViewItem(2).mExpanded);
    EXPECT_EQ(m_pView->ToggleExpand(2), -1);
}

TEST_F(NewTreeViewTest, AnEmptyModelShowsNoRows)
{
    m_pView->SetRootIndex(UModelIndex());
    EXPECT_EQ(m_pView->RowCount(), 0);
    EXPECT_TRUE(m_pView->IsEmpty());
    int rem = 7;
    EXPECT_EQ(m_pView->FirstVisibleItem(0, rem), -1);
    EXPECT_EQ(m_pView->GetContentSizeY(), 0);
    Fill(1);
    EXPECT_EQ(m_pView->ViewIndex(At({0, 0})), -1);
    EXPECT_EQ(m_pView->ViewIndex(UModelIndex()), -1);
    EXPECT_FALSE(m_pView->GetViewItem(9).mIndex.IsValid());
}

TEST_F(NewTreeViewTest, HidingTopLevelRowsWaitsForTheNextLayout)
{
    Fill(3);
    m_pView->SetRootIndex(UModelIndex());
    ASSERT_TRUE(m_pView->Expand(0));
    ASSERT_EQ(m_pView->RowCount(), 6);
    m_pView->SetRowHidden(At({1}), true, true);
    EXPECT_EQ(m_pView->RowCount(), 6);
    EXPECT_TRUE(m_pView->IsRowHidden(1, UModelIndex()));
    EXPECT_TRUE(m_pView->HasRowsHidden());
    // Hiding an already hidden row and showing a shown one change nothing.
    m_pView->SetRowHidden(At({1}), true, true);
    m_pView->SetRowHidden(At({2}), false, true);
    m_pView->SetRootIndex(UModelIndex());
    EXPECT_EQ(m_pView->RowCount(), 2);
    EXPECT_EQ(Node(m_pView->ModelIndex(1)), Node(At({2})));

    // Below an expanded row, hiding removes the row with its subtree at
    // once; showing it again puts it back collapsed, in its place.
    ASSERT_TRUE(m_pView->Expand(0));
    ASSERT_TRUE(m_pView->Expand(2)); // row 0/1
    ASSERT_EQ(m_pView->RowCount(), 8);
    m_pView->SetRowHidden(At({0, 1}), true, true);
    EXPECT_EQ(m_pView->RowCount(), 4);
    EXPECT_EQ(m_pView->GetViewItem(0).mChildCount, 2);
    m_pView->SetRowHidden(At({0, 1}), false, true);
    ASSERT_EQ(m_pView->RowCount(), 5);
    EXPECT_EQ(Node(m_pView->ModelIndex(2)), Node(At({0, 1})));
    EXPECT_FALSE(m_pView->GetViewItem(2).mExpanded);

    // Rows inserted after a hidden sibling land after the last shown one.
    m_pView->SetRowHidden(At({0, 2}), true, true);
    Insert(At({0}), 3, 1);
    ASSERT_EQ(m_pView->RowCount(), 5);
    EXPECT_EQ(Node(m_pView->ModelIndex(3)), Node(At({0, 3})));
    EXPECT_TRUE(m_pView->IsRowHidden(2, At({0})));
}

// Deleted rows leave no hidden-row entry behind: a node made later at the
// same address would otherwise come out hidden, and the view would ask the
// freed nodes for their parents (AddressSanitizer).
TEST_F(NewTreeViewTest, DeletedRowsLeaveNoHiddenEntries)
{
    Fill(3);
    m_pView->SetRootIndex(UModelIndex());
    ASSERT_TRUE(m_pView->Expand(0));
    m_pView->SetRowHidden(At({0, 1}), true, true);
    m_pView->SetRowHidden(At({1, 2, 0}), true, false);
    ASSERT_TRUE(m_pView->Expand(1)); // row 0/2
    ASSERT_TRUE(m_pModel->RemoveRows(1, 1, UModelIndex(), true));
    EXPECT_TRUE(m_pView->HasRowsHidden());
    ASSERT_TRUE(m_pModel->RemoveRows(0, 1, UModelIndex(), true));
    EXPECT_FALSE(m_pView->HasRowsHidden());
    EXPECT_EQ(m_pView->RowCount(), 1);
    Insert(UModelIndex(), 0, 2);
    Insert(At({0}), 0, 3);
    m_pView->SetRootIndex(UModelIndex());
    ASSERT_TRUE(m_pView->Expand(0));
    EXPECT_EQ(m_pView->RowCount(), 6);

    m_pView->SetRowHidden(At({0, 1}), true, true);
    m_pModel->ReleaseAllData();
    EXPECT_FALSE(m_pView->HasRowsHidden());
    EXPECT_EQ(m_pView->RowCount(), 0);
}

// A root that is deleted leaves no index behind: a later sort lays out the
// model's top level instead of reading the freed node (AddressSanitizer).
TEST_F(NewTreeViewTest, ADeletedRootIsForgotten)
{
    Fill(2);
    m_pView->SetRootIndex(At({1, 0}));
    ASSERT_EQ(m_pView->RowCount(), 2);
    ASSERT_TRUE(m_pModel->RemoveRows(1, 1, UModelIndex(), true));
    EXPECT_EQ(m_pView->RowCount(), 0);
    EXPECT_FALSE(m_pView->GetRootIndex().IsValid());
    EXPECT_EQ(m_pView->SortColumn(0), 1);
    EXPECT_EQ(m_pView->RowCount(), 1);
}

TEST_F(NewTreeViewTest, SortingTogglesTheOrderAndExpandsTheRowsAgain)
{
    Fill(3);
    m_pView->SetRootIndex(UModelIndex());
    const UTreeWidgetItem* last = Node(At({2}));
    ASSERT_TRUE(m_pView->Expand(2));
    EXPECT_EQ(m_pView->SortColumn(0), 1);
    EXPECT_EQ(m_pView->SortColumn(0), -1);
    // Descending: the expanded row moved to the top and is expanded again.
    EXPECT_EQ(Node(m_pView->ModelIndex(0)), last);
    EXPECT_TRUE(m_pView->GetViewItem(0).mExpanded);
    EXPECT_EQ(m_pView->RowCount(), 6);
    EXPECT_EQ(m_pView->SortColumn(0), 1);
    EXPECT_EQ(m_pView->GetSortingColumn(), 0);
    m_pView->SetSortable(false);
    EXPECT_EQ(m_pView->SortColumn(0), 0);
}

TEST_F(NewTreeViewTest, WithoutAModelNothingIsLaidOut)
{
    UNewTreeView view(nullptr, 1, 0, 0, 100, 100, nullptr);
    ScopedAssertRecorder asserts;
    view.Layout(-1);
    view.RowsInserted(UModelIndex(), 0, 1);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(view.SortColumn(0), 0);
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_FALSE(view.IsRowHidden(0, UModelIndex()));
}

// Rows 20 high: a pixel on the line between two rows belongs to the upper
// one, except at the top of the first row shown.
TEST(FlatRowGeometryTest, RowsAtPoints)
{
    struct Case
    {
        int y, offset, count, row;
    } const cases[] = {
        {19, 0, 10, 0}, {20, 0, 10, 0}, {21, 0, 10, 1}, {0, 0, 10, 0},  {15, 5, 10, 0},
        {16, 5, 10, 1}, {99, 0, 10, 4}, {100, 0, 10, -1}, {-1, 0, 10, -1}, {5, 0, 0, -1},
        {5, 201, 10, -1}, {0, 200, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UFlatRowGeometry::ViewItemAt(c.y, 0, 100, c.count, 20, c.offset), c.row)
            << "y " << c.y << " offset " << c.offset;
    int rem = -1;
    EXPECT_EQ(UFlatRowGeometry::FirstVisibleItem(10, 20, 45, rem), 2);
    EXPECT_EQ(rem, 5);
    EXPECT_EQ(UFlatRowGeometry::FirstVisibleItem(10, 20, 201, rem), -1);
}

// A missing row-height key gives 0: every division takes it as 1, reported.
TEST(FlatRowGeometryTest, RowHeightsBelowOneCountAsOne)
{
    ScopedAssertRecorder asserts;
    int rem = -1;
    EXPECT_EQ(UFlatRowGeometry::FirstVisibleItem(10, 0, 3, rem), 3);
    EXPECT_EQ(UFlatRowGeometry::ViewItemAt(4, 0, 100, 10, -5, 0), 3);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST(FlatRowGeometryTest, HintedSearchFindsTheFirstMatchOfEachRange)
{
    std::vector<int> rows(500);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i % 50);
    int hint = 0;
    for (int want : {7, 490, 0, 250})
    {
        const int found = UFlatRowGeometry::HintedSearch(500, 300, hint, [&](int p) { return p == want; });
        EXPECT_EQ(found, want);
        EXPECT_EQ(hint, want);
    }
    // Several matches: near the hint first, then from 100 above the first
    // visible row, then from the start.
    hint = 101;
    EXPECT_EQ(UFlatRowGeometry::HintedSearch(500, 300, hint, [&](int p) { return rows[p] == 1; }), 101);
    hint = 25;
    EXPECT_EQ(UFlatRowGeometry::HintedSearch(500, 300, hint, [&](int p) { return rows[p] == 1; }), 201);
    EXPECT_EQ(UFlatRowGeometry::HintedSearch(500, 300, hint, [&](int p) { return p == 3; }), 3);
    EXPECT_EQ(UFlatRowGeometry::HintedSearch(500, 300, hint, [](int) { return false; }), -1);
    EXPECT_EQ(UFlatRowGeometry::HintedSearch(0, 0, hint, [](int) { return true; }), -1);
}

// Where the row keys lead in ten rows shown five to a page: a step or an
// end, a page when the current row is already at the screen's edge, never
// past either end; -1 where the current row stays.
TEST(FlatRowGeometryTest, RowKeysLeadWithinTheRows)
{
    using Key = UFlatRowGeometry::RowKey;
    struct StepCase
    {
        Key key;
        int current, count, target;
    } const steps[] = {
        {Key::Up, 3, 10, 2},   {Key::Up, 0, 10, -1},   {Key::Up, -1, 10, -1},  {Key::Down, 3, 10, 4},
        {Key::Down, 9, 10, -1}, {Key::Down, -1, 10, -1}, {Key::Down, 0, 0, -1},   {Key::Home, 7, 10, 0},
        {Key::Home, -1, 10, 0}, {Key::Home, -1, 0, -1},  {Key::End, 2, 10, 9},    {Key::End, -1, 0, -1},
    };
    for (const StepCase& c : steps)
        EXPECT_EQ(UFlatRowGeometry::KeyTarget(c.key, c.current, c.count), c.target)
            << "key " << static_cast<int>(c.key) << " current " << c.current << " count " << c.count;

    struct PageCase
    {
        int current, edge, target;
    } const downs[] = {
        {1, 4, 4}, {4, 4, 9}, {6, 7, 7}, {7, 7, 9}, {8, 7, 9}, {2, -1, 9}, {-1, 4, 4},
    };
    for (const PageCase& c : downs)
        EXPECT_EQ(UFlatRowGeometry::PageDownTarget(c.current, c.edge, 10, 5), c.target)
            << "page down from " << c.current << " last shown " << c.edge;
    const PageCase ups[] = {
        {7, 5, 5}, {5, 5, 0}, {9, 6, 6}, {6, 6, 1}, {3, 5, 0}, {8, 5, 5},
    };
    for (const PageCase& c : ups)
        EXPECT_EQ(UFlatRowGeometry::PageUpTarget(c.current, c.edge, 0, 5), c.target)
            << "page up from " << c.current << " first shown " << c.edge;
    // The first row shown is scrolled partly out: Page Up first shows it whole.
    EXPECT_EQ(UFlatRowGeometry::PageUpTarget(5, 5, 7, 5), 5);
    EXPECT_EQ(UFlatRowGeometry::PageUpTarget(7, 5, 7, 5), 5);
}

// The model's columns share the view's width out evenly; only columns the
// header has are hidden; the shown count and the shown width before a
// column leave the hidden sections out, the width stops at the end.
TEST(FlatRowColumnsTest, SpreadColumnsAndShownWidths)
{
    UTreeModel model;
    model.SetColumnCount(3);
    UHeaderView header(nullptr, 20);
    UFlatRowColumns::SpreadModelColumns(&header, &model, 301);
    ASSERT_EQ(header.Count(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(header.SectionSize(c), 100) << c;
    EXPECT_EQ(UFlatRowColumns::Count(&header, true), 3);
    // A column the header does not have changes nothing.
    for (int column : {-1, 3})
        EXPECT_FALSE(UFlatRowColumns::SetColumnHidden(&header, nullptr, column, true)) << column;
    EXPECT_FALSE(UFlatRowColumns::SetColumnHidden(nullptr, nullptr, 1, true));
    EXPECT_EQ(UFlatRowColumns::Count(&header, true), 3);
    ASSERT_TRUE(UFlatRowColumns::SetColumnHidden(&header, nullptr, 1, true));
    EXPECT_TRUE(header.IsSectionHidden(1));
    EXPECT_EQ(UFlatRowColumns::Count(&header, true), 2);
    EXPECT_EQ(UFlatRowColumns::Count(&header, false), 3);
    EXPECT_EQ(UFlatRowColumns::Count(nullptr, false), 0);
    const struct
    {
        int column, width;
    } cases[] = {{-1, 0}, {0, 0}, {1, 100}, {2, 100}, {3, 200}, {99, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(UFlatRowColumns::ShownWidthBefore(&header, c.column), c.width) << c.column;
    EXPECT_EQ(UFlatRowColumns::ShownWidthBefore(nullptr, 3), 0);
    // Without columns, a model leaves the sections as they were.
    UTreeModel empty;
    UFlatRowColumns::SpreadModelColumns(&header, &empty, 50);
    EXPECT_EQ(header.Count(), 3);
    EXPECT_EQ(header.SectionSize(0), 100);
    UFlatRowColumns::SpreadModelColumns(&header, nullptr, 50);
    EXPECT_EQ(header.SectionSize(2), 100);
    // Shown again, the section counts in the widths again.
    ASSERT_TRUE(UFlatRowColumns::SetColumnHidden(&header, nullptr, 1, false));
    EXPECT_EQ(UFlatRowColumns::ShownWidthBefore(&header, 3), 300);
}

namespace
{
// The row of a screen y found over the rows' screen bands: a pixel on
// the line between two rows belongs to the upper one, except at the top of
// the viewport.
int RowByBands(UNewTreeView* view, int y)
{
    const int top = view->GetPosi()->GetY() + view->ViewPort().Top();
    if (y < top || y >= view->GetPosi()->GetY() + view->GetHeight())
        return -1;
    for (int p = 0; p < view->RowCount(); ++p)
    {
        const URect band = view->GetItemRect(p);
        if (y == top ? y >= band.Top() && y < band.Bottom() : y > band.Top() && y <= band.Bottom())
            return p;
    }
    return -1;
}
} // namespace

// Hit tests over a grid of points against the rows' bands and the cells'
// rectangles, scrolled and with a hidden column.
TEST_F(NewTreeViewTest, HitTestsAgreeWithTheRowAndCellRectangles)
{
    Fill(3);
    m_pModel->SetColumnCount(3);
    m_pView->SetModel(nullptr);
    m_pView->SetModel(m_pModel.get());
    m_pView->SetRootIndex(UModelIndex());
    ASSERT_TRUE(m_pView->Expand(1));
    ASSERT_TRUE(m_pView->Expand(3)); // 1/1
    m_pView->SetColumnWidth(0, 70);
    m_pView->SetColumnWidth(1, 45);
    m_pView->SetColumnWidth(2, 60);
    struct Case
    {
        int offsetX, offsetY;
        bool hideMiddle, decorated;
    } const cases[] = {{0, 0, false, true}, {7, 13, true, true}, {30, 40, false, false}, {0, 60, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("offsets " + std::to_string(c.offsetX) + "," + std::to_string(c.offsetY));
        m_pView->SetColumnHidden(1, c.hideMiddle);
        m_pView->SetRootIsDecorated(c.decorated);
        m_pView->SetOffsetX(c.offsetX);
        m_pView->SetOffsetY(c.offsetY);
        const int vx = m_pView->GetPosi()->GetX(), vy = m_pView->GetPosi()->GetY();
        int decorations = 0, cells = 0;
        for (int y = vy - 2; y < vy + m_pView->GetHeight() + 2; ++y)
        {
            for (int x = vx - 2; x < vx + m_pView->GetWidth() + 2; x += 3)
            {
                const int row = RowByBands(m_pView, y);
                ASSERT_EQ(m_pView->ViewItemAt(y - vy), y < vy || y >= vy + m_pView->GetHeight() ? -1 : row)
                    << x << "," << y;
                // The cell: the shown column whose rectangle holds the point.
                UModelIndex cell;
                for (int col = 0; row >= 0 && col < 3; ++col)
                {
                    if (m_pView->IsColumnHidden(col))
                        continue;
                    const UModelIndex index = m_pView->ModelIndex(row).Sibling(m_pView->ModelIndex(row).Row(), col);
                    const URect r = m_pView->GetCellGeometry(index);
                    if (x - vx >= r.Left() && x - vx < r.Right() && x >= vx)
                        cell = index;
                }
                if (x >= vx)
                {
                    EXPECT_EQ(m_pView->ModelIndexAt(x, y), cell) << x << "," << y;
                }
                cells += cell.IsValid() ? 1 : 0;
                // The expander box of the row, in column 0.
                int decoration = -1;
                const UTreeViewItem item = m_pView->GetViewItem(row);
                if (row >= 0 && (c.decorated || item.mLevel > 0) && x - vx <= m_pView->GetColumnWidth(0))
                {
                    URect box = m_pView->GetDecorationRect(row);
                    box.Offset(m_pView->IndentationForItem(row), m_pView->RowRelativeCoordinateY(row));
                    if (x - vx >= box.Left() && x - vx < box.Right() && y - vy >= box.Top() && y - vy < box.Bottom())
                        decoration = row;
                }
                EXPECT_EQ(m_pView->DecorationAt(x, y), decoration) << x << "," << y;
                decorations += decoration >= 0 ? 1 : 0;
            }
            if (HasFailure())
                return;
        }
        EXPECT_GT(decorations, 0);
        EXPECT_GT(cells, 0);
    }
}

TEST_F(NewTreeViewTest, ContentWidthAndScrollingARowIntoView)
{
    m_pView->SetRootIndex(UModelIndex());
    // Two columns: their widths, the hidden one left out.
    m_pView->SetColumnWidth(0, 80);
    m_pView->SetColumnWidth(1, 30);
    EXPECT_EQ(m_pView->GetContentSizeX(), 110);
    m_pView->SetColumnHidden(1, true);
    EXPECT_EQ(m_pView->GetContentSizeX(), 80);
    EXPECT_FALSE(m_pView->BeSingleColumn());
    // One column without titles: the widest row on screen, 0 when empty.
    m_pModel->SetColumnCount(1);
    m_pView->SetModel(nullptr);
    m_pView->SetModel(m_pModel.get());
    m_pView->SetRootIndex(UModelIndex());
    EXPECT_TRUE(m_pView->BeSingleColumn());
    EXPECT_EQ(m_pView->GetContentSizeX(), 0);
    Fill(4);
    ASSERT_TRUE(m_pView->Expand(0));
    ASSERT_TRUE(m_pView->Expand(1));
    const int withDeepRows = m_pView->GetContentSizeX();
    // The deepest rows are indented most: scrolled off, the width shrinks.
    EXPECT_GE(withDeepRows, 3 * m_pView->GetIndentation() + m_pView->GetDecorationWidth());
    m_pView->SetOffsetY(20 * 10);
    EXPECT_LT(m_pView->GetContentSizeX(), withDeepRows);

    m_pView->SetOffsetY(0);
    EXPECT_FALSE(m_pView->SetItemVisible(0)); // already at the top, aligned
    EXPECT_FALSE(m_pView->SetItemVisible(-1));
    EXPECT_FALSE(m_pView->SetItemVisible(2));
    const int below = 8;
    EXPECT_TRUE(m_pView->SetItemVisible(below));
    const URect port = m_pView->ViewPort();
    EXPECT_EQ(m_pView->RowRelativeCoordinateY(below) + 20, port.Height());
    EXPECT_TRUE(m_pView->SetItemVisible(1));
    EXPECT_EQ(m_pView->RowRelativeCoordinateY(1), 0);
}

TEST_F(NewTreeViewTest, TheTitleRow)
{
    m_Keys.Set("ZUF_Default_HeadButton_Height", "24");
    const HeadButtonFactory factory;
    const short widths[] = {90, 60};
    m_pView->CreateHeader(0, widths);
    EXPECT_EQ(m_pView->GetViewHeader(), nullptr);
    UNewTreeView bare(nullptr, 2, 0, 0, 100, 100, nullptr);
    bare.CreateHeader(2, widths);
    EXPECT_EQ(bare.GetViewHeader(), nullptr);

    m_pModel->SetHeaderData(0, static_cast<UOrientation>(0), UVariant("Name"), TextRole);
    m_pModel->SetHeaderData(1, static_cast<UOrientation>(0), UVariant("Size"), TextRole);
    m_pView->CreateHeader(2, widths);
    ASSERT_NE(m_pView->GetViewHeader(), nullptr);
    EXPECT_TRUE(m_pView->HasTopHeader());
    EXPECT_EQ(m_pView->GetTopHeaderHeight(), m_pView->GetViewHeader()->GetHeight());
    EXPECT_EQ(m_pView->GetHeaderSizeY(), 25);
    EXPECT_EQ(m_pView->GetColumnWidth(0), 90);
    EXPECT_EQ(m_pView->GetColumnWidth(1), 60);
    ASSERT_EQ(m_pView->GetViewHeader()->GetColumnCount(), 2);
    ASSERT_NE(m_pView->GetViewHeader()->GetColumnTitle(1), nullptr);
    EXPECT_STREQ(m_pView->GetViewHeader()->GetColumnTitle(0)->GetCaption(), "Name");
    EXPECT_STREQ(m_pView->GetViewHeader()->GetColumnTitle(1)->GetCaption(), "Size");
    // Rows start below the title row.
    Fill(2);
    m_pView->SetRootIndex(UModelIndex());
    const int vy = m_pView->GetPosi()->GetY();
    EXPECT_EQ(m_pView->ViewItemAt(m_pView->GetTopHeaderHeight() - 1), -1);
    EXPECT_EQ(m_pView->ViewItemAt(m_pView->GetTopHeaderHeight()), 0);
    EXPECT_EQ(m_pView->GetItemRect(0).Top(), vy + m_pView->GetTopHeaderHeight());
}
