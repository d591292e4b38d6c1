// The cell types: check boxes and radio buttons with their requests and
// icons, integer cells, the delete cell's request, and the editors that
// open over their cell and commit when the cell is deactivated.

#include "UButtonListColumn.h"
#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UComboBoxListColumn.h"
#include "UDeleteListCell.h"
#include "UEditText.h"
#include "UEditTextListCell.h"
#include "UIntListCell.h"
#include "UMail.h"
#include "UPopupListview.h"
#include "URadioButtonListCell.h"

#include "ListViewTestSupport.h"

#include <climits>

namespace
{
// Builds rows whose second cell is the type under test, drives that cell by presses sent through
// the view or by direct calls to its mouse methods, and reads the outcome from the cell, from the
// requests the parent recorded or from mail. The helpers share the recording parent of
// ListViewTest, so the parent's events have to be cleared before the step whose requests are
// counted.
class ListViewCellTypesTest : public ListViewTest
{
protected:
    // A view of two columns (60 and 80 wide) whose rows get their second
    // cell from make.
    template <class Make> UListView* TwoColumns(int rows, Make make)
    {
        UListView* view = MakeView(10, 10, 200, 90);
        const short widths[] = {60, 80};
        view->SetCellsWidth(2, widths);
        for (int i = 0; i < rows; ++i)
        {
            auto* row = new UListItem(0, nullptr);
            // The row learns its view before its cells exist, so a cell's constructor can already
            // reach the view through the row. The row itself enters the view only after make has
            // run.
            row->SetListView(view);
            (new UListCell(row))->SetText(("r" + std::to_string(i)).c_str());
            make(row, i);
            // Index -1 appends, so row i of the view is the row made in pass i and carries the
            // text "r" plus i.
            view->InsertItem(row, -1);
        }
        return view;
    }
    // The requests of one id the parent got, as "wParam:lParam".
    std::vector<std::string> Requests(int id)
    {
        std::vector<std::string> out;
        for (const auto& e : m_pParent->EventsOf(id))
            if (e.kind == RecordingParentWidget::Request)
                out.push_back(std::to_string(e.wParam) + ":" + std::to_string(e.lParam));
        // Clearing drops the events of all ids, not just the one asked for. A second call
        // therefore reports only what came after the first, which is how the tests show that a
        // step asked for nothing.
        m_pParent->Clear();
        return out;
    }
    // A press in the middle of a cell.
    static void PressCell(UListView* view, int row, int column)
    {
        const URect r = view->GetItemRect(row);
        int x = r.Left();
        // The widths of the columns before the wanted one are added up, then half of its own. For
        // column 1 of widths 60 and 80 that gives 60 + 40 = 100 from the row's left edge.
        for (int c = 0; c < column; ++c)
            x += view->GetCellWidth(c);
        PressAt(view, static_cast<short>(x + view->GetCellWidth(column) / 2),
                static_cast<short>((r.Top() + r.Bottom()) / 2));
    }
};
} // namespace

TEST_F(ListViewCellTypesTest, CheckBoxesToggleAndAsk)
{
    // Only row 1 starts checked. GetCell takes the column first and the row second, so GetCell(1,
    // 2) below is the box of row 2.
    UListView* view = TwoColumns(3, [](UListItem* row, int i) { new UCheckBoxListCell(row, i == 1, "box"); });
    auto* box = static_cast<UCheckBoxListCell*>(view->GetCell(1, 2));
    EXPECT_STREQ(box->GetIconName(), "Dialog_CheckBox_Unselected_Normal_Key");
    EXPECT_STREQ(static_cast<UCheckBoxListCell*>(view->GetCell(1, 1))->GetIconName(),
                 "Dialog_CheckBox_Selected_Normal_Key");
    m_pParent->Clear();
    PressCell(view, 2, 1);
    EXPECT_TRUE(box->GetChecked()) << "on a row that was not selected before";
    // The wParam is the new state. The lParam packs the row into the high 16 bits and the column
    // into the low ones: row 2, column 1 gives 2 * 65536 + 1 = 131073.
    EXPECT_EQ(Requests(UCheckBoxListCell::REQ_CHECK_CHANGED), (std::vector<std::string>{"1:" + std::to_string(2 << 16 | 1)}));
    box->OnMouseIn(0, 0, 80, 20);
    EXPECT_STREQ(box->GetIconName(), "Dialog_CheckBox_Selected_Float_Key");
    box->SetDisabled(true);
    // The box is still hovered here, so the disabled icon takes precedence over the floating one,
    // while the Selected part of the name stays.
    EXPECT_STREQ(box->GetIconName(), "Dialog_CheckBox_Selected_Invalid_Key");
    box->MouseLBDown(0, 0, 80, 20, nullptr);
    EXPECT_TRUE(box->GetChecked()) << "a disabled box does not change";
    EXPECT_TRUE(Requests(UCheckBoxListCell::REQ_CHECK_CHANGED).empty());
    // The hover flag is frozen while the box is disabled. The box must be enabled again before a
    // second OnMouseOut can bring back the normal icon.
    box->OnMouseOut();
    EXPECT_TRUE(box->IsHovered()) << "disabled boxes ignore the mouse";
    box->SetDisabled(false);
    box->OnMouseOut();
    EXPECT_STREQ(box->GetIconName(), "Dialog_CheckBox_Selected_Normal_Key");
}

