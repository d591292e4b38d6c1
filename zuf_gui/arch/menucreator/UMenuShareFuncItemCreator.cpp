/*
 * Builds a UMenuShareFuncItem from the id, text, index and function of the shared-function data.
 */
#include "UMenuShareFuncItemCreator.h"

#include "UMenuShareFuncItem.h"
#include "UShareFuncItemData.h"

UMenuShareFuncItemCreator::~UMenuShareFuncItemCreator() = default;

UMenuElement* UMenuShareFuncItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // Null or other data gives null before anything is allocated.
    auto* shared = dynamic_cast<UShareFuncItemData*>(data);
    if (shared == nullptr)
        return nullptr;
    auto* item = new UMenuShareFuncItem(shared->GetItemId(), shared->GetText().CStr(), shared->GetIndex(),
                                        shared->GetFuncDel());
    // The parent is set here because the constructor does not take it.
    item->ResetParent(parent);
    return item;
}
