#include "UListView.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UListCell.h"
#include "UChildMessage.h"
#include "UListItem.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UViewSelectWidget.h"
#include "StringCompare.h"

#include <algorithm>

namespace
{
const char* const kThumbFrameRoles[8] = {
    "Thumbnails_NonSel_Normal_NonFocus_Frame", "Thumbnails_NonSel_Normal_Focus_Frame",
    "Thumbnails_NonSel_Attend_NonFocus_Frame", "Thumbnails_NonSel_Attend_Focus_Frame",
    "Thumbnails_Sel_Normal_NonFocus_Frame",    "Thumbnails_Sel_Normal_Focus_Frame",
    "Thumbnails_Sel_Attend_NonFocus_Frame",    "Thumbnails_Sel_Attend_Focus_Frame",
};
} // namespace

UListView::UListView(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory),
      m_nDetailItemHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight")))
{
}

UListView::~UListView()
{
    RemoveAllItems();
}

void UListView::InsertItem(UListItem* item)
{
    if (item == nullptr)
        return;
    item->SetListView(this);
    m_Items.push_back(item);
    OnSelectionChanged();
}

int UListView::InsertItem(UListItem* item, int index)
{
    if (item == nullptr)
    {
        return -1;
    }
    item->SetListView(this);
    if (index < 0 || index >= GetCount())
    {
        m_Items.push_back(item);
        OnSelectionChanged();
        return GetCount() - 1;
    }
    m_Items.insert(m_Items.begin() + index, item);
    if (m_nCurItem >= index)
    {
        ++m_nCurItem;
    }
    OnSelectionChanged();
    return index;
}

void UListView::Clear()
{
    RemoveAllItems();
    OnSelectionChanged();
}

bool UListView::RemoveItem(int index)
{
    if (!ItemIndexIsValid(index))
    {
        return false;
    }
    UListItem* item = m_Items[static_cast<size_t>(index)];
    if (item == m_pHighlighted)
    {
        m_pHighlighted = nullptr;
    }
    m_Items.erase(m_Items.begin() + index);
    delete item;
    if (m_nCurItem == index)
    {
        m_nCurItem = -1;
    }
    else if (m_nCurItem > index)
    {
        --m_nCurItem;
    }
    m_nStartNum = std::max(0, std::min(m_nStartNum, GetCount() - 1));
    SetContentResizing();
    OnSelectionChanged();
    Repaint();
    return true;
}

void UListView::SetItemData(int index, int64_t data)
{
    if (UListItem* item = GetItem(index))
    {
        item->SetData(data);
    }
}

UListCell* UListView::GetCell(int column, int row) const
{
    UListItem* item = GetItem(row);
    return item != nullptr ? item->GetCell(static_cast<short>(column)) : nullptr;
}

std::vector<int> UListView::GetSelItems() const
{
    std::vector<int> rows;
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i]->IsSelected())
        {
            rows.push_back(static_cast<int>(i));
        }
    }
    return rows;
}

void UListView::SetSelected(int index, bool selected)
{
    if (UListItem* item = GetItem(index))
    {
        item->SetSelected(selected);
        UpdateList(index);
    }
}

int UListView::GetVisibleCount()
{
    const int h = m_eViewMode == ThumbnailMode ? m_nThumbHeight : m_nDetailItemHeight;
    if (m_Items.empty() || h <= 0)
    {
        return 0;
    }
    const int v = std::max(0, GetHeight() - 2 * BorderThickness());
    int rows = v / h + (v % h != 0 ? 1 : 0);
    if (m_eViewMode == ThumbnailMode)
    {
        rows *= ItemNumPerRow();
    }
    return std::min(rows, GetCount() - m_nStartNum);
}

