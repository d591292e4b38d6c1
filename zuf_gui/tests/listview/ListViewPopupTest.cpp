// Pop-up lists: reports to the logical parent (by pointer and by id),
// outside clicks, several columns, removing rows one by one with the
// remove buttons, the shrink after a removal and the vertical bar.

#include "UButtonWithPtnEx.h"
#include "UChildMessage.h"
#include "UDeleteListCell.h"
#include "UPopupListview.h"
#include "UPopupListviewEx.h"
#include "UScrollBar.h"

#include "ListViewTestSupport.h"

namespace
{
// Drives pop-up lists with hand-made mouse, child and sync messages, then checks the mail that
// reached the logical parent and the list's own rows, columns, height and scroll bar. MakePopup
// puts the list on the screen's topmost layer but names m_pParent as the receiver, so that is
// where its choices arrive. Reading mail with MailOf also uses it up, so a second check of the
// same kind sees only what came in between. Removing rows needs EnableRemoveItem first; then
// button 0x8001 starts the mode, 0x8002 asks for all rows to go and 0x8003 ends the mode.
class ListViewPopupTest : public ListViewTest
{
protected:
    UPopupListviewEx* MakePopup(short h = 90, int rows = 4)
    {
        // The running number gives each pop-up of a test its own id. The place (20, 40) and the
        // width 160 are the figures that the position checks below build on.
        auto* list = new UPopupListviewEx(m_pScreen->GetTopmostLayer(), 300 + m_NextId++, 20, 40, 160, h, &m_Factory);
        list->InitBorderThickness(0);
        list->SetTextFont(&m_Font);
        list->SetLogicalparent(m_pParent);
        list->SetDetailItemHeight(kRow);
        // These rows are made from a text alone and have no cells, which the checks on rebuilding
        // the rows depend on.
        for (int i = 0; i < rows; ++i)
            list->InsertItem(new UListItem(("e" + std::to_string(i)).c_str()), -1);
        list->Show();
        return list;
    }
    // Hands the list the click message directly, so no button with that id has to exist. That
    // allows 0x8003 to be pressed while there is no completion button.
    static void PressButton(UPopupListviewEx* list, int id)
    {
        UChildMessage click{};
        click.Message = UWidget::MAIL_BUTTON_CLICKED;
        click.ChildId = id;
        list->HandleChildMessage(&click);
    }
    static void ClickRowOf(UListView* list, int row)
    {
        short x = 0, y = 0;
        // The point is worked out once, before the press, so the release lands on the same spot
        // even if the press changes the list.
        RowCentre(list, row, x, y);
        UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, x, y);
        list->MouseLBDown(&down);
        UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, x, y);
        list->MouseLBUp(&up);
    }
};
} // namespace

TEST_F(ListViewPopupTest, ChoicesGoToTheLogicalParent)
{
    UPopupListviewEx* list = MakePopup();
    EXPECT_EQ(list->GetType(), 90);
    EXPECT_EQ(list->GetLogicalparent(), m_pParent);
    ClickRowOf(list, 2);
    EXPECT_EQ(MailOf(UListView::MAIL_ITEM_SELECTED), (std::vector<std::string>{"0:2"}));
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
    // A release without a press on the list chooses nothing.
    short x = 0, y = 0;
    RowCentre(list, 1, x, y);
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, x, y);
    list->MouseLBUp(&up);
    EXPECT_TRUE(MailOf(UListView::MAIL_ITEM_SELECTED).empty());
    // Highlights go there too.
    MoveTo(list, x, y);
    // x and y still hold the centre of row 1 from the release check, hence index 1.
    EXPECT_EQ(MailOf(UListView::MAIL_ITEM_ATTENDED), (std::vector<std::string>{"0:1"}));
    EXPECT_TRUE(list->CanReceiveMouseMove(600, 400)) << "a visible pop-up takes every move";
    list->Hide();
    EXPECT_FALSE(list->CanReceiveMouseMove(30, 50));
}

TEST_F(ListViewPopupTest, OutsideClicksSelectNothing)
{
    UPopupListviewEx* list = MakePopup();
    // Drops what was recorded while the list was built and shown, so the checks count only the
    // clicks.
    m_pParent->Clear();
    // The list covers x from 20 to 180 and y from 40 to 130, so (400, 300) is outside it in both
    // directions.
    UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 400, 300);
    list->MouseLBDown(&down);
    EXPECT_EQ(MailOf(UListView::MAIL_CLICK_ON_NOTHING), (std::vector<std::string>{"0:0"}));
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 400, 300);
    list->MouseLBUp(&up);
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_TRUE(MailOf(UListView::MAIL_ITEM_SELECTED).empty());
    EXPECT_FALSE(list->IsPressedInside());
    // Leaving the list asks the logical parent.
    list->OnMouseOut();
    EXPECT_EQ(m_pParent->EventsOf(UPopupListview::REQ_MOUSE_LEFT).size(), 1u);
}

