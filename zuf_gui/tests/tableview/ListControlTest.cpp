// The list control's shown rows against the model under seeded random
// edits, its hit tests against its own cell rectangles, its selection modes
// as event scripts, its header (sorting, moving, hiding and sizing columns)
// and its select column.

#include "UBkGroundWidget.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UHeaderView.h"
#include "UListControl.h"
#include "UMouseMessages.h"
#include "UTreeModel.h"
#include "UVariant.h"
#include "UViewHeader.h"
#include "UViewSelectWidget.h"

#include "CheckBoxFactory.h"
#include "ItemViewTest.h"
#include "ScopedAssertRecorder.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int kListX = 10, kListY = 10, kListRow = 20;

class ListControlTest : public ItemViewTest
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_Keys.Set("ZUF_Default_HeadButton_Height", "20");
        m_Keys.Set("ListViewModifyBkMarginWidth", "3");
        m_Keys.Set("ListViewModifyBkMarginHeight", "2");
        BuildStage(3);
        m_pList = new UListControl(m_pParent, 100, kListX, kListY, 200, 100, nullptr);
        m_pList->SetModel(m_pModel.get());
        m_pList->Show();
    }
    void Insert(int row, int count)
    {
        ASSERT_TRUE(m_pModel->InsertRows(row, count, UModelIndex(), true));
        for (int i = 0; i < count; ++i)
        {
            const std::string text = std::to_string(m_nNext++);
            for (int c = 0; c < 3; ++c)
                m_pModel->SetData(m_pModel->Index(row + i, c, UModelIndex()),
                                  UVariant((text + "/" + std::to_string(c)).c_str()), TextRole, false);
        }
    }
    void Fill(int rows)
    {
        Insert(0, rows);
        m_pList->SetRootIndex(UModelIndex());
        Mails();
    }
    std::string TextAt(const UModelIndex& index)
    {
        UVariant value;
        m_pModel->Data(index, value, TextRole);
        return value.IsValid() && value.AsString() != nullptr ? value.AsString() : "";
    }
    void Press(int row, short keys = 0)
    {
        UMessage msg = WidgetMessages::MouseWithKeys(MSG_MOUSE_LB_DOWN, kListX + 50,
                                                     static_cast<short>(kListY + row * kListRow + 5), keys);
        m_pList->MouseLBDown(&msg);
    }
    std::set<int> Selected() { return SelectedPositions(*m_pList); }
    const std::vector<int> kMailIds{0x1002045, 0x1002046, 0x1002049, 0x100204A, 0x1002028};
    std::vector<int> Mails() { return MailsAmong(kMailIds); }
    // The row whose band holds y (screen), brute force over the rows.
    int RowByBands(int y)
    {
        const int vy = m_pList->GetPosi()->GetY();
        const int top = vy + m_pList->ViewPort().Top();
        if (y < top || y >= vy + m_pList->GetHeight())
            return -1;
        for (int p = 0; p < m_pList->RowCount(); ++p)
        {
            const int rowTop = top + m_pList->RowRelativeCoordinateY(p);
            // The line between two rows belongs to the upper one, the
            // viewport's top line to the row shown there.
            if (y == top ? (y >= rowTop && y < rowTop + kListRow) : (y > rowTop && y <= rowTop + kListRow))
                return p;
        }
        return -1;
    }

    UListControl* m_pList = nullptr;
    int m_nNext = 0;
};
} // namespace

