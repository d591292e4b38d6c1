/*
 * Lays thumbnails out either as a grid that wraps at the view's width and scrolls by rows, or,
 * without AutoWrap, as one horizontal strip that scrolls by single thumbnails. ItemNumPerRow ties
 * the index arithmetic together: dividing by it gives a grid row and the remainder gives the
 * column. In the grid the first shown index has to be the start of a row, which SetStartingNum
 * ensures by rounding. Hit tests and positions both count from that index.
 */
#include "UListViewThumbStrategy.h"

#include "UException.h"
#include "UImage.h"
#include "UListItem.h"
#include "UListView.h"
#include "URegion.h"
#include "UString.h"

#include <algorithm>

namespace
{
// The order is fixed by the index built in InitItemColorRole: 4 for selected, plus 2 for attended,
// plus 1 for focused. Selected and focused gives 5, "Thumbnails_Sel_Normal_Focus_Frame".
const char* const kThumbFrameRoles[8] = {
    "Thumbnails_NonSel_Normal_NonFocus_Frame", "Thumbnails_NonSel_Normal_Focus_Frame",
    "Thumbnails_NonSel_Attend_NonFocus_Frame", "Thumbnails_NonSel_Attend_Focus_Frame",
    "Thumbnails_Sel_Normal_NonFocus_Frame",    "Thumbnails_Sel_Normal_Focus_Frame",
    "Thumbnails_Sel_Attend_NonFocus_Frame",    "Thumbnails_Sel_Attend_Focus_Frame",
};
} // namespace

UListViewThumbStrategy::UListViewThumbStrategy(UListView* context) : UListViewStrategy(context) {}

UListViewThumbStrategy::~UListViewThumbStrategy() = default;

int UListViewThumbStrategy::ThumbW()
{
    return Divisor(m_pContext->ThumbWidth(), "thumb_width > 0");
}

int UListViewThumbStrategy::ThumbH()
{
    return Divisor(m_pContext->ThumbHeight(), "thumb_height > 0");
}

int UListViewThumbStrategy::ViewHeight()
{
    return m_pContext->ViewPort().Height();
}

// The strip has all items in its one row, which is 0 for an empty list; callers that divide
// therefore go through Divisor or test the value. The grid has at least one column, even in a view
// narrower than a thumbnail.
int UListViewThumbStrategy::ItemNumPerRow()
{
    if (!m_pContext->AutoWrap())
        return m_pContext->GetCount();
    return std::max(1, m_pContext->GetViewPortWidth() / ThumbW());
}

// A last row that is only partly filled counts: ten items in rows of three make four rows.
int UListViewThumbStrategy::TotalRowNum()
{
    const int n = m_pContext->GetCount();
    const int p = Divisor(ItemNumPerRow(), "num>0");
    return n <= 0 ? 0 : n / p + (n % p != 0 ? 1 : 0);
}

int UListViewThumbStrategy::GetStartIndexByScrollPos(int x, int y)
{
    const int n = m_pContext->GetCount();
    if (m_pContext->AutoWrap())
    {
        const int p = Divisor(ItemNumPerRow(), "num>0");
        const int h = ThumbH();
        // The offset becomes the first index of a row, rounded up if a further row exists. With
        // three per row, height 100 and y = 250, r is 6 and the answer is 9 for ten items, but 6
        // for nine.
        const int r = p * (y / h);
        return y % h != 0 && r + p < n ? r + p : r;
    }
    const int w = ThumbW();
    return x / w + (x % w != 0 ? 1 : 0);
}

int UListViewThumbStrategy::GetUnitIncrementX()
{
    return m_pContext->AutoWrap() ? 0 : m_pContext->ThumbWidth();
}

// A page is the whole thumbnails that fit less one, so one stays in view: 350 inside the borders
// with thumbnails of 100 gives 350 - 50 - 100 = 200.
int UListViewThumbStrategy::GetBlockIncrementX()
{
    if (m_pContext->AutoWrap())
        return 0;
    const int w = m_pContext->GetWidth() - 2 * m_pContext->GetBorderThickness();
    const int tw = ThumbW();
    return w - w % tw - tw;
}

int UListViewThumbStrategy::GetContentSizeX()
{
    return m_pContext->AutoWrap() ? 0 : m_pContext->GetCount() * m_pContext->ThumbWidth();
}

int UListViewThumbStrategy::GetScrollPosX()
{
    return m_pContext->AutoWrap() ? 0 : m_pContext->ThumbWidth() * m_pContext->RefreshStartNum();
}

int UListViewThumbStrategy::GetUnitIncrementY()
{
    return m_pContext->ThumbHeight();
}

int UListViewThumbStrategy::GetBlockIncrementY()
{
    const int a = ViewHeight() - 2 * m_pContext->GetBorderThickness();
    const int h = ThumbH();
    // One row of the old page stays in view, but the step is never less than a row. With rows of
    // 100, a height of 350 gives 200, and 148 would give 0 and is raised to 100.
    return std::max(h, a - a % h - h);
}

