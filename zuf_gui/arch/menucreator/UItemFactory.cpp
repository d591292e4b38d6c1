/*
 * Picks a creator by the record's type code and lets it build the element.
 */
#include "UItemFactory.h"

#include "UAbstactItemCreator.h"
#include "UCreatorManager.h"
#include "UElemData.h"
#include "UMenuElement.h"

UItemFactory::~UItemFactory() = default;

UMenuElement* UItemFactory::CreateThrough(const UCreatorManager& registry, UObject* parent, UElemData* data)
{
    if (data == nullptr)
        return nullptr;
    UAbstactItemCreator* creator = registry.GetCreator(data->GetType());
    UMenuElement* element = creator != nullptr ? creator->CreateElem(parent, data) : nullptr;
    // Set after creation, so the record's flag replaces one the creator may have set from
    // elsewhere.
    if (element != nullptr)
        element->SetNeedtoRemainSpace(data->NeedtoRemainSpace());
    return element;
}
