#pragma once

#include "ZufGuiExport.h"

class UCascadingMenu;
class UMenuElement;

// Makes the page switcher a menu shows when its body runs over more than
// one page; the menus use a process-wide one unless given another.
class ZUF_GUI_EXPORT UMenuPagePanelCreator
{
public:
    UMenuPagePanelCreator() = default;
    UMenuPagePanelCreator(const UMenuPagePanelCreator&) = default;
    UMenuPagePanelCreator& operator=(const UMenuPagePanelCreator&) = default;
    virtual ~UMenuPagePanelCreator();

    // A switcher under the menu with a page-up entry unless on the first
    // page and a page-down entry while entries follow the page. The panel
    // type is not used.
    virtual UMenuElement* CreatePagePanel(UCascadingMenu* menu, int panelType, int pageStart, int count,
                                          int itemsPerPage, int columns);

    // The process-wide default, made at load.
    static UMenuPagePanelCreator* Default();
};
