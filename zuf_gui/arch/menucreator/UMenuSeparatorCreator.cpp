/*
 * Builds a UMenuSeparator; the data is not read, so null will do.
 */
#include "UMenuSeparatorCreator.h"

#include "UMenuSeparator.h"

UMenuSeparatorCreator::~UMenuSeparatorCreator() = default;

UMenuElement* UMenuSeparatorCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return new UMenuSeparator(parent, -1);
}
