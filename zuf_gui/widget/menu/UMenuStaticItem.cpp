#include "UMenuStaticItem.h"

UMenuStaticItem::UMenuStaticItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuStaticItem::~UMenuStaticItem() = default;