TEST_F(ListViewPopupTest, ALogicalParentByItsId)
{
    auto* owner = new RecordingParentWidget(m_pScreen.get(), 4242, 0, 0, 10, 10);
    auto* list = new UPopupListview(m_pScreen->GetTopmostLayer(), 0, 20, 40, 160, 90, nullptr);
    list->InitBorderThickness(0);
    // Only the id is given here, and the owner with that id already exists on the screen, so the
    // pointer checked below must come from a lookup.
    list->SetParentID(4242);
    AddTextRows(list, 3);
    list->Show();
    EXPECT_EQ(list->GetLogicalparent(), owner);
    ClickRowOf(list, 1);
    // This owner is a recorder of its own, apart from m_pParent, so its mail is delivered by hand
    // before its events are read.
    owner->DeliverMail();
    ASSERT_EQ(owner->EventsOf(UListView::MAIL_ITEM_SELECTED).size(), 1u);
    EXPECT_EQ(owner->EventsOf(UListView::MAIL_ITEM_SELECTED)[0].lParam, 1);
    delete list;
}

TEST_F(ListViewPopupTest, SeveralColumnsAreThumbnails)
{
    auto* list = new UPopupListview(m_pParent, 0, 0, 0, 300, 90, nullptr);
    list->SetDetailItemHeight(kRow);
    list->SetColumnNum(3);
    EXPECT_EQ(list->GetViewMode(), UListView::ThumbnailMode);
    // A thumbnail gets an equal share of the list's width, 300 / 3 = 100, and takes its height
    // from the detail rows.
    EXPECT_EQ(list->ThumbWidth(), 100);
    EXPECT_EQ(list->ThumbHeight(), kRow);
    list->SetThumbWidth(50);
    // Working the width out again would give 100, so the 50 set by hand shows that an unchanged
    // count returns early.
    list->SetColumnNum(3);
    EXPECT_EQ(list->ThumbWidth(), 50) << "the same count changes nothing";
    list->SetDetailItemHeight(25);
    EXPECT_EQ(list->ThumbHeight(), 25);
    ScopedAssertRecorder asserts;
    list->SetColumnNum(0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"column > 0"}));
    EXPECT_EQ(list->GetColumnNum(), 3);
}

TEST_F(ListViewPopupTest, RemovingRowsOneByOne)
{
    UPopupListviewEx* list = MakePopup(90, 3);
    list->EnableRemoveItem(true);
    ASSERT_NE(list->GetRemoveSingleButton(), nullptr);
    ASSERT_NE(list->GetRemoveAllButton(), nullptr);
    // The two buttons share the list's width, 160 / 2 = 80. The second one's x includes the list's
    // own 20, so button positions are not relative to the list.
    EXPECT_EQ(list->GetRemoveSingleButton()->GetWidth(), 80);
    EXPECT_EQ(list->GetRemoveAllButton()->GetPosi()->GetX(), 20 + 80);
    m_pParent->Clear();
    PressButton(list, 0x8003);
    EXPECT_EQ(list->GetCompleteButton(), nullptr) << "completing with the mode off does nothing";
    PressButton(list, 0x8001);
    ASSERT_TRUE(list->IsRemoveSingleMode());
    UButtonWithPtnEx* complete = list->GetCompleteButton();
    ASSERT_NE(complete, nullptr);
    PressButton(list, 0x8001);
    EXPECT_EQ(list->GetCompleteButton(), complete) << "one completion button";
    EXPECT_EQ(complete->GetWidth(), 160);
    // The delete column takes 60 and the text column the rest, 160 - 60 = 100. Each row is rebuilt
    // with two cells, and its old text moves into the first.
    EXPECT_EQ(list->GetCellWidths(), (std::vector<int16_t>{100, 60}));
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItem(1)->GetCellNum(), 2);
    EXPECT_STREQ(list->GetItem(1)->GetCell(0)->GetText(), "e1");
    EXPECT_EQ(list->GetItem(1)->GetCell(1)->GetType(), UListCell::DeleteCell);
    ClickRowOf(list, 0);
    EXPECT_TRUE(MailOf(UListView::MAIL_ITEM_SELECTED).empty()) << "no choice while removing";
    // The message carries the row's address and not its index; the index 1 in the resulting mail
    // is found by the list.
    UMessage remove = WidgetMessages::Make(UPopupListview::MSG_REMOVE_ROW, 0,
                                           static_cast<long long>(reinterpret_cast<intptr_t>(list->GetItem(1))));
    list->HandleSyncMessage(&remove);
    EXPECT_EQ(MailOf(UPopupListview::MAIL_ROWS_REMOVED), (std::vector<std::string>{"0:1"}));
    PressButton(list, 0x8002);
    // The value tells the receiver what happened: a row index for one removed row, -1 for the
    // remove-all button and -2 for the end of the mode. The -1 is only a request, since e0 and e2
    // are still in the list below.
    EXPECT_EQ(MailOf(UPopupListview::MAIL_ROWS_REMOVED), (std::vector<std::string>{"0:-1"}));
    PressButton(list, 0x8003);
    EXPECT_EQ(MailOf(UPopupListview::MAIL_ROWS_REMOVED), (std::vector<std::string>{"0:-2"}));
    EXPECT_FALSE(list->IsRemoveSingleMode());
    EXPECT_EQ(list->GetCompleteButton(), nullptr);
    EXPECT_EQ(list->GetColumnCounter(), 0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e0", "e2"}));
    // Ending the mode rebuilds the rows once more, back to a plain text without cells.
    EXPECT_EQ(list->GetItem(0)->GetCellNum(), 0);
    std::vector<UObject*> handles;
    list->AddHandleObject(handles);
    // Counted after the completion button has gone and while the other two buttons still exist.
    EXPECT_EQ(handles.size(), 3u);
    list->EnableRemoveItem(false);
    EXPECT_EQ(list->GetRemoveSingleButton(), nullptr);
}

