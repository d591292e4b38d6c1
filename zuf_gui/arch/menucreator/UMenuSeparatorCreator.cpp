#include "UMenuSeparatorCreator.h"

UMenuSeparatorCreator::~UMenuSeparatorCreator() = default;

UMenuElement* UMenuSeparatorCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
