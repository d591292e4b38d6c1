/*
 * Forwards creation to the base step and so yields null.
 */
#include "UMenuItemCreator.h"

UMenuItemCreator::~UMenuItemCreator() = default;

UMenuElement* UMenuItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
