/*
 * Supplies the creation step for pop-up entries; callers go through the public CreateElem, since
 * the override is protected.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of pop-up entries.
class ZUF_GUI_EXPORT UMenuPopupItemCreator : public UMenuElemCreator
{
public:
    UMenuPopupItemCreator() = default;
    UMenuPopupItemCreator(const UMenuPopupItemCreator&) = default;
    UMenuPopupItemCreator& operator=(const UMenuPopupItemCreator&) = default;
    ~UMenuPopupItemCreator() override;

protected:
    // Needs a UMenuPopupItemData, and gives null otherwise.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
