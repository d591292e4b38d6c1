/*
 * Builds a UOnOffMenuItem from parameter data and attaches it to the parent.
 */
#include "UOnOffMenuItemCreator.h"

#include "UOnOffItemData.h"
#include "UOnOffMenuItem.h"

UOnOffMenuItemCreator::~UOnOffMenuItemCreator() = default;

UMenuElement* UOnOffMenuItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // Only members of UParamItemData are read, so the cast does not demand a more specific type.
    auto* param = dynamic_cast<UParamItemData*>(data);
    if (param == nullptr)
        return nullptr;
    auto* item = new UOnOffMenuItem(param->GetItemId(), param->GetParamToStr(), param->GetFuncDel());
    item->SetParamToIcon(param->BeparamToIcon());
    item->ResetParent(parent);
    return item;
}
