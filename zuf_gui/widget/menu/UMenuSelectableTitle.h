#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

// A title cell of a menu whose value can be chosen.
class ZUF_GUI_EXPORT UMenuSelectableTitle : public UMenuItemElem
{
public:
    UMenuSelectableTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuSelectableTitle() override;

    int GetType() const override { return 36; }
    const char* GetClassName() const override { return "UMenuSelectableTitle"; }
};
