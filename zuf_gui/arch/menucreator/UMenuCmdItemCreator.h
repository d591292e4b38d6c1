/*
 * Declares a menu element creator that adds only the step building a command entry.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of command entries.
class ZUF_GUI_EXPORT UMenuCmdItemCreator : public UMenuElemCreator
{
public:
    UMenuCmdItemCreator() = default;
    UMenuCmdItemCreator(const UMenuCmdItemCreator&) = default;
    UMenuCmdItemCreator& operator=(const UMenuCmdItemCreator&) = default;
    ~UMenuCmdItemCreator() override;

protected:
    // Gives null for a record that is not a UCmdItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
