/*
 * Builds a UMenuStaticItem that takes only its caption from the data.
 */
#include "UMenuStaticItemCreator.h"

#include "UElemData.h"
#include "UMenuStaticItem.h"

UMenuStaticItemCreator::~UMenuStaticItemCreator() = default;

UMenuElement* UMenuStaticItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // Any UElemData will do, since only the name is needed.
    auto* element = dynamic_cast<UElemData*>(data);
    if (element == nullptr)
        return nullptr;
    auto* item = new UMenuStaticItem(parent, -1);
    item->SetCaption(element->GetName());
    return item;
}
