#include "UExpandMenuItemCreator.h"

UExpandMenuItemCreator::~UExpandMenuItemCreator() = default;

UMenuElement* UExpandMenuItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
