#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

// A menu caption that cannot be chosen: title font, title height, the
// title painter and a border.
class ZUF_GUI_EXPORT UMenuStaticItem : public UMenuItemElem
{
public:
    UMenuStaticItem(UObject* parent, int id);
    // A plain cell of the given place and size (the menus' own header
    // captions and the painters' tests).
    UMenuStaticItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuStaticItem() override;

    int GetType() const override { return 40; }
    const char* GetClassName() const override { return "UMenuStaticItem"; }
    bool CanBeDefaultCurrentItem() override { return false; }
};