void UListView::SetCurVisible(int index, bool select)
{
    if (!ItemIndexIsValid(index))
    {
        return;
    }
    if (select && index != m_nCurItem)
    {
        for (UListItem* item : m_Items)
        {
            item->SetSelected(false);
        }
        m_Items[static_cast<size_t>(index)]->SetSelected(true);
        m_nCurItem = index;
    }
    // Only whole rows count as shown when a row is brought into view.
    const int h = m_eViewMode == ThumbnailMode ? m_nThumbHeight : m_nDetailItemHeight;
    const int perRow = ItemNumPerRow();
    const int v = std::max(0, GetHeight() - 2 * BorderThickness());
    const int whole = h > 0 ? std::max(1, v / h) * perRow : 1;
    if (index < m_nStartNum)
    {
        m_nStartNum = index - index % perRow;
    }
    else if (index >= m_nStartNum + whole)
    {
        const int first = index - whole + 1;
        m_nStartNum = std::max(0, first + (perRow - first % perRow) % perRow);
    }
    OnSelectionChanged();
    Repaint();
}

void UListView::SetCurHeightLightItem(UListItem* item, bool notify)
{
    if (item == m_pHighlighted)
    {
        return;
    }
    if (m_pHighlighted != nullptr)
    {
        m_pHighlighted->SetHeightLight(false);
    }
    m_pHighlighted = item;
    if (item != nullptr)
    {
        item->SetHeightLight(true);
    }
    Repaint();
    if (notify)
    {
        const auto at = std::find(m_Items.begin(), m_Items.end(), item);
        NotifyParentOnItemAttended(0, at != m_Items.end() ? at - m_Items.begin() : -1);
    }
}

void UListView::UpdateList(int)
{
    SetContentResizing();
    OnSelectionChanged();
    Repaint();
}

void UListView::SortList(int column, int order)
{
    UFontDescriptor* font = GetTextFont();
    auto text = [column](UListItem* item) -> const char* {
        UListCell* cell = item->GetCell(static_cast<short>(column));
        return cell != nullptr ? cell->GetText() : item->GetText();
    };
    auto less = [&](UListItem* a, UListItem* b) {
        UListCell* ca = a->GetCell(static_cast<short>(column));
        UListCell* cb = b->GetCell(static_cast<short>(column));
        if (ca != nullptr && cb != nullptr)
        {
            return ca->LessThan(cb);
        }
        return StringCompare(text(a), text(b), font) < 0;
    };
    UListItem* current = GetItem(m_nCurItem);
    if (order == 1)
    {
        std::stable_sort(m_Items.begin(), m_Items.end(), less);
    }
    else
    {
        std::stable_sort(m_Items.begin(), m_Items.end(), [&](UListItem* a, UListItem* b) { return less(b, a); });
    }
    if (current != nullptr)
    {
        m_nCurItem = static_cast<int>(std::find(m_Items.begin(), m_Items.end(), current) - m_Items.begin());
    }
    OnSelectionChanged();
    Repaint();
}

int UListView::SetCellsWidth(short count, const short* widths)
{
    if (widths == nullptr || count <= 0)
    {
        UException::Assert("width && cell_num > 0", "", "UListView", __LINE__);
        return 0;
    }
    std::vector<int16_t> all(widths, widths + count);
    m_CellWidths.clear();
    m_CellVisible.clear();
    m_CellAligns.clear();
    SetCellWidths(all);
    SetContentResizing();
    int sum = 0;
    for (int16_t w : all)
    {
        sum += w;
    }
    return sum;
}

int UListView::GetItemIndexByPosi(short x, short y)
{
    const int h = m_eViewMode == ThumbnailMode ? m_nThumbHeight : m_nDetailItemHeight;
    const int b = BorderThickness();
    const int rx = x - GetPosi()->GetX() - b;
    const int ry = y - GetPosi()->GetY() - b;
    if (h <= 0 || rx < 0 || ry < 0 || rx >= GetWidth() - 2 * b || ry >= GetHeight() - 2 * b)
    {
        return -1;
    }
    int index = m_nStartNum + (ry / h) * ItemNumPerRow();
    if (m_eViewMode == ThumbnailMode && m_nThumbWidth > 0)
    {
        const int column = rx / m_nThumbWidth;
        if (column >= ItemNumPerRow())
        {
            return -1;
        }
        index += column;
    }
    return ItemIndexIsValid(index) ? index : -1;
}

