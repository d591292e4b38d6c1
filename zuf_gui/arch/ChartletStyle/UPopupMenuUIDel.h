#pragma once

#include "UColorChangableWidgetUIDel.h"
#include "ZufGuiExport.h"

// Paints a pop-up menu: its own background and a full border, no caption.
class ZUF_GUI_EXPORT UPopupMenuUIDel : public UColorChangableWidgetUIDel
{
public:
    UPopupMenuUIDel() = default;
    ~UPopupMenuUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
