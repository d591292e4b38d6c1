/*
 * Runs a scrollable list. A data provider stores the rows, a strategy object chosen by the view
 * mode does the layout and painting, and this class ties both to input, selection, columns and
 * dragging. Input handlers find the row, change the state, mail the parent and bring the row into
 * view. The current, anchor, hovered, highlighted and active rows are plain pointers that a dying
 * row clears through OnItemDeleted. m_nRefreshStartNum is the index of the first shown row;
 * paging, repainting and the side columns count from it. Changed rows or columns need
 * SetContentResizing, which drops the cached content width.
 */
#include "UListView.h"

#include "CStringFunctions.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UDelegateOnceValues.h"
#include "UEditKeys.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UFontDescriptor.h"
#include "UGestureInfo.h"
#include "UGuiLogger.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListViewDataProvider.h"
#include "UListViewDetailsStrategy.h"
#include "UListViewThumbStrategy.h"
#include "UListviewAlarmee.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UMultiText.h"
#include "UStringArray.h"
#include "UTopmostLayer.h"
#include "UViewHeader.h"
#include "UViewNumberWidget.h"
#include "UViewSelectWidget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>

namespace
{
constexpr int kEncoderManagerId = 0x1000005;
constexpr int kMoveCursorMsg = 0x1001026;

// Cells added to or cut from the end of a row until it has `columns`.
void FitCells(UListItem* item, int columns)
{
    // The constructor adds the cell to the row, so the count grows with each turn. Cutting works
    // from the end: a row of 5 cells fitted to 3 columns keeps its first three, a row of 2 gets
    // one empty cell.
    while (item->GetCellNum() < columns)
        new UListCell(item);
    while (item->GetCellNum() > columns)
        item->RemoveLastCell();
}

// Source codes of 0x100200A.
constexpr short kCodeKey = 511;
constexpr short kCodeFirstLast = 257;
constexpr short kCodeSwitch = 767;

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// The header row's height, read once per process.
int HeadButtonHeight()
{
    return UDelegateOnceValues::Instance()->LayoutInt("ZUF_Default_HeadButton_Height");
}

// The text a row is found and logged by: its first (or current) cell's,
// else its own.
const char* KeyText(UListItem* item, UListCell* cell)
{
    // A row with a cell is known by that cell's text even when it is null; the row's own text
    // counts for rows without cells.
    if (cell != nullptr)
        return cell->GetText();
    return item->GetText();
}
} // namespace

UListView::UListView(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory),
      m_nDetailItemHeight(static_cast<short>(LayoutKey("ZUF_DefaultListItemHeight")))
{
    // Row count, type-ahead timing and layout go through these three objects, so they are made
    // before the rest of the set-up.
    m_pListViewDataProvider = new UListViewDataProvider(this);
    m_pAlarmee = new UListviewAlarmee(this);
    m_pStrategy = new UListViewDetailsStrategy(this);
    SetCornerSpec(8, 8);
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetTipEnable(true);
    SetTransparentToParent(false);
    SetBorderCreateStrategy(LayoutKey("ZUF_ListViewBorderStrategy"),
                            static_cast<unsigned>(LayoutKey("ZUF_ListViewBorderColor")));
}

UListView::~UListView()
{
    // The drag proxy is a whole list view with rows of its own; it goes first, while this view is
    // still complete.
    delete m_pDragProxy;
    m_pDragProxy = nullptr;
    delete m_pEncoderApplicant;
    m_pEncoderApplicant = nullptr;
    // The alarm is taken off before its object is deleted, so that it cannot fire into freed
    // memory.
    m_pAlarmee->Unregister();
    delete m_pAlarmee;
    m_pAlarmee = nullptr;
    HideTip();
    // The rows go while the store already answers as empty: a row's cells
    // may ask the view on their way.
    m_pListViewDataProvider->GetDataProvideStrategy()->ClearData();
    delete m_pListViewDataProvider;
    // GetCount, IsEmpty and GetItemIndex test this pointer, and UpdateItem, GetItemWidth and
    // GetItemHeight test the strategy's; cleared pointers let them answer as an empty view while
    // the rest is taken down.
    m_pListViewDataProvider = nullptr;
    delete m_pStrategy;
    m_pStrategy = nullptr;
}

// --- rows -----------------------------------------------------------------------------

bool UListView::ItemFormatFitColumnSetting(UListItem* item)
{
    // A row without cells shows its own text; a view without columns takes
    // any row.
    return m_Width.empty() || item->GetCellNum() == 0 || item->GetCellNum() == GetColumnCounter();
}

// Returns how many cells were added or cut: a row of 2 cells in a view of 5 columns gives 3, a
// fitting row 0.
int UListView::FitItemToColumns(UListItem* item)
{
    if (ItemFormatFitColumnSetting(item))
        return 0;
    UException::Assert("ItemFormatFitColumnSetting(new_item,m_Width)", "", "UListView", __LINE__);
    const int changed = std::abs(item->GetCellNum() - GetColumnCounter());
    FitCells(item, GetColumnCounter());
    return changed;
}

void UListView::InsertItem(UListItem* item)
{
    InsertItem(item, -1);
}

int UListView::InsertItem(UListItem* item, int index)
{
    if (item == nullptr)
        return -1;
    FitItemToColumns(item);
    const int total = GetCount();
    // A negative index appends. An index past the end is reported and appends too: index 7 in a
    // list of 3 rows becomes 3.
    int at = index < 0 ? total : index;
    if (at > total)
    {
        UException::Assert("index <= total", "", "UListView", __LINE__);
        at = total;
    }
    // The row gets its view before it enters the store, because a row without one reports an error
    // as soon as it is compared or asked for a cell position.
    item->SetListView(this);
    m_pListViewDataProvider->InsertItem(item, at);
    NotifyNumberColumnCount();
    SetContentResizing();
    // The row stands at `at` when the store took it (a search would make
    // filling a long list quadratic).
    return GetCount() > total ? at : m_pListViewDataProvider->GetItemIndex(item);
}

void UListView::InsertItem(UListView* other, int index, bool select)
{
    if (other == nullptr || other == this)
        return;
    // The count is taken once, and the view itself was ruled out as the source above; copying a
    // list into itself would move the rows being read.
    const int n = other->GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* source = other->GetItem(i);
        if (source == nullptr)
            continue;
        UListItem* copy = source->Clone();
        // The copy is fitted quietly: a copy of another view's row is
        // expected to differ.
        FitCells(copy, GetColumnCounter());
        // Copies keep the order of the source: index 2 puts them at 2, 3, 4 and so on, limited to
        // the current end. A negative index appends each one.
        const int at = InsertItem(copy, index < 0 ? -1 : std::min(index + i, GetCount()));
        // In single-select mode each call first clears the selection, so the last copy is the one
        // left selected.
        if (select && at >= 0)
            SetSelected(at, true);
    }
}

bool UListView::RemoveItem(int index)
{
    if (!ItemIndexIsValid(index))
    {
        UException::Assert("index >= 0 && index < GetCount()", "", "UListView", __LINE__);
        return false;
    }
    return RemoveItem(GetItem(index));
}

bool UListView::RemoveItem(UListItem* item)
{
    // After a successful removal the row must not be touched any more. False means that the row
    // was null or the provider did not remove it.
    if (item == nullptr || !m_pListViewDataProvider->RemoveItem(item))
        return false;
    // The row's destructor dropped every reference to it.
    AdjustRefreshIndex();
    NotifyNumberColumnCount();
    SetContentResizing();
    return true;
}

void UListView::RemoveItem(int start, int size)
{
    if (size <= 0)
    {
        UException::Assert("size > 0", "", "UListView", __LINE__);
        return;
    }
    const int total = GetCount();
    int from = start;
    int n = 0;
    // A negative start removes from the end: with 10 rows, size 3 takes rows 7 to 9. A start of 8
    // with size 5 is cut down to the 2 rows left.
    if (start < 0)
    {
        n = std::min(size, total);
        from = total - n;
    }
    else
    {
        if (start >= total)
        {
            UException::Assert("index >= 0 && index < total", "", "UListView", __LINE__);
            return;
        }
        n = std::min(size, total - start);
    }
    // The same index is used each time, as the following rows move up by one after each removal.
    for (int i = 0; i < n; ++i)
        RemoveItem(GetItem(from));
}

void UListView::Clear()
{
    if (IsEmpty())
        return;
    // Deselection comes first, while the rows still exist; on an empty list SetAllSelected does
    // nothing.
    SetAllSelected(false);
    // The remembered rows are dropped here and not left to the rows' destructors, so the pointers
    // are right whatever the provider does with its rows.
    m_pCurItem = m_pAnchorItem = m_pMouseHabitatItem = m_pActiveItem = m_pHighlightedItem = nullptr;
    m_nRefreshStartNum = 0;
    m_pListViewDataProvider->ClearItem();
    SetContentResizing();
    if (mViewHeader != nullptr)
        mViewHeader->Repaint();
    UpdateList(-1);
}

int UListView::GetCount()
{
    return m_pListViewDataProvider != nullptr ? m_pListViewDataProvider->GetItemSize() : 0;
}

bool UListView::IsEmpty()
{
    return m_pListViewDataProvider == nullptr || m_pListViewDataProvider->IsEmpty() || GetCount() == 0;
}

UListItem* UListView::GetItem(int index)
{
    return ItemIndexIsValid(index) ? m_pListViewDataProvider->GetItem(index) : nullptr;
}

int UListView::GetItemIndex(UListItem* item)
{
    return item != nullptr && m_pListViewDataProvider != nullptr ? m_pListViewDataProvider->GetItemIndex(item) : -1;
}

bool UListView::ItemIndexIsValid(int index)
{
    return index >= 0 && index < GetCount();
}

int64_t UListView::GetItemData(int index)
{
    if (!ItemIndexIsValid(index))
    {
        UException::Assert("index >= 0 && index < GetCount()", "", "UListView", __LINE__);
        return 0;
    }
    return GetItem(index)->GetData();
}

void UListView::SetItemData(int index, int64_t data)
{
    if (!ItemIndexIsValid(index))
    {
        UException::Assert("index >= 0 && index < GetCount()", "", "UListView", __LINE__);
        return;
    }
    GetItem(index)->SetData(data);
}

