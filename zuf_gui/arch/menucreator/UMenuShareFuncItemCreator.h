#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of shared-function entries. The element classes arrive with the menu
// entries; until then it makes none, as the base does.
class ZUF_GUI_EXPORT UMenuShareFuncItemCreator : public UMenuElemCreator
{
public:
    UMenuShareFuncItemCreator() = default;
    UMenuShareFuncItemCreator(const UMenuShareFuncItemCreator&) = default;
    UMenuShareFuncItemCreator& operator=(const UMenuShareFuncItemCreator&) = default;
    ~UMenuShareFuncItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
