#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

// Paints selectable parameter cells: caption, value of the item's
// parameter width, and the mark centred in the room left.
class ZUF_GUI_EXPORT UMenuSelectableParamItemUIDel : public UMenuItemElemUIdel
{
public:
    UMenuSelectableParamItemUIDel() = default;
    UMenuSelectableParamItemUIDel(const UMenuSelectableParamItemUIDel&) = default;
    UMenuSelectableParamItemUIDel& operator=(const UMenuSelectableParamItemUIDel&) = default;
    ~UMenuSelectableParamItemUIDel() override;

    void PaintCaption(UWidget* target) override;
};
