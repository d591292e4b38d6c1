/*
 * Builds an entry that opens a child menu, passing the record's keep-space flag to both the
 * child's body and the entry, then setting its expand state.
 */
#include "UExpandMenuItemCreator.h"

#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UExpandItemData.h"
#include "UMenuExpandItem.h"

UExpandMenuItemCreator::~UExpandMenuItemCreator() = default;

UMenuElement* UExpandMenuItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* expand = dynamic_cast<UExpandItemData*>(data);
    if (expand == nullptr)
        return nullptr;
    UCascadingMenuData* child = expand->GetChildPackage();
    // The body stays null when the record has no child package, and the entry is built with that
    // null.
    UElemPackagetData* body = child != nullptr ? child->GetBodySpec() : nullptr;
    if (body != nullptr)
        body->SetNeedtoRemainSpace(expand->NeedtoRemainSpace());
    auto* item = new UMenuExpandItem(parent, -1, expand->GetItemId(), body, expand->GetFuncDel());
    item->SetNeedtoRemainSpace(expand->NeedtoRemainSpace());
    if (expand->GetExpandStatus())
        item->Expand();
    else
        item->Collapse();
    return item;
}
