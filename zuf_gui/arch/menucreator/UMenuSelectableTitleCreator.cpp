/*
 * Builds a UMenuSelectableTitle from a child package and a name.
 */
#include "UMenuSelectableTitleCreator.h"

#include "UMenuSelectableTitle.h"
#include "UMenuSelectableTitleData.h"

UMenuSelectableTitleCreator::~UMenuSelectableTitleCreator() = default;

UMenuElement* UMenuSelectableTitleCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // UMenuPopupItemData is all that is asked for, because only its package and name are read.
    auto* popup = dynamic_cast<UMenuPopupItemData*>(data);
    if (popup == nullptr)
        return nullptr;
    auto* item = new UMenuSelectableTitle(parent, -1, popup->GetChildPackage());
    item->SetCaption(popup->GetName());
    return item;
}