TEST_F(ListControlTest, RandomEditsKeepTheRowsEqualToTheModel)
{
    for (unsigned seed : {3u, 11u, 1217u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        m_pModel->ReleaseAllData();
        Fill(8);
        for (int step = 0; step < 200; ++step)
        {
            // Remember three rows by their texts.
            std::string current, anchor, attended;
            if (m_pList->RowCount() > 0)
            {
                const int q = std::uniform_int_distribution<int>(0, m_pList->RowCount() - 1)(random);
                m_pList->SetCurItem(q, false, false, false);
                current = anchor = TextAt(m_pList->ModelIndex(q));
                UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, kListX + 5, static_cast<short>(kListY + 5));
                m_pList->OnMouseIn(&in);
                attended = TextAt(m_pList->ModelIndex(m_pList->GetAttendedItem()));
            }
            const int rows = m_pModel->RowCount(UModelIndex());
            if (rows == 0 || std::uniform_int_distribution<int>(0, 2)(random) != 0)
                Insert(std::uniform_int_distribution<int>(0, rows)(random),
                       std::uniform_int_distribution<int>(1, 3)(random));
            else
            {
                const int first = std::uniform_int_distribution<int>(0, rows - 1)(random);
                const int count = std::uniform_int_distribution<int>(1, std::min(3, rows - first))(random);
                ASSERT_TRUE(m_pModel->RemoveRows(first, count, UModelIndex(), true));
            }
            m_pList->SetOffsetY(std::uniform_int_distribution<int>(0, 60)(random));
            Mails();
            // The rows are the model's rows in order.
            ASSERT_EQ(m_pList->RowCount(), m_pModel->RowCount(UModelIndex())) << step;
            for (int p = 0; p < m_pList->RowCount(); ++p)
            {
                const UModelIndex index = m_pList->ModelIndex(p);
                ASSERT_EQ(index.Row(), p) << step;
                ASSERT_EQ(TextAt(index), TextAt(m_pModel->Index(p, 0, UModelIndex()))) << step;
                ASSERT_EQ(m_pList->ViewIndex(m_pModel->Index(p, 1, UModelIndex())), p) << step;
            }
            // Remembered rows follow their rows or are forgotten with them.
            auto expectAt = [&](int at, const std::string& text, const char* what) {
                if (at < 0)
                {
                    for (int p = 0; p < m_pList->RowCount(); ++p)
                        EXPECT_NE(TextAt(m_pList->ModelIndex(p)), text) << what << " step " << step;
                }
                else
                    EXPECT_EQ(TextAt(m_pList->ModelIndex(at)), text) << what << " step " << step;
            };
            if (!current.empty())
            {
                expectAt(m_pList->GetCurItem(), current, "current");
                expectAt(m_pList->GetAnchorItem(), anchor, "anchor");
                expectAt(m_pList->GetAttendedItem(), attended, "attended");
            }
            if (step % 20 != 0)
                continue;
            // Hit tests over a grid of points against the cell rectangles.
            const int vx = m_pList->GetPosi()->GetX(), vy = m_pList->GetPosi()->GetY();
            for (int y = vy - 2; y < vy + m_pList->GetHeight() + 2; ++y)
            {
                const int row = RowByBands(y);
                ASSERT_EQ(m_pList->ViewItemAt(y - vy), row) << y;
                for (int x = vx; x < vx + m_pList->GetWidth(); x += 7)
                {
                    UModelIndex cell;
                    for (int c = 0; row >= 0 && c < 3; ++c)
                    {
                        const UModelIndex index = m_pModel->Index(row, c, UModelIndex());
                        const URect r = m_pList->GetCellGeometry(index);
                        if (x - vx >= r.Left() && x - vx < r.Right())
                            cell = index;
                    }
                    ASSERT_EQ(m_pList->ModelIndexAt(x, y), cell) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ListControlTest, PressesPerSelectionMode)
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
        std::vector<int> mails;
    } const cases[] = {
        {"none moves the current row only", UAbstractItemView::NoSelection, {{1, 0}, {3, 0}}, {}, 3, {}},
        {"single", UAbstractItemView::SingleSelection, {{1, 0}, {3, 0}}, {3}, 3, {0x1002045, 0x1002045}},
        {"multiple toggles", UAbstractItemView::MultiSelection, {{1, 0}, {3, 0}, {1, 0}}, {3}, 1,
         {0x1002045, 0x1002045, 0x1002045}},
        {"extended plain", UAbstractItemView::ExtendedSelection, {{1, 0}, {3, 0}}, {3}, 3, {0x1002045, 0x1002045}},
        {"extended toggle", UAbstractItemView::ExtendedSelection, {{1, 0}, {3, 4}}, {1, 3}, 3,
         {0x1002045, 0x1002045}},
        {"extended range from the anchor", UAbstractItemView::ExtendedSelection, {{3, 0}, {1, 1}}, {1, 2, 3}, 1,
         {0x1002045, 0x1002045}},
        {"extended range before any anchor", UAbstractItemView::ExtendedSelection, {{2, 1}}, {0, 1, 2}, 2,
         {0x1002045}},
        {"a press below the rows", UAbstractItemView::SingleSelection, {{1, 0}, {4, 0}}, {}, 1,
         {0x1002045, 0x1002046}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pModel->ReleaseAllData();
        Fill(4);
        m_pList->SetSelectionMode(c.mode);
        for (const Click& p : c.presses)
            Press(p.row, p.keys);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(m_pList->GetCurItem(), c.current);
        std::vector<int> mails;
        for (int id : Mails())
            if (id == 0x1002045 || id == 0x1002046)
                mails.push_back(id);
        EXPECT_EQ(mails, c.mails);
    }
}

TEST_F(ListControlTest, RowsAtLinesAndTheEmptyList)
{
    m_pList->SetRootIndex(UModelIndex());
    EXPECT_EQ(m_pList->RowCount(), 0);
    Press(0);
    EXPECT_EQ(Mails(), std::vector<int>{0x1002046});
    for (bool (UListControl::*key)(unsigned long) :
         {&UListControl::OnPageDownPressed, &UListControl::OnPageUpPressed, &UListControl::OnHomePressed,
          &UListControl::OnEndPressed, &UListControl::OnDownPressed, &UListControl::OnUpPressed})
    {
        EXPECT_TRUE((m_pList->*key)(0));
        EXPECT_FALSE((m_pList->*key)(1));
    }
    EXPECT_EQ(m_pList->GetCurItem(), -1);
    Fill(6);
    // The line between rows 1 and 2 belongs to row 1; the top line to row 0.
    EXPECT_EQ(m_pList->ViewItemAt(2 * kListRow), 1);
    EXPECT_EQ(m_pList->ViewItemAt(0), 0);
    m_pList->SetOffsetY(5);
    EXPECT_EQ(m_pList->ViewItemAt(0), 0);
    EXPECT_EQ(m_pList->ViewItemAt(15), 0);
    EXPECT_EQ(m_pList->ViewItemAt(16), 1);
    // SetCurItem(-1, true...) empties the selection without a mail.
    m_pList->SetCurItem(2, true, false, false);
    EXPECT_EQ(Selected(), std::set<int>{2});
    m_pList->SetCurItem(-1, true, true, true);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_pList->GetCurItem(), -1);
    EXPECT_TRUE(Mails().empty());
    // Down without a current row and Up on row 0 do nothing.
    EXPECT_TRUE(m_pList->OnDownPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), -1);
    m_pList->SetCurItem(0, false, false, false);
    EXPECT_TRUE(m_pList->OnUpPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 0);
    // A root without children gives an empty list.
    m_pList->SetRootIndex(m_pModel->Index(0, 0, UModelIndex()));
    EXPECT_EQ(m_pList->RowCount(), 0);
}

TEST_F(ListControlTest, KeysPagesAndEncoder)
{
    Fill(12); // 5 rows on screen
    m_pList->SetCurItem(0, true, false, false);
    Mails();
    EXPECT_TRUE(m_pList->OnEndPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 11);
    EXPECT_EQ(m_pList->GetOffsetY(), 12 * kListRow - 100);
    EXPECT_TRUE(m_pList->OnHomePressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 0);
    EXPECT_EQ(m_pList->GetOffsetY(), 0);
    EXPECT_TRUE(m_pList->OnPageDownPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 4); // the last row on screen
    EXPECT_TRUE(m_pList->OnPageDownPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 9);
    EXPECT_EQ(m_pList->GetOffsetY(), 10 * kListRow - 100);
    EXPECT_EQ(Selected(), std::set<int>{9});
    EXPECT_TRUE(m_pList->OnPageUpPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 5); // the first row on screen
    EXPECT_EQ(m_pList->GetOffsetY(), 5 * kListRow);
    EXPECT_TRUE(m_pList->OnPageUpPressed(0));
    EXPECT_EQ(m_pList->GetCurItem(), 0);
    EXPECT_EQ(m_pList->GetAnchorItem(), 0);
    Mails();
    // The encoder moves the attended row and clicks it.
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, kListX + 5, static_cast<short>(kListY + 25));
    m_pList->OnMouseIn(&in);
    EXPECT_EQ(m_pList->GetAttendedItem(), 1);
    m_pList->OnRotation(false, 30);
    EXPECT_EQ(m_pList->GetAttendedItem(), 11);
    m_pList->OnRotation(true, 3);
    EXPECT_EQ(m_pList->GetAttendedItem(), 8);
    m_pList->OnMultiEncClicked();
    EXPECT_EQ(m_pList->GetCurItem(), 8);
    m_pList->OnMultiEncDoubleClicked();
    EXPECT_EQ(Mails(), (std::vector<int>{0x1002049, 0x1002049, 0x1002049, 0x1002045, 0x1002028}));
    m_pList->OnMouseOut();
    EXPECT_EQ(m_pList->GetAttendedItem(), -1);
}