TEST_F(ListViewCellTypesTest, RadioCellsFormOneGroupPerColumn)
{
    // The third argument counts columns from one: 2 stands for column 1, the column the requests
    // below carry. All three rows ask to start selected, but a group holds one selection, so the
    // first row keeps it.
    UListView* view = TwoColumns(3, [](UListItem* row, int) { new URadioButtonListCell(row, true, 2, "radio"); });
    auto radio = [&](int i) { return static_cast<URadioButtonListCell*>(view->GetCell(1, i)); };
    EXPECT_TRUE(radio(0)->GetSelected()) << "made selected for the first row";
    EXPECT_FALSE(radio(1)->GetSelected()) << "selected = true for a later row starts unselected";
    EXPECT_FALSE(radio(2)->GetSelected());
    EXPECT_STREQ(radio(1)->GetIconName(), "Dialog_RadioButton_Unselected_Normal_Key");
    m_pParent->Clear();
    radio(2)->MouseLBDown(0, 0, 80, 20, nullptr);
    EXPECT_FALSE(radio(0)->GetSelected());
    EXPECT_TRUE(radio(2)->GetSelected());
    // One click gives two requests, the loser first: state 0 for row 0, then state 1 for row 2. A
    // parent that handles them in order sees no moment with two selected cells.
    EXPECT_EQ(Requests(URadioButtonListCell::REQ_RADIO_CHANGED),
              (std::vector<std::string>{"0:" + std::to_string(0 << 16 | 1), "1:" + std::to_string(2 << 16 | 1)}));
    radio(2)->MouseLBDown(0, 0, 80, 20, nullptr);
    EXPECT_TRUE(Requests(URadioButtonListCell::REQ_RADIO_CHANGED).empty()) << "already selected";
    radio(1)->OnMouseIn(0, 0, 80, 20);
    EXPECT_STREQ(radio(1)->GetIconName(), "Dialog_RadioButton_Unselected_Float_Key");
    // Outside a view a radio cell cannot be selected.
    UListItem alone(0, nullptr);
    auto* lone = new URadioButtonListCell(&alone, false, 1, nullptr);
    lone->SetSelected();
    EXPECT_FALSE(lone->GetSelected());
    // Recording starts after the lone cell was tried, so the list below covers just the two bad
    // constructions and the SetSelected call. Argument 0 is below the first column and trips
    // mCellIndex>-1.
    ScopedAssertRecorder asserts;
    UListItem bad(0, nullptr);
    (new URadioButtonListCell(&bad, false, 0, nullptr))->SetSelected();
    // With a null row there is no row to take the cell, so the test holds it itself.
    std::unique_ptr<URadioButtonListCell> orphan(new URadioButtonListCell(nullptr, false, 1, nullptr));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"mCellIndex>-1", "m_pListItem", "item"}));
}

TEST_F(ListViewCellTypesTest, IntegerCellsReadTheirLeadingNumber)
{
    UListItem row(0, nullptr);
    auto* cell = new UIntListCell(&row);
    EXPECT_FALSE(cell->HasValue());
    const struct
    {
        const char* text;
        int value;
        const char* shown;
    } cases[] = {
        {"42abc", 42, "42"}, {"-7", -7, "-7"}, {"abc", 0, "0"}, {"  12", 12, "12"},
        // Beyond 32 bits the value stops at the limit instead of wrapping.
        {"99999999999", INT_MAX, "2147483647"},
        {"-99999999999", INT_MIN, "-2147483648"},
    };
    // One cell goes through all the cases, so each text must fully replace the value before it.
    // The order matters too: the last case leaves INT_MIN in the cell, and the checks after the
    // loop rely on it.
    for (const auto& c : cases)
    {
        cell->SetText(c.text);
        EXPECT_EQ(cell->GetValue(), c.value) << c.text;
        EXPECT_STREQ(cell->GetText(), c.shown) << c.text;
        // Text without digits still counts as a value: "abc" reads as 0 and is shown as "0",
        // unlike a cell that was never given a text.
        EXPECT_TRUE(cell->HasValue());
    }
    cell->SetText(nullptr);
    EXPECT_EQ(cell->GetText(), nullptr);
    EXPECT_EQ(cell->GetValue(), INT_MIN) << "null keeps the value";
    UIntListCell* other = new UIntListCell(&row);
    // The cell kept INT_MIN, the smallest value there is, and the cell without a value still sorts
    // before it. So having no value is a state of its own and not a special number.
    EXPECT_TRUE(other->LessThan(cell)) << "no value sorts first";
    EXPECT_FALSE(cell->LessThan(other));
    // One above INT_MIN is the nearest larger value, so the comparison must tell neighbours at the
    // very end of the range apart.
    other->SetValue(INT_MIN + 1);
    EXPECT_TRUE(cell->LessThan(other));
}

