/*
 * Fixes the parent to null and the id to -1 for each on/off entry.
 */
#include "UTouchpadPanelOnOffItem.h"

UTouchpadPanelOnOffItem::UTouchpadPanelOnOffItem(long long itemId, const UParamToStr* toStr, UMenuItemFuncDel* del)
    : UMenuParamItem(nullptr, -1, itemId, toStr, del)
{
}

UTouchpadPanelOnOffItem::~UTouchpadPanelOnOffItem() = default;
