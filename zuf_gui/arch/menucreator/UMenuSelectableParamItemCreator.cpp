/*
 * Builds a UMenuSelectableParamItem from parameter data and then attaches it to the parent.
 */
#include "UMenuSelectableParamItemCreator.h"

#include "UMenuSelectableParamItem.h"
#include "USelectableParamItemData.h"

UMenuSelectableParamItemCreator::~UMenuSelectableParamItemCreator() = default;

UMenuElement* UMenuSelectableParamItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // The cast asks for the general UParamItemData, so plain parameter data is accepted as well.
    auto* param = dynamic_cast<UParamItemData*>(data);
    if (param == nullptr)
        return nullptr;
    auto* item = new UMenuSelectableParamItem(param->GetItemId(), param->GetParamToStr(), param->GetFuncDel());
    item->SetParamToIcon(param->BeparamToIcon());
    // The constructor takes no parent.
    item->ResetParent(parent);
    return item;
}
