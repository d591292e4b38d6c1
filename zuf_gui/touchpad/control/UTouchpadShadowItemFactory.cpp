/*
 * Routes entry creation to the shadow's own creator registry, so that creators registered for
 * other menus play no part in it.
 */
#include "UTouchpadShadowItemFactory.h"

#include "UTouchpadShadowCreatorManager.h"

UTouchpadShadowItemFactory::~UTouchpadShadowItemFactory() = default;

UTouchpadShadowItemFactory* UTouchpadShadowItemFactory::Instance()
{
    static UTouchpadShadowItemFactory instance;
    return &instance;
}

UMenuElement* UTouchpadShadowItemFactory::CreateItem(UObject* parent, UElemData* data)
{
    return CreateThrough(*UTouchpadShadowCreatorManager::Instance(), parent, data);
}
