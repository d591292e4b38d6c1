/*
 * Builds a cascading menu around its description record and copies the keep-space flag from the
 * record's body to the menu.
 */
#include "UCascadingMenuCreator.h"

#include "UCascadingMenu.h"
#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"

UCascadingMenuCreator::~UCascadingMenuCreator() = default;

UMenuElement* UCascadingMenuCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* menuData = dynamic_cast<UCascadingMenuData*>(data);
    if (menuData == nullptr)
        return nullptr;
    auto* menu = new UCascadingMenu(parent, -1, menuData);
    UElemPackagetData* body = menuData->GetBodySpec();
    // A record without a body counts as not keeping space.
    menu->SetNeedtoRemainSpace(body != nullptr && body->NeedtoRemainSpace());
    return menu;
}