TEST_F(ListControlTest, ScrollingARowIntoViewBelowTheHeaderRow)
{
    Fill(12);
    m_pList->SetOffsetY(100);
    EXPECT_TRUE(m_pList->SetItemVisible(2));
    EXPECT_EQ(m_pList->GetOffsetY(), 2 * kListRow);
    EXPECT_FALSE(m_pList->SetItemVisible(2));
    m_pList->CreateHeader();
    ASSERT_NE(m_pList->GetViewHeader(), nullptr);
    EXPECT_EQ(m_pList->GetTopHeaderHeight(), 20);
    m_pList->SetOffsetY(100);
    EXPECT_TRUE(m_pList->SetItemVisible(3));
    // The row's top less the header row's height.
    EXPECT_EQ(m_pList->GetOffsetY(), 3 * kListRow - 20);
    m_pList->SetOffsetY(0);
    EXPECT_TRUE(m_pList->SetItemVisible(9));
    EXPECT_EQ(m_pList->GetOffsetY(), 10 * kListRow - m_pList->ViewPort().Height());
}

TEST_F(ListControlTest, SortingFlipsTheOrderOnEveryColumn)
{
    Fill(5);
    m_pList->CreateHeader();
    EXPECT_EQ(m_pList->SortColumn(0), UAbstractModel::Ascending);
    EXPECT_EQ(TextAt(m_pList->ModelIndex(0)), "0/0");
    EXPECT_EQ(m_pList->SortColumn(2), UAbstractModel::Descending);
    EXPECT_EQ(m_pList->GetSortingColumn(), 2);
    EXPECT_EQ(TextAt(m_pList->ModelIndex(0)), "4/0");
    UChildMessage click{-1, UListControl::REQ_SORT_COLUMN, 1, 0, 0};
    m_pList->HandleChildRequest(&click);
    EXPECT_EQ(click.Result, UAbstractModel::Ascending);
    EXPECT_EQ(TextAt(m_pList->ModelIndex(4)), "4/0");
    m_pList->SetSortable(false);
    EXPECT_EQ(m_pList->SortColumn(0), UAbstractModel::NoSort);
    EXPECT_EQ(m_pList->GetSortOrder(), UAbstractModel::Ascending);
}

