#include "UMenuSelectableParamItemCreator.h"

UMenuSelectableParamItemCreator::~UMenuSelectableParamItemCreator() = default;

UMenuElement* UMenuSelectableParamItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
