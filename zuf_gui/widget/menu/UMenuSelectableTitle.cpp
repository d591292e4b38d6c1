#include "UMenuSelectableTitle.h"

UMenuSelectableTitle::UMenuSelectableTitle(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuSelectableTitle::~UMenuSelectableTitle() = default;
