/*
 * Leaves creation to the base step, which gives null, so CreateElem does too.
 */
#include "UMenuFuncItemCreator.h"

UMenuFuncItemCreator::~UMenuFuncItemCreator() = default;

UMenuElement* UMenuFuncItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
