#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints multi-line edit boxes: background (a paste image
// leaves a vertical scroll bar's width free on the right), the box's
// caption, and the box's focus marks while it has the focus.
class ZUF_GUI_EXPORT UEditBoxUIDel : public UWidgetUIDelegate
{
public:
    UEditBoxUIDel();
    ~UEditBoxUIDel() override;

    // A new UEditBox with the factory, at least "MinEditBoxHeight" high;
    // "edit_box" is reported when none was made.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    void PaintBkGround(UWidget* target) override;
    using UWidgetUIDelegate::PaintBkGround;
};
