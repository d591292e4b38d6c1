#include "UMenuCmdSelectableItemCreator.h"

UMenuCmdSelectableItemCreator::~UMenuCmdSelectableItemCreator() = default;

UMenuElement* UMenuCmdSelectableItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
