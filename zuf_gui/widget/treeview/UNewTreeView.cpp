#include "UNewTreeView.h"

#include "UAbstractModel.h"
#include "ULayoutInfoFile.h"

#include <algorithm>

UNewTreeView::UNewTreeView(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      m_nRowHeight(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))
{
}

UNewTreeView::~UNewTreeView() = default;

int UNewTreeView::GetContentSizeX()
{
    return ShownColumnsWidth();
}

int UNewTreeView::GetContentSizeY()
{
    return RowCount() * m_nRowHeight;
}

void UNewTreeView::AddRows(const UModelIndex& parent, int depth)
{
    UAbstractModel* model = GetModel();
    const int rows = model->RowCount(parent);
    for (int r = 0; r < rows; ++r)
    {
        const UModelIndex index = model->Index(r, 0, parent);
        m_ViewItems.push_back(ViewItem{index, depth});
        if (IsExpanded(index))
            AddRows(index, depth + 1);
    }
}

void UNewTreeView::RebuildViewItems()
{
    m_ViewItems.clear();
    if (GetModel() != nullptr)
        AddRows(GetRootIndex(), 0);
}

void UNewTreeView::SetExpanded(const UModelIndex& index, bool expanded)
{
    const auto at = std::find(m_Expanded.begin(), m_Expanded.end(), index);
    if (expanded && at == m_Expanded.end())
        m_Expanded.push_back(index);
    else if (!expanded && at != m_Expanded.end())
        m_Expanded.erase(at);
}

bool UNewTreeView::IsExpanded(const UModelIndex& index) const
{
    return std::find(m_Expanded.begin(), m_Expanded.end(), index) != m_Expanded.end();
}

UNewTreeView::ViewItem UNewTreeView::GetViewItem(int row) const
{
    return row >= 0 && row < RowCount() ? m_ViewItems[static_cast<size_t>(row)] : ViewItem{};
}

void UNewTreeView::FirstVisibleItem(int& row, int& offset) const
{
    row = m_nFirstVisible;
    offset = m_nFirstVisibleOffset;
}

void UNewTreeView::SetFirstVisibleItem(int row, int offset)
{
    m_nFirstVisible = row;
    m_nFirstVisibleOffset = offset;
}

int UNewTreeView::IndentationForItem(int row) const
{
    return (GetViewItem(row).m_nDepth + (m_bRootDecorated ? 1 : 0)) * m_nIndentation;
}

bool UNewTreeView::ItemAttended(const UModelIndex& index) const
{
    if (m_nAttendItem < 0 || m_nAttendItem >= RowCount())
        return false;
    const UModelIndex& attended = m_ViewItems[static_cast<size_t>(m_nAttendItem)].m_Index;
    return attended.Row() == index.Row() && attended.InternalData() == index.InternalData() &&
           attended.Model() == index.Model();
}

int UNewTreeView::ColumnCount() const
{
    return GetModel() != nullptr ? GetModel()->ColumnCount(GetRootIndex()) : 0;
}
