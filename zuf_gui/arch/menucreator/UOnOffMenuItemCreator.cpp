#include "UOnOffMenuItemCreator.h"

UOnOffMenuItemCreator::~UOnOffMenuItemCreator() = default;

UMenuElement* UOnOffMenuItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