TEST_F(ListViewCellTypesTest, TheDeleteCellPostsItsRow)
{
    auto* list = MakeView<UPopupListview>(10, 10, 200, 90);
    // The parent becomes the popup's logical parent, and the mail about removed rows is looked for
    // there at the end.
    list->SetLogicalparent(m_pParent);
    const short widths[] = {140, 60};
    list->SetCellsWidth(2, widths);
    for (int i = 0; i < 3; ++i)
    {
        auto* row = new UListItem(0, nullptr);
        (new UListCell(row))->SetText(("r" + std::to_string(i)).c_str());
        new UDeleteListCell(row);
        list->InsertItem(row, -1);
    }
    auto* del = static_cast<UDeleteListCell*>(list->GetCell(1, 1));
    EXPECT_EQ(del->GetType(), 1);
    EXPECT_STREQ(del->CurrentImageName().CStr(), "Dialog_ComboBox_Delete_Normal_Key");
    list->SetCurHeightLightItem(list->GetItem(1), false);
    EXPECT_STREQ(del->CurrentImageName().CStr(), "Dialog_ComboBox_Delete_Float_Key");
    // The test has not taken the highlight away, so selection takes precedence over it in the
    // choice of the image.
    list->SetSelected(1, true);
    EXPECT_STREQ(del->CurrentImageName().CStr(), "Dialog_ComboBox_Delete_Sink_Key");
    // The mailbox is emptied so that the next message taken from it is the one the click posts.
    UMail::TheMailBox.Clear();
    UListItem* row = list->GetItem(1);
    // Removing the row at once would take it away while its own cell is still handling the click.
    // The cell therefore only posts a message with the row's pointer, addressed to the list's id.
    del->MouseLBDown(140, 20, 60, 20, nullptr);
    EXPECT_EQ(list->GetCount(), 3) << "posted: nothing happens during the click";
    UMessage posted{};
    ASSERT_TRUE(UMail::TheMailBox.Get(posted));
    EXPECT_EQ(posted.Message, UPopupListview::MSG_REMOVE_ROW);
    EXPECT_EQ(posted.ReceiverId(), list->GetId());
    EXPECT_EQ(posted.LParam, static_cast<long long>(reinterpret_cast<intptr_t>(row)));
    // No message loop runs here, so the test hands the posted message to the list itself. The row
    // leaves the list in this call, and its pointer is not used afterwards.
    list->HandleSyncMessage(&posted);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"r0", "r2"}));
    EXPECT_EQ(MailOf(UPopupListview::MAIL_ROWS_REMOVED), (std::vector<std::string>{"0:1"}));
    ScopedAssertRecorder asserts;
    UListItem alone(0, nullptr);
    (new UDeleteListCell(&alone))->MouseLBDown(0, 0, 10, 10, nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_view"}));
}

