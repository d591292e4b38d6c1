#include "UMenuParamItem.h"

UMenuParamItem::UMenuParamItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuParamItem::~UMenuParamItem() = default;
