/*
 * Supplies the creation step for selectable titles to the inherited CreateElem, which returns null
 * whenever this step does.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of selectable titles.
class ZUF_GUI_EXPORT UMenuSelectableTitleCreator : public UMenuElemCreator
{
public:
    UMenuSelectableTitleCreator() = default;
    UMenuSelectableTitleCreator(const UMenuSelectableTitleCreator&) = default;
    UMenuSelectableTitleCreator& operator=(const UMenuSelectableTitleCreator&) = default;
    ~UMenuSelectableTitleCreator() override;

protected:
    // Works from any UMenuPopupItemData; other data gives null.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
