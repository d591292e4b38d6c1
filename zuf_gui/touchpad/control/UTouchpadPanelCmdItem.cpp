/*
 * Passes the constructor arguments unchanged to the base command entry, which does the work.
 */
#include "UTouchpadPanelCmdItem.h"

UTouchpadPanelCmdItem::UTouchpadPanelCmdItem(UObject* parent, int id, long long itemId, bool flag, const char* icon,
                                             UMenuItemFuncDel* del)
    : UMenuCmdItem(parent, id, itemId, flag, icon, del)
{
}

UTouchpadPanelCmdItem::~UTouchpadPanelCmdItem() = default;