void UListView::NotifyParentOnItemSelected(short code, long long index)
{
    MailToParent(MAIL_ITEM_SELECTED, code, index);
}

void UListView::NotifyParentOnItemAttended(short code, long long index)
{
    MailToParent(MAIL_ITEM_ATTENDED, code, index);
}

void UListView::OnMouseLBClick(int index)
{
    if (!m_bSelectable || !ItemIndexIsValid(index))
    {
        return;
    }
    UListItem* item = m_Items[static_cast<size_t>(index)];
    if (m_nSelectionMode == 0)
    {
        for (UListItem* other : m_Items)
        {
            other->SetSelected(other == item);
        }
    }
    else
    {
        item->SetSelected(!item->IsSelected());
    }
    m_nCurItem = index;
    OnSelectionChanged();
    Repaint();
    NotifyParentOnItemSelected(0, index);
}

void UListView::MouseLBUp(UMessage* msg)
{
    UScrollArea::MouseLBUp(msg);
    if (msg != nullptr)
    {
        const int index = GetItemIndexByPosi(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
        if (index >= 0)
        {
            OnMouseLBClick(index);
        }
    }
}

void UListView::MouseMove(UMessage* msg)
{
    UScrollArea::MouseMove(msg);
    if (msg == nullptr || !m_bShowMouseMove)
    {
        return;
    }
    const int index = GetItemIndexByPosi(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    if (index >= 0)
    {
        SetCurHeightLightItem(m_Items[static_cast<size_t>(index)], true);
    }
}

void UListView::RemoveAllItems()
{
    m_pHighlighted = nullptr;
    for (UListItem* item : m_Items)
        delete item;
    m_Items.clear();
    m_nCurItem = -1;
    m_nStartNum = 0;
}

int UListView::GetLeftHeaderWidth()
{
    return m_nLeftHeaderWidth + (m_pViewSelectWidget != nullptr ? m_pViewSelectWidget->GetWidth() : 0);
}

void UListView::SetSelectionMode(int mode)
{
    m_nSelectionMode = mode;
    if (m_pViewSelectWidget != nullptr)
    {
        m_pViewSelectWidget->SetMultiSelection(mode != 0);
    }
}

void UListView::SetSelectable(bool on)
{
    m_bSelectable = on;
    if (m_pViewSelectWidget != nullptr)
    {
        m_pViewSelectWidget->SetSelectable(on);
    }
}

void UListView::SetDetailItemHeight(short height)
{
    m_nDetailItemHeight = height;
    if (m_pViewSelectWidget != nullptr)
    {
        LayOutSelectColumn();
    }
}

int UListView::SelectHeadHeight() const
{
    return m_bSelectHeadCell ? ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height", 0) : 0;
}

void UListView::LayOutSelectColumn()
{
    m_pViewSelectWidget->CreateButtonSpec(SelectHeadHeight(), m_nDetailItemHeight);
    m_pViewSelectWidget->Show();
    OnSelectionChanged();
}

void UListView::CreateViewSelectWidget(int width, bool headCell)
{
    delete m_pViewSelectWidget;
    m_pViewSelectWidget = new UViewSelectWidget(this, -1, 0, 0, static_cast<short>(width), GetHeight());
    m_bSelectHeadCell = headCell;
    if (headCell)
    {
        m_pViewSelectWidget->CreateHeaderPanel(SelectHeadHeight());
    }
    m_pViewSelectWidget->SetSelectable(m_bSelectable);
    m_pViewSelectWidget->SetMultiSelection(m_nSelectionMode != 0);
    LayOutSelectColumn();
    SetContentResizing();
}

void UListView::OnSelectionChanged()
{
    if (m_pViewSelectWidget == nullptr || m_pViewSelectWidget->GetButtonPanel() == nullptr)
    {
        return;
    }
    const int visible = GetVisibleCount();
    const int end = std::min(GetCount(), m_nStartNum + visible + ItemNumPerRow());
    // One flag a box: the column has no box for rows a thumbnail grid adds.
    const int boxes = static_cast<int>(m_pViewSelectWidget->GetButtons().size());
    std::vector<bool> shown;
    for (int i = m_nStartNum; i < end && static_cast<int>(shown.size()) < boxes; ++i)
    {
        shown.push_back(m_Items[static_cast<size_t>(i)]->IsSelected());
    }
    m_pViewSelectWidget->UpdateButtonSpec(0, shown);
    const bool all = visible != 0 && std::all_of(m_Items.begin(), m_Items.end(),
                                                  [](const UListItem* item) { return item->IsSelected(); });
    m_pViewSelectWidget->SetAllChecked(all);
}

void UListView::OnReqViewWidgetSelectAll(bool select)
{
    if (!m_Items.empty())
    {
        for (UListItem* item : m_Items)
        {
            item->SetSelected(select);
        }
        OnSelectionChanged();
        Repaint();
    }
    MailToParent(MAIL_ALL_SELECTED, select ? 1 : 0, 0);
}

void UListView::OnReqViewWidgetSelectItem(int offset, bool select)
{
    const int row = m_nStartNum + offset;
    if (offset < 0 || !ItemIndexIsValid(row))
    {
        UException::Assert("cur_index < (int)(m_pListViewDataProvider->GetItemSize())", "", "UListView", __LINE__);
        return;
    }
    SetSelected(row, select);
    NotifyParentOnItemSelected(CODE_SELECT_COLUMN, row);
}

void UListView::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && m_pViewSelectWidget != nullptr)
    {
        if (request->Message == UViewSelectWidget::REQ_SELECT_ALL)
        {
            OnReqViewWidgetSelectAll((request->LParam & 0xFFFF) != 0);
            return;
        }
        if (request->Message == UViewSelectWidget::REQ_SELECT_ROW)
        {
            OnReqViewWidgetSelectItem(static_cast<int>(request->LParam), request->WParam != 0);
            return;
        }
    }
    UScrollArea::HandleChildRequest(request);
}

