// The model tree's presses, drags, keys, encoder turns and select column,
// as scripts of events per selection mode, checking the selection and the
// mails to the parent.

#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UMouseMessages.h"
#include "UNewTreeView.h"
#include "UTreeModel.h"
#include "UVariant.h"
#include "UViewSelectWidget.h"

#include "CheckBoxFactory.h"
#include "ItemViewTest.h"
#include "ScopedAssertRecorder.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int kX = 10, kY = 10, kRow = 20;

class NewTreeViewInputTest : public ItemViewTest
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        BuildStage(2);
        // Three rows of three children of three children each.
        InsertThreeLevels(3);
        m_pView = new UNewTreeView(m_pParent, 100, kX, kY, 200, 100, nullptr);
        m_pView->SetModel(m_pModel.get());
        m_pView->SetRootIndex(UModelIndex());
        m_pView->Show();
        // 0 A (expanded), 1 A0, 2 A1, 3 A2, 4 B, 5 C.
        m_pView->Expand(0);
        m_pParent->DeliverMail();
        m_pParent->Clear();
    }
    // A press in column 1 of a row on screen (clear of the expanders).
    void Press(int row, short keys = 0)
    {
        UMessage msg =
            WidgetMessages::MouseWithKeys(MSG_MOUSE_LB_DOWN, kX + 150, static_cast<short>(kY + row * kRow + 5), keys);
        m_pView->MouseLBDown(&msg);
    }
    void Release(int row)
    {
        UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, kX + 150, static_cast<short>(kY + row * kRow + 5));
        m_pView->MouseLBUp(&msg);
    }
    void Move(int row, int dx = 0)
    {
        UMessage msg =
            WidgetMessages::Mouse(MSG_MOUSE_MOVE, static_cast<short>(kX + 150 + dx), static_cast<short>(kY + row * kRow + 5));
        m_pView->MouseMove(&msg);
    }
    void PressExpander(int position)
    {
        const int x = kX + m_pView->IndentationForItem(position) + 5;
        UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(x),
                                             static_cast<short>(kY + m_pView->RowRelativeCoordinateY(position) + 5));
        m_pView->MouseLBDown(&msg);
    }
    std::set<int> Selected() { return SelectedPositions(*m_pView); }
    // The mails of the tree view's own ids, in order.
    const std::vector<int> kMailIds{0x1002045, 0x1002046, 0x1002047, 0x1002049, 0x100204A, 0x1002028};
    std::vector<int> Mails() { return MailsAmong(kMailIds); }

    UNewTreeView* m_pView = nullptr;
};
} // namespace