TEST_F(ListControlTest, MovingHidingAndSizingColumns)
{
    Fill(3);
    std::vector<short> widths{60, 50, 40};
    m_pList->CreateHeader(3, widths.data());
    UHeaderView* header = m_pList->GetHorizontalHeaderView();
    UViewHeader* row = m_pList->GetViewHeader();
    ASSERT_NE(row, nullptr);
    // The painted column against the header button.
    m_pList->SetColumnWidth(0, 80);
    EXPECT_EQ(m_pList->GetColumnWidth(0), 80);
    EXPECT_EQ(row->GetColumnWidth(0), 60);
    m_pList->ReSetColumnWidth(1, 70);
    EXPECT_EQ(row->GetColumnWidth(1), 70);
    EXPECT_EQ(m_pList->GetColumnWidth(1), 50);
    m_pList->SetColumnWidth(0, 60);
    m_pList->ReSetColumnWidth(1, 50);
    // Dropped right of its place: it ends one position before the target.
    UChildMessage begin{-1, UListControl::REQ_MODIFY_BEGIN, 0, 0, 0};
    m_pList->HandleChildRequest(&begin);
    ASSERT_NE(m_pList->GetModifyPicture(), nullptr);
    UGestureInfo drag{};
    drag.PrevX = 30;
    drag.CurX = 75;
    const int before = m_pList->GetModifyPicture()->GetPosi()->GetX();
    UChildMessage step{-1, UListControl::REQ_MODIFY_STEP, 0, reinterpret_cast<long long>(&drag), 0};
    m_pList->HandleChildRequest(&step);
    EXPECT_EQ(m_pList->GetModifyPicture()->GetPosi()->GetX(), before + 45);
    UChildMessage end{-1, UListControl::REQ_MODIFY_END, 0, 2, 0};
    m_pList->HandleChildRequest(&end);
    EXPECT_EQ(m_pList->GetModifyPicture(), nullptr);
    EXPECT_EQ(header->LogicalAtVisiblePos(0), 1);
    EXPECT_EQ(header->LogicalAtVisiblePos(1), 0);
    EXPECT_EQ(header->LogicalAtVisiblePos(2), 2);
    // Dropped left of its place: it ends at the target.
    m_pList->OnModifyColumnBegin(2);
    m_pList->OnModifyColumnEnd(0);
    EXPECT_EQ(header->LogicalAtVisiblePos(0), 2);
    // Hiding a column takes it out of the content and the hit tests.
    m_pList->SetColumnHidden(1, true);
    EXPECT_TRUE(m_pList->IsColumnHidden(1));
    EXPECT_EQ(m_pList->GetContentSizeX(), 60 + 40);
    m_pList->SetColumnHidden(1, false);
    EXPECT_EQ(m_pList->GetContentSizeX(), 150);
    m_pList->SetColumnHidden(7, true);
    EXPECT_EQ(m_pList->GetContentSizeX(), 150);
    // Without a model, or with no columns, no header row is made.
    UListControl bare(m_pParent, 101, 0, 0, 100, 50, nullptr);
    bare.CreateHeader(3, widths.data());
    EXPECT_EQ(bare.GetViewHeader(), nullptr);
    m_pList->CreateHeader(0, widths.data());
    EXPECT_EQ(m_pList->GetViewHeader(), row);
}

