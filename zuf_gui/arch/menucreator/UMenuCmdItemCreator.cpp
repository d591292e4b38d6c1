/*
 * Builds a command entry from its record's id, icon settings and function delegate, or returns
 * null when the record is of another type.
 */
#include "UMenuCmdItemCreator.h"

#include "UCmdItemData.h"
#include "UMenuCmdItem.h"

UMenuCmdItemCreator::~UMenuCmdItemCreator() = default;

UMenuElement* UMenuCmdItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* cmd = dynamic_cast<UCmdItemData*>(data);
    if (cmd == nullptr)
        return nullptr;
    return new UMenuCmdItem(parent, -1, cmd->GetItemId(), cmd->IsAddedIcon(), cmd->GetIconName(), cmd->GetFuncDel());
}
