#include "UAbstractItemView.h"

UAbstractItemView::UAbstractItemView(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory)
{
}

UAbstractItemView::~UAbstractItemView() = default;

void UAbstractItemView::SetModel(UAbstractModel* model)
{
    if (model == m_pModel)
        return;
    m_pModel = model;
    // Indexes of another model mean nothing here.
    m_RootIndex = UModelIndex();
    m_Selected.clear();
}

UAbstractDelegate* UAbstractItemView::DelegateForIndex(const UModelIndex& index) const
{
    const auto it = m_ColumnDelegates.find(index.Column());
    if (it != m_ColumnDelegates.end() && it->second != nullptr)
        return it->second;
    return m_pItemDelegate;
}

void UAbstractItemView::SetItemDelegateForColumn(int column, UAbstractDelegate* del)
{
    if (del == nullptr)
        m_ColumnDelegates.erase(column);
    else
        m_ColumnDelegates[column] = del;
}

void UAbstractItemView::SetColumnHidden(int column, bool hidden)
{
    if (hidden)
        m_HiddenColumns.insert(column);
    else
        m_HiddenColumns.erase(column);
}

bool UAbstractItemView::ModelIndexSelected(const UModelIndex& index) const
{
    return index.IsValid() && index.Model() == m_pModel &&
           m_Selected.count(std::make_pair(index.Row(), index.Column())) != 0;
}

void UAbstractItemView::SetModelIndexSelected(const UModelIndex& index, bool selected)
{
    if (!index.IsValid() || index.Model() != m_pModel)
        return;
    if (selected)
        m_Selected.insert(std::make_pair(index.Row(), index.Column()));
    else
        m_Selected.erase(std::make_pair(index.Row(), index.Column()));
}

int UAbstractItemView::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_ColumnWidths.size()) ? m_ColumnWidths[static_cast<size_t>(column)]
                                                                             : 0;
}

int UAbstractItemView::ShownColumnsWidth() const
{
    int width = 0;
    for (size_t c = 0; c < m_ColumnWidths.size(); ++c)
        if (!IsColumnHidden(static_cast<int>(c)))
            width += m_ColumnWidths[c];
    return width;
}
