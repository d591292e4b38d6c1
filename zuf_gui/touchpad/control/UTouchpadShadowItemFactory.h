#pragma once

#include "UItemFactory.h"
#include "ZufGuiExport.h"

// Makes the shadow panel's entries through the creator that the shadow
// creator manager holds for the record's kind. One instance for the process.
class ZUF_GUI_EXPORT UTouchpadShadowItemFactory : public UItemFactory
{
public:
    static UTouchpadShadowItemFactory* Instance();

    UTouchpadShadowItemFactory(const UTouchpadShadowItemFactory&) = default;
    UTouchpadShadowItemFactory& operator=(const UTouchpadShadowItemFactory&) = default;
    ~UTouchpadShadowItemFactory() override;

    // Null for a null record; a kind without a creator is reported by the
    // registry and gives null. The element keeps space as the record says.
    UMenuElement* CreateItem(UObject* parent, UElemData* data) override;

private:
    UTouchpadShadowItemFactory() = default;
};
