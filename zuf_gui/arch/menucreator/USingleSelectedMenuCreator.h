#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of single-selection rows. The element classes arrive with the menu
// entries; until then it makes none, as the base does.
class ZUF_GUI_EXPORT USingleSelectedMenuCreator : public UMenuElemCreator
{
public:
    USingleSelectedMenuCreator() = default;
    USingleSelectedMenuCreator(const USingleSelectedMenuCreator&) = default;
    USingleSelectedMenuCreator& operator=(const USingleSelectedMenuCreator&) = default;
    ~USingleSelectedMenuCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