int UListViewThumbStrategy::GetContentSizeY()
{
    return TotalRowNum() * m_pContext->ThumbHeight();
}

// In the strip the divisor is the item count, so a first shown index below it gives 0.
int UListViewThumbStrategy::GetScrollPosY()
{
    const int p = Divisor(ItemNumPerRow(), "num>0");
    return (m_pContext->RefreshStartNum() / p) * m_pContext->ThumbHeight();
}

int UListViewThumbStrategy::GetEntireVisibleCount()
{
    return ItemNumPerRow() * (ViewHeight() / ThumbH());
}

// Counts places in the grid, cut-off rows included, and can exceed the number of items;
// UpdateItems caps it before it asks for items.
int UListViewThumbStrategy::GetVisibleCount()
{
    return GetVisibleRowNum() * ItemNumPerRow();
}

int UListViewThumbStrategy::GetVisibleRowNum()
{
    const int v = ViewHeight(), h = ThumbH();
    return v / h + (v % h != 0 ? 1 : 0);
}

int UListViewThumbStrategy::MaxRefreshIndex()
{
    const int n = m_pContext->GetCount();
    if (!m_pContext->AutoWrap())
    {
        const int width = m_pContext->GetWidth() - 2 * m_pContext->GetBorderThickness();
        // The strip's last page starts as many items before the end as fit whole: ten items with
        // room for three give 7.
        const int fits = std::max(1, width / ThumbW());
        return n <= fits ? n : n - fits;
    }
    const int v = ViewHeight();
    if (v >= TotalItemsHeight())
        return n;
    const int p = Divisor(ItemNumPerRow(), "num>0");
    const int rows = TotalRowNum();
    // The result is the start of a row. Ten items in rows of three make four rows; if two fit
    // whole, this gives 3 * (4 - 2) = 6.
    return p * std::max(0, rows - v / ThumbH());
}

int UListViewThumbStrategy::TotalItemsHeight()
{
    return TotalRowNum() * m_pContext->ThumbHeight();
}

int UListViewThumbStrategy::GetItemWidth()
{
    return m_pContext->ThumbWidth();
}

int UListViewThumbStrategy::GetItemHeight()
{
    return m_pContext->ThumbHeight();
}

// A list shorter than one row is only as wide as its items: two items of 100 give 200 even if
// three would fit.
int UListViewThumbStrategy::GetRowWidth()
{
    return std::min(ItemNumPerRow(), m_pContext->GetCount()) * m_pContext->ThumbWidth();
}

int UListViewThumbStrategy::GetItemIndexByPosi(short x, short y, int border)
{
    const int n = m_pContext->GetCount();
    // The grid row starts inside the border, as the rows' rectangles do.
    if (n <= 0 || x - border >= GetRowWidth() || x < border || y < border)
        return -1;
    const int p = Divisor(ItemNumPerRow(), "num>0");
    const int index = p * ((y - border) / ThumbH()) + m_pContext->RefreshStartNum() + (x - border) / ThumbW();
    // Places after the last item answer -1. With ten items, three per row, s = 3, border 1 and
    // thumbnails of 100, the point (150, 120) gives 3 + 3 + 1 = 7, while (150, 220) gives 10 and
    // so none.
    return index > n - 1 ? -1 : index;
}

int UListViewThumbStrategy::GetItemYPosi(int index)
{
    if (!ValidIndex(index))
        return 0;
    const int s = m_pContext->RefreshStartNum();
    const int p = Divisor(ItemNumPerRow(), "num>0");
    const int h = m_pContext->ThumbHeight();
    if (index >= s)
        return ((index - s) / p) * h + m_pContext->GetBorderThickness();
    const int d = s - index;
    // Rows above round up, since even one item before the first shown one lies a whole row higher.
    // With s = 6 and three per row, items 3 to 5 all get minus one height.
    return -(h * (d / p + (d % p != 0 ? 1 : 0)));
}

// The grid takes the column from the index alone, while the strip measures from the first shown
// item and goes negative before it: item 2 with s = 4 and width 100 lies at -200.
int UListViewThumbStrategy::GetItemXPosi(int index)
{
    const int s = m_pContext->RefreshStartNum();
    const int w = m_pContext->ThumbWidth();
    int x = 0;
    if (m_pContext->AutoWrap())
        x = w * (index % Divisor(ItemNumPerRow(), "num>0"));
    else
        x = w * (index - s);
    return index >= s ? x + m_pContext->GetBorderThickness() : x;
}

URect UListViewThumbStrategy::GetItemRect(UListItem* item)
{
    return RowRect(item, m_pContext->ThumbWidth(), m_pContext->ThumbHeight());
}

void UListViewThumbStrategy::UpdateItem(UListItem* item)
{
    if (item != nullptr)
        InvalidateRow(item);
}

