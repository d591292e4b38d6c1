#pragma once

// What the editor cells share: the editor's rectangle over the cell, in the
// view's coordinates, and the activated look of an editor.

#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "URect.h"
#include "UWidget.h"

namespace list_cell_editors
{
// The cell's (row-relative) rectangle moved to the view: the row starts at
// its own x inside the view.
inline URect OverCell(UListCell* cell, short x, short y, short width, short height)
{
    UListView* view = cell->GetListView();
    const int index = view != nullptr ? view->GetItemIndex(cell->GetListItem()) : -1;
    const int rowX = index >= 0 ? view->GetItemXPosi(index) : 0;
    return URect(rowX + x, y, rowX + x + width, y + height);
}

// The activated background image and the cell's left text margin.
inline void DressEditor(UListCell* cell, UWidget* editor)
{
    editor->SetPasteImgName("Dialog_ListView_Item_Activated", static_cast<UWidget::UWidgetState>(18));
    editor->SetTextHMargin(cell->GetTextXMargin(), -1);
}
} // namespace list_cell_editors
