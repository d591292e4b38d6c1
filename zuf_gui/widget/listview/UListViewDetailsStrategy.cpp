/*
 * Computes scroll ranges, hit tests, row positions and colour roles for a list that has one item
 * on each line. Numbers come from the view on each call, so a changed count, row height or first
 * shown index counts at once. Scroll positions turn into a first shown index and back through the
 * row height, and SetStartingNum caps that index with MaxRefreshIndex before the view stores it.
 * EnsureItemVisible builds on the same steps and has the list updated only after it scrolled.
 */
#include "UListViewDetailsStrategy.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UListItem.h"
#include "UListView.h"
#include "UString.h"

#include <algorithm>

// Every row of the details mode has the view's detail item height, so sums
// of row heights are products.

UListViewDetailsStrategy::UListViewDetailsStrategy(UListView* context) : UListViewStrategy(context) {}

UListViewDetailsStrategy::~UListViewDetailsStrategy() = default;

// GetItemHeight is 0 for an empty list, which Divisor would report, so the visible counts and
// GetStartIndexByScrollPos test the count before they divide.
int UListViewDetailsStrategy::RowHeight()
{
    return Divisor(GetItemHeight(), "item_height > 0");
}

int UListViewDetailsStrategy::ViewHeight()
{
    return m_pContext->ViewPort().Height();
}

int UListViewDetailsStrategy::TotalRowNum()
{
    return m_pContext->GetCount();
}

// A position inside a row rounds up to the next one, except in the last row. With ten rows of 20,
// y = 45 gives 3 and y = 185 stays at 9.
int UListViewDetailsStrategy::GetStartIndexByScrollPos(int, int y)
{
    const int n = m_pContext->GetCount();
    if (n <= 0)
        return 0;
    const int hs = RowHeight();
    const int index = y / hs;
    return y % hs != 0 && index + 1 < n ? index + 1 : index;
}

int UListViewDetailsStrategy::GetUnitIncrementX()
{
    return m_pContext->GetCount() > 0 ? 10 : 0;
}

int UListViewDetailsStrategy::GetBlockIncrementX()
{
    if (m_pContext->GetCount() <= 0)
        return 0;
    // One page leaves the width of an "M" as overlap with the previous page; without a font there
    // is no overlap.
    UFontDescriptor* font = RudevUrudev::GetSystemFont();
    const int m = font != nullptr ? font->GetStringDim("M").width : 0;
    return m_pContext->GetViewPortWidth() - m;
}

// Column widths decide when there are any: border 1 with columns 100 and 50 gives 151. Otherwise
// every row is measured and the widest counts, so the cost grows with the list.
int UListViewDetailsStrategy::GetContentSizeX()
{
    const int b = m_pContext->GetBorderThickness();
    const std::vector<int16_t>& widths = m_pContext->GetCellWidths();
    if (!widths.empty())
    {
        int sum = b;
        for (int16_t w : widths)
            sum += w;
        return sum;
    }
    UFontDescriptor* font = m_pContext->GetTextFont();
    int widest = 0;
    const int n = m_pContext->GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* item = m_pContext->GetItem(i);
        if (item == nullptr)
            continue;
        int w = m_pContext->GetColumnContentMargin() + b;
        if (const UImage* icon = item->GetIcon())
            w += icon->Width() + 2;
        if (item->GetText() != nullptr && font != nullptr)
            w += font->GetStringDim(item->GetText()).width;
        widest = std::max(widest, w);
    }
    return widest;
}

int UListViewDetailsStrategy::GetUnitIncrementY()
{
    return m_pContext->GetCount() > 0 ? GetItemHeight() : 0;
}

// The page is cut to whole rows: a height of 105 with border 1 leaves 103, which gives 100 for
// rows of 20.
int UListViewDetailsStrategy::GetBlockIncrementY()
{
    const int a = ViewHeight() - 2 * m_pContext->GetBorderThickness();
    return a - a % RowHeight();
}

int UListViewDetailsStrategy::GetContentSizeY()
{
    return GetItemHeight() * m_pContext->GetCount();
}

int UListViewDetailsStrategy::GetScrollPosY()
{
    return GetItemHeight() * m_pContext->RefreshStartNum();
}

int UListViewDetailsStrategy::GetEntireVisibleCount()
{
    if (m_pContext->GetCount() <= 0)
        return 0;
    return ViewHeight() / RowHeight();
}

// A row cut off at the bottom counts here but not in GetEntireVisibleCount: 105 over rows of 20
// gives 6 here and 5 there. Neither is capped by the number of rows.
int UListViewDetailsStrategy::GetVisibleCount()
{
    if (m_pContext->GetCount() <= 0)
        return 0;
    const int v = ViewHeight(), h = RowHeight();
    return v / h + (v % h != 0 ? 1 : 0);
}

int UListViewDetailsStrategy::MaxRefreshIndex()
{
    const int n = m_pContext->GetCount();
    const int v = ViewHeight();
    // Ten rows of 20 in a view of 105 go past this test and give 10 - 5 = 5, so rows 5 to 9 fill
    // the last page.
    if (v >= TotalItemsHeight())
        return n;
    // Adding heights from the last row upwards, the first row that makes the
    // sum exceed the view's height is the one before the answer.
    return std::max(0, n - v / RowHeight());
}