UListCell* UListView::GetCell(short column, int row)
{
    if (IsEmpty() || !ItemIndexIsValid(row) || column < 0)
        return nullptr;
    // The column is checked against the first row too: a column that row 0 lacks answers null even
    // if the asked row has a cell there.
    UListItem* first = GetItem(0);
    if (first == nullptr || column >= first->GetCellNum())
        return nullptr;
    UListItem* item = GetItem(row);
    return item != nullptr ? item->GetCell(column) : nullptr;
}

const char* UListView::GetString(short column, int row)
{
    UListItem* item = GetItem(row);
    if (item == nullptr)
        return nullptr;
    // A view without columns shows the rows' own texts, so the column is ignored here and in
    // SetString.
    if (m_Width.empty())
        return item->GetText();
    UListCell* cell = column >= 0 && column < GetColumnCounter() ? item->GetCell(column) : nullptr;
    return cell != nullptr ? cell->GetText() : nullptr;
}

void UListView::SetString(short column, int row, const char* text)
{
    UListItem* item = GetItem(row);
    if (item == nullptr)
        return;
    if (m_Width.empty())
    {
        item->SetText(text);
        SetContentResizing();
        return;
    }
    UListCell* cell = column >= 0 && column < GetColumnCounter() ? item->GetCell(column) : nullptr;
    // The plain cell just stores the text; the caller repaints the row with UpdateItem or
    // UpdateList.
    if (cell != nullptr)
        cell->SetText(text);
}

void UListView::SwapItem(int index1, int index2)
{
    m_pListViewDataProvider->SwapItem(index1, index2);
}

void UListView::SetItemPosi(int index, int newIndex)
{
    m_pListViewDataProvider->SetItemPosi(index, newIndex);
}

void UListView::SetDisabled(int index, bool disabled)
{
    if (UListItem* item = GetItem(index))
        item->SetDisabled(disabled);
}

void UListView::SetEnable(bool enable)
{
    UScrollArea::SetEnable(enable);
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* item = GetItem(i);
        if (item == nullptr)
            continue;
        // Each row takes the view's state, so a row that was disabled on its own is enabled again
        // when the view is.
        item->SetDisabled(!enable);
        // The cells are told directly as well, because the row passes the state on when its own
        // flag changes: a cell added to a disabled row would be left out.
        for (int c = 0; c < item->GetCellNum(); ++c)
            item->GetCell(static_cast<short>(c))->SetDisabled(!enable);
    }
}

void UListView::OnItemDeleted(const UListItem* item)
{
    // Every member that remembers a row has to be in this list, and likewise in Clear and
    // ForgetRememberedRows; a pointer left out would outlive its row.
    for (UListItem** remembered :
         {&m_pCurItem, &m_pAnchorItem, &m_pMouseHabitatItem, &m_pHighlightedItem, &m_pActiveItem})
    {
        if (*remembered == item)
            *remembered = nullptr;
    }
}

void UListView::ForgetRememberedRows()
{
    // Used when the store is exchanged: the old rows may live on there, so no destructor would
    // clear these pointers, and the start index counted rows of the old store.
    m_pCurItem = m_pAnchorItem = m_pMouseHabitatItem = m_pActiveItem = m_pHighlightedItem = nullptr;
    m_nRefreshStartNum = 0;
}

// --- columns and header ---------------------------------------------------------------

void UListView::SetColumns(short count, const short* widths)
{
    // The three vectors always get the same length, which lets the other methods check a column
    // against one count. Visibility and alignment are reset, so both are set after the widths. The
    // callers make sure that widths is not null and count is positive.
    m_Width.assign(widths, widths + count);
    m_CellVisible.assign(static_cast<size_t>(count), true);
    m_CellAligns.assign(static_cast<size_t>(count), Align_Left);
}

int UListView::SetCellsWidth(short count, const short* widths)
{
    if (widths == nullptr || count <= 0)
    {
        UException::Assert("width && cell_num > 0", "", "UListView", __LINE__);
        return 0;
    }
    SetColumns(count, widths);
    SetContentResizing();
    // The sum covers all columns, as they have just been made visible: 50, 30 and 40 give 120.
    int sum = 0;
    for (int16_t w : m_Width)
        sum += w;
    return sum;
}

void UListView::SetCellWidths(const std::vector<int16_t>& widths)
{
    // An empty list turns the view into one without columns, where rows show their own text;
    // SetCellsWidth would report a count of 0 instead.
    if (widths.empty())
    {
        m_Width.clear();
        m_CellVisible.clear();
        m_CellAligns.clear();
        SetContentResizing();
        return;
    }
    SetCellsWidth(static_cast<short>(widths.size()), widths.data());
}

// Resizes the columns of an existing header without building it anew. Setting the widths also
// makes hidden columns visible again in the view's own list and sets their alignment to the left.
int UListView::SetHeaderWidth(short count, const short* widths)
{
    if (mViewHeader == nullptr)
    {
        UException::Assert("mViewHeader", "", "UListView", __LINE__);
        return 0;
    }
    const int sum = SetCellsWidth(count, widths);
    if (widths == nullptr || count <= 0)
        return sum;
    for (short c = 0; c < count; ++c)
        mViewHeader->ResetCellSize(c, widths[c]);
    return sum;
}

void UListView::CreateHeader(short count, const short* widths, char* const* titles)
{
    // Thumbnail mode has no header; SetViewMode deletes it on the way there.
    if (m_eViewMode != DetailsMode)
        return;
    delete mViewHeader;
    mViewHeader = nullptr;
    // A sum of 0 alone is no reason to stop, since columns may all have width 0; it ends here when
    // there are no widths or no columns. The old header is gone by then.
    if (SetCellsWidth(count, widths) == 0 && (widths == nullptr || count <= 0))
        return;
    // Taken after the old header was deleted, so that the header does not count in the viewport.
    // The left edge lies behind the side columns, which therefore have to exist before the header.
    const URect vp = ViewPort();
    mViewHeader = new UViewHeader(this, -2, vp.Left(), 0, vp.Width(), HeadButtonHeight(), count, widths, titles);
    if (mViewHeader == nullptr)
    {
        UException::Assert("mViewHeader", "", "UListView", __LINE__);
        return;
    }
    for (short c = 0; c < count; ++c)
        mViewHeader->SetCellTextHAlign(c, m_CellAligns[static_cast<size_t>(c)]);
    mViewHeader->SetColumnContentMargin(GetColumnContentMargin());
    // Hands over the flag that SetSortable kept while there was no header.
    mViewHeader->SetSortable(m_bSortable, -1);
    mViewHeader->Show();
    SetCornerEnable(Corner_TopLeft, false);
    SetCornerEnable(Corner_TopRight, false);
    // Other columns mean another width, so both scroll positions go back to the start before the
    // content is measured again.
    ResetOffsetX();
    SetOffsetY(0);
    m_nRefreshStartNum = 0;
    SetContentResizing();
    if (m_pNumberWidget != nullptr)
    {
        UStringArray names;
        for (short c = 0; c < count; ++c)
            names.insert(UString(titles != nullptr ? titles[c] : nullptr));
        m_pNumberWidget->SetHeaderInfo(count, &names, &m_CellVisible);
    }
}

void UListView::SetCellVisible(short count, bool* visible)
{
    if (count <= 0 || visible == nullptr)
    {
        UException::Assert("cell_num > 0 && visible", "", "UListView", __LINE__);
        return;
    }
    if (count != GetColumnCounter())
    {
        UException::Assert("cell_num == GetColumnCounter()", "", "UListView", __LINE__);
        return;
    }
    // The view's flags, the header and, below, the number column's list are changed together, so
    // that all three name the same visible columns.
    for (short c = 0; c < count; ++c)
    {
        m_CellVisible[static_cast<size_t>(c)] = visible[c];
        if (mViewHeader != nullptr)
            mViewHeader->SetCellVisible(c, visible[c]);
    }
    if (m_pNumberWidget != nullptr)
        m_pNumberWidget->SetItemSelects(count, &m_CellVisible);
    SetContentResizing();
    Repaint();
}

bool UListView::GetCellVisible(int column)
{
    if (column < 0 || column >= GetColumnCounter())
    {
        UException::Assert("cell_index >= 0 && cell_index < GetColumnCounter()", "", "UListView", __LINE__);
        return false;
    }
    return m_CellVisible[static_cast<size_t>(column)];
}

void UListView::SetCellTextHAlign(short column, UTextHAlign align)
{
    if (column < 0 || column >= GetColumnCounter())
        return;
    m_CellAligns[static_cast<size_t>(column)] = align;
    if (mViewHeader != nullptr)
        mViewHeader->SetCellTextHAlign(column, align);
}

UTextHAlign UListView::GetCelltextHAlign(short column)
{
    return column >= 0 && column < GetColumnCounter() ? m_CellAligns[static_cast<size_t>(column)] : Align_Left;
}

int UListView::GetCellWidth(int column) const
{
    // A hidden column still answers its stored width; code that adds up positions has to ask
    // GetCellVisible as well, as UListItem::GetCellXPosi does.
    return column >= 0 && column < GetColumnCounter() ? m_Width[static_cast<size_t>(column)] : 0;
}

void UListView::SetSortable(bool sortable, int column)
{
    // With a header the setting belongs to the header. Without one there is nowhere to keep a
    // single column, so a column is reported and just the general flag waits for CreateHeader.
    if (mViewHeader != nullptr)
    {
        mViewHeader->SetSortable(sortable, column);
        return;
    }
    if (column >= 0)
        UException::Assert("0>index", "No header no sorter", "UListView", __LINE__);
    m_bSortable = sortable;
}

void UListView::AddIconForHeaderTitle(int column, const char* icon, short x, unsigned colour, UWidgetState state)
{
    if (mViewHeader == nullptr || column < 0 || column >= GetColumnCounter())
        return;
    if (UButton* title = mViewHeader->GetColumnTitle(column))
    {
        title->AddIcon(icon, x, colour, state);
        title->Repaint();
    }
}

void UListView::DecorateHeader(UWidget* widget, short column, short x, short y)
{
    if (widget == nullptr || mViewHeader == nullptr || column < 0 || column >= GetColumnCounter())
        return;
    if (UButton* title = mViewHeader->GetColumnTitle(column))
    {
        widget->ResetParent(title);
        widget->SetPosi(x, y);
        title->Repaint();
    }
}

int UListView::HeaderButtonHeight()
{
    return HeadButtonHeight();
}

