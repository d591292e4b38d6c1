/*
 * Builds an on/off entry from a parameter record and attaches it to its parent last, once its icon
 * setting is in place.
 */
#include "UTouchpadPanelOnOffItemCreator.h"

#include "UParamItemData.h"
#include "UTouchpadPanelOnOffItem.h"

UTouchpadPanelOnOffItemCreator::~UTouchpadPanelOnOffItemCreator() = default;

UMenuElement* UTouchpadPanelOnOffItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // A null record fails this cast as well.
    auto* param = dynamic_cast<UParamItemData*>(data);
    if (param == nullptr)
        return nullptr;
    auto* item = new UTouchpadPanelOnOffItem(param->GetItemId(), param->GetParamToStr(), param->GetFuncDel());
    item->SetParamToIcon(param->BeparamToIcon());
    item->ResetParent(parent);
    return item;
}
