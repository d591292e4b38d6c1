#include "UListView.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UListItem.h"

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
}

void UListView::RemoveAllItems()
{
    for (UListItem* item : m_Items)
        delete item;
    m_Items.clear();
    m_nCurItem = -1;
    m_nStartNum = 0;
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
