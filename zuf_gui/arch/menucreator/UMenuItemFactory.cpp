#include "UMenuItemFactory.h"

#include "UAbstactItemCreator.h"
#include "UElemData.h"
#include "UMenuCreatorManager.h"
#include "UMenuElement.h"

UMenuItemFactory::~UMenuItemFactory() = default;

UMenuItemFactory* UMenuItemFactory::Instance()
{
    static UMenuItemFactory instance;
    return &instance;
}

UMenuElement* UMenuItemFactory::CreateItem(UObject* parent, UElemData* data)
{
    if (data == nullptr)
        return nullptr;
    UAbstactItemCreator* creator = UMenuCreatorManager::Instance()->GetCreator(data->GetType());
    UMenuElement* element = creator != nullptr ? creator->CreateElem(parent, data) : nullptr;
    if (element != nullptr)
        element->SetNeedtoRemainSpace(data->NeedtoRemainSpace());
    return element;
}
