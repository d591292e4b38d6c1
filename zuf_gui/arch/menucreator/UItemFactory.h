#pragma once

#include "ZufGuiExport.h"

class UCreatorManager;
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

protected:
    // The element the registry's creator for the record's kind makes, with
    // the record's keep-space flag; null for a null record or a kind without
    // a creator (the registry reports it).
    static UMenuElement* CreateThrough(const UCreatorManager& registry, UObject* parent, UElemData* data);
};