TEST_F(ListControlTest, TheFloatingStripIsClippedAtTheSelectColumnAndTheRightEdge)
{
    const CheckBoxFactory factory;
    Fill(3);
    m_pList->CreateViewSelectWidget(24);
    std::vector<short> widths{90, 120, 70};
    m_pList->CreateHeader(3, widths.data());
    struct Case
    {
        int offsetX, column, left, width;
    } const cases[] = {
        {0, 0, 24, 90},        // whole
        {30, 0, 24, 60},       // cut at the select column
        {0, 1, 114, 200 - 114}, // cut at the right edge
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.column);
        m_pList->SetOffsetX(c.offsetX);
        m_pList->OnModifyColumnBegin(c.column);
        UBkGroundWidget* picture = m_pList->GetModifyPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetPosi()->GetX(), kListX + c.left - 3);
        EXPECT_EQ(picture->GetPosi()->GetY(), kListY - 2);
        EXPECT_EQ(picture->GetWidth(), c.width + 6);
        EXPECT_EQ(picture->GetHeight(), 100 + 4);
        m_pList->OnModifyColumnEnd(c.column);
    }
}

// A drag still under way when the screen goes: the picture goes with the
// topmost layer and the control, deleted later, leaves it alone (ASan).
TEST_F(ListControlTest, ADraggedColumnsPictureMayGoFirst)
{
    Fill(3);
    m_pList->CreateHeader();
    m_pList->OnModifyColumnBegin(1);
    ASSERT_NE(m_pList->GetModifyPicture(), nullptr);
    delete m_pList->GetModifyPicture();
    m_pList->OnModifyColumnBegin(0);
    ASSERT_NE(m_pList->GetModifyPicture(), nullptr);
}

