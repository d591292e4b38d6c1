#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of menu items (not registered by the start-up).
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
