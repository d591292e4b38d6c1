// The abstract item view over the fixed-row test view: model messages,
// delegates, cell editors opened, moved and closed, scrolling, selection
// and the encoders.

#include "UAbstractDelegate.h"
#include "UEditText.h"
#include "UHeaderView.h"
#include "UItemDelegate.h"
#include "UMouseMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UTreeWidgetItem.h"

#include "ModelRecordLog.h"
#include "ModelViewScreenTest.h"
#include "ScopedAssertRecorder.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A delegate that notes when it is destroyed.
class CountedDelegate : public UAbstractDelegate
{
public:
    explicit CountedDelegate(int* destroyed) : m_pDestroyed(destroyed) {}
    ~CountedDelegate() override { ++*m_pDestroyed; }

private:
    int* m_pDestroyed;
};

class ItemViewTest : public ModelViewScreenTest
{
protected:
    // A view whose cells are edited by an item delegate.
    FixedRowTestView* MakeEditingView()
    {
        FixedRowTestView* view = MakeView();
        view->SetDefaultDelegate(new UItemDelegate);
        return view;
    }
    static void DoubleClickAt(FixedRowTestView* view, short x, short y)
    {
        UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, x, y);
        view->MouseLBDoubleClick(&msg);
    }
    // The screen point inside a cell, a little off its top-left corner.
    static void CellPoint(FixedRowTestView* view, const UModelIndex& cell, short& x, short& y)
    {
        const URect r = view->RectToViewForIndex(cell);
        x = static_cast<short>(view->GetPosi()->GetX() + r.Left() + 3);
        y = static_cast<short>(view->GetPosi()->GetY() + r.Top() + 3);
    }
    static void Key(FixedRowTestView* view, unsigned code, short wParam = 0)
    {
        UMessage msg = WidgetMessages::Key(code);
        msg.WParam = wParam;
        view->ProcessCharMsg(&msg);
    }
    UEditText* Editor(FixedRowTestView* view) { return dynamic_cast<UEditText*>(view->GetEditor()); }
};
} // namespace

TEST_F(ItemViewTest, MessagesOfAnotherModelAreIgnored)
{
    FixedRowTestView* view = MakeView();
    UTreeModel other;
    other.SetColumnCount(2);
    other.InsertRows(0, 3, UModelIndex(), true);
    other.SetData(other.Index(0, 0, UModelIndex()), UVariant("x"), TextRole, true);
    other.Sort(0, UAbstractModel::Ascending);
    other.InsertColumns(0, 1, UModelIndex());
    EXPECT_TRUE(view->m_RowsInserted.empty());
    EXPECT_TRUE(view->m_SortedColumns.empty());
    EXPECT_TRUE(view->m_ColumnsChanged.empty());

    // Deleting rows of another model leaves the selection and the editor.
    view->SetDefaultDelegate(new UItemDelegate);
    view->SetModelIndexSelected(Cell(1, 0), true);
    ASSERT_TRUE(view->OpenEditor(Cell(1, 0)));
    other.RemoveRows(0, 3, UModelIndex(), true);
    EXPECT_TRUE(view->ModelIndexSelected(Cell(1, 0)));
    EXPECT_EQ(view->EditingIndex(), Cell(1, 0));
    other.ReleaseAllData();
    EXPECT_NE(view->GetEditor(), nullptr);

    m_pModel->InsertRows(5, 2, UModelIndex(), true);
    ASSERT_EQ(view->m_RowsInserted.size(), 1u);
    EXPECT_EQ(view->m_RowsInserted[0].m_nFirst, 5);
    m_pModel->Sort(1, UAbstractModel::Descending);
    EXPECT_EQ(view->m_SortedColumns, std::vector<int>{1});
}

