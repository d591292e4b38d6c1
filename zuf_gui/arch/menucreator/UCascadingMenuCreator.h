/*
 * Declares a menu element creator that adds no state of its own, only the step that builds a
 * cascading menu.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of cascading menus.
class ZUF_GUI_EXPORT UCascadingMenuCreator : public UMenuElemCreator
{
public:
    UCascadingMenuCreator() = default;
    UCascadingMenuCreator(const UCascadingMenuCreator&) = default;
    UCascadingMenuCreator& operator=(const UCascadingMenuCreator&) = default;
    ~UCascadingMenuCreator() override;

protected:
    // Gives null for a record that is not a UCascadingMenuData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