void UListViewThumbStrategy::UpdateItems()
{
    m_pContext->InvalidateRegion(nullptr);
    const int s = m_pContext->RefreshStartNum();
    const int end = std::min(m_pContext->GetCount(), s + GetVisibleCount());
    for (int i = s; i < end; ++i)
        UpdateItem(m_pContext->GetItem(i));
}

void UListViewThumbStrategy::SetStartingNum(int index)
{
    // One horizontal row: each thumbnail is a column of its own, and rounding
    // to whole rows would keep the strip at its start.
    if (!m_pContext->AutoWrap())
    {
        m_pContext->SetStartingNumDirectly(std::min(MaxRefreshIndex(), index));
        return;
    }
    const int p = Divisor(ItemNumPerRow(), "num>0");
    // Rounding down keeps the first shown item in column 0, which GetItemIndexByPosi relies on
    // when it adds a column to it. Index 8 in rows of three starts at 6.
    m_pContext->SetStartingNumDirectly(std::min(MaxRefreshIndex(), (index / p) * p));
}

// A step of one full row keeps the column in the grid: -3 with three per row.
void UListViewThumbStrategy::MoveUp()
{
    m_pContext->MoveCurItem(static_cast<short>(-ItemNumPerRow()));
}

void UListViewThumbStrategy::MoveDown()
{
    m_pContext->MoveCurItem(static_cast<short>(ItemNumPerRow()));
}

void UListViewThumbStrategy::MoveLeft()
{
    m_pContext->MoveCurItem(-1);
}

void UListViewThumbStrategy::MoveRight()
{
    m_pContext->MoveCurItem(1);
}

// Repaints only the margin around the picture, leaving its inside alone. Without a picture, or for
// an item the view does not hold, the view's own UpdateItem takes over.
void UListViewThumbStrategy::UpdateOnMouseAction(UListItem* item)
{
    const UImage* picture = item != nullptr ? item->GetThumbPicture() : nullptr;
    const int index = item != nullptr ? m_pContext->GetItemIndex(item) : -1;
    if (picture == nullptr || index < 0)
    {
        m_pContext->UpdateItem(item);
        return;
    }
    const int w = m_pContext->ThumbWidth(), h = m_pContext->ThumbHeight();
    const int x = m_pContext->GetPosi()->GetX() + m_pContext->GetItemXPosi(index);
    const int y = m_pContext->GetPosi()->GetY() + m_pContext->GetItemYPosi(index);
    const int gx = (w - picture->Width()) / 2;
    const int gy = (h - picture->Height()) / 2;
    URegion ring(URect(x, y, x + w, y + h));
    // The hole starts one pixel inside the centred picture, so the picture's edge is repainted
    // too. An 80 wide picture in a thumbnail of 100 has a margin of 10, and the hole runs from x +
    // 11 to x + 89.
    ring -= URegion(URect(x + gx + 1, y + gy + 1, x + w - gx - 1, y + h - gy - 1));
    m_pContext->InvalidateRegion(&ring);
}

void UListViewThumbStrategy::InitItemColorRole(int index, UString& background, UString& font, UString& frame)
{
    UListItem* item = m_pContext->GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", "UListViewStrategy", __LINE__);
        return;
    }
    const bool focused = m_pContext->GetFocusState() != 0;
    const bool attended = item->IsHeightLight() && m_pContext->IsShowMouseMove();
    background = "LISTVIEW_BACKGROUND";
    font = "LISTVIEW_NORMAL_FONT";
    // Selection, mouse and focus show only in the frame; background and font stay the same in
    // every state.
    frame = kThumbFrameRoles[(item->IsSelected() ? 4 : 0) + (attended ? 2 : 0) + (focused ? 1 : 0)];
}

bool UListViewThumbStrategy::EnsureItemVisible(int index)
{
    if (m_pContext == nullptr || !m_pContext->ItemIndexIsValid(index))
        return false;
    const int s = m_pContext->RefreshStartNum();
    if (index < s)
    {
        SetStartingNum(index);
    }
    else if (index <= s + GetEntireVisibleCount() - 1)
    {
        return false;
    }
    else
    {
        const int p = ItemNumPerRow();
        if (p <= 0)
        {
            UException::Assert("num>0", "", "UListViewStrategy", __LINE__);
            return false;
        }
        // The row is counted from 1 and rounded up, and its first item becomes the first shown one
        // unless MaxRefreshIndex caps it. Index 7 in rows of three is in row 3, so the start asked
        // for is 3 * 2 = 6.
        const int row = (index + 1) / p + ((index + 1) % p != 0 ? 1 : 0);
        if (row <= 0)
        {
            UException::Assert("page_index>0", "", "UListViewStrategy", __LINE__);
            return false;
        }
        SetStartingNum(p * (row - 1));
    }
    m_pContext->UpdateList(-1);
    return true;
}