void UListView::CreateViewSelectWidget(int width, bool headerCell)
{
    // The side columns come before the header, because CreateHeader takes its position and width
    // from the viewport they leave free.
    if (mViewHeader != nullptr)
        UException::Assert("NULL == mViewHeader", "", "UListView", __LINE__);
    delete m_pSelectWidget;
    m_pSelectWidget = new UViewSelectWidget(this, -1, 0, 0, static_cast<short>(width), GetHeight());
    m_bSelectHeadCell = headerCell;
    // The button column starts below its own header panel, or at the top without one;
    // SetDetailItemHeight uses the same rule when it builds the buttons again.
    const int head = headerCell ? HeaderButtonHeight() : 0;
    if (headerCell)
        m_pSelectWidget->CreateHeaderPanel(head);
    m_pSelectWidget->CreateButtonSpec(head, m_nDetailItemHeight);
    m_pSelectWidget->SetSelectable(m_bSelectable);
    m_pSelectWidget->SetMultiSelection(m_eSelectMode != SINGLE_SELECT);
    m_pSelectWidget->Show();
    SetContentResizing();
}

void UListView::CreateViewNumberWidget(int width, bool headerCell)
{
    if (mViewHeader != nullptr)
        UException::Assert("NULL == mViewHeader", "", "UListView", __LINE__);
    delete m_pNumberWidget;
    // The number column stands to the right of the select column, so the select column is made
    // first when both are wanted.
    const short x = m_pSelectWidget != nullptr ? m_pSelectWidget->GetWidth() : 0;
    m_pNumberWidget = new UViewNumberWidget(this, -1, x, 0, static_cast<short>(width), GetHeight());
    if (headerCell)
        m_pNumberWidget->CreateHeaderPanel(HeaderButtonHeight());
    m_pNumberWidget->CreateNumberPanel(m_nDetailItemHeight, GetCount());
    m_pNumberWidget->Show();
    SetContentResizing();
}

void UListView::OnColumnContentMarginChanged()
{
    if (mViewHeader != nullptr)
        mViewHeader->SetColumnContentMargin(GetColumnContentMargin());
}

int UListView::GetCellNumByX(short x)
{
    if (m_eViewMode != DetailsMode)
        return -1;
    const int b = GetBorderThickness();
    // x comes in screen coordinates and is made relative to the view; the border and everything
    // right of the viewport belong to no column.
    const int rx = x - GetPosi()->GetX();
    if (rx < b || rx >= ViewPort().Right())
        return -1;
    if (m_Width.empty())
        return 0;
    // Cells start at the row's left edge, after the side columns.
    int sum = b + GetLeftHeaderWidth() - GetOffsetX();
    // sum is the right edge of column c. With border 1, no side columns, scroll 20 and widths 50
    // and 40 the edges are 31 and 71: x 30 is column 0 and x 40 column 1. Anything beyond the last
    // edge counts as the last column.
    for (int c = 0; c < GetColumnCounter(); ++c)
    {
        sum += m_Width[static_cast<size_t>(c)];
        if (sum >= rx)
            return c;
    }
    return GetColumnCounter() - 1;
}

int UListView::GetSingleColumnVisibleNodesRight(short column)
{
    if (column < 0 || column >= GetColumnCounter())
        return -1;
    UFontDescriptor* font = GetTextFont();
    // Measures each row of the list, not just the shown ones, so the cost grows with the list. A
    // picture of 16 beside a text of 60 makes 76, and the content margin is added once at the end.
    int widest = 0;
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* item = GetItem(i);
        UListCell* cell = item != nullptr ? item->GetCell(column) : nullptr;
        if (cell == nullptr)
            continue;
        int w = 0;
        if (const UImage* picture = cell->GetPicture())
            w += picture->Width();
        if (cell->GetText() != nullptr && font != nullptr)
            w += font->GetStringDim(cell->GetText()).width;
        widest = std::max(widest, w);
    }
    // Column widths are stored in 16 bits, so without a screen the limit is the largest value that
    // fits.
    int screenWidth = 0x7FFF;
    if (UGraphObject* screen = GetScreen())
        screenWidth = screen->GetWidth();
    return std::min(widest + GetColumnContentMargin(), screenWidth);
}

// --- selection and current row ----------------------------------------------------------

void UListView::SetSelectionMode(Selection_Mode mode)
{
    m_eSelectMode = mode;
    if (m_pSelectWidget != nullptr)
        m_pSelectWidget->SetMultiSelection(mode != SINGLE_SELECT);
}

void UListView::SetSelectable(bool on)
{
    m_bSelectable = on;
    if (m_pSelectWidget != nullptr)
        m_pSelectWidget->SetSelectable(on);
}

void UListView::SetSelected(int index, bool selected)
{
    // The selection is cleared before the index is checked, so selecting an invalid index in
    // single-select mode leaves nothing selected.
    if (m_eSelectMode == SINGLE_SELECT && selected)
        SetAllSelected(false);
    if (ItemIndexIsValid(index))
        m_pListViewDataProvider->SetItemSelected(index, selected);
}

void UListView::SetSelected(UListItem* item, bool selected)
{
    const int index = GetItemIndex(item);
    if (index >= 0)
        SetSelected(index, selected);
}

void UListView::SetAllSelected(bool selected)
{
    if (!IsEmpty())
        m_pListViewDataProvider->SetAllSelected(selected);
}

bool UListView::HasItemSelected()
{
    return !IsEmpty() && m_pListViewDataProvider->HasItemSelected();
}

bool UListView::CalculateIsSelectedAll()
{
    return !IsEmpty() && m_pListViewDataProvider->CalculateIsSelectedAll();
}

int UListView::GetCurSel()
{
    // Another mode is reported, but the search still runs and gives the first selected row.
    if (m_eSelectMode != SINGLE_SELECT)
        UException::Assert("m_eSelectMode == SINGLE_SELECT", "", "UListView", __LINE__);
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (m_pListViewDataProvider->GetItemIsSelected(i))
            return i;
    return -1;
}

const std::vector<int>& UListView::GetSelItems()
{
    // The answer is a reference to a member that the next call fills anew, in ascending order; a
    // caller that changes the selection or the rows while using it needs a copy, as in
    // OnDragBegin.
    m_SelItems.clear();
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (m_pListViewDataProvider->GetItemIsSelected(i))
            m_SelItems.push_back(i);
    return m_SelItems;
}

void UListView::SetCurVisible(int index, bool select)
{
    if (!ItemIndexIsValid(index))
        return;
    UListItem* item = GetItem(index);
    // For the row that is current already the selection stays as it is and no mail goes out; the
    // row is just scrolled into view.
    if (select && item != m_pCurItem)
    {
        SetAllSelected(false);
        SetSelected(index, true);
        // The mail goes out before m_pCurItem changes, so during it the view still has the former
        // current row.
        MailToParent(MAIL_CURRENT_CHANGED, 1, index);
        m_pCurItem = item;
    }
    ResetScrollBars();
    if (!m_pStrategy->EnsureItemVisible(index))
        UpdateItems();
}

void UListView::SetCurItem(int index)
{
    // An invalid index gives null and so clears the current row. Nothing is selected, scrolled or
    // mailed here.
    m_pCurItem = GetItem(index);
}

void UListView::SetCurActiveItem(UListItem* item)
{
    // A second activation inside the same row must not deactivate it, because the cell was
    // activated just before this call.
    if (item == m_pActiveItem)
        return;
    if (m_pActiveItem != nullptr)
        m_pActiveItem->Deactivate();
    m_pActiveItem = item;
}

void UListView::DeactivateAll()
{
    // Asking one row is enough, as SetCurActiveItem deactivates the former one at each change. The
    // pointer is kept, so the row still counts as the active one.
    if (m_pActiveItem != nullptr)
        m_pActiveItem->Deactivate();
}

void UListView::SetCurHeightLightItem(UListItem* item, bool notify)
{
    if (item == m_pHighlightedItem)
        return;
    // The old row loses its highlight before the new one gets it, so at most one row carries it.
    // Callers that pass false for notify mail the parent themselves afterwards.
    if (m_pHighlightedItem != nullptr)
        m_pHighlightedItem->SetHeightLight(false);
    m_pHighlightedItem = item;
    if (item != nullptr)
        item->SetHeightLight(true);
    if (notify)
        NotifyParentOnItemAttended(0, GetItemIndex(item));
}

void UListView::MoveCurItem(short delta)
{
    if (!m_bSelectable || delta == 0 || IsEmpty())
        return;
    const int current = GetItemIndex(m_pCurItem);
    // Without a current row any step lands on row 0. Otherwise the step stops at the ends: from
    // row 8 of 10 a delta of 5 gives 9.
    const int target = current < 0 ? 0 : std::clamp(current + delta, 0, GetCount() - 1);
    SetCurVisible(target, true);
    NotifyParentOnItemSelected(kCodeKey, target);
}

void UListView::MoveUp()
{
    m_pStrategy->MoveUp();
}

void UListView::MoveDown()
{
    m_pStrategy->MoveDown();
}

void UListView::MoveLeft()
{
    m_pStrategy->MoveLeft();
}

void UListView::MoveRight()
{
    m_pStrategy->MoveRight();
}

void UListView::OnReqViewWidgetSelectAll(bool selected)
{
    SetAllSelected(selected);
    MailToParent(MAIL_SELECT_ALL, selected ? 1 : 0, 0);
}

void UListView::OnReqViewWidgetSelectItem(int offset, bool selected)
{
    // The select column counts from the first shown row: with start 20, offset 3 is row 23.
    const int row = m_nRefreshStartNum + offset;
    if (row < 0 || row >= GetCount())
    {
        UException::Assert("cur_index < (int)(m_pListViewDataProvider->GetItemSize())", "", "UListView", __LINE__);
        return;
    }
    SetSelected(row, selected);
    NotifyParentOnItemSelected(CODE_SELECT_COLUMN, row);
}

void UListView::CalculateVisibleItemSelectFeature(std::vector<bool>& flags, int& count)
{
    flags.clear();
    const int s = m_nRefreshStartNum;
    // One line of items more than the visible count is taken, cut at the end of the list: with
    // start 10, 5 visible and one item per line, the flags cover rows 10 to 15.
    const int end = std::min(GetCount(), s + GetVisibleCount() + ItemNumPerRow());
    for (int i = s; i < end; ++i)
        flags.push_back(m_pListViewDataProvider->GetItemIsSelected(i));
    count = 0;
}

