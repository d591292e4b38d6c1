/*
 * Builds a UMenuParamItem from parameter data, carrying over its id, converter object and two
 * flags.
 */
#include "UMenuParamItemCreator.h"

#include "UMenuParamItem.h"
#include "UParamItemData.h"

UMenuParamItemCreator::~UMenuParamItemCreator() = default;

UMenuElement* UMenuParamItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // Null data and data of another type both fail the cast, so CreateElem stops before
    // registering anything.
    auto* param = dynamic_cast<UParamItemData*>(data);
    if (param == nullptr)
        return nullptr;
    auto* item = new UMenuParamItem(parent, -1, param->GetItemId(), param->GetParamToStr(), param->GetFuncDel());
    item->SetParamToIcon(param->BeparamToIcon());
    item->SetIsChildOfTitle(param->GetIsChildOfTitle());
    return item;
}
