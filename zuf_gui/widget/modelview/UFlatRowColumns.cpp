#include "UFlatRowColumns.h"

#include "UAbstractModel.h"
#include "UHeaderView.h"
#include "UModelIndex.h"
#include "UViewHeader.h"

#include <algorithm>

void UFlatRowColumns::SpreadModelColumns(UHeaderView* header, UAbstractModel* model, int viewWidth)
{
    if (header == nullptr || model == nullptr)
        return;
    const int count = model->ColumnCount(UModelIndex());
    if (count <= 0)
        return;
    header->SetSectionCount(count);
    for (int i = 0; i < count; ++i)
        header->SetSectionSizeAtVisiblePos(i, viewWidth / count);
}

int UFlatRowColumns::ShownWidthBefore(const UHeaderView* header, int column)
{
    if (header == nullptr)
        return 0;
    int width = 0;
    const int end = std::min(column, header->Count());
    for (int c = 0; c < end; ++c)
        if (!header->IsSectionHidden(c))
            width += header->SectionSize(c);
    return width;
}

int UFlatRowColumns::Count(const UHeaderView* header, bool visibleOnly)
{
    if (header == nullptr)
        return 0;
    return visibleOnly ? header->VisibleCount() : header->Count();
}

bool UFlatRowColumns::SetColumnHidden(UHeaderView* header, UViewHeader* titles, int column, bool hidden)
{
    if (header == nullptr || column < 0 || column >= header->Count())
        return false;
    header->SetSectionHidden(column, hidden);
    if (titles != nullptr)
        titles->SetCellVisible(column, !hidden);
    return true;
}