int UListViewDetailsStrategy::TotalItemsHeight()
{
    return GetItemHeight() * m_pContext->GetCount();
}

int UListViewDetailsStrategy::GetItemWidth()
{
    return m_pContext->GetWidth();
}

int UListViewDetailsStrategy::GetItemHeight()
{
    return m_pContext->GetCount() > 0 ? m_pContext->GetDetailItemHeight() : 0;
}

int UListViewDetailsStrategy::GetItemIndexByPosi(short x, short y, int border)
{
    const int n = m_pContext->GetCount();
    // The border's lines are the pixels before `border`: the first pixel
    // row of a row is its own (read as "y <= border" it belonged to none).
    if (y < border || x < border || y - border >= TotalItemsHeight() || n <= 0)
        return -1;
    if (m_pContext->GetColumnCounter() > 0 && x >= GetItemWidth())
        return -1;
    // Rows from the first shown one are passed while their top is not below
    // the point: a point on a row's lower edge belongs to the next row.
    const int s = m_pContext->RefreshStartNum();
    const int passed = (y - border) / RowHeight();
    // Counting starts at the first shown row, so the sum can pass the end although the height test
    // above held: with s = 8, four rows passed and ten rows in all, 12 becomes 9.
    return std::min(n - 1, s + passed);
}

// Rows before the first shown one get negative positions without the border. With s = 5, height 20
// and border 1, row 7 lies at 41 and row 3 at -40.
int UListViewDetailsStrategy::GetItemYPosi(int index)
{
    if (!ValidIndex(index))
        return 0;
    const int s = m_pContext->RefreshStartNum();
    const int h = GetItemHeight();
    return index >= s ? (index - s) * h + m_pContext->GetBorderThickness() : -((s - index) * h);
}

int UListViewDetailsStrategy::GetItemXPosi(int)
{
    return m_pContext->GetBorderThickness();
}

// The size is the item's own, not the view's detail height. A null item is handed on without being
// read, so that RowRect reports it.
URect UListViewDetailsStrategy::GetItemRect(UListItem* item)
{
    return item != nullptr ? RowRect(item, item->GetWidth(), item->GetHeight()) : RowRect(item, 0, 0);
}

void UListViewDetailsStrategy::UpdateItem(UListItem* item)
{
    InvalidateRow(item);
}

void UListViewDetailsStrategy::UpdateItems()
{
    m_pContext->InvalidateRegion(nullptr);
}

// Only the upper end is limited here; a negative index is passed on as it is.
void UListViewDetailsStrategy::SetStartingNum(int index)
{
    m_pContext->SetStartingNumDirectly(std::min(MaxRefreshIndex(), index));
}

void UListViewDetailsStrategy::MoveUp()
{
    m_pContext->MoveCurItem(-1);
}

void UListViewDetailsStrategy::MoveDown()
{
    m_pContext->MoveCurItem(1);
}

void UListViewDetailsStrategy::UpdateOnMouseAction(UListItem* item)
{
    m_pContext->UpdateItem(item);
}

// For a missing item the roles keep the values the caller gave them. The frame role is not set in
// this mode.
void UListViewDetailsStrategy::InitItemColorRole(int index, UString& background, UString& font, UString&)
{
    UListItem* item = m_pContext->GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", "UListViewStrategy", __LINE__);
        return;
    }
    const bool focused = m_pContext->GetFocusState() != 0;
    background = "LISTVIEW_BACKGROUND";
    font = "LISTVIEW_NORMAL_FONT";
    // Selection is tested first, so a selected row under the mouse keeps its selection colours.
    if (item->IsSelected())
    {
        background = focused ? "LISTITEM_SELECTED_FOCUS_BACKGROUND" : "LISTITEM_SELECTED_NONFOCUS_BACKGROUND";
        font = focused ? "LISTVIEW_SELECTED_FOCUS_FONT" : "LISTVIEW_SELECTED_NONFOCUS_FONT";
    }
    else if (item->IsHeightLight() && m_pContext->IsShowMouseMove())
    {
        background = "LISTITEM_MOUSEIN_BACKGROUND";
        font = "LISTVIEW_MOUSEIN_FONT";
    }
}

// Scrolls as little as needed: with rows 3 to 7 shown whole, row 2 becomes the first one, while
// row 9 becomes the last whole one by starting at 9 - 5 + 1 = 5.
bool UListViewDetailsStrategy::EnsureItemVisible(int index)
{
    if (m_pContext == nullptr || !m_pContext->ItemIndexIsValid(index))
        return false;
    const int s = m_pContext->RefreshStartNum();
    // A view lower than a row still shows the row it scrolls to.
    const int whole = std::max(1, GetEntireVisibleCount());
    if (index < s)
        SetStartingNum(index);
    else if (index <= s + whole - 1)
        return false;
    else
        SetStartingNum(index - whole + 1);
    m_pContext->UpdateList(-1);
    return true;
}