void UListView::OnSelectionChanged()
{
    HandleViewWidgetSelectWork();
}

void UListView::HandleViewWidgetSelectWork()
{
    // SetContentResizing gets here on nearly any change, also in views without a select column, so
    // both pointers are tested first.
    if (m_pSelectWidget == nullptr || m_pListViewDataProvider == nullptr)
        return;
    std::vector<bool> flags;
    int count = 0;
    CalculateVisibleItemSelectFeature(flags, count);
    m_pSelectWidget->UpdateButtonSpec(0, flags);
    // With nothing visible the box for all rows stays unchecked.
    m_pSelectWidget->SetAllChecked(GetVisibleCount() != 0 && CalculateIsSelectedAll());
}

// --- scrolling and paging ------------------------------------------------------------------

void UListView::SetStartingNum(int index)
{
    const int total = GetCount();
    // Valid are the indices of existing rows, and 0 for an empty list.
    if (!((total > 0 && index >= 0 && index < total) || (total == 0 && index == 0)))
        UException::Assert("(total > 0 && starting_item >= 0 && starting_item < total) || (total==0 && starting_item==0)",
                           "", "UListView", __LINE__);
    m_pStrategy->SetStartingNum(index);
}

void UListView::SetStartingNumDirectly(int index)
{
    // Returning on an unchanged index also spares an open editor, which the end of this method
    // would close.
    if (index == m_nRefreshStartNum)
        return;
    const int total = GetCount();
    m_nRefreshStartNum = total <= 0 ? 0 : std::clamp(index, 0, total - 1);
    // The rows now stand at other places, so an editor opened over a cell would no longer lie on
    // it.
    DeactivateAll();
}

void UListView::AdjustRefreshIndex()
{
    if (IsEmpty())
    {
        m_nRefreshStartNum = 0;
        return;
    }
    // The strategy's own count is needed here. The view's GetEntireVisibleCount is already limited
    // to the rows left after the start, so this test would always hold with it and a start too
    // near the end would stay.
    if (GetCount() - m_nRefreshStartNum >= m_pStrategy->GetEntireVisibleCount())
        return;
    // If all rows fit, the list starts at 0; otherwise at the last start that the strategy allows,
    // kept within the rows.
    if (GetViewPortHeight() >= m_pStrategy->TotalItemsHeight())
        m_nRefreshStartNum = 0;
    else
        m_nRefreshStartNum = std::clamp(m_pStrategy->MaxRefreshIndex(), 0, GetCount() - 1);
}

void UListView::NotifyNumberColumnCount()
{
    if (m_pNumberWidget != nullptr)
        m_pNumberWidget->CreateNumberPanel(m_nDetailItemHeight, GetCount());
}

void UListView::NotifyNumberColumnRowY()
{
    if (m_pNumberWidget != nullptr && !IsEmpty())
        m_pNumberWidget->ScrollNumberPanel(GetItemYPosi(0));
}

void UListView::ResynchronizeRows()
{
    OnSelectionChanged();
    NotifyNumberColumnRowY();
}

void UListView::UpdateList(int start)
{
    if (mViewHeader != nullptr)
        mViewHeader->Repaint();
    // A negative start keeps the present position. UpdateList for a row outside this view comes in
    // with -1 as well, and so just repaints.
    if (start >= 0)
        SetStartingNum(start);
    SetContentScrolling();
    m_pStrategy->UpdateItems();
    ResynchronizeRows();
}

void UListView::UpdateList(UListItem* item)
{
    UpdateList(GetItemIndex(item));
}

void UListView::UpdateItems()
{
    m_pStrategy->UpdateItems();
    ResynchronizeRows();
}

void UListView::UpdateItem(int index)
{
    // An index equal to the count is let through without a report; GetItem then gives null and
    // nothing is painted.
    if (index < 0 || index > GetCount())
    {
        UException::Assert("index >= 0 && index <= GetCount()", "", "UListView", __LINE__);
        return;
    }
    if (UListItem* item = GetItem(index))
        m_pStrategy->UpdateItem(item);
}

void UListView::UpdateItem(UListItem* item)
{
    UpdateItem(item, GetItemIndex(item));
}

void UListView::UpdateItem(UListItem* item, int index)
{
    if (item == nullptr || index < 0 || m_pStrategy == nullptr)
        return;
    const int s = m_nRefreshStartNum;
    // Rows outside the shown range need no painting. The range reaches one line of items past the
    // visible count: start 10, 5 visible and one item per line cover rows 10 to 15.
    if (index >= s && index < s + GetVisibleCount() + ItemNumPerRow())
        m_pStrategy->UpdateItem(item);
}

void UListView::UpdateOnMouseAction(UListItem* item)
{
    if (m_pStrategy != nullptr)
        m_pStrategy->UpdateOnMouseAction(item);
}

void UListView::PageDown()
{
    // The step is the number of rows shown whole, so a row cut off at the bottom comes up whole at
    // the top of the next page.
    const int whole = GetEntireVisibleCount();
    if (m_nRefreshStartNum + whole < GetCount())
        SetStartingNumDirectly(m_nRefreshStartNum + whole);
    UpdateList(m_nRefreshStartNum);
}

void UListView::PageUp()
{
    // Stops at the top: from start 3 with 4 whole rows the new start is 0.
    if (m_nRefreshStartNum > 0)
        SetStartingNumDirectly(std::max(0, m_nRefreshStartNum - GetEntireVisibleCount()));
    UpdateList(m_nRefreshStartNum);
}

bool UListView::ContinuablePageDown()
{
    // The count is limited to the remaining rows: with 10 rows, room for 4 and start 8 it is 2,
    // and 8 + 2 is not below 10, so there is no further page.
    return m_nRefreshStartNum + GetEntireVisibleCount() < GetCount();
}

bool UListView::ContinuablePageUp()
{
    return m_nRefreshStartNum > 0;
}

void UListView::ScrollToViewBottom()
{
    if (IsEmpty())
        return;
    const int last = GetCount() - 1;
    // Nothing moves when the last row is already shown whole.
    if (last < m_nRefreshStartNum + GetEntireVisibleCount())
        return;
    SetStartingNum(last);
    // The start was set by the strategy just before, so -1 leaves it alone.
    UpdateList(-1);
}

void UListView::ScrollViewByItemsNum(int n)
{
    if (IsEmpty() || n == 0)
        return;
    // A step that would leave the list is dropped, not shortened: from start 2 a step of -5 stays
    // at 2. A start too near the end is then pulled back by AdjustRefreshIndex.
    if (ItemIndexIsValid(m_nRefreshStartNum + n))
        SetStartingNumDirectly(m_nRefreshStartNum + n);
    AdjustRefreshIndex();
    UpdateList(m_nRefreshStartNum);
}

int UListView::GetVisibleCount()
{
    if (IsEmpty())
        return 0;
    // The strategy tells how many items have room; near the end fewer are left: with 10 rows, room
    // for 6 and start 7 the answer is 3.
    return std::min(m_pStrategy->GetVisibleCount(), GetCount() - m_nRefreshStartNum);
}

int UListView::GetEntireVisibleCount()
{
    if (IsEmpty())
        return 0;
    return std::min(m_pStrategy->GetEntireVisibleCount(), GetCount() - m_nRefreshStartNum);
}

int UListView::GetVisibleRowNum()
{
    return m_pStrategy->GetVisibleRowNum();
}

int UListView::ItemNumPerRow()
{
    return m_pStrategy->ItemNumPerRow();
}

int UListView::TotalRowNum()
{
    return m_pStrategy->TotalRowNum();
}

int UListView::TotalItemsHeight()
{
    return m_pStrategy->TotalItemsHeight();
}

int UListView::MaxRefreshIndex()
{
    return m_pStrategy->MaxRefreshIndex();
}

int UListView::GetItemWidth()
{
    return m_pStrategy != nullptr ? m_pStrategy->GetItemWidth() : 0;
}

int UListView::GetItemHeight()
{
    return m_pStrategy != nullptr ? m_pStrategy->GetItemHeight() : 0;
}

int UListView::GetItemHeight(int index)
{
    return m_pListViewDataProvider->GetItemHeight(index);
}

int UListView::GetItemXPosi(int index)
{
    return static_cast<int16_t>(m_pStrategy->GetItemXPosi(index) + ViewPort().Left());
}

int UListView::GetItemYPosi(int index)
{
    return static_cast<int16_t>(m_pStrategy->GetItemYPosi(index) + ViewPort().Top());
}

URect UListView::GetItemRect(int index)
{
    UListItem* item = GetItem(index);
    return item != nullptr ? m_pStrategy->GetItemRect(item) : URect();
}

URect UListView::GetItemRect(UListItem* item)
{
    return GetItemIndex(item) >= 0 ? m_pStrategy->GetItemRect(item) : URect();
}

int UListView::GetItemIndexByPosi(short x, short y)
{
    if (IsEmpty())
        return -1;
    URect vp = ViewPort();
    // The area is widened to the left by the side columns, so a point beside a row in the select
    // or number column finds that row too.
    vp.SetRect(vp.Left() - GetLeftHeaderWidth(), vp.Top(), vp.Right(), vp.Bottom());
    const int rx = x - GetPosi()->GetX();
    const int ry = y - GetPosi()->GetY();
    if (rx < vp.Left() || rx >= vp.Right() || ry < vp.Top() || ry >= vp.Bottom())
        return -1;
    // At least 1, because the next line divides by it. The division rounds up: 7 items at 3 per
    // line take 3 lines.
    const int perRow = std::max(1, ItemNumPerRow());
    const int shownRows = (GetVisibleCount() + perRow - 1) / perRow;
    // Below the last shown line there is no row, though the viewport goes on when the list is
    // short.
    if (ry - vp.Top() >= GetBorderThickness() + shownRows * GetItemHeight())
        return -1;
    return m_pStrategy->GetItemIndexByPosi(static_cast<short>(rx - vp.Left()), static_cast<short>(ry - vp.Top()),
                                           GetBorderThickness());
}

