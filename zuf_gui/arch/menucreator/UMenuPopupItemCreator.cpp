#include "UMenuPopupItemCreator.h"

UMenuPopupItemCreator::~UMenuPopupItemCreator() = default;

UMenuElement* UMenuPopupItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
