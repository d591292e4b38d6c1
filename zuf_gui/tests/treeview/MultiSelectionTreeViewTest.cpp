// The subtree selection of the multi-selection tree: checks cascade to the
// shown subtree and up through the shown ancestors, expansions hand the
// parent's state down, and presses on rows with children toggle them.

#include "UMouseMessages.h"
#include "UNewTreeViewSupportMultiSelection.h"
#include "UTreeModel.h"

#include "ItemViewTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace
{
class MultiSelectionTreeViewTest : public ItemViewTest
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        BuildStage(1);
        // 3 x 3 x 3 rows, the last child of each second-level row a leaf
        // without children of its own.
        InsertThreeLevels(2);
        m_pView = new UNewTreeViewSupportMultiSelection(m_pParent, 100, 10, 10, 200, 400, nullptr);
        m_pView->SetModel(m_pModel.get());
        m_pView->SetSelectionMode(UAbstractItemView::MultiSelection);
        m_pView->SetRootIndex(UModelIndex());
        m_pView->Show();
    }
    bool Selected(int position) { return m_pView->ModelIndexSelected(m_pView->ModelIndex(position)); }
    // Every shown parent with shown children is selected exactly when all
    // of them are; the walk over the list is the test's own.
    void ExpectParentsFollowChildren(const std::string& step)
    {
        SCOPED_TRACE(step);
        for (int p = 0; p < m_pView->RowCount(); ++p)
        {
            const UTreeViewItem item = m_pView->GetViewItem(p);
            if (item.mChildCount == 0)
                continue;
            bool all = true;
            for (int c = p + 1; c <= p + item.mChildCount; ++c)
                if (m_pView->GetViewItem(c).mLevel == item.mLevel + 1)
                    all = all && Selected(c);
            EXPECT_EQ(Selected(p), all) << "position " << p;
        }
    }

    UNewTreeViewSupportMultiSelection* m_pView = nullptr;
};
} // namespace

TEST_F(MultiSelectionTreeViewTest, ChecksCascadeDownAndUp)
{
    ASSERT_TRUE(m_pView->Expand(0));
    ASSERT_TRUE(m_pView->Expand(1)); // 0 A, 1 A0, 2-4 A0x, 5 A1, 6 A2, 7 B, 8 C
    m_pView->SetItemSelected(0, UItemSelectionModel::SelectFlag);
    for (int p = 0; p <= 6; ++p)
        EXPECT_TRUE(Selected(p)) << p;
    EXPECT_FALSE(Selected(7));
    // Unchecking one grandchild leaves its siblings and drops the ancestors.
    m_pView->SetItemSelected(3, UItemSelectionModel::DeselectFlag);
    EXPECT_FALSE(Selected(3));
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(2));
    EXPECT_TRUE(Selected(5));
    // Checking it again selects the ancestors again.
    m_pView->SetItemSelected(3, UItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(Selected(1));
    EXPECT_TRUE(Selected(0));
    // Expanding a selected row selects its new children; an unselected
    // row's children come out deselected.
    ASSERT_TRUE(m_pView->Expand(5)); // A1: 6-8 its children
    for (int p = 6; p <= 8; ++p)
        EXPECT_TRUE(Selected(p)) << p;
    const int b = 10;
    ASSERT_TRUE(m_pView->Expand(b));
    EXPECT_FALSE(Selected(b + 1));
    // A row without shown children counts as fully selected.
    EXPECT_TRUE(m_pView->CalculateItemSelectedState(m_pView->ModelIndex(b + 1)));
    EXPECT_TRUE(m_pView->CalculateItemSelectedState(UModelIndex()));
}

TEST_F(MultiSelectionTreeViewTest, RandomChecksAndExpansionsKeepParentsInStep)
{
    std::mt19937 random(1217);
    for (int step = 0; step < 400; ++step)
    {
        const int p = std::uniform_int_distribution<int>(0, m_pView->RowCount() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random))
        {
        case 0:
            m_pView->Expand(p);
            break;
        case 1:
            m_pView->Collapse(p);
            break;
        default:
            m_pView->SetItemSelected(p, Selected(p) ? UItemSelectionModel::DeselectFlag
                                                    : UItemSelectionModel::SelectFlag);
            break;
        }
        ExpectParentsFollowChildren(std::to_string(step));
        if (HasFailure())
            return;
    }
}

TEST_F(MultiSelectionTreeViewTest, PressesToggleRowsWithChildren)
{
    const int vx = 10, vy = 10;
    // Anywhere on a row with children, far right of the expander box.
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, vx + 190, vy + 5);
    m_pView->MouseLBDown(&press);
    EXPECT_TRUE(m_pView->GetViewItem(0).mExpanded);
    EXPECT_EQ(m_pView->GetCurItem(), 0);
    EXPECT_FALSE(Selected(0)); // made current, not selected
    // A leaf row toggles only itself.
    ASSERT_EQ(m_pView->RowCount(), 6);
    UMessage leaf = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, vx + 150, vy + 3 * 20 + 5);
    m_pView->MouseLBDown(&leaf);
    EXPECT_TRUE(Selected(3));
    EXPECT_FALSE(Selected(0));
    // Single selection: the plain tree's expander box and current row.
    m_pView->SetSelectionMode(UAbstractItemView::SingleSelection);
    EXPECT_EQ(m_pView->DecorationAt(vx + 190, vy + 5), -1);
    EXPECT_EQ(m_pView->GetDecorationRect(0).Right(), m_pView->GetIndentation());
    m_pView->SetCurItem(1, true, false, false);
    EXPECT_EQ(Selected(1), true);
    EXPECT_FALSE(Selected(3));
}