TEST_F(ListControlTest, SelectColumnWhileScrolled)
{
    const CheckBoxFactory factory;
    Fill(12);
    m_pList->SetSelectionMode(UAbstractItemView::MultiSelection);
    m_pList->CreateViewSelectWidget(24);
    UViewSelectWidget* column = m_pList->GetViewSelectWidget();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(m_pList->ViewPort().Left(), 24);
    ASSERT_TRUE(m_pList->ScrollYTo(6 * kListRow, false));
    m_pList->ScrollContentBy(0, 0);
    ExpectSelectColumnRequests(*m_pList, 8, kMailIds);
    ASSERT_EQ(Selected().size(), 12u);
    EXPECT_TRUE(column->GetSelectAllBox() == nullptr || column->GetSelectAllBox()->GetChecked());
    UChildMessage none{-1, UListControl::REQ_SELECT_ALL, 0, 0, 0};
    m_pList->HandleChildRequest(&none);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Mails(), std::vector<int>{0x1002046});
    // The select column comes before the header row.
    m_pList->CreateHeader();
    ScopedAssertRecorder asserts;
    m_pList->CreateViewSelectWidget(24);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "NULL== mViewHeader");
}

TEST_F(ListControlTest, FocusHoverAndSelectedRows)
{
    Fill(6);
    m_pList->SetSelectionMode(UAbstractItemView::MultiSelection);
    m_pList->SetItemSelected(4, true);
    m_pList->SetItemSelected(m_pModel->Index(2, 1, UModelIndex()), true);
    std::vector<UModelIndex> rows;
    m_pList->GetSelectedRows(rows, true);
    ASSERT_EQ(rows.size(), 1u); // the second call cleared and selected
    EXPECT_EQ(rows[0].Row(), 2);
    m_pList->GetSelectionModel()->Select(m_pModel->Index(4, 0, UModelIndex()), UItemSelectionModel::SelectFlag);
    m_pList->GetSelectedRows(rows, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Row(), 2);
    EXPECT_EQ(m_pList->GetSelectedRowCount(), 2);
    // Focus picks the last selected row without touching the selection.
    m_pList->ReceiveFocus(0);
    EXPECT_EQ(m_pList->GetCurItem(), 4);
    EXPECT_EQ(m_pList->GetSelectedRowCount(), 2);
    Mails();
    UMessage move = WidgetMessages::Mouse(MSG_MOUSE_MOVE, kListX + 5, static_cast<short>(kListY + 45));
    m_pList->MouseMove(&move);
    EXPECT_EQ(m_pList->GetAttendedItem(), 2);
    EXPECT_TRUE(m_pList->ItemAttended(m_pModel->Index(2, 2, UModelIndex())));
    m_pList->MouseMove(&move);
    EXPECT_EQ(Mails(), (std::vector<int>{0x1002049, 0x100204A}));
    UMessage below = WidgetMessages::Mouse(MSG_MOUSE_MOVE, kListX + 5, static_cast<short>(kListY + 130));
    m_pList->MouseMove(&below);
    EXPECT_EQ(m_pList->GetAttendedItem(), 2); // kept over no row
    EXPECT_EQ(m_pList->GetMouseOverItem(), -1);
    m_pList->OnMouseOut();
    EXPECT_EQ(Mails(), (std::vector<int>{0x100204A, 0x1002049}));
    // A single unlabelled column is as wide as its widest row on screen.
    UListControl single(m_pParent, 102, 0, 0, 100, 50, nullptr);
    UTreeModel one;
    one.SetColumnCount(1);
    single.SetModel(&one);
    single.SetRootIndex(UModelIndex());
    EXPECT_TRUE(single.BeSingleColumn());
    EXPECT_EQ(single.GetContentSizeX(), 0);
    EXPECT_FALSE(m_pList->BeSingleColumn());
}

TEST_F(ListControlTest, RemovingTheCurrentRowForgetsIt)
{
    Fill(6);
    m_pList->SetCurItem(2, false, false, false);
    ASSERT_TRUE(m_pModel->RemoveRows(1, 2, UModelIndex(), true));
    EXPECT_EQ(m_pList->GetCurItem(), -1);
    m_pList->SetCurItem(3, false, false, false);
    ASSERT_TRUE(m_pModel->RemoveRows(0, 1, UModelIndex(), true));
    EXPECT_EQ(m_pList->GetCurItem(), 2);
    m_pList->ClearView();
    EXPECT_EQ(m_pList->RowCount(), 0);
    EXPECT_EQ(m_pList->GetCurItem(), -1);
    // Notices about other parents change nothing.
    Fill(2);
    ASSERT_TRUE(m_pModel->InsertRows(0, 2, m_pModel->Index(0, 0, UModelIndex()), true));
    EXPECT_EQ(m_pList->RowCount(), 5);
}
