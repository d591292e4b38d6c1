#include "UMenuSelectableTitleCreator.h"

UMenuSelectableTitleCreator::~UMenuSelectableTitleCreator() = default;

UMenuElement* UMenuSelectableTitleCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
