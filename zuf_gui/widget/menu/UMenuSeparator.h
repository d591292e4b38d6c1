#pragma once

#include "UMenuStaticItem.h"
#include "ZufGuiExport.h"

// A two-pixel line between menu entries; the mouse passes through it.
class ZUF_GUI_EXPORT UMenuSeparator : public UMenuStaticItem
{
public:
    // Height: the layout key "MenuSeparatorHeight", read once.
    UMenuSeparator(UObject* parent, int id);
    ~UMenuSeparator() override;

    const char* GetClassName() const override { return "UMenuSeparator"; }
    // A dark line on row 0 and a lighter one on row 1.
    void Paint(UPainter* painter) override;
    bool IsValidateRowElement() override { return false; }
};
