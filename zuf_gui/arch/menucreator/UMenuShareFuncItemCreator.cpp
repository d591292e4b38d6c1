#include "UMenuShareFuncItemCreator.h"

UMenuShareFuncItemCreator::~UMenuShareFuncItemCreator() = default;

UMenuElement* UMenuShareFuncItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
