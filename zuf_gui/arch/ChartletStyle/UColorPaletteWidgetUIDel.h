#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints an entry of a colour palette, for widgets that install it as
// their own: the icon named by the paste image, at the left edge and
// centred vertically; no background, no caption.
class ZUF_GUI_EXPORT UColorPaletteWidgetUIDel : public UWidgetUIDelegate
{
public:
    UColorPaletteWidgetUIDel();
    ~UColorPaletteWidgetUIDel() override;

    void PaintEvent(UGraphObject* target) override;
    virtual void PaintPicture(UWidget* target);
};
