#pragma once

#include "UColorChangableWidgetUIDel.h"
#include "ZufGuiExport.h"

// Paints pop-up menu items: the current item in two vertical gradients,
// the others in their own background; the caption; top and bottom lines.
class ZUF_GUI_EXPORT UPopupMenuItemUIDel : public UColorChangableWidgetUIDel
{
public:
    UPopupMenuItemUIDel() = default;
    ~UPopupMenuItemUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