TEST_F(ItemViewTest, DoubleClicksOpenEditorsInsideTheCellOnly)
{
    FixedRowTestView* view = MakeEditingView();
    short x = 0, y = 0;
    CellPoint(view, Cell(2, 1), x, y);
    DoubleClickAt(view, x, y);
    ASSERT_NE(Editor(view), nullptr);
    EXPECT_EQ(view->EditingIndex(), Cell(2, 1));
    EXPECT_STREQ(Editor(view)->GetCaption(), "r2c1");
    EXPECT_TRUE(view->m_DoubleClicked.empty());
    ASSERT_FALSE(view->m_Visible.empty());
    EXPECT_EQ(view->m_Visible.back(), Cell(2, 1));

    // A cell whose editing rectangle is empty: the double click is the
    // view's.
    view->SetDoubleClickFlag(false);
    CellPoint(view, Cell(0, 0), x, y);
    DoubleClickAt(view, x, y);
    EXPECT_TRUE(view->m_DoubleClicked.empty());
    EXPECT_EQ(view->EditingIndex(), Cell(2, 1));

    view->SetDoubleClickFlag(true);
    view->SetEditable(false);
    DoubleClickAt(view, x, y);
    ASSERT_EQ(view->m_DoubleClicked.size(), 1u);
    EXPECT_EQ(view->m_DoubleClicked[0], Cell(0, 0));
    // The editor of another cell was closed first, its text committed.
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_FALSE(view->EditingIndex().IsValid());
    EXPECT_EQ(Text(2, 1), "r2c1");
}

TEST_F(ItemViewTest, OpeningCommitsTheEditorOfAnotherCell)
{
    FixedRowTestView* view = MakeEditingView();
    ASSERT_TRUE(view->OpenEditor(Cell(0, 0)));
    UWidget* first = view->GetEditor();
    // Opening the same cell again keeps its editor.
    ASSERT_TRUE(view->OpenEditor(Cell(0, 0)));
    EXPECT_EQ(view->GetEditor(), first);
    Editor(view)->SetCaption("edited");
    ASSERT_TRUE(view->OpenEditor(Cell(1, 0)));
    EXPECT_EQ(Text(0, 0), "edited");
    EXPECT_EQ(view->EditingIndex(), Cell(1, 0));
    EXPECT_FALSE(view->OpenEditor(UModelIndex()));
    EXPECT_EQ(view->GetEditor(), nullptr);

    // The bare default delegate makes no editor.
    FixedRowTestView* plain = MakeView();
    EXPECT_FALSE(plain->OpenEditor(Cell(0, 0)));
}

TEST_F(ItemViewTest, KeysMoveTheEditorOverShownRows)
{
    FixedRowTestView* view = MakeEditingView();
    view->SetRowHidden(2, true);
    ASSERT_TRUE(view->OpenEditor(Cell(1, 1)));
    ASSERT_NE(view->GetEditor()->GetFocusState(), 0);
    Editor(view)->SetCaption("one");
    Key(view, 13); // Enter: the next shown row, past the hidden one
    EXPECT_EQ(view->EditingIndex(), Cell(3, 1));
    EXPECT_EQ(Text(1, 1), "one");
    EXPECT_EQ(view->m_CurItem, Cell(3, 1));
    EXPECT_TRUE(view->ModelIndexSelected(Cell(3, 1)));
    Key(view, 144); // up
    EXPECT_EQ(view->EditingIndex(), Cell(1, 1));
    Key(view, 145); // down
    Key(view, 145);
    EXPECT_EQ(view->EditingIndex(), Cell(4, 1));
    // The last row: Enter leaves the editor where it is.
    UWidget* last = view->GetEditor();
    Key(view, 13);
    EXPECT_EQ(view->EditingIndex(), Cell(4, 1));
    EXPECT_EQ(view->GetEditor(), last);
    // Backward Tab goes up; at the first row Up does nothing.
    Key(view, 9, 0x100);
    EXPECT_EQ(view->EditingIndex(), Cell(3, 1));
    ASSERT_TRUE(view->OpenEditor(Cell(0, 1)));
    Key(view, 144);
    EXPECT_EQ(view->EditingIndex(), Cell(0, 1));
    // Left and right move nothing in the base.
    Key(view, 147);
    Key(view, 153);
    EXPECT_EQ(view->EditingIndex(), Cell(0, 1));
}

TEST_F(ItemViewTest, TabOnTheLastRowPassesTheFocusOn)
{
    FixedRowTestView* view = MakeEditingView();
    auto* next = new UWidget(m_pParent, 0, 250, 10, 40, 20);
    next->InitFocus();
    next->SetFocusEnable(true);
    next->Show();
    ASSERT_TRUE(view->OpenEditor(Cell(4, 0)));
    ASSERT_NE(view->GetEditor()->GetFocusState(), 0);
    Key(view, 9);
    // No row below: the focus went on to the next widget, the editor of the
    // last row closed with it.
    EXPECT_NE(next->GetFocusState(), 0);
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_EQ(view->m_nEditorClosedByFocus, 1);
}

