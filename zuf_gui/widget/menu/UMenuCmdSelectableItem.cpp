#include "UMenuCmdSelectableItem.h"

#include "MenuCtrlGlyphs.h"

UMenuCmdSelectableItem::UMenuCmdSelectableItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height), m_pMarkGlyph(DownCtrl)
{
}

UMenuCmdSelectableItem::~UMenuCmdSelectableItem() = default;
