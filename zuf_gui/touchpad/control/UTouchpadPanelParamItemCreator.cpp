/*
 * Builds a draggable parameter entry from a parameter record, and answers null for a null record
 * or another kind.
 */
#include "UTouchpadPanelParamItemCreator.h"

#include "UParamItemData.h"
#include "UTouchpadPanelParamItem.h"

UTouchpadPanelParamItemCreator::~UTouchpadPanelParamItemCreator() = default;

UMenuElement* UTouchpadPanelParamItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* param = dynamic_cast<UParamItemData*>(data);
    if (param == nullptr)
        return nullptr;
    auto* item = new UTouchpadPanelParamItem(parent, -1, param->GetItemId(), param->GetParamToStr(),
                                              param->GetFuncDel());
    // These two settings are not constructor arguments, so they are copied before the entry is
    // handed out.
    item->SetParamToIcon(param->BeparamToIcon());
    item->SetIsChildOfTitle(param->GetIsChildOfTitle());
    return item;
}