void UListView::MoveCursorToItemVertically(int index)
{
    if (!ItemIndexIsValid(index))
        return;
    // The middle of the row in screen coordinates: a row at 60 with height 20 in a view at 100
    // gives 170.
    const int y = GetItemYPosi(index) + GetItemHeight() / 2 + GetPosi()->GetY();
    int cx = 0, cy = 0;
    UCursor* cursor = GetCursor();
    if (cursor != nullptr)
    {
        cx = cursor->GetPosiX();
        cy = cursor->GetPosiY();
    }
    int x = cx;
    // In details mode the pointer keeps its x and moves up or down; a thumbnail can stand in any
    // column, so there the x is moved to its middle as well.
    if (m_eViewMode == ThumbnailMode)
        x = GetPosi()->GetX() + GetItemXPosi(index) + m_nThumbWidth / 2;
    if (x == cx && y == cy)
        return;
    SendSyncMessageL(Id_Screen, kMoveCursorMsg, 0, static_cast<unsigned short>(y), static_cast<unsigned short>(x));
}

// --- display ------------------------------------------------------------------------------

void UListView::SetViewMode(View_Mode mode)
{
    switch (mode)
    {
    case DetailsMode:
        m_eViewMode = mode;
        delete m_pStrategy;
        m_pStrategy = new UListViewDetailsStrategy(this);
        break;
    case ThumbnailMode:
        m_eViewMode = mode;
        if (mViewHeader != nullptr)
        {
            delete mViewHeader;
            mViewHeader = nullptr;
            // Has to run while the old strategy still exists: it refreshes the select column,
            // which asks the strategy for the visible count.
            SetContentResizing();
        }
        delete m_pStrategy;
        m_pStrategy = new UListViewThumbStrategy(this);
        break;
    default: UException::Assert("false", "", "UListView", __LINE__); break;
    }
}

void UListView::SetDetailItemHeight(short height)
{
    m_nDetailItemHeight = height;
    if (m_pSelectWidget != nullptr)
    {
        // The buttons are as high as the rows, so they are built anew, shown and then given the
        // selection state of the visible rows again.
        m_pSelectWidget->CreateButtonSpec(m_bSelectHeadCell ? HeaderButtonHeight() : 0, height);
        m_pSelectWidget->Show();
        OnSelectionChanged();
    }
}

void UListView::SetThumbSize(short width, short height)
{
    m_nThumbWidth = width;
    m_nThumbHeight = height;
}

void UListView::SetThumbBorderIndent(short x, short y)
{
    m_nThumbBorderXIndent = x;
    m_nThumbBorderYIndent = y;
}

void UListView::SetThumbFrameShownEnable(bool on)
{
    if (on == m_bThumbFrameShown)
        return;
    m_bThumbFrameShown = on;
    Repaint();
}

void UListView::SetTextFont(UFontDescriptor* font)
{
    UScrollArea::SetTextFont(font);
    SetContentResizing();
}

void UListView::InitItemColorRole(int index, UString& background, UString& font, UString& frame)
{
    if (!ItemIndexIsValid(index))
    {
        UException::Assert("list_item", "", "UListViewStrategy", __LINE__);
        return;
    }
    m_pStrategy->InitItemColorRole(index, background, font, frame);
}

void UListView::SetDataProvideStrategy(UAbstractListViewDataProvideStrategy* strategy)
{
    // The new store comes first, as the number column below already asks for its row count.
    m_pListViewDataProvider->SetDataProvideStrategy(strategy);
    ForgetRememberedRows();
    NotifyNumberColumnCount();
    SetContentResizing();
}

void UListView::SortList(short column, SortOrder order)
{
    if (IsEmpty())
        return;
    if (column < 0)
    {
        UException::Assert("cell>=0", "", "UListView", __LINE__);
        return;
    }
    if (!m_Width.empty())
    {
        if (column >= GetColumnCounter())
        {
            UException::Assert("cell<num", "", "UListView", __LINE__);
            return;
        }
        m_nSortColumn = column;
    }
    else
    {
        // Without columns any column sorts as 0; rows without cells are then compared by their own
        // texts.
        m_nSortColumn = 0;
    }
    // An editor would stay at its old place while its row moves away.
    DeactivateAll();
    m_nSortOrder = order;
    OnSort();
}

void UListView::OnSort()
{
    // The remembered rows are pointers and go along with their rows; m_nRefreshStartNum is an
    // index, so the view stays at its place and shows other rows there.
    m_pListViewDataProvider->OnSort(m_nSortOrder);
    m_pStrategy->UpdateItems();
    ResynchronizeRows();
}

int UListView::OnHeaderClicked(int column, int, int)
{
    if (mViewHeader == nullptr || IsEmpty())
        return 0;
    // The direction changes with each click, whichever column was sorted before: after 1 comes -1,
    // after anything else 1. The new order is the answer to the header, and 0 means that nothing
    // was sorted.
    const SortOrder order = m_nSortOrder == 1 ? -1 : 1;
    SortList(static_cast<short>(column), order);
    return m_nSortOrder;
}

void UListView::ModifySize(int, int column, short width)
{
    if (column < 0 || column >= GetColumnCounter())
        return;
    // The cells change their places, so an open editor is closed before the width changes.
    DeactivateAll();
    m_Width[static_cast<size_t>(column)] = width;
    SetContentResizing();
    UpdateList(-1);
}

void UListView::OnReqAutoModifyRangeSize(UChildMessage* request)
{
    if (request == nullptr)
        return;
    const int column = static_cast<int>(request->LParam);
    const int width = GetSingleColumnVisibleNodesRight(static_cast<short>(column));
    // The asker reads the new width from the request; -1 tells it that there is no such column,
    // and nothing is stored then.
    request->Result = width;
    if (width >= 0 && column >= 0 && column < GetColumnCounter())
        m_Width[static_cast<size_t>(column)] = static_cast<int16_t>(width);
    SetContentResizing();
    UpdateList(-1);
}

// --- scroll-area answers ------------------------------------------------------------------

int UListView::GetContentSizeX()
{
    // An empty list with a header still has the width of its columns, so the header can be
    // scrolled sideways.
    if (IsEmpty() && mViewHeader == nullptr)
        return 0;
    // A negative value means not measured yet. SetContentResizing sets it back, so each change to
    // widths or visibility has to call that, or the scroll range keeps the old width.
    if (m_nContentWidth < 0)
        m_nContentWidth = static_cast<short>(m_pStrategy->GetContentSizeX());
    return m_nContentWidth;
}

int UListView::GetContentSizeY()
{
    return IsEmpty() ? 0 : m_pStrategy->GetContentSizeY();
}

int UListView::GetUnitIncrementX()
{
    // Because an empty list under a header can still scroll sideways, x has fixed steps without
    // rows, while the vertical steps are 0.
    return IsEmpty() ? 5 : m_pStrategy->GetUnitIncrementX();
}

int UListView::GetBlockIncrementX()
{
    return IsEmpty() ? 10 : m_pStrategy->GetBlockIncrementX();
}

int UListView::GetUnitIncrementY()
{
    return IsEmpty() ? 0 : m_pStrategy->GetUnitIncrementY();
}

int UListView::GetBlockIncrementY()
{
    return IsEmpty() ? 0 : m_pStrategy->GetBlockIncrementY();
}

int UListView::GetScrollPosY()
{
    return IsEmpty() ? 0 : m_pStrategy->GetScrollPosY();
}

void UListView::SetContentResizing()
{
    UScrollArea::SetContentResizing();
    m_nContentWidth = -1;
    OnSelectionChanged();
}

void UListView::OnScrollBarScrolling(int x, int y)
{
    // The header moves by the difference to the old offset, so this comes before SetOffsetX: from
    // 30 to 50 it gets 20.
    if (mViewHeader != nullptr)
        mViewHeader->ScrollBy(static_cast<short>(x - GetOffsetX()));
    SetOffsetX(x);
    if (IsEmpty())
        return;
    DeactivateAll();
    // The strategy turns the scroll position into a row index; the limits keep a position at the
    // very end on an existing row.
    SetStartingNum(std::clamp(m_pStrategy->GetStartIndexByScrollPos(x, y), 0, GetCount() - 1));
    UpdateItems();
}

void UListView::ResetOffsetX()
{
    // Moves the header back by the whole offset, which must be read before it is set to 0.
    if (mViewHeader != nullptr)
        mViewHeader->ScrollBy(static_cast<short>(-GetOffsetX()));
    SetOffsetX(0);
}

void UListView::ResetOffsetY()
{
    m_nRefreshStartNum = 0;
    UpdateList(-1);
}

int UListView::GetTopHeaderHeight()
{
    return mViewHeader != nullptr ? mViewHeader->GetHeight() : 0;
}

int UListView::GetLeftHeaderWidth()
{
    return (m_pSelectWidget != nullptr ? m_pSelectWidget->GetWidth() : 0) +
           (m_pNumberWidget != nullptr ? m_pNumberWidget->GetWidth() : 0);
}

int UListView::GetHeaderSizeX()
{
    if (mViewHeader == nullptr)
        return 0;
    return (m_pNumberWidget != nullptr ? m_pNumberWidget->GetWidth() : 0) + GetBorderThickness() +
           (m_pSelectWidget != nullptr ? m_pSelectWidget->GetWidth() : 0);
}

UWidget::UWidgetState UListView::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

// --- reports ----------------------------------------------------------------------------

void UListView::NotifyParentOnItemSelected(short code, long long index)
{
    MailToParent(MAIL_ITEM_SELECTED, code, index);
}

void UListView::NotifyParentOnItemAttended(short code, long long index)
{
    MailToParent(MAIL_ITEM_ATTENDED, code, index);
}

void UListView::OperationLogWriter(const UListItem* item)
{
    if (item == nullptr)
        return;
    const char* text = nullptr;
    if (UListCell* cell = item->GetCurCell())
        text = cell->GetText();
    else
        text = item->GetText();
    // With IsNeedHideLog the same mask is written for any text, a missing one included, so the log
    // does not even tell whether there was a text.
    UGuiLogger::LogUI("List Select", IsNeedHideLog() ? "******" : (text != nullptr ? text : ""));
}

// --- messages ---------------------------------------------------------------------------

void UListView::HandleChildMessage(UChildMessage* mail)
{
    // The current cell may host an editor that is a child of this view, so its mail is offered
    // there first; what the cell does not take goes the usual way.
    if (m_pCurItem != nullptr && m_pCurItem->GetCurCell() != nullptr &&
        m_pCurItem->GetCurCell()->HandleChildMessage(mail))
        return;
    UScrollArea::HandleChildMessage(mail);
}