TEST_F(ItemViewTest, ScrollingMovesTheEditorAndTheHeader)
{
    FixedRowTestView* view = MakeEditingView();
    ASSERT_TRUE(view->OpenEditor(Cell(3, 0)));
    UPoint before;
    view->GetEditor()->GetRelativePosi(before);
    view->m_HeaderScrolls.clear();
    view->ScrollContentBy(0, 0);
    EXPECT_TRUE(view->m_HeaderScrolls.empty());
    view->ScrollContentBy(0, 20);
    UPoint after;
    view->GetEditor()->GetRelativePosi(after);
    EXPECT_EQ(after.GetY(), before.GetY() - 20);
    EXPECT_EQ(after.GetX(), before.GetX());
    ASSERT_EQ(view->m_HeaderScrolls.size(), 1u);
    EXPECT_EQ(view->m_HeaderScrolls[0].dx, 0);
    EXPECT_EQ(view->m_HeaderScrolls[0].dy, 20);
    // The current offset: nothing, the editor stays open.
    EXPECT_FALSE(view->ScrollYTo(view->GetOffsetY(), true));
    EXPECT_FALSE(view->ScrollXTo(view->GetOffsetX(), true));
    EXPECT_NE(view->GetEditor(), nullptr);
    // A scroll bar's move closes the editor.
    EXPECT_TRUE(view->ScrollYTo(0, true));
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_EQ(view->GetOffsetY(), 0);
}

