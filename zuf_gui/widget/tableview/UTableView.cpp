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
    int width = 0;
    for (size_t c = 0; c < m_ColumnWidths.size(); ++c)
        if (!IsColumnHidden(static_cast<int>(c)))
            width += m_ColumnWidths[c];
    return width;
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

int UTableView::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_ColumnWidths.size()) ? m_ColumnWidths[static_cast<size_t>(column)]
                                                                             : 0;
}
