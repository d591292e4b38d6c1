#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

// A menu cell that shows text and cannot be chosen.
class ZUF_GUI_EXPORT UMenuStaticItem : public UMenuItemElem
{
public:
    UMenuStaticItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuStaticItem() override;

    int GetType() const override { return 40; }
    const char* GetClassName() const override { return "UMenuStaticItem"; }
};