void UListView::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ASK_ROW)
    {
        auto* item = reinterpret_cast<UListItem*>(static_cast<intptr_t>(msg->LParam));
        const int index = GetItemIndex(item);
        // A row that is not in this view gets no answer at all, so the asker must be ready for
        // silence.
        if (index >= 0)
            MailToParent(MAIL_ROW_ANSWER, static_cast<short>(index), 0);
        return;
    }
    UScrollArea::HandleSyncMessage(msg);
}

void UListView::HandleMessage(UMessage* msg)
{
    if (msg != nullptr)
    {
        switch (msg->Message)
        {
        case MSG_ENCODER_ROTATION: OnRotation(msg->WParam & 0xFF, static_cast<int>(msg->LParam)); return;
        case MSG_ENCODER_SWITCH: OnSwitch(); return;
        case MSG_ENCODER_CONFIRM:
            // The highlighted row is confirmed only when it is also the current one, so a switch
            // press, which makes it current, has to come first.
            if (m_pHighlightedItem != nullptr && m_pHighlightedItem == m_pCurItem && m_bSelectable)
                MailToParent(MAIL_ITEM_CONFIRMED, 0, GetItemIndex(m_pCurItem));
            return;
        default: break;
        }
    }
    UScrollArea::HandleMessage(msg);
}

void UListView::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case UViewSelectWidget::REQ_SELECT_ALL: OnReqViewWidgetSelectAll((request->LParam & 0xFFFF) != 0); return;
    case UViewSelectWidget::REQ_SELECT_ROW:
        OnReqViewWidgetSelectItem(static_cast<int>(request->LParam), request->WParam != 0);
        return;
    case UViewNumberWidget::REQ_COLUMN_VISIBILITY:
    {
        auto* flags = reinterpret_cast<std::vector<bool>*>(static_cast<intptr_t>(request->LParam));
        if (flags == nullptr || static_cast<int>(flags->size()) != GetColumnCounter())
        {
            UException::Assert("cell_num == GetColumnCounter()", "", "UListView", __LINE__);
            return;
        }
        // A vector of bool keeps packed bits and has no bool array to point to, so the flags are
        // unpacked into one for SetCellVisible.
        std::unique_ptr<bool[]> visible(new bool[flags->size()]);
        for (size_t c = 0; c < flags->size(); ++c)
            visible[c] = (*flags)[c];
        SetCellVisible(static_cast<short>(flags->size()), visible.get());
        return;
    }
    default: break;
    }
    UScrollArea::HandleChildRequest(request);
}

// --- focus and keys -------------------------------------------------------------------------

void UListView::CaptureMultiEncReleativeRes()
{
    if (!m_bRotationEnable)
        return;
    // Made at the first focus and kept after a release, so later focus changes use the same one;
    // the destructor deletes it.
    if (m_pEncoderApplicant == nullptr)
        m_pEncoderApplicant = new UMultiEncoderResApplicant(this, kEncoderManagerId);
    m_pEncoderApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
}

void UListView::ReleaseMultiEncReleativeRes()
{
    if (m_bRotationEnable && m_pEncoderApplicant != nullptr)
        m_pEncoderApplicant->ReleaseRes();
}

void UListView::ReceiveFocus(int type)
{
    CaptureMultiEncReleativeRes();
    UScrollArea::ReceiveFocus(type);
    if (m_pCurItem == nullptr)
    {
        const std::vector<int>& selected = GetSelItems();
        // Gives the keys a row to start from: the first selected one, else the first shown. It is
        // neither selected nor mailed.
        m_pCurItem = GetItem(!selected.empty() ? selected.front() : m_nRefreshStartNum);
    }
}

void UListView::LoseFocus()
{
    ReleaseMultiEncReleativeRes();
    // Open editors are closed before the base class gives up the focus.
    DeactivateAll();
    UScrollArea::LoseFocus();
}

void UListView::ProcessCharMsg(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (!IsFocusActive())
        UException::Assert("IsFocusActive()", "", "UListView", __LINE__);
    UGraphObject* child = GetFocusChild(false);
    // A child that has the focus, such as an editor in a cell, gets the keys; the list would
    // otherwise move its rows while the user types.
    if (child != nullptr && child != this && child->IsFocusActive())
    {
        child->ProcessCharMsg(msg);
        return;
    }
    if (msg->Message == MSG_TEXT)
    {
        // Composed text: every character feeds the type-ahead.
        const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
        for (; text != nullptr && *text != '\0'; ++text)
            DoSelItem(*text);
        return;
    }
    if (msg->Message != MSG_CHAR)
    {
        UScrollArea::ProcessCharMsg(msg);
        return;
    }
    // The key code is the low 32 bits of lParam, as for every key message.
    const auto code = static_cast<unsigned>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    switch (code)
    {
    case edit_keys::Key_BackSpace:
    // Taken without effect: these keys neither change the type-ahead prefix nor reach the base
    // class.
    case edit_keys::Key_Delete: return;
    case edit_keys::Key_Up: MoveUp(); return;
    case edit_keys::Key_Down: MoveDown(); return;
    case edit_keys::Key_Left: MoveLeft(); return;
    case edit_keys::Key_Right: MoveRight(); return;
    case edit_keys::Key_PageUp: PageUp(); return;
    case edit_keys::Key_PageDown: PageDown(); return;
    case edit_keys::Key_Home:
        if (!IsEmpty())
        {
            UListItem* first = GetItem(0);
            // Same steps as SetCurVisible for row 0. The mail after this block goes out even if
            // row 0 was current already or the list is empty.
            if (first != m_pCurItem)
            {
                SetAllSelected(false);
                SetSelected(0, true);
                MailToParent(MAIL_CURRENT_CHANGED, 1, 0);
                m_pCurItem = first;
            }
            ResetScrollBars();
            if (!m_pStrategy->EnsureItemVisible(0))
                UpdateItems();
        }
        NotifyParentOnItemSelected(kCodeFirstLast, 0);
        return;
    case edit_keys::Key_End:
    {
        // On an empty list this is -1: SetCurVisible ignores it and the parent is still mailed,
        // with -1.
        const int last = GetCount() - 1;
        SetCurVisible(last, true);
        NotifyParentOnItemSelected(kCodeFirstLast, last);
        return;
    }
    default: break;
    }
    // The limit comes first because wint_t has 16 bits on some platforms, where a larger code
    // would be cut before the test.
    if (code < 0x10000 && (std::iswprint(static_cast<wint_t>(code)) || IsUltraSymbol(static_cast<int>(code))))
    {
        TypeAheadKey(code);
        return;
    }
    UScrollArea::ProcessCharMsg(msg);
}

void UListView::TypeAheadKey(unsigned code)
{
    DoSelItem(static_cast<char>(code & 0xFF));
}

void UListView::DoSelItem(char c)
{
    // While the flag holds, keys lengthen one prefix: a and then b look for ab, and a typed twice
    // looks for aa, not for the next row with a. Once it is off, the next key starts a new prefix.
    if (!m_bTypingContinues)
        m_TypeAheadPrefix.clear();
    m_bTypingContinues = true;
    m_TypeAheadPrefix.push_back(c);
    const size_t length = m_TypeAheadPrefix.size();
    bool examined = false;
    int found = -1;
    const int n = GetCount();
    // Searches from row 0 each time, so the first match in list order wins wherever the current
    // row stands.
    for (int i = 0; i < n && found < 0; ++i)
    {
        UListItem* item = GetItem(i);
        if (item == nullptr)
            continue;
        const char* key = KeyText(item, item->GetCellNum() > 0 ? item->GetCell(0) : nullptr);
        if (key == nullptr)
            continue;
        // Set as soon as one row has a text; a list without texts does not start the alarm.
        examined = true;
        if (std::strlen(key) < length)
            continue;
        // Cuts the row's text to the length of the prefix, so the comparison, which ignores case,
        // tests just its beginning; shorter texts were skipped above.
        const std::string head(key, length);
        if (Stricmp(head.c_str(), m_TypeAheadPrefix.c_str()) == 0)
            found = i;
    }
    if (examined)
    {
        // Taking the alarm off and setting it again starts the interval anew with each key.
        m_pAlarmee->Unregister();
        m_pAlarmee->Register(INSERTINTERVAL, true);
    }
    if (found >= 0)
    {
        SetCurVisible(found, true);
        NotifyParentOnItemSelected(kCodeKey, found);
    }
}

// --- encoder ------------------------------------------------------------------------------

void UListView::OnRotation(int direction, int steps)
{
    if (IsEmpty() || steps <= 0)
        return;
    int remaining = steps;
    // The first turn has to place the highlight: on the row under the mouse, or else on the first
    // shown row, and then the placing uses up one step. Three steps forward from start 0 reach row
    // 2; with the mouse on row 5 they reach row 8.
    if (m_pHighlightedItem == nullptr)
    {
        UListItem* start = m_pMouseHabitatItem != nullptr ? m_pMouseHabitatItem : GetItem(m_nRefreshStartNum);
        SetCurHeightLightItem(start, true);
        if (m_pMouseHabitatItem == nullptr)
            --remaining;
    }
    if (direction != 2 && direction != 3)
    {
        UException::Assert("false", "", "UListView", __LINE__);
        return;
    }
    const int index = GetItemIndex(m_pHighlightedItem);
    if (index < 0)
    {
        UException::Assert("index >= 0", "", "UListView", __LINE__);
        return;
    }
    if (remaining <= 0)
        return;
    // Direction 2 goes towards the end, 3 towards the start, and both stop at the last row in
    // their way.
    const int target =
        direction == 2 ? std::min(GetCount() - 1, index + remaining) : std::max(0, index - remaining);
    if (target == index)
        return;
    // Turning moves just the highlight; current row and selection follow when OnSwitch runs.
    SetCurHeightLightItem(GetItem(target), true);
    ResetScrollBars();
    if (!m_pStrategy->EnsureItemVisible(target))
        UpdateItems();
}

