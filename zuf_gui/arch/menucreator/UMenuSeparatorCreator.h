#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of separators. The element classes arrive with the menu
// entries; until then it makes none, as the base does.
class ZUF_GUI_EXPORT UMenuSeparatorCreator : public UMenuElemCreator
{
public:
    UMenuSeparatorCreator() = default;
    UMenuSeparatorCreator(const UMenuSeparatorCreator&) = default;
    UMenuSeparatorCreator& operator=(const UMenuSeparatorCreator&) = default;
    ~UMenuSeparatorCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
