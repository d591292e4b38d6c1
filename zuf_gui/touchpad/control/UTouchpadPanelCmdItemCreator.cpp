/*
 * Builds a command entry from the fields of a command record, and answers null when the record is
 * null or of another kind.
 */
#include "UTouchpadPanelCmdItemCreator.h"

#include "UCmdItemData.h"
#include "UTouchpadPanelCmdItem.h"

UTouchpadPanelCmdItemCreator::~UTouchpadPanelCmdItemCreator() = default;

UMenuElement* UTouchpadPanelCmdItemCreator::CreateDefaultMenuElem(UObject* parent, UCtrlData* data)
{
    auto* cmd = dynamic_cast<UCmdItemData*>(data);
    if (cmd == nullptr)
        return nullptr;
    // Entries are made with the id -1; the item id identifies the command.
    return new UTouchpadPanelCmdItem(parent, -1, cmd->GetItemId(), cmd->IsAddedIcon(), cmd->GetIconName(),
                                     cmd->GetFuncDel());
}
