#include "UMenuStaticItemCreator.h"

UMenuStaticItemCreator::~UMenuStaticItemCreator() = default;

UMenuElement* UMenuStaticItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    return UMenuElemCreator::CreateDefaultMenuElem(parent, data);
}
