#pragma once

#include "UItemFactory.h"
#include "ZufGuiExport.h"

// Makes a menu element through the creator that the menu creator manager
// holds for the record's kind. One instance for the process.
class ZUF_GUI_EXPORT UMenuItemFactory : public UItemFactory
{
public:
    static UMenuItemFactory* Instance();

    UMenuItemFactory(const UMenuItemFactory&) = default;
    UMenuItemFactory& operator=(const UMenuItemFactory&) = default;
    ~UMenuItemFactory() override;

    // Null for a null record or a kind without a creator.
    UMenuElement* CreateItem(UObject* parent, UElemData* data) override;

private:
    UMenuItemFactory() = default;
};
