#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of function entries. The element classes arrive with the menu
// entries; until then it makes none, as the base does.
class ZUF_GUI_EXPORT UMenuFuncItemCreator : public UMenuElemCreator
{
public:
    UMenuFuncItemCreator() = default;
    UMenuFuncItemCreator(const UMenuFuncItemCreator&) = default;
    UMenuFuncItemCreator& operator=(const UMenuFuncItemCreator&) = default;
    ~UMenuFuncItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
