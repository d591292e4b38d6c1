#pragma once

// What the list-view cell types share: image names from the skin's image
// information, icon mask colours, requests through the row's view and the
// repaint of the row.

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UIconLib.h"
#include "UImageInfoFileParser.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UString.h"
#include "UZufGuiConfigManager.h"

namespace list_cell_icons
{
// The image name the skin gives a key; the key itself without a skin file.
inline UString ImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    UString name = images != nullptr ? images->GetImageName(key) : UString();
    return name.IsEmpty() ? UString(key) : name;
}

// The icon's own mask colour when asked for and it has one, else the
// system colour "ICON_MASK_COLOR".
inline unsigned MaskColour(const UString& name, bool iconsOwn)
{
    unsigned colour = 0;
    if (iconsOwn && UIconLib::Instance()->GetMaskColor(name, colour))
        return colour;
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(UString("ICON_MASK_COLOR")) : 0;
}

// Asks the view's parent through the view: lParam (row << 16) | column.
// Nothing for a cell outside a view.
inline long long RequestThroughView(UListCell* cell, int id, short wParam)
{
    UListView* view = cell->GetListView();
    if (view == nullptr)
        return 0;
    UListItem* row = cell->GetListItem();
    const long long index = view->GetItemIndex(row);
    const long long column = row->GetCellIndex(cell);
    return view->RequestToParent(id, wParam, (index << 16) | (column & 0xFFFF));
}

inline void RepaintRow(UListCell* cell)
{
    if (UListView* view = cell->GetListView())
        view->UpdateItem(cell->GetListItem());
}
} // namespace list_cell_icons