void UListView::OnSwitch()
{
    if (m_pHighlightedItem == nullptr || !m_bSelectable)
        return;
    // The highlighted row becomes current before the mail and the selection, as both select
    // methods work on m_pCurItem. Extended mode is treated like single selection here, since a
    // switch press brings no keys.
    m_pCurItem = m_pHighlightedItem;
    NotifyParentOnItemSelected(kCodeSwitch, GetItemIndex(m_pCurItem));
    if (m_eSelectMode == MULTI_SELECT)
    {
        DeactivateAll();
        OnMultiSelect();
    }
    else
    {
        OnSingleSelect();
    }
}

// --- mouse --------------------------------------------------------------------------------

bool UListView::CanReceiveMouseButton(UMessage* msg)
{
    if (!UScrollArea::CanReceiveMouseButton(msg) || msg == nullptr)
        return false;
    // The view's clip region decides as well, so a press on a part of the view that is clipped
    // away is refused.
    return GetClipRegion().PtInRegion(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
}

void UListView::MouseLBDown(UMessage* msg)
{
    UScrollArea::MouseLBDown(msg);
    OnMouseLBClick(msg);
}

void UListView::OnMouseLBClick(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const short x = MouseMsgX(msg->LParam);
    const short y = MouseMsgY(msg->LParam);
    const int b = GetBorderThickness();
    // On the border's lines (the pixels before b): no click.
    if (y - GetPosi()->GetY() < b || x - GetPosi()->GetX() < b)
        return;
    const int index = GetItemIndexByPosi(x, y);
    UListItem* item = GetItem(index);
    // A disabled row swallows the click: no mail, no selection and no change of the highlight.
    if (item != nullptr && item->IsDisabled())
        return;
    if (m_bSelectable)
    {
        if (item == nullptr)
        {
            // The parent learns which row stays selected in single-select mode; in other modes, or
            // without a selected current row, it gets -1.
            const long long current =
                m_eSelectMode == SINGLE_SELECT && m_pCurItem != nullptr && m_pCurItem->IsSelected()
                    ? GetItemIndex(m_pCurItem)
                    : -1;
            MailToParent(MAIL_CLICK_ON_NOTHING, 0, current);
            // Index -1 clears the selection. With a select column the selection is left alone when
            // the click hits no row.
            if (m_pSelectWidget == nullptr)
                OnMouseLBClickItem(-1, msg);
        }
        else
        {
            // Set before the mail, so the parent already finds the clicked row as the current one.
            m_pCurItem = item;
            const int column = GetCellNumByX(x);
            // The clicked column travels in the low byte of the code; outside details mode there
            // is no column and 0 is sent.
            NotifyParentOnItemSelected(static_cast<short>(column >= 0 ? column & 0xFF : 0), index);
            OperationLogWriter(item);
            if (m_pSelectWidget != nullptr)
            {
                // Read before everything is deselected: a click on a selected row leaves nothing
                // selected, a click on another row leaves that one.
                const bool was = item->IsSelected();
                SetAllSelected(false);
                m_pListViewDataProvider->SetItemSelected(index, !was);
                if (m_eViewMode == DetailsMode && m_pCurItem != nullptr)
                    m_pCurItem->MouseLBDown(static_cast<short>(GetItemYPosi(index)), msg);
            }
            else
            {
                OnMouseLBClickItem(index, msg);
            }
        }
    }
    // The mails above give the parent a chance to remove the row, so its index is looked up again
    // before it is scrolled to and highlighted.
    if (item != nullptr && GetItemIndex(item) >= 0)
    {
        ResetScrollBars();
        if (!m_pStrategy->EnsureItemVisible(GetItemIndex(item)))
            UpdateItems();
    }
    SetCurHeightLightItem(item != nullptr && GetItemIndex(item) >= 0 ? item : nullptr, true);
}

void UListView::OnSingleSelect()
{
    SetAllSelected(false);
    DeactivateAll();
    // Selected after the general deselection, which leaves the current row selected alone; a
    // disabled row stays unselected.
    if (m_pCurItem != nullptr && !m_pCurItem->IsDisabled() && !m_pCurItem->IsSelected())
        m_pCurItem->SetSelected(true);
    // The anchor is where a later range selection starts.
    m_pAnchorItem = m_pCurItem;
}

void UListView::OnMultiSelect()
{
    if (m_pCurItem != nullptr)
        m_pCurItem->ToggleSelect();
    m_pAnchorItem = m_pCurItem;
}

void UListView::OnMouseLBClickItem(int index, UMessage* msg)
{
    if (!m_bSelectable)
        return;
    if (index < 0)
    {
        SetAllSelected(false);
        return;
    }
    auto single = [&] {
        // The row is selected before the cell gets the click, because a cell ignores clicks while
        // its row is not selected.
        OnSingleSelect();
        if (m_eViewMode == DetailsMode && m_pCurItem != nullptr)
            m_pCurItem->MouseLBDown(static_cast<short>(GetItemYPosi(GetItemIndex(m_pCurItem))), msg);
    };
    switch (m_eSelectMode)
    {
    case SINGLE_SELECT: single(); break;
    case MULTI_SELECT: OnMultiSelect(); break;
    case EXTENDED_SELECT:
    {
        const int keys = msg != nullptr ? msg->WParam : 0;
        if (keys == 1)
        {
            if (m_pCurItem == nullptr)
                break;
            // Without an anchor the range starts at the first shown row. The anchor itself does
            // not move, so the next range click starts from the same row.
            const int anchor = m_pAnchorItem != nullptr ? GetItemIndex(m_pAnchorItem) : m_nRefreshStartNum;
            const int current = GetItemIndex(m_pCurItem);
            SetAllSelected(false);
            // The range works in both directions: anchor 6 and current row 3 select rows 3 to 6.
            // Disabled rows in between are left out.
            const int lo = std::min(anchor, current), hi = std::max(anchor, current);
            for (int i = std::max(0, lo); i <= hi && i < GetCount(); ++i)
            {
                UListItem* row = GetItem(i);
                if (row != nullptr && !row->IsDisabled() && !row->IsSelected())
                    row->SetSelected(true);
            }
        }
        else if (keys == 4)
        {
            OnMultiSelect();
        }
        else
        {
            single();
        }
        break;
    }
    default: UException::Assert("false", "", "UListView", __LINE__); break;
    }
}

void UListView::MouseLBDoubleClick(UMessage* msg)
{
    int index = -1;
    if (m_bSelectable && msg != nullptr)
        index = GetItemIndexByPosi(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    // The mail goes out in any case; -1 says that no row was hit or that the list is not
    // selectable.
    MailToParent(MAIL_ITEM_CONFIRMED, 0, index);
}

void UListView::MouseLBLongPress(UMessage* msg)
{
    if (m_bDragEnable && !m_bDragActive && msg != nullptr)
    {
        // Held until the gesture ends, so a second long press does not begin another drag. If no
        // row lies under the point there is no proxy, and the later drag steps test for that.
        m_bDragActive = true;
        OnDragBegin(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    }
    UScrollArea::MouseLBLongPress(msg);
}

void UListView::MouseMove(UMessage* msg)
{
    UScrollArea::MouseMove(msg);
    if (msg == nullptr)
        return;
    const short x = MouseMsgX(msg->LParam);
    const short y = MouseMsgY(msg->LParam);
    // A message without real movement must not set the highlight, or a resting mouse would take it
    // back from the encoder.
    const bool moved = x != m_LastMoveX || y != m_LastMoveY;
    m_LastMoveX = x;
    m_LastMoveY = y;
    OnMouseMoveOnItem(GetItemIndexByPosi(x, y), x, moved);
}

void UListView::OnMouseMoveOnItem(int index, short x, bool moved)
{
    UListItem* item = GetItem(index);
    if (item == nullptr)
    {
        HideTip();
        SetMouseHabitatItem(nullptr);
        SetTip("");
        // Sent without notice, because the mail with -1 follows right after.
        SetCurHeightLightItem(nullptr, false);
        NotifyParentOnItemAttended(0, -1);
        return;
    }
    // Tip and hovered row change just when another row is entered; moves inside one row go
    // straight to its cells below.
    if (item != m_pMouseHabitatItem)
    {
        HideTip();
        SetMouseHabitatItem(item);
        SetTip(item->GetTip() != nullptr ? item->GetTip() : "");
        SetTickTimes(0);
    }
    // Over a disabled row the highlight stays where it was.
    if (moved && !item->IsDisabled())
        SetCurHeightLightItem(m_pMouseHabitatItem, true);
    item->MouseMove(x, static_cast<short>(GetItemYPosi(index)));
}

void UListView::OnMouseIn(UMessage* msg)
{
    UScrollArea::OnMouseIn(msg);
    UListItem* item = nullptr;
    if (msg != nullptr)
        item = GetItem(GetItemIndexByPosi(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam)));
    OnMouseInItem(item);
}

void UListView::OnMouseInItem(UListItem* item)
{
    SetMouseHabitatItem(item);
    // A disabled row becomes the hovered one and can show its tip, but gets neither highlight nor
    // mail.
    if (item != m_pHighlightedItem && (item == nullptr || !item->IsDisabled()))
    {
        SetCurHeightLightItem(item, false);
        NotifyParentOnItemAttended(0, GetItemIndex(item));
    }
    const char* tip = m_pMouseHabitatItem != nullptr ? m_pMouseHabitatItem->GetTip() : nullptr;
    SetTip(tip != nullptr ? tip : "");
}

void UListView::OnMouseOut()
{
    UScrollArea::OnMouseOut();
    SetCurHeightLightItem(nullptr, false);
    NotifyParentOnItemAttended(0, -1);
    SetMouseHabitatItem(nullptr);
    SetTip("");
}

void UListView::SetMouseHabitatItem(UListItem* item)
{
    if (item == m_pMouseHabitatItem)
        return;
    UListItem* old = m_pMouseHabitatItem;
    // The pointer changes before the two rows are told, so their repaints already find the new
    // hovered row.
    m_pMouseHabitatItem = item;
    if (old != nullptr)
        old->OnMouseOut();
    if (item != nullptr)
        item->OnMouseIn();
}

void UListView::LocateTip(short& x, short& y)
{
    const int index = GetItemIndex(m_pMouseHabitatItem);
    if (m_eViewMode == ThumbnailMode && index >= 0)
    {
        const UMultiText* tip = GetTipBar();
        const int tipHeight = tip != nullptr ? tip->GetHeight() : 0;
        x = static_cast<short>(GetPosi()->GetX() + GetItemXPosi(index));
        // Puts the tip above the thumbnail with a gap of 2: view at 100, item at 50 and a tip
        // height of 20 give 128.
        y = static_cast<short>(GetItemYPosi(index) + GetPosi()->GetY() - tipHeight - 2);
        return;
    }
    UScrollArea::LocateTip(x, y);
}

void UListView::TPGesture(UMessage* msg)
{
    // During a drag the gestures move the dragged rows and must not scroll the list as well.
    if (m_bDragActive)
    {
        OnDrag(msg);
        return;
    }
    UScrollArea::TPGesture(msg);
    SetCurHeightLightItem(nullptr, false);
    NotifyParentOnItemAttended(0, -1);
    UpdateItems();
}

// --- dragging -----------------------------------------------------------------------------

void UListView::OnDrag(UMessage* msg)
{
    auto* gesture = msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (gesture == nullptr)
        return;
    // A gesture's end flag or any termination value ends the drag.
    const bool ends = (gesture->Flags & 2) != 0 || gesture->Value2 != 0.0f;
    if (ends)
    {
        if (m_bDragActive)
        {
            OnDragEnd(gesture);
            // Cleared after OnDragEnd, so the view still counts as dragging while the rows are put
            // down.
            m_bDragActive = false;
        }
        return;
    }
    OnDraging(gesture);
}

void UListView::OnDragBegin(int x, int y)
{
    const int index = GetItemIndexByPosi(static_cast<short>(x), static_cast<short>(y));
    if (index < 0)
        return;
    // The pressed row joins the selection and is dragged with it; in single-select mode it
    // replaces the selection.
    SetSelected(index, true);
    // A copy, since the rows are removed further down and another GetSelItems would refill the
    // member behind the reference.
    const std::vector<int> selected = GetSelItems();
    if (selected.empty())
    {
        UException::Assert("select_items_size > 0", "", "UListView", __LINE__);
        return;
    }
    // Kept for OnDragEnd, which puts the rows back at these places when there is no target.
    m_FormerIndices = selected;
    UGraphObject* screen = GetScreen();
    UGraphObject* parent = screen;
    // On the main screen the proxy goes into the topmost layer, so that it lies above the other
    // widgets while it moves.
    if (auto* main = dynamic_cast<UAbstractScreen*>(screen); main != nullptr && main->GetId() == Id_Screen)
        parent = RudevUrudev::GetTopmostLayer() != nullptr ? static_cast<UGraphObject*>(RudevUrudev::GetTopmostLayer())
                                                           : main->GetTopmostLayer();
    const int n = static_cast<int>(selected.size());
    // As high as the dragged rows but no higher than the list: 3 rows of 20 make 60.
    const int height = std::min<int>(GetHeight(), n * GetItemHeight());
    delete m_pDragProxy;
    m_pDragProxy = new UListView(parent, 0, GetPosi()->GetX(), static_cast<short>(y), GetWidth(),
                                 static_cast<short>(height), nullptr);
    m_pDragProxy->SetDetailItemHeight(m_nDetailItemHeight);
    // One select column as wide as all side columns of this view, so the cells of the proxy line
    // up with those of the list.
    m_pDragProxy->CreateViewSelectWidget(GetLeftHeaderWidth(), false);
    m_pDragProxy->SetSelectionMode(MULTI_SELECT);
    if (!m_Width.empty())
        m_pDragProxy->SetCellsWidth(static_cast<short>(m_Width.size()), m_Width.data());
    // The pointers are gathered before the first removal, because each removal shifts the indices:
    // after row 2 is gone, row 5 is row 4.
    std::vector<UListItem*> rows;
    for (int i : selected)
        rows.push_back(GetItem(i));
    for (UListItem* row : rows)
    {
        // The proxy gets a copy and the original is removed, so from here on the proxy holds the
        // dragged rows.
        m_pDragProxy->InsertItem(row->Clone(), -1);
        RemoveItem(row);
    }
    UpdateItems();
    m_pDragProxy->SetAllSelected(true);
    m_pDragProxy->UpdateItems();
    // With m_bDragMultiList the proxy itself is shown; otherwise it stays hidden and the preview
    // rows in the target list are what the user sees.
    if (m_bDragMultiList)
        m_pDragProxy->Show();
    else
        ResetTargetList();
}

void UListView::OnDraging(UGestureInfo* gesture)
{
    if (m_pDragProxy == nullptr || gesture == nullptr)
        return;
    // Without m_bDragMultiList the rows move up and down only, so the proxy stays over its own
    // list.
    const short dx = m_bDragMultiList ? static_cast<short>(gesture->CurX - gesture->PrevX) : 0;
    const short dy = static_cast<short>(gesture->CurY - gesture->PrevY);
    m_pDragProxy->MoveBy(UPoint(dx, dy));
    ResetTargetList();
}

UListView* UListView::FindDropCandidate(int& index)
{
    index = -1;
    UGraphObject* screen = GetScreen();
    if (screen == nullptr)
        return nullptr;
    // The proxy's upper left corner decides about list and row, not the position of the pointer.
    const short px = m_pDragProxy->GetPosi()->GetX();
    const short py = m_pDragProxy->GetPosi()->GetY();
    ZOrder_Reverse_Iterator iter = screen->RBegin();
    ZOrder_Reverse_Iterator r_end = screen->REnd();
    if (*iter == nullptr)
        UException::Assert("iter != NULL", "", "UListView", __LINE__);
    if (*r_end == nullptr)
        UException::Assert("r_end != NULL", "", "UListView", __LINE__);
    for (; iter != r_end && *iter != nullptr; ++iter)
    {
        auto* object = static_cast<UObject*>(*iter);
        if (!object->IsGraphObject())
            continue;
        auto* graph = static_cast<UGraphObject*>(object);
        if (graph == m_pDragProxy || graph->GetType() != 20 || !graph->IsVisible())
            continue;
        auto* list = dynamic_cast<UListView*>(graph);
        if (list == nullptr || !graph->GetBoundRect().PtInRect(px, py))
            continue;
        index = list->GetItemIndexByPosi(px, py);
        // At or above the first row the drop goes in front of it. Elsewhere -1 stays and stands
        // for the end of the list.
        if (index < 0 && !list->IsEmpty() && py <= list->GetPosi()->GetY() + list->GetItemYPosi(0))
            index = 0;
        return list;
    }
    return nullptr;
}

void UListView::ResetTargetList()
{
    if (m_pDragProxy == nullptr)
    {
        m_pDropTarget = nullptr;
        m_nDropIndex = -1;
        return;
    }
    int k = -1;
    UListView* candidate = FindDropCandidate(k);
    const int n = m_pDragProxy->GetCount();
    // The target already holds the preview rows, n of them from index d on, so the index found has
    // to be read with them in place.
    if (candidate != nullptr && candidate == m_pDropTarget)
    {
        const int d = m_nDropIndex;
        if (d != -1)
        {
            // The corner is over the preview itself: the place is unchanged, and moving the rows
            // would just make them flicker.
            if (k != -1 && k >= d && k <= d + n - 1)
                return;
            // The preview is removed before it is inserted again, so an index behind it shifts.
            // With d 2 and n 3 the preview covers 2 to 4; index 6 becomes 4, which is right behind
            // the row it pointed to.
            if (k >= d + n)
                k = k - n + 1;
        }
        else if (k == -1 || k >= candidate->GetCount() - n)
        {
            return;
        }
    }
    if (candidate == nullptr && m_pDropTarget == nullptr)
        return;
    if (UListView* target = m_pDropTarget)
    {
        target->SetAllSelected(false);
        // A preview at the end has index -1, which RemoveItem reads as the last n rows.
        target->RemoveItem(m_nDropIndex == -1 ? -1 : m_nDropIndex, n);
        target->UpdateItems();
        if (target != this)
            target->SetDragActive(false);
    }
    if (candidate != nullptr)
    {
        // Checked after the removal, when the list is shorter; an index past its end means to
        // append.
        if (k >= candidate->GetCount())
            k = -1;
        for (int i = 0; i < n; ++i)
        {
            // The proxy keeps its own rows, as the next move may need to insert them somewhere
            // else.
            UListItem* copy = m_pDragProxy->GetItem(i)->Clone();
            FitCells(copy, candidate->GetColumnCounter());
            const int at = candidate->InsertItem(copy, k == -1 ? -1 : k + i);
            // Goes to the provider and not through SetSelected, which in single-select mode would
            // deselect the copies inserted before.
            candidate->GetDataProvider()->SetItemSelected(at, true);
        }
        candidate->UpdateItems();
        // This view's own drag flag stays on until the gesture ends; other lists carry it while
        // they hold the preview.
        if (candidate != this)
            candidate->SetDragActive(true);
    }
    m_pDropTarget = candidate;
    m_nDropIndex = k;
}

void UListView::OnDragEnd(UGestureInfo*)
{
    if (m_pDragProxy == nullptr)
        return;
    // With a target nothing has to be inserted: the preview rows already stand there and become
    // the dropped rows. Without one the rows go back where they were.
    if (m_pDropTarget == nullptr)
    {
        const int n = m_pDragProxy->GetCount();
        for (int i = 0; i < n && i < static_cast<int>(m_FormerIndices.size()); ++i)
        {
            // The former places are in ascending order, so each row finds the earlier ones already
            // back: rows 2 and 5 return to 2 and 5. The limit covers a list that has become
            // shorter meanwhile.
            const int at = InsertItem(m_pDragProxy->GetItem(i)->Clone(),
                                      std::min(m_FormerIndices[static_cast<size_t>(i)], GetCount()));
            m_pListViewDataProvider->SetItemSelected(at, true);
        }
    }
    UpdateItems();
    if (m_pDropTarget != nullptr && m_pDropTarget != this)
    {
        m_pDropTarget->SetDragActive(false);
        m_pDropTarget->SetAllSelected(false);
        m_pDropTarget->UpdateItems();
    }
    StopDrag();
    // Mailed last, when the proxy is gone and the drag state is reset, so the parent finds the
    // lists in their final state.
    MailToParent(MAIL_DRAG_ENDED, 0, 0);
}

void UListView::StopDrag()
{
    m_FormerIndices.clear();
    m_nDropIndex = -1;
    m_pDropTarget = nullptr;
    // Deletes the proxy's rows with it; rows dropped or put back are copies and stay.
    delete m_pDragProxy;
    m_pDragProxy = nullptr;
}
