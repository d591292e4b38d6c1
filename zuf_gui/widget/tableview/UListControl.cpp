#include "UListControl.h"

#include "UAbstractModel.h"
#include "ULayoutInfoFile.h"

UListControl::UListControl(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      m_nUnitRowHeight(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))
{
}

UListControl::~UListControl() = default;

int UListControl::GetContentSizeX()
{
    return ShownColumnsWidth();
}

int UListControl::GetContentSizeY()
{
    return RowCount() * m_nUnitRowHeight;
}

void UListControl::RebuildRows()
{
    m_Rows.clear();
    UAbstractModel* model = GetModel();
    if (model == nullptr)
        return;
    const int rows = model->RowCount(GetRootIndex());
    for (int r = 0; r < rows; ++r)
        m_Rows.emplace_back(model->Index(r, 0, GetRootIndex()));
}

UListControlItem UListControl::GetRow(int row) const
{
    return row >= 0 && row < RowCount() ? m_Rows[static_cast<size_t>(row)] : UListControlItem();
}

int UListControl::FirstVisibleItem(int& offset) const
{
    offset = 0;
    const int scrolled = GetOffsetY();
    if (RowCount() == 0 || m_nUnitRowHeight <= 0 || RowCount() * m_nUnitRowHeight <= scrolled || scrolled < 0)
        return -1;
    offset = scrolled % m_nUnitRowHeight;
    return scrolled / m_nUnitRowHeight;
}
