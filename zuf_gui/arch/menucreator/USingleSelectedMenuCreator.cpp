/*
 * Builds a USingleSelectedMenu from single-selection data.
 */
#include "USingleSelectedMenuCreator.h"

#include "USingleSelectedData.h"
#include "USingleSelectedMenu.h"

USingleSelectedMenuCreator::~USingleSelectedMenuCreator() = default;

UMenuElement* USingleSelectedMenuCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // The parameter list, icon names and count are read from this type, so plain parameter data is
    // turned away with null.
    auto* single = dynamic_cast<USingleSelectedData*>(data);
    if (single == nullptr)
        return nullptr;
    auto* item = new USingleSelectedMenu(single->GetItemId(), single->GetParamToStr(), single->GetParamList(),
                                         single->GetIconNames(), single->GetParamNum(), single->GetFuncDel());
    // Parented after construction, as the constructor has no parent argument.
    item->ResetParent(parent);
    return item;
}
