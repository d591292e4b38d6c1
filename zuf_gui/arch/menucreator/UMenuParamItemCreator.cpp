#include "UMenuParamItemCreator.h"

UMenuParamItemCreator::~UMenuParamItemCreator() = default;

UMenuElement* UMenuParamItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