UListItem* UListView::GetItem(int index) const
{
    return ItemIndexIsValid(index) ? m_Items[static_cast<size_t>(index)] : nullptr;
}

int UListView::ItemNumPerRow()
{
    if (m_eViewMode != ThumbnailMode)
        return 1;
    const int usable = GetWidth() - 2 * BorderThickness();
    return m_nThumbWidth > 0 ? std::max(1, usable / m_nThumbWidth) : 1;
}

int UListView::GetItemWidth()
{
    return m_eViewMode == ThumbnailMode ? m_nThumbWidth : GetWidth();
}

int UListView::GetItemHeight()
{
    if (m_eViewMode == ThumbnailMode)
        return m_nThumbHeight;
    return m_Items.empty() ? 0 : m_nDetailItemHeight;
}

int UListView::GetItemXPosi(int index)
{
    const int b = BorderThickness();
    if (m_eViewMode != ThumbnailMode)
        return b;
    return m_nThumbWidth * (index % ItemNumPerRow()) + (index >= m_nStartNum ? b : 0);
}

int UListView::GetItemYPosi(int index)
{
    if (!ItemIndexIsValid(index))
        UException::Assert("context && context->ItemIndexIsValid(item_index)", "", "UListViewStrategy", __LINE__);
    const int b = BorderThickness();
    const int s = m_nStartNum;
    if (m_eViewMode != ThumbnailMode)
        return index >= s ? (index - s) * m_nDetailItemHeight + b : -(s - index) * m_nDetailItemHeight;
    const int p = ItemNumPerRow();
    const int h = m_nThumbHeight;
    if (index >= s)
        return ((index - s) / p) * h + b;
    return -(h * ((s - index) / p + ((s - index) % p != 0 ? 1 : 0)));
}

