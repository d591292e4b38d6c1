#include "UTableView.h"

#include "UAbstractModel.h"
#include "ULayoutInfoFile.h"

UTableView::UTableView(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      m_nRowHeight(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))
{
}

UTableView::~UTableView() = default;

bool UTableView::IsEmpty()
{
    return GetModel() == nullptr || GetModel()->RowCount(GetRootIndex()) == 0;
}

int UTableView::GetContentSizeX()
{
    return ShownColumnsWidth();
}

int UTableView::GetContentSizeY()
{
    return GetModel() != nullptr ? GetModel()->RowCount(GetRootIndex()) * m_nRowHeight : 0;
}

int UTableView::GetHeaderSizeX()
{
    return m_pVerticalHeader != nullptr ? m_pVerticalHeader->GetWidth() : 0;
}

int UTableView::GetHeaderSizeY()
{
    return m_pHorizontalHeader != nullptr ? m_pHorizontalHeader->GetHeight() : 0;
}

UModelIndex UTableView::GetFirstVisibleIndex(int& offsetX, int& offsetY)
{
    offsetX = 0;
    offsetY = 0;
    UAbstractModel* model = GetModel();
    if (model == nullptr)
        return UModelIndex();
    const int rows = model->RowCount(GetRootIndex()), columns = model->ColumnCount(GetRootIndex());
    int row = -1, column = -1;
    for (int r = 0, y = 0; r < rows && m_nRowHeight > 0; ++r)
    {
        if (IsRowHidden(r, GetRootIndex()))
            continue;
        if (y + m_nRowHeight > GetOffsetY())
        {
            row = r;
            offsetY = GetOffsetY() - y;
            break;
        }
        y += m_nRowHeight;
    }
    for (int c = 0, x = 0; c < columns; ++c)
    {
        if (IsColumnHidden(c) || GetColumnWidth(c) <= 0)
            continue;
        if (x + GetColumnWidth(c) > GetOffsetX())
        {
            column = c;
            offsetX = GetOffsetX() - x;
            break;
        }
        x += GetColumnWidth(c);
    }
    if (row < 0 || column < 0)
    {
        offsetX = 0;
        offsetY = 0;
        return UModelIndex();
    }
    return model->Index(row, column, GetRootIndex());
}

bool UTableView::IsRowHidden(int row, const UModelIndex& parent) const
{
    return !parent.IsValid() && m_HiddenRows.count(row) != 0;
}

void UTableView::SetRowHidden(int row, bool hidden)
{
    if (hidden)
        m_HiddenRows.insert(row);
    else
        m_HiddenRows.erase(row);
}

UModelIndex UTableView::GetIndex(int row, int column)
{
    return GetModel() != nullptr ? GetModel()->Index(row, column, GetRootIndex()) : UModelIndex();
}

LayoutHAlign UTableView::GetColumnTextHAlign(int column) const
{
    return column >= 0 && column < static_cast<int>(m_ColumnAligns.size()) ? m_ColumnAligns[static_cast<size_t>(column)]
                                                                             : LayoutHAlign{};
}

void UTableView::SetColumnTextHAlign(int column, LayoutHAlign align)
{
    if (column < 0)
        return;
    if (static_cast<size_t>(column) >= m_ColumnAligns.size())
        m_ColumnAligns.resize(static_cast<size_t>(column) + 1, LayoutHAlign{});
    m_ColumnAligns[static_cast<size_t>(column)] = align;
}
