/*
 * Builds a selectable command entry from its record, then applies the caption, current selection
 * and text alignment; a record of another type gives null.
 */
#include "UMenuCmdSelectableItemCreator.h"

#include "UCmdSelectableItemData.h"
#include "UMenuCmdSelectableItem.h"

UMenuCmdSelectableItemCreator::~UMenuCmdSelectableItemCreator() = default;

UMenuElement* UMenuCmdSelectableItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* cmd = dynamic_cast<UCmdSelectableItemData*>(data);
    if (cmd == nullptr)
        return nullptr;
    auto* item = new UMenuCmdSelectableItem(parent, -1, cmd->GetFuncIds(), cmd->GetNum(), cmd->GetItemId(),
                                            cmd->GetIconFiles(), 2, cmd->GetFuncDel());
    // Without a caption in the record, SetCaption is not called and the item stays as constructed.
    if (cmd->GetCaption() != nullptr)
        item->SetCaption(cmd->GetCaption());
    item->SetCurIndex(cmd->GetCurSel());
    item->SetListTextAlign(cmd->GetListTextHAlign());
    return item;
}
