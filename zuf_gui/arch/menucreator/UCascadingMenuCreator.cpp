#include "UCascadingMenuCreator.h"

UCascadingMenuCreator::~UCascadingMenuCreator() = default;

UMenuElement* UCascadingMenuCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
