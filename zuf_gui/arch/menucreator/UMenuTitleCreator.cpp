#include "UMenuTitleCreator.h"

UMenuTitleCreator::~UMenuTitleCreator() = default;

UMenuElement* UMenuTitleCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
