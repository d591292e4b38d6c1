#pragma once

#include "UMenuItemElemUIdel.h"
#include "ZufGuiExport.h"

class UMenuCmdSelectableItem;

// Paints selectable command cells: caption, the current choice in the
// item's parameter area, and the drop-down mark at the right.
class ZUF_GUI_EXPORT UMenuCmdSelectableItemUIDel : public UMenuItemElemUIdel
{
public:
    UMenuCmdSelectableItemUIDel() = default;
    UMenuCmdSelectableItemUIDel(const UMenuCmdSelectableItemUIDel&) = default;
    UMenuCmdSelectableItemUIDel& operator=(const UMenuCmdSelectableItemUIDel&) = default;
    ~UMenuCmdSelectableItemUIDel() override;

    void PaintCaption(UWidget* target) override;
    // The item's own parameter-area width.
    virtual int GetParamAreaWidth(UMenuCmdSelectableItem* item);
    // Nothing is drawn round the parameter area.
    virtual void DrawParamBorder(UMenuCmdSelectableItem* item);
};
