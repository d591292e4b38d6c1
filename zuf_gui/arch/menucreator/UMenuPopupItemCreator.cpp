/*
 * Builds a UMenuPopupItem over the child package of the pop-up data and captions it with the
 * data's name.
 */
#include "UMenuPopupItemCreator.h"

#include "UMenuPopupItem.h"
#include "UMenuPopupItemData.h"

UMenuPopupItemCreator::~UMenuPopupItemCreator() = default;

UMenuElement* UMenuPopupItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    // Null or unrelated data ends here with null.
    auto* popup = dynamic_cast<UMenuPopupItemData*>(data);
    if (popup == nullptr)
        return nullptr;
    auto* item = new UMenuPopupItem(parent, -1, popup->GetChildPackage());
    item->SetCaption(popup->GetName());
    return item;
}
