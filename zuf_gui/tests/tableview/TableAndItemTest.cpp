// The classic grid table (cells, sizes, scrolling, Tab, row exchange and
// sorting, edit notices) and the item widget's clicks and text position.

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UEditText.h"
#include "UItem.h"
#include "UMouseMessages.h"
#include "UTable.h"

#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Makes the table's edit-text cells while it lives.
class EditTextFactory : public UCtrlAbstractFactory
{
public:
    EditTextFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG), m_pSaved(RudevUrudev::GetDlgCtrlFactory())
    {
        RudevUrudev::SetDlgCtrlFactory(this);
    }
    ~EditTextFactory() override { RudevUrudev::SetDlgCtrlFactory(m_pSaved); }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UEditText(parent, id, x, y, w, h);
    }

private:
    UCtrlAbstractFactory* m_pSaved;
};

// A table given a grid, as no operation of the table sets one.
class GridTable : public UTable
{
public:
    GridTable(UObject* parent, short rows, const std::vector<int>& widths, short rowHeight)
        : UTable(parent, 7, 10, 10, 80, 50, nullptr)
    {
        mRowNumber = rows;
        mColumnNumber = static_cast<short>(widths.size());
        mWidthList = widths;
        mPaneWidth = 30;
        mPaneHeight = rowHeight;
        BuildCells();
    }
    int CellX(int row, int column) { return GetCell(row, column)->GetPosi()->GetX() - GetPosi()->GetX(); }
    int CellY(int row, int column) { return GetCell(row, column)->GetPosi()->GetY() - GetPosi()->GetY(); }
};

class TableAndItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pParent = ShowScreenWithParent(m_pScreen);
    }
    void TearDown() override { m_pScreen.reset(); }
    std::vector<RecordingParentWidget::Event> Mails() { return m_pParent->TakeMail(); }

    EditTextFactory m_Factory;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
} // namespace

TEST_F(TableAndItemTest, ATableWithoutCells)
{
    UTable table(m_pParent, 1, 0, 0, 80, 50, nullptr);
    EXPECT_EQ(table.GetType(), 11);
    EXPECT_EQ(table.GetCellCount(), 0);
    EXPECT_EQ(table.GetUnitIncrementX(), 0);
    EXPECT_EQ(table.GetUnitIncrementY(), 0);
    EXPECT_EQ(table.GetBlockIncrementY(), 0);
    EXPECT_EQ(table.GetContentSizeX(), 0);
    EXPECT_EQ(table.GetContentSizeY(), 0);
    UEditText other(m_pParent, 2, 0, 0, 10, 10);
    table.SetItem(0, 0, &other); // no place to take it
    EXPECT_EQ(table.GetCell(0, 0), nullptr);
    UChildMessage tab{-1, 0, 0, 0, 0};
    table.OnReqTab(&tab);
    EXPECT_EQ(table.GetScrollPosX(), 0);
    EXPECT_EQ(table.GetScrollPosY(), 0);
}

TEST_F(TableAndItemTest, CellsSizesAndScrolling)
{
    GridTable* table = new GridTable(m_pParent, 4, {30, 40, 50}, 20);
    ASSERT_EQ(table->GetCellCount(), 12);
    EXPECT_EQ(table->CellX(1, 2), 70);
    EXPECT_EQ(table->CellY(3, 0), 60);
    EXPECT_EQ(table->GetContentSizeX(), 120);
    EXPECT_EQ(table->GetContentSizeY(), 80);
    EXPECT_EQ(table->GetUnitIncrementY(), 20);
    EXPECT_EQ(table->GetBlockIncrementY(), 40); // 50 rounded down to rows
    // A wider first column moves the later ones.
    table->ModifySize(0, 0, 45);
    EXPECT_EQ(table->GetCell(2, 0)->GetWidth(), 45);
    EXPECT_EQ(table->CellX(2, 1), 45);
    EXPECT_EQ(table->CellX(2, 2), 85);
    table->ModifySize(0, 9, 45); // no such column
    EXPECT_EQ(table->GetContentSizeX(), 135);
    // Scrolling moves every cell against the scroll position.
    table->OnScrollBarScrolling(10, 20);
    EXPECT_EQ(table->CellX(0, 0), -10);
    EXPECT_EQ(table->CellY(0, 0), -20);
    EXPECT_EQ(table->GetLastVisible().GetX(), 10 + 80 - 1);
    EXPECT_EQ(table->GetLastVisible().GetY(), 20 + 50 - 1);
    // Rows trade places and positions.
    UWidget* a = table->GetCell(0, 1);
    UWidget* b = table->GetCell(2, 1);
    table->ExchangeRows(0, 2);
    EXPECT_EQ(table->GetCell(0, 1), b);
    EXPECT_EQ(table->GetCell(2, 1), a);
    EXPECT_EQ(table->CellY(0, 1), -20);
    EXPECT_EQ(table->CellY(2, 1), 20);
    // A new widget takes a cell's place.
    UEditText* replacement = new UEditText(table, 3, 0, 0, 45, 20);
    table->SetItem(1, 0, replacement);
    EXPECT_EQ(table->GetCell(1, 0), replacement);
    EXPECT_EQ(table->CellY(1, 0), 0);
}

