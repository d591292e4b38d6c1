#include "UNewListView.h"

#include "UAbstractModel.h"
#include "UAbstractNewListViewUserDataLoadStrategy.h"
#include "ULayoutInfoFile.h"

#include <algorithm>

UNewListView::UNewListView(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      m_nItemHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight")))
{
}

UNewListView::~UNewListView()
{
    delete m_pUserDataLoadStrategy;
}

bool UNewListView::IsEmpty()
{
    return ViewRowCount() == 0;
}

int UNewListView::ViewRowCount() const
{
    if (GetModel() == nullptr)
        return 0;
    const int rows = GetModel()->RowCount(GetRootIndex());
    int hidden = 0;
    for (int row : m_HiddenRows)
        if (row >= 0 && row < rows)
            ++hidden;
    return rows - hidden;
}

int UNewListView::GetContentSizeX()
{
    if (m_eLayoutType == VerticalLayout)
        return GetViewPortWidth();
    const int perColumn = m_nItemHeight > 0 ? std::max(1, GetViewPortHeight() / m_nItemHeight) : 1;
    return ((ViewRowCount() + perColumn - 1) / perColumn) * std::max<int>(m_nItemWidth, 0);
}

int UNewListView::GetContentSizeY()
{
    if (m_eLayoutType == HorizontalLayout)
        return GetViewPortHeight();
    const int perRow =
        m_eViewMode == IconMode && m_nItemWidth > 0 ? std::max(1, GetViewPortWidth() / m_nItemWidth) : 1;
    return ((ViewRowCount() + perRow - 1) / perRow) * m_nItemHeight;
}

void UNewListView::GetFirstVisibleRowIndex(int& row, int& offset) const
{
    row = m_nFirstVisibleRow;
    offset = m_nFirstVisibleOffset;
}

void UNewListView::SetFirstVisibleRowIndex(int row, int offset)
{
    m_nFirstVisibleRow = row;
    m_nFirstVisibleOffset = offset;
}

bool UNewListView::IsRowHidden(int row) const
{
    return std::find(m_HiddenRows.begin(), m_HiddenRows.end(), row) != m_HiddenRows.end();
}

void UNewListView::SetRowHidden(int row, bool hidden)
{
    const auto at = std::find(m_HiddenRows.begin(), m_HiddenRows.end(), row);
    if (hidden && at == m_HiddenRows.end())
        m_HiddenRows.push_back(row);
    else if (!hidden && at != m_HiddenRows.end())
        m_HiddenRows.erase(at);
}

int UNewListView::ViewIndex(const UModelIndex& index) const
{
    if (!index.IsValid() || index.Model() != GetModel() || IsRowHidden(index.Row()))
        return -1;
    if (index.Row() < 0 || index.Row() >= GetModel()->RowCount(GetRootIndex()))
        return -1;
    int position = index.Row();
    for (int row : m_HiddenRows)
        if (row >= 0 && row < index.Row())
            --position;
    return position;
}

int UNewListView::ModelRowOf(int item) const
{
    if (GetModel() == nullptr || item < 0)
        return -1;
    const int rows = GetModel()->RowCount(GetRootIndex());
    for (int row = 0, shown = 0; row < rows; ++row)
    {
        if (IsRowHidden(row))
            continue;
        if (shown++ == item)
            return row;
    }
    return -1;
}

UViewItemStyleOption UNewListView::ItemStyleOption(int item) const
{
    UViewItemStyleOption option;
    option.m_pFont = GetTextFont();
    const int row = ModelRowOf(item);
    if (row < 0)
        return option;
    const UModelIndex index =
        const_cast<UAbstractModel*>(GetModel())->Index(row, std::max(m_nModelColumn, 0), GetRootIndex());
    if (ModelIndexSelected(index))
        option.m_nState |= UViewItemStyleOption::State_Selected;
    if (item == m_nAttendItem)
        option.m_nState |= UViewItemStyleOption::State_Attended;
    if (item == m_nCurItem && GetFocusState() != 0)
        option.m_nState |= UViewItemStyleOption::State_CurrentFocused;
    return option;
}

const char* UNewListView::GetThumbnaiClipPasteImgName(int slot) const
{
    if (slot < 0 || slot >= ThumbnaiClipCount)
        return "";
    return m_ClipPasteImgNames[static_cast<size_t>(slot)].c_str();
}

void UNewListView::SetThumbnaiClipPasteImgName(int slot, const char* name)
{
    if (slot >= 0 && slot < ThumbnaiClipCount)
        m_ClipPasteImgNames[static_cast<size_t>(slot)] = name != nullptr ? name : "";
}

void UNewListView::SetUserDataLoadStrategy(UAbstractNewListViewUserDataLoadStrategy* strategy)
{
    if (strategy == m_pUserDataLoadStrategy)
        return;
    delete m_pUserDataLoadStrategy;
    m_pUserDataLoadStrategy = strategy;
}
