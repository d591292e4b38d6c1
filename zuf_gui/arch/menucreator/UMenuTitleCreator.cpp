/*
 * Builds a UMenuTitle from title data and attaches it to the parent.
 */
#include "UMenuTitleCreator.h"

#include "UMenuTitle.h"
#include "UTitleData.h"

UMenuTitleCreator::~UMenuTitleCreator() = default;

UMenuElement* UMenuTitleCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* title = dynamic_cast<UTitleData*>(data);
    if (title == nullptr)
        return nullptr;
    // The title gets the data object itself, not single fields.
    auto* item = new UMenuTitle(title);
    item->ResetParent(parent);
    return item;
}
