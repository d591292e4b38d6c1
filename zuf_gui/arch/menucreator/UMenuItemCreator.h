#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of menu items (not registered by the start-up). The element classes arrive with the menu
// entries; until then it makes none, as the base does.
class ZUF_GUI_EXPORT UMenuItemCreator : public UMenuElemCreator
{
public:
    UMenuItemCreator() = default;
    UMenuItemCreator(const UMenuItemCreator&) = default;
    UMenuItemCreator& operator=(const UMenuItemCreator&) = default;
    ~UMenuItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
