/*
 * Passes creation to the inherited CreateThrough together with the menu creator manager, from a
 * function-local static built on first call.
 */
#include "UMenuItemFactory.h"

#include "UMenuCreatorManager.h"

UMenuItemFactory::~UMenuItemFactory() = default;

UMenuItemFactory* UMenuItemFactory::Instance()
{
    static UMenuItemFactory instance;
    return &instance;
}

UMenuElement* UMenuItemFactory::CreateItem(UObject* parent, UElemData* data)
{
    return CreateThrough(*UMenuCreatorManager::Instance(), parent, data);
}
