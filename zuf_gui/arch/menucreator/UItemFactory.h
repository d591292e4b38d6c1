#pragma once

#include "ZufGuiExport.h"

class UElemData;
class UMenuElement;
class UObject;

// Makes the menu element of a description record.
class ZUF_GUI_EXPORT UItemFactory
{
public:
    UItemFactory() = default;
    UItemFactory(const UItemFactory&) = default;
    UItemFactory& operator=(const UItemFactory&) = default;
    virtual UMenuElement* CreateItem(UObject* parent, UElemData* data) = 0;
    virtual ~UItemFactory();
};
