/*
 * Supplies the creation step for on/off entries; CreateElem of the base calls it first and gives
 * up if it returns null.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of on/off entries.
class ZUF_GUI_EXPORT UOnOffMenuItemCreator : public UMenuElemCreator
{
public:
    UOnOffMenuItemCreator() = default;
    UOnOffMenuItemCreator(const UOnOffMenuItemCreator&) = default;
    UOnOffMenuItemCreator& operator=(const UOnOffMenuItemCreator&) = default;
    ~UOnOffMenuItemCreator() override;

protected:
    // Accepts any UParamItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
