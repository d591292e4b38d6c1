#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints background widgets, for widgets that install it as their own:
// the paste image stretched over the widget, and no colour fill without
// one (opaque or not); caption and border as any widget.
class ZUF_GUI_EXPORT UBkGroundWidgetUIDel : public UWidgetUIDelegate
{
public:
    UBkGroundWidgetUIDel();
    ~UBkGroundWidgetUIDel() override;

    using UWidgetUIDelegate::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
};
