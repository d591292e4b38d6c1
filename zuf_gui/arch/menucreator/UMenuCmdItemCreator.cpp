#include "UMenuCmdItemCreator.h"

UMenuCmdItemCreator::~UMenuCmdItemCreator() = default;

UMenuElement* UMenuCmdItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
