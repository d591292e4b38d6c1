/*
 * Declares a menu element creator that adds no state of its own, only the step that builds an
 * expandable entry.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of entries that open a child menu.
class ZUF_GUI_EXPORT UExpandMenuItemCreator : public UMenuElemCreator
{
public:
    UExpandMenuItemCreator() = default;
    UExpandMenuItemCreator(const UExpandMenuItemCreator&) = default;
    UExpandMenuItemCreator& operator=(const UExpandMenuItemCreator&) = default;
    ~UExpandMenuItemCreator() override;

protected:
    // Gives null for a record that is not a UExpandItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