TEST_F(ItemViewTest, ASelectionChangeThatLeavesTheCellClosesTheEditor)
{
    FixedRowTestView* view = MakeEditingView();
    view->SetModelIndexSelected(Cell(1, 0), true);
    ASSERT_TRUE(view->OpenEditor(Cell(1, 0)));
    Editor(view)->SetCaption("kept");
    m_pParent->DeliverMail();
    m_pParent->Clear();
    view->SetModelIndexSelected(Cell(2, 0), true); // the edited cell stays selected
    EXPECT_NE(view->GetEditor(), nullptr);
    EXPECT_EQ(MailCount(UAbstractItemView::MAIL_SELECTION_CHANGED), 1u);
    view->GetSelectionModel()->Select(Cell(2, 0), UItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_EQ(Text(1, 0), "kept");
    EXPECT_EQ(MailCount(UAbstractItemView::MAIL_SELECTION_CHANGED), 2u);
    ASSERT_FALSE(view->m_Repainted.empty());
    EXPECT_EQ(view->m_Repainted.back(), std::vector<UModelIndex>{Cell(2, 0)});
}

TEST_F(ItemViewTest, DeletingTheEditedCellDropsTheEditorUncommitted)
{
    FixedRowTestView* view = MakeEditingView();
    view->SetModelIndexSelected(Cell(3, 0), true);
    ASSERT_TRUE(view->OpenEditor(Cell(2, 1)));
    Editor(view)->SetCaption("never stored");
    ModelRecordLog log;
    ASSERT_TRUE(m_pModel->RemoveRows(1, 2, UModelIndex(), true));
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_FALSE(view->EditingIndex().IsValid());
    EXPECT_TRUE(log.Of(ModelMessages::DataChanged).empty());
    // The selection moved up with its row.
    EXPECT_TRUE(view->ModelIndexSelected(Cell(1, 0)));
    view->CloseEditor(); // nothing left to close
    ASSERT_EQ(view->m_RowsRemoved.size(), 1u);

    // A deletion below the edited row leaves the editor.
    ASSERT_TRUE(view->OpenEditor(Cell(0, 0)));
    ASSERT_TRUE(m_pModel->RemoveRows(2, 1, UModelIndex(), true));
    EXPECT_NE(view->GetEditor(), nullptr);
}

TEST_F(ItemViewTest, TheModelDestroyedUnderTheView)
{
    FixedRowTestView* view = MakeEditingView();
    view->SetModelIndexSelected(Cell(1, 0), true);
    ASSERT_TRUE(view->OpenEditor(Cell(1, 0)));
    m_pModel.reset();
    EXPECT_EQ(view->GetModel(), nullptr);
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_FALSE(view->EditingIndex().IsValid());
    EXPECT_FALSE(view->GetSelectionModel()->HasSelection());
    EXPECT_EQ(view->GetSelectionModel()->GetModel(), nullptr);
    // Nothing reaches the freed model afterwards.
    view->CloseEditor();
    EXPECT_FALSE(view->OpenEditor(UModelIndex()));
    std::vector<UModelIndex> selected;
    view->GetSelectedIndexes(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(ItemViewTest, ReleasedDataClearsTheViewSilently)
{
    FixedRowTestView* view = MakeEditingView();
    view->SetModelIndexSelected(Cell(1, 0), true);
    ASSERT_TRUE(view->OpenEditor(Cell(1, 0)));
    ModelRecordLog log;
    m_pModel->ReleaseAllData();
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_FALSE(view->GetSelectionModel()->HasSelection());
    EXPECT_TRUE(log.Of(ModelMessages::SelectionChanged).empty());
}

TEST_F(ItemViewTest, SelectedIndexesLeaveHiddenCellsOut)
{
    FixedRowTestView* view = MakeView();
    view->SetModelIndexSelected(Cell(0, 0), true);
    view->SetModelIndexSelected(Cell(1, 1), true);
    view->SetModelIndexSelected(Cell(2, 0), true);
    std::vector<UModelIndex> selected;
    view->GetSelectedIndexes(selected);
    EXPECT_EQ(selected.size(), 3u);
    view->SetRowHidden(0, true);
    view->SetColumnHidden(1, true);
    view->GetSelectedIndexes(selected);
    EXPECT_EQ(selected, std::vector<UModelIndex>{Cell(2, 0)});
    EXPECT_TRUE(view->HasIndexSelected());
    view->SetRowHidden(2, true);
    EXPECT_FALSE(view->HasIndexSelected());

    ModelRecordLog log;
    view->SetSelectable(false);
    EXPECT_FALSE(view->GetSelectionModel()->HasSelection());
    EXPECT_EQ(log.Of(ModelMessages::SelectionChanged).size(), 1u);
    view->SetModelIndexSelected(Cell(3, 0), true);
    view->GetSelectedIndexes(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(ItemViewTest, DelegateSetters)
{
    FixedRowTestView* view = MakeView();
    int destroyed = 0;
    auto* byDefault = new CountedDelegate(&destroyed);
    view->SetDefaultDelegate(byDefault);
    view->SetDefaultDelegate(byDefault); // already held: kept
    EXPECT_EQ(view->GetDefaultDelegate(), byDefault);
    EXPECT_EQ(destroyed, 0);
    {
        ScopedAssertRecorder asserts;
        view->SetDefaultDelegate(nullptr);
        EXPECT_FALSE(view->SetColumnDelegate(1, nullptr));
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"del", "del"}));
    }
    EXPECT_EQ(view->GetDefaultDelegate(), byDefault);
    EXPECT_FALSE(view->OpenEditor(Cell(0, 0))); // through the kept delegate

    // Without a header the column is the key.
    auto* column = new CountedDelegate(&destroyed);
    EXPECT_TRUE(view->SetColumnDelegate(1, column));
    EXPECT_EQ(view->DelegateForIndex(Cell(0, 1)), column);
    EXPECT_EQ(view->DelegateForIndex(Cell(0, 0)), byDefault);
    EXPECT_TRUE(view->SetColumnDelegate(1, column));
    EXPECT_EQ(destroyed, 0);
    auto* replacement = new CountedDelegate(&destroyed);
    EXPECT_TRUE(view->SetColumnDelegate(1, replacement));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(view->DelegateForIndex(Cell(3, 1)), replacement);
    EXPECT_FALSE(view->SetRowDelegate(0, nullptr));
    EXPECT_EQ(view->GetRowDelegate(Cell(0, 0)), nullptr);
    EXPECT_EQ(view->GetColumnDelegate(UModelIndex()), nullptr);

    // With a header the visible position names the column; one that is not
    // shown gives no key, and the refused delegate is freed.
    auto* header = new UHeaderView(view, 50);
    header->SetSectionCount(2);
    header->SetSectionHidden(0, true);
    view->SetHorizontalHeaderView(header);
    auto* shown = new CountedDelegate(&destroyed);
    EXPECT_TRUE(view->SetColumnDelegate(0, shown)); // visible position 0 is column 1
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(view->DelegateForIndex(Cell(0, 1)), shown);
    EXPECT_FALSE(view->SetColumnDelegate(1, new CountedDelegate(&destroyed)));
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(view->IsColumnHidden(0));
    EXPECT_TRUE(view->HasColumnHidden());
    delete view;
    EXPECT_EQ(destroyed, 5);
}

TEST_F(ItemViewTest, TheEncodersFollowTheMouse)
{
    FixedRowTestView* view = MakeView();
    EXPECT_EQ(view->GetMultiEncApplicant(), nullptr);
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 20, 20);
    view->OnMouseIn(&in);
    ASSERT_NE(view->GetMultiEncApplicant(), nullptr);
    UMultiEncoderResApplicant* applicant = view->GetMultiEncApplicant();
    view->OnMouseIn(&in);
    EXPECT_EQ(view->GetMultiEncApplicant(), applicant);
    view->OnMouseOut();
    EXPECT_EQ(view->GetMultiEncApplicant(), nullptr);

    m_pParent->DeliverMail();
    m_pParent->Clear();
    UMessage forward = WidgetMessages::EncoderRotation(2, 3);
    view->HandleMessage(&forward);
    UMessage backward = WidgetMessages::EncoderRotation(3, 2);
    view->HandleMessage(&backward);
    EXPECT_EQ(view->m_Rotations, (std::vector<int>{3, -2}));
    EXPECT_EQ(MailCount(UAbstractItemView::MAIL_ENCODER_ROTATED), 2u);
    UMessage press{};
    press.Message = UAbstractItemView::MSG_ENCODER_CLICKED;
    view->HandleMessage(&press);
    EXPECT_EQ(view->m_nEncoderClicks, 1);
}

TEST_F(ItemViewTest, EditorFocusRequestsGoToTheParent)
{
    FixedRowTestView* view = MakeEditingView();
    ASSERT_TRUE(view->OpenEditor(Cell(2, 0)));
    m_pParent->Clear();
    view->GetEditor()->RequestToParent(UAbstractItemView::REQ_EDITOR_FOCUS_OUT, 0);
    const auto lost = m_pParent->EventsOf(UAbstractItemView::REQ_EDITING_FOCUS_LOST);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(*reinterpret_cast<const UModelIndex*>(lost[0].lParam), Cell(2, 0));
    view->GetEditor()->RequestToParent(UAbstractItemView::REQ_EDITOR_FOCUS_IN, 5, 6);
    const auto in = m_pParent->EventsOf(UAbstractItemView::REQ_EDITOR_FOCUS_IN);
    ASSERT_FALSE(in.empty());
    EXPECT_EQ(in.back().wParam, 5);
    EXPECT_EQ(in.back().lParam, 6);
}

TEST_F(ItemViewTest, SortsCarryTheSelectionAlong)
{
    FixedRowTestView* view = MakeView();
    UTreeWidgetItem* node = m_pModel->ModelIndexToItem(Cell(3, 0));
    view->SetModelIndexSelected(Cell(3, 0), true);
    ASSERT_TRUE(m_pModel->Sort(0, UAbstractModel::Descending));
    // "r3c0" is now second of r4, r3, r2, r1, r0.
    ASSERT_EQ(view->GetSelectionModel()->SelectedList().size(), 1u);
    EXPECT_EQ(view->GetSelectionModel()->SelectedList()[0], UModelIndex(1, 0, m_pModel.get(), node));
    EXPECT_EQ(Text(1, 0), "r3c0");

    // A selection model given later takes the view's model.
    UItemSelectionModel other(nullptr, nullptr);
    view->SetSelectionModel(&other);
    EXPECT_EQ(other.GetModel(), m_pModel.get());
    view->SetModelIndexSelected(Cell(0, 1), true);
    EXPECT_TRUE(other.IsSelected(Cell(0, 1)));
    view->SetSelectionModel(nullptr);
    EXPECT_FALSE(view->ModelIndexSelected(Cell(0, 1)));
}

TEST_F(ItemViewTest, OtherKeysGoToTheEditorAndMovingClosesIt)
{
    FixedRowTestView* view = MakeEditingView();
    ASSERT_TRUE(view->OpenEditor(Cell(0, 0)));
    Editor(view)->SetCaption("");
    Key(view, 'x');
    EXPECT_STREQ(Editor(view)->GetCaption(), "x");
    EXPECT_EQ(view->EditingIndex(), Cell(0, 0));
    view->SetMoving(true);
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_EQ(Text(0, 0), "x");
}
