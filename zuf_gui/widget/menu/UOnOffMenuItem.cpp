/*
 * Passes construction on, fixing parent to null and id to -1.
 */
#include "UOnOffMenuItem.h"

UOnOffMenuItem::UOnOffMenuItem(int64_t itemId, const UParamToStr* converter, UMenuItemFuncDel* funcDel)
    : UMenuParamItem(nullptr, -1, itemId, converter, funcDel)
{
}

UOnOffMenuItem::~UOnOffMenuItem() = default;
