#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints page-turn cells: the page item's icon centred, or the menu
// background between two lines across the cell.
class ZUF_GUI_EXPORT UMenuPageItemUIDel : public UMenuItemElemUIdel
{
public:
    UMenuPageItemUIDel() = default;
    UMenuPageItemUIDel(const UMenuPageItemUIDel&) = default;
    UMenuPageItemUIDel& operator=(const UMenuPageItemUIDel&) = default;
    ~UMenuPageItemUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