TEST_F(TableAndItemTest, SortingByCellTexts)
{
    GridTable* table = new GridTable(m_pParent, 4, {30, 40}, 20);
    const char* texts[] = {"c", "", "a", "b"};
    for (int r = 0; r < 4; ++r)
        table->GetCell(r, 0)->SetCaption(texts[r]);
    table->SortColumnAscending(0);
    std::vector<std::string> order;
    for (int r = 0; r < 4; ++r)
        order.push_back(table->GetCell(r, 0)->GetCaption());
    // Sorted, with the empty text last.
    std::vector<std::string> expected{"a", "b", "c", ""};
    EXPECT_EQ(order, expected);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(table->CellY(r, 0), r * 20) << r;
    table->SortColumnDescending(0);
    order.clear();
    for (int r = 0; r < 4; ++r)
        order.push_back(table->GetCell(r, 0)->GetCaption());
    EXPECT_EQ(order.front(), "c");
}

TEST_F(TableAndItemTest, EditNoticesAndTab)
{
    GridTable* table = new GridTable(m_pParent, 4, {30, 40, 50}, 20);
    table->Show();
    UWidget* cell = table->GetCell(0, 2);
    ASSERT_TRUE(cell->RequestToBeFocus());
    ASSERT_EQ(table->GetFocusChild(false), cell);
    Mails();
    UChildMessage begin{-1, UTable::MSG_EDITING_BEGINS, 0, 0, 0};
    table->HandleChildMessage(&begin);
    EXPECT_EQ(table->GetEditingItem(), 2);
    UChildMessage end{-1, UTable::MSG_EDITING_ENDS, 0, 0, 0};
    table->HandleChildMessage(&end);
    std::vector<RecordingParentWidget::Event> mails = Mails();
    ASSERT_EQ(mails.size(), 1u); // unchanged text: nothing at the end
    EXPECT_EQ(mails[0].id, UTable::MSG_EDITING_BEGINS);
    EXPECT_EQ(mails[0].lParam, 2);
    table->HandleChildMessage(&begin);
    cell->SetCaption("new");
    table->HandleChildMessage(&end);
    mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].id, UTable::MAIL_CELL_EDITED);
    EXPECT_EQ(mails[1].lParam, 2);
    EXPECT_EQ(table->GetEditingItem(), -1);
    // Tab from the end of row 1 to the start of row 2: its left (0) lies
    // before the scroll position and its bottom (60) below the last
    // visible line (49).
    table->OnScrollBarScrolling(40, 0);
    ASSERT_TRUE(table->GetCell(1, 2)->RequestToBeFocus());
    UChildMessage tab{-1, 0, 0, 0, 0};
    table->OnReqTab(&tab);
    EXPECT_EQ(table->GetScrollPosX(), 0);
    EXPECT_EQ(table->GetScrollPosY(), 60 - 49);
    EXPECT_EQ(table->CellX(0, 0), 0);
    EXPECT_EQ(table->CellY(0, 0), -(60 - 49));
    // Shift-Tab back from row 2: the cell before it ends at 120, beyond
    // the last visible column (79), and starts above the scroll line.
    table->OnScrollBarScrolling(0, 30);
    ASSERT_TRUE(table->GetCell(2, 0)->RequestToBeFocus());
    table->OnReqShiftTab(&tab);
    EXPECT_EQ(table->GetScrollPosX(), 120 - 79);
    EXPECT_EQ(table->GetScrollPosY(), 20);
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 20, 20);
    table->MouseLBDown(&press);
    mails = Mails();
    ASSERT_FALSE(mails.empty());
    EXPECT_EQ(mails.back().id, UTable::MAIL_PRESSED);
}

TEST_F(TableAndItemTest, AnItemReportsOneClickPerPressAndRelease)
{
    UItem* item = new UItem(m_pParent, 9, 5, 5, 60, 20, "caption", "unused", 2);
    EXPECT_EQ(item->GetFgColor(), 0xB4B4B4u);
    EXPECT_EQ(item->GetBgColor(), 0x1E1E1Eu);
    EXPECT_EQ(item->GetBorderStyle(), 1);
    UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 10, 10);
    item->MouseLBUp(&msg); // a release without a press
    item->MouseRBUp(&msg);
    EXPECT_TRUE(Mails().empty());
    item->MouseLBDown(&msg);
    item->MouseLBUp(&msg);
    item->MouseLBUp(&msg);
    item->MouseRBDown(&msg);
    item->MouseRBUp(&msg);
    std::vector<RecordingParentWidget::Event> mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].id, UItem::MAIL_LEFT_CLICKED);
    EXPECT_EQ(mails[1].id, UItem::MAIL_RIGHT_CLICKED);
    EXPECT_EQ(item->GetRightText(), nullptr);
    EXPECT_EQ(item->GetRightTextPosiX(12), item->GetBoundRect().Right() - 13);
    // Left-aligned, centred: two pixels after the border.
    const UPoint at = item->GetTextPosi(UString("caption"));
    EXPECT_EQ(at.GetX(), item->GetBoundRect().Left() + item->GetBorderThickness() + 2);
    UItem plain(m_pParent, 10, 0, 0, 30, 20, nullptr, nullptr, 0);
    EXPECT_EQ(plain.GetBorderStyle(), 2);
    EXPECT_EQ(plain.GetBgColor(), 0x828282u);
}
