#include "USingleSelectedMenuCreator.h"

USingleSelectedMenuCreator::~USingleSelectedMenuCreator() = default;

UMenuElement* USingleSelectedMenuCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
