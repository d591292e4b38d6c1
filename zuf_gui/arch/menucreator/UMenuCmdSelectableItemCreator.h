/*
 * Declares a menu element creator that adds no state of its own, only the step that builds a
 * selectable command entry.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of selectable command entries.
class ZUF_GUI_EXPORT UMenuCmdSelectableItemCreator : public UMenuElemCreator
{
public:
    UMenuCmdSelectableItemCreator() = default;
    UMenuCmdSelectableItemCreator(const UMenuCmdSelectableItemCreator&) = default;
    UMenuCmdSelectableItemCreator& operator=(const UMenuCmdSelectableItemCreator&) = default;
    ~UMenuCmdSelectableItemCreator() override;

protected:
    // Gives null for a record that is not a UCmdSelectableItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
