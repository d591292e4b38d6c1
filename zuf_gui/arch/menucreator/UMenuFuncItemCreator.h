/*
 * Declares a variant of UMenuElemCreator that changes only the creation step; the inherited
 * CreateElem calls it and then sees to the parent.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of function entries.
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