TEST_F(NewTreeViewInputTest, PressesPerSelectionMode)
{
    struct Click
    {
        int row;
        short keys;
    };
    struct Case
    {
        const char* name;
        UAbstractItemView::SelectionMode mode;
        std::vector<Click> presses;
        std::set<int> selected;
        int current;
    } const cases[] = {
        {"single moves the selection", UAbstractItemView::SingleSelection, {{1, 0}, {3, 0}}, {3}, 3},
        {"none selects nothing", UAbstractItemView::NoSelection, {{1, 0}, {2, 0}}, {}, 2},
        {"multiple toggles each row", UAbstractItemView::MultiSelection, {{1, 0}, {3, 0}, {4, 0}, {3, 0}}, {1, 4}, 3},
        {"extended plain press selects one", UAbstractItemView::ExtendedSelection, {{1, 0}, {4, 0}}, {4}, 4},
        {"extended shift without anchor from row 0", UAbstractItemView::ExtendedSelection, {{3, 1}}, {0, 1, 2, 3}, 3},
        {"extended shift from the anchor", UAbstractItemView::ExtendedSelection, {{4, 0}, {2, 1}}, {2, 3, 4}, 2},
        {"extended control toggles, anchor follows", UAbstractItemView::ExtendedSelection,
         {{1, 0}, {3, 4}, {4, 1}}, {3, 4}, 4},
        {"extended control twice deselects", UAbstractItemView::ExtendedSelection, {{1, 0}, {1, 4}}, {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pView->GetSelectionModel()->Clear(false);
        m_pView->SetCurItem(-1, false, false, false);
        m_pView->SetSelectionMode(c.mode);
        Mails();
        for (const auto& press : c.presses)
        {
            Press(press.row, press.keys);
            Release(press.row);
        }
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(m_pView->GetCurItem(), c.current);
        const std::vector<int> mails = Mails();
        const size_t changes = static_cast<size_t>(std::count(mails.begin(), mails.end(), 0x1002045));
        EXPECT_EQ(changes, c.mode == UAbstractItemView::NoSelection ? 0u : c.presses.size());
    }
}

TEST_F(NewTreeViewInputTest, PressesOnExpandersAndEmptySpace)
{
    for (auto mode : {UAbstractItemView::NoSelection, UAbstractItemView::SingleSelection,
                      UAbstractItemView::MultiSelection, UAbstractItemView::ExtendedSelection})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_pView->SetSelectionMode(mode);
        m_pView->GetSelectionModel()->Clear(false);
        Mails();
        // Row 4 (B): collapsed with children; the press expands it.
        PressExpander(4);
        EXPECT_TRUE(m_pView->GetViewItem(4).mExpanded);
        EXPECT_EQ(m_pView->RowCount(), 9);
        EXPECT_EQ(m_pView->GetCurItem(), 4);
        EXPECT_EQ(Selected(), std::set<int>{4});
        m_pParent->DeliverMail();
        const auto toggles = m_pParent->EventsOf(0x1002047);
        ASSERT_EQ(toggles.size(), 1u);
        EXPECT_EQ(toggles[0].wParam, 1);
        Mails();
        PressExpander(4);
        EXPECT_FALSE(m_pView->GetViewItem(4).mExpanded);
        m_pParent->DeliverMail();
        ASSERT_EQ(m_pParent->EventsOf(0x1002047).size(), 1u);
        EXPECT_EQ(m_pParent->EventsOf(0x1002047)[0].wParam, 0);
        Mails();
        Release(4);
    }
    // A press below the last row clears the selection.
    m_pView->SetSelectionMode(UAbstractItemView::SingleSelection);
    m_pView->Collapse(0);
    Press(1);
    ASSERT_FALSE(Selected().empty());
    Mails();
    Press(4);
    EXPECT_TRUE(Selected().empty());
    const std::vector<int> mails = Mails();
    EXPECT_NE(std::find(mails.begin(), mails.end(), 0x1002046), mails.end());
}

TEST_F(NewTreeViewInputTest, DraggingSelectsFromTheAnchor)
{
    m_pView->SetSelectionMode(UAbstractItemView::SingleSelection);
    Press(1);
    Move(2);
    Move(3);
    EXPECT_EQ(Selected(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(m_pView->GetAttendedItem(), 3);
    EXPECT_EQ(m_pView->GetMouseViewItem(), 3);
    Release(3);
    Move(4);
    EXPECT_EQ(Selected(), (std::set<int>{1, 2, 3}));
    // Not selectable: the drag selects nothing.
    m_pView->SetSelectable(false);
    Press(1);
    Move(2);
    EXPECT_TRUE(Selected().empty());
    Release(2);
    // Leaving the view drops the attended and the mouse row.
    Mails();
    m_pView->OnMouseOut();
    EXPECT_EQ(m_pView->GetAttendedItem(), -1);
    EXPECT_EQ(m_pView->GetMouseViewItem(), -1);
    EXPECT_FALSE(m_pView->IsLeftButtonPressed());
    EXPECT_EQ(Mails(), (std::vector<int>{0x1002049, 0x100204A}));
}

TEST_F(NewTreeViewInputTest, Keys)
{
    EXPECT_FALSE(m_pView->OnDownPressed(1));
    EXPECT_FALSE(m_pView->OnPageUpPressed(2));
    ASSERT_TRUE(m_pView->OnHomePressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 0);
    EXPECT_TRUE(m_pView->OnUpPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 0);
    EXPECT_TRUE(m_pView->OnDownPressed(0));
    EXPECT_EQ(Selected(), std::set<int>{1});
    // Left on a child goes to its parent; left on an expanded row collapses.
    EXPECT_TRUE(m_pView->OnLeftPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 0);
    EXPECT_TRUE(m_pView->OnLeftPressed(0));
    EXPECT_EQ(m_pView->RowCount(), 3);
    // Right expands a collapsed row, then moves to its first child.
    EXPECT_TRUE(m_pView->OnRightPressed(0));
    EXPECT_EQ(m_pView->RowCount(), 6);
    EXPECT_TRUE(m_pView->OnRightPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 1);
    EXPECT_TRUE(m_pView->OnEndPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 5);

    // Ten more rows: 5 rows on screen of 100 pixels.
    ASSERT_TRUE(m_pView->Expand(1));
    ASSERT_TRUE(m_pView->Expand(5));
    ASSERT_TRUE(m_pView->Expand(9));
    ASSERT_EQ(m_pView->RowCount(), 15);
    m_pView->SetCurItem(0, true, false, true);
    EXPECT_TRUE(m_pView->OnPageDownPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 4); // the row on the last pixel line
    EXPECT_TRUE(m_pView->OnPageDownPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 9); // down by a page
    EXPECT_EQ(m_pView->GetOffsetY(), 10 * kRow - 100);
    m_pView->SetCurItem(14, true, false, false);
    EXPECT_TRUE(m_pView->OnPageDownPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 14); // not beyond the last row
    // Page up on the first shown row at a row boundary: up by a page.
    m_pView->ScrollYTo(8 * kRow, false);
    m_pView->SetCurItem(8, true, false, false);
    EXPECT_TRUE(m_pView->OnPageUpPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 3);
    EXPECT_EQ(m_pView->GetOffsetY(), 3 * kRow);
    // A partly hidden first row stays current and comes fully into view.
    m_pView->ScrollYTo(3 * kRow + 7, false);
    EXPECT_TRUE(m_pView->OnPageUpPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), 3);
    EXPECT_EQ(m_pView->GetOffsetY(), 3 * kRow);
}

TEST_F(NewTreeViewInputTest, EncoderTurnsPassHiddenRows)
{
    ASSERT_TRUE(m_pView->Expand(1)); // 0 A, 1 A0, 2..4 A0x, 5 A1, 6 A2, 7 B, 8 C
    m_pView->SetAttendedViewItem(0);
    m_pView->OnRotation(true, 1); // at row 0
    EXPECT_EQ(m_pView->GetAttendedItem(), 0);
    m_pView->OnRotation(false, 2);
    EXPECT_EQ(m_pView->GetAttendedItem(), 2);
    m_pView->SetAttendedViewItem(8);
    m_pView->OnRotation(false, 3); // at the last row
    EXPECT_EQ(m_pView->GetAttendedItem(), 8);
    m_pView->OnRotation(true, 0);
    EXPECT_EQ(m_pView->GetAttendedItem(), 8);
    m_pView->OnMultiEncClicked();
    EXPECT_EQ(m_pView->GetCurItem(), 8);
    EXPECT_EQ(Selected(), std::set<int>{8});
    Mails();
    m_pView->OnMultiEncDoubleClicked();
    EXPECT_EQ(Mails(), std::vector<int>{0x1002028});
}

TEST_F(NewTreeViewInputTest, FocusTakesACurrentRow)
{
    // With selected rows: the shown row of the one that sorts last.
    m_pView->SetItemSelected(m_pView->ModelIndex(2), true);
    m_pView->ReceiveFocus(0);
    EXPECT_EQ(m_pView->GetCurItem(), 2);
    // Without: the first row on screen.
    m_pView->SetCurItem(-1, false, false, false);
    m_pView->GetSelectionModel()->Clear(false);
    m_pView->ScrollYTo(40, false);
    m_pView->ReceiveFocus(0);
    EXPECT_EQ(m_pView->GetCurItem(), 2);
}

TEST_F(NewTreeViewInputTest, SelectedRowsInLevelOrder)
{
    ASSERT_TRUE(m_pView->Expand(1)); // 0 A, 1 A0, 2 A0a, 3 A0b, 4 A0c, 5 A1, 6 A2, 7 B, 8 C
    auto* selection = m_pView->GetSelectionModel();
    for (int p : {7, 5, 0, 2, 1})
        selection->Select(m_pView->ModelIndex(p), UItemSelectionModel::SelectFlag);
    std::vector<UModelIndex> rows;
    m_pView->GetSelectedRows(rows, true);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_FALSE(RowLessThan(rows[i], rows[i - 1]));
    m_pView->SetLevelState(UNewTreeView::LevelStateParentsFirst);
    m_pView->GetSelectedRows(rows, true);
    const std::vector<UModelIndex> want = {m_pView->ModelIndex(2), m_pView->ModelIndex(1), m_pView->ModelIndex(5),
                                           m_pView->ModelIndex(0), m_pView->ModelIndex(7)};
    EXPECT_EQ(rows, want);
    // A row whose parent is neither the root nor selected follows at the end.
    selection->Select(m_pView->ModelIndex(1), UItemSelectionModel::DeselectFlag);
    m_pView->GetSelectedRows(rows, true);
    const std::vector<UModelIndex> orphan = {m_pView->ModelIndex(5), m_pView->ModelIndex(0), m_pView->ModelIndex(7),
                                             m_pView->ModelIndex(2)};
    EXPECT_EQ(rows, orphan);
    m_pView->SetSelectable(false);
    m_pView->GetSelectedRows(rows, true);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(m_pView->GetSelectedRowCount(), 0);
}

TEST_F(NewTreeViewInputTest, MouseEnteringOverTheTopAttendsTheFirstShownRow)
{
    m_pView->ScrollYTo(2 * kRow, false);
    UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_MOVE, kX + 50, kY - 1);
    m_pView->OnMouseIn(&msg);
    EXPECT_EQ(m_pView->GetAttendedItem(), 2);
    EXPECT_EQ(Mails(), std::vector<int>{0x1002049});
}

// The third box on screen while scrolled by 10 rows is row 12; unchecking
// the last selected row tells the parent that nothing is selected.
TEST_F(NewTreeViewInputTest, SelectColumnBoxesWhileScrolled)
{
    const CheckBoxFactory factory;
    m_pView->SetSelectionMode(UAbstractItemView::MultiSelection);
    ASSERT_TRUE(m_pView->Expand(1));
    ASSERT_TRUE(m_pView->Expand(5));
    ASSERT_TRUE(m_pView->Expand(9));
    ASSERT_EQ(m_pView->RowCount(), 15);
    m_pView->CreateViewSelectWidget(24, false);
    UViewSelectWidget* column = m_pView->GetViewSelectWidget();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(m_pView->GetLeftHeaderWidth(), 24);
    EXPECT_EQ(m_pView->ViewPort().Left(), 24);
    ASSERT_TRUE(m_pView->ScrollYTo(10 * kRow, false));
    m_pView->ScrollContentBy(0, 0);
    ExpectSelectColumnRequests(*m_pView, 12, kMailIds);
    EXPECT_EQ(Selected().size(), 15u);
    // The select column must come before the title row.
    m_pView->CreateHeader(2, std::vector<short>{80, 80}.data());
    ScopedAssertRecorder asserts;
    m_pView->CreateViewSelectWidget(24, false);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "NULL== mViewHeader");
}
