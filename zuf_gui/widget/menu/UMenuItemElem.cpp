#include "UMenuItemElem.h"

UMenuItemElem::UMenuItemElem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuElement(parent, id, x, y, width, height)
{
}

UMenuItemElem::~UMenuItemElem() = default;

bool UMenuItemElem::IsMe(int64_t)
{
    return false;
}
