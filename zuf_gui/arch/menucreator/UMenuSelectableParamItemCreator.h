/*
 * Supplies the creation step for selectable parameter entries, while the order of creation,
 * registration and parenting stays in the base's CreateElem.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of selectable parameter entries.
class ZUF_GUI_EXPORT UMenuSelectableParamItemCreator : public UMenuElemCreator
{
public:
    UMenuSelectableParamItemCreator() = default;
    UMenuSelectableParamItemCreator(const UMenuSelectableParamItemCreator&) = default;
    UMenuSelectableParamItemCreator& operator=(const UMenuSelectableParamItemCreator&) = default;
    ~UMenuSelectableParamItemCreator() override;

protected:
    // Null for data that is not a UParamItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