TEST_F(ListViewCellTypesTest, AnEditorOpensOverItsCellAndCommitsOnDeactivation)
{
    UListView* view = TwoColumns(4, [](UListItem* row, int i) {
        auto* edit = new UEditTextListCell(row, 16);
        edit->SetText(("e" + std::to_string(i)).c_str());
    });
    auto* cell = static_cast<UEditTextListCell*>(view->GetCell(1, 2));
    // Deactivating without an open editor must leave the text alone, because there is no caption
    // to commit.
    cell->Deactivate();
    EXPECT_STREQ(cell->GetText(), "e2") << "never activated: nothing changes";
    // In multiple mode a click only toggles the row; in single mode the row
    // is selected first and the click then reaches its cell.
    view->SetSelectionMode(UListView::MULTI_SELECT);
    PressCell(view, 2, 1);
    EXPECT_EQ(cell->GetEditor(), nullptr);
    view->SetSelectionMode(UListView::SINGLE_SELECT);
    PressCell(view, 2, 1);
    ASSERT_NE(cell->GetEditor(), nullptr);
    EXPECT_TRUE(cell->IsEditing());
    EXPECT_EQ(view->GetActiveItem(), view->GetItem(2));
    const URect row = view->GetItemRect(2);
    // The editor covers exactly the cell: its left edge is the row's plus the 60 of the first
    // column, its width the 80 of the second.
    EXPECT_EQ(cell->GetEditor()->GetPosi()->GetX(), row.Left() + 60);
    EXPECT_EQ(cell->GetEditor()->GetPosi()->GetY(), row.Top());
    EXPECT_EQ(cell->GetEditor()->GetWidth(), 80);
    EXPECT_EQ(cell->GetEditor()->GetHeight(), kRow);
    EXPECT_STREQ(cell->GetEditor()->GetCaption(), "e2");
    EXPECT_EQ(cell->GetEditor()->GetLimitBytes(), 16);
    // The caption changes only the editor. The cell takes the text over when a press on row 0
    // moves the selection and deactivates it.
    cell->GetEditor()->SetCaption("edited");
    PressCell(view, 0, 0);
    EXPECT_FALSE(cell->IsEditing());
    EXPECT_STREQ(cell->GetText(), "edited") << "another row chosen: the edit is committed";
    ScopedAssertRecorder asserts;
    UListItem alone(0, nullptr);
    // A byte limit must be positive. The constructor reports the 0 and the setter the -1, with the
    // same text, hence two equal entries.
    new UEditTextListCell(&alone, 0);
    cell->SetEditorInputByteLimited(-1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"mEditorInputByteLimited>0", "mEditorInputByteLimited>0"}));
}

TEST_F(ListViewCellTypesTest, AComboColumnOpensOnItsTextOrTheFirstEntry)
{
    UListView* view = TwoColumns(2, [](UListItem* row, int i) {
        auto* combo = new UComboBoxListColumn(row);
        for (const char* t : {"low", "mid", "high", "mid"})
            combo->InsertString(t);
        // Of the five insertions three remain: the second "mid" and the null are dropped.
        // Duplicates would make the search for the index of the stored text ambiguous.
        combo->InsertString(nullptr);
        combo->SetText(i == 0 ? "high" : "none");
    });
    auto* first = static_cast<UComboBoxListColumn*>(view->GetCell(1, 0));
    EXPECT_EQ(first->GetStrings(), (std::vector<std::string>{"low", "mid", "high"}));
    // A click given straight to the cell bypasses the view's own selecting, so the row is selected
    // by hand first.
    view->SetSelected(0, true);
    first->MouseLBDown(60, 0, 80, 20, nullptr);
    ASSERT_NE(first->GetComboBox(), nullptr);
    // The text "high" is entry 2 of low, mid, high, so the box opens on it.
    EXPECT_EQ(first->GetComboBox()->GetCurSel(), 2);
    EXPECT_TRUE(first->GetComboBox()->IsListOpen());
    first->GetComboBox()->SetCurSel(1);
    EXPECT_STREQ(first->GetText(), "mid") << "the box's caption while open";
    // Deactivation stores the box's caption as the cell's text and then drops the box, so "mid" is
    // still there when no box is left to ask.
    first->Deactivate();
    EXPECT_EQ(first->GetComboBox(), nullptr);
    EXPECT_STREQ(first->GetText(), "mid");
    auto* second = static_cast<UComboBoxListColumn*>(view->GetCell(1, 1));
    view->SetSelected(1, true);
    second->MouseLBDown(60, 20, 80, 20, nullptr);
    ASSERT_NE(second->GetComboBox(), nullptr);
    EXPECT_EQ(second->GetComboBox()->GetCurSel(), 0) << "no stored text matches";
    second->Deactivate();
}

TEST_F(ListViewCellTypesTest, AButtonColumnShowsItsButtonWhileActive)
{
    UListView* view = TwoColumns(2, [](UListItem* row, int) { (new UButtonListColumn(row, 77))->SetText("Go"); });
    auto* cell = static_cast<UButtonListColumn*>(view->GetCell(1, 0));
    view->SetSelected(0, true);
    cell->MouseLBDown(60, 0, 80, 20, nullptr);
    ASSERT_NE(cell->GetButton(), nullptr);
    EXPECT_EQ(cell->GetButton()->GetId(), 77);
    EXPECT_STREQ(cell->GetButton()->GetCaption(), "Go");
    // While the button is shown, a new text reaches its caption at once, without closing and
    // opening it again.
    cell->SetText("Stop");
    EXPECT_STREQ(cell->GetButton()->GetCaption(), "Stop");
    view->DeactivateAll();
    EXPECT_EQ(cell->GetButton(), nullptr);
    // With the display switched off the same click on the same selected row creates no button.
    cell->SetDisplayButton(false);
    cell->MouseLBDown(60, 0, 80, 20, nullptr);
    EXPECT_EQ(cell->GetButton(), nullptr);
}