URect UListView::GetItemRect(UListItem* item)
{
    if (item == nullptr)
    {
        UException::Assert("context && item", "", "UListViewStrategy", __LINE__);
        return URect();
    }
    const auto at = std::find(m_Items.begin(), m_Items.end(), item);
    const int index = at != m_Items.end() ? static_cast<int>(at - m_Items.begin()) : -1;
    const int x = GetPosi()->GetX() + GetItemXPosi(index);
    const int y = GetPosi()->GetY() + (index >= 0 ? GetItemYPosi(index) : 0);
    return URect(x, y, x + GetItemWidth(), y + GetItemHeight());
}

int UListView::GetContentSizeX()
{
    const int b = BorderThickness();
    if (m_eViewMode == ThumbnailMode)
        return std::min(ItemNumPerRow(), GetCount()) * m_nThumbWidth;
    if (!m_CellWidths.empty())
    {
        int sum = b;
        for (int16_t w : m_CellWidths)
            sum += w;
        return sum;
    }
    int widest = 0;
    for (UListItem* item : m_Items)
    {
        int w = GetColumnContentMargin() + b;
        if (const UImage* icon = item->GetIcon())
            w += icon->Width() + 2;
        if (item->GetText() != nullptr && GetTextFont() != nullptr)
            w += GetTextFont()->GetStringDim(item->GetText()).width;
        widest = std::max(widest, w);
    }
    return widest;
}

int UListView::GetContentSizeY()
{
    if (m_eViewMode == ThumbnailMode)
    {
        const int p = ItemNumPerRow();
        return ((GetCount() + p - 1) / p) * m_nThumbHeight;
    }
    return m_nDetailItemHeight * GetCount();
}

void UListView::SetCellWidths(const std::vector<int16_t>& widths)
{
    m_CellWidths = widths;
    m_CellVisible.resize(widths.size(), true);
    m_CellAligns.resize(widths.size(), Align_Left);
}

int UListView::GetCellWidth(int column) const
{
    return column >= 0 && column < GetColumnCounter() ? m_CellWidths[static_cast<size_t>(column)] : 0;
}

bool UListView::GetCellVisible(int column) const
{
    return column >= 0 && column < GetColumnCounter() && m_CellVisible[static_cast<size_t>(column)];
}

void UListView::SetCellVisible(int column, bool visible)
{
    if (column >= 0 && column < GetColumnCounter())
        m_CellVisible[static_cast<size_t>(column)] = visible;
}

LayoutHAlign UListView::GetCelltextHAlign(int column) const
{
    return column >= 0 && column < GetColumnCounter() ? m_CellAligns[static_cast<size_t>(column)] : Align_Left;
}

void UListView::SetCelltextHAlign(int column, LayoutHAlign align)
{
    if (column >= 0 && column < GetColumnCounter())
        m_CellAligns[static_cast<size_t>(column)] = align;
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

void UListView::InitItemColorRole(int index, UString& background, UString& font, UString& frame)
{
    const UListItem* item = GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", "UListViewStrategy", __LINE__);
        return;
    }
    const bool focused = GetFocusState() != 0;
    const bool attended = item->IsHeightLight() && m_bShowMouseMove;
    background = "LISTVIEW_BACKGROUND";
    font = "LISTVIEW_NORMAL_FONT";
    if (m_eViewMode == ThumbnailMode)
    {
        frame = kThumbFrameRoles[(item->IsSelected() ? 4 : 0) + (attended ? 2 : 0) + (focused ? 1 : 0)];
        return;
    }
    if (item->IsSelected())
    {
        background = focused ? "LISTITEM_SELECTED_FOCUS_BACKGROUND" : "LISTITEM_SELECTED_NONFOCUS_BACKGROUND";
        font = focused ? "LISTVIEW_SELECTED_FOCUS_FONT" : "LISTVIEW_SELECTED_NONFOCUS_FONT";
    }
    else if (attended)
    {
        background = "LISTITEM_MOUSEIN_BACKGROUND";
        font = "LISTVIEW_MOUSEIN_FONT";
    }
}