TEST_F(ListViewPopupTest, ARowWithoutCellsKeepsItsTextWhenRebuilt)
{
    UPopupListviewEx* list = MakePopup(90, 2);
    ScopedAssertRecorder asserts;
    list->OnEnableRemoveSingleItem();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"p_cur_item->GetCellNum() > 0", "p_cur_item->GetCellNum() > 0"}));
}

TEST_F(ListViewPopupTest, TheListShrinksAfterARemoval)
{
    // The expected heights follow min(rows left, height / itemHeight) * itemHeight + height %
    // itemHeight. Height 65 with its only row removed gives 0 * 20 + 5 = 5. Height 80 with three
    // rows left gives 3 * 20 + 0 = 60. Height 40 has room for two of its three remaining rows and
    // stays 40. With a row height of 0 taken as 1, two rows left give 2.
    const struct
    {
        const char* name;
        short height;
        int rows;
        short itemHeight;
        int shrunk;
        std::vector<std::string> reported;
    } cases[] = {
        {"the only row of three plus five", 65, 1, 20, 5, {}},
        {"two rows of four", 80, 4, 20, 60, {}},
        {"a full list keeps its height", 40, 4, 20, 40, {}},
        {"a row height of 0 divides as 1", 50, 3, 0, 2, {"item_height > 0"}},
    };
    for (const auto& c : cases)
    {
        UPopupListviewEx* list = MakePopup(c.height, c.rows);
        list->SetDetailItemHeight(c.itemHeight);
        // The recorder starts after the row height is set, so only reports made from the removal
        // onwards are counted.
        ScopedAssertRecorder asserts;
        UMessage remove = WidgetMessages::Make(UPopupListview::MSG_REMOVE_ROW, 0,
                                               static_cast<long long>(reinterpret_cast<intptr_t>(list->GetItem(0))));
        list->HandleSyncMessage(&remove);
        EXPECT_EQ(list->GetHeight(), c.shrunk) << c.name;
        // The shrink and the strategy's own divisions each report a height
        // below 1.
        EXPECT_EQ(asserts.Count() > 0, !c.reported.empty()) << c.name;
        for (const std::string& r : asserts.Reported())
            EXPECT_EQ(r, "item_height > 0") << c.name;
        delete list;
    }
}

TEST_F(ListViewPopupTest, OnlyTheVerticalBar)
{
    UPopupListviewEx* list = MakePopup(90, 10);
    list->SetHScrollBarStyle(NEVER_SCROLLBAR);
    list->SetVScrollBarStyle(AUTO_SCROLLBAR);
    list->SetScrollbarSize(12);
    list->ResetScrollBars();
    UScrollBar* bar = list->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    // The bar lies inside the list's right edge: 20 + 160 - 12 = 168.
    EXPECT_EQ(bar->GetPosi()->GetX(), 20 + 160 - 12);
    EXPECT_EQ(bar->GetWidth(), 12);
    EXPECT_EQ(bar->GetHeight(), 90);
    EXPECT_FALSE(list->HasHScrollBar());
    // Removing rows one by one narrows the text column beside the bar.
    list->EnableRemoveItem(true);
    PressButton(list, 0x8001);
    list->ResetScrollBars();
    // The bar's 12 pixels come off the text column, 160 - 60 - 12 = 88, while the delete column
    // keeps its 60.
    EXPECT_EQ(list->GetCellWidths(), (std::vector<int16_t>{160 - 60 - 12, 60}));
    // Takes seven rows out from row 3 on, leaving three of the ten.
    list->RemoveItem(3, 7);
    // Forces an offset of 1 although all the rows now fit, so that the next reset has something to
    // put back.
    list->SetStartingNumDirectly(1);
    list->ResetScrollBars();
    EXPECT_EQ(list->GetVScrollBar(), nullptr) << "three rows fit";
    EXPECT_EQ(list->RefreshStartNum(), 0) << "the offset goes back with the bar";
}
