#pragma once

#include "UMenuElement.h"
#include "ZufGuiExport.h"

#include <vector>

// A menu body: the cells of its body and the child menus it opened. The
// lists hold the children of the object tree, which owns them.
class ZUF_GUI_EXPORT UCascadingMenu : public UMenuElement
{
public:
    UCascadingMenu(UObject* parent, int id, short x, short y, short width, short height);
    ~UCascadingMenu() override;

    int GetType() const override { return 37; }
    const char* GetClassName() const override { return "UCascadingMenu"; }

    std::vector<UMenuElement*>& GetBodyItemList() { return mBodyItemList; }
    std::vector<UMenuElement*>& GetChildMenuList() { return mChildMenuList; }

private:
    std::vector<UMenuElement*> mBodyItemList;
    std::vector<UMenuElement*> mChildMenuList;
};
