#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints colour-changeable widgets as plain widgets in the widget's own
// background, text and border colours.
class ZUF_GUI_EXPORT UColorChangableWidgetUIDel : public UWidgetUIDelegate
{
public:
    UColorChangableWidgetUIDel();
    ~UColorChangableWidgetUIDel() override;

    // A new UColorChangableWidget.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    unsigned GetBkGroundColor(UWidget* target) override;
    unsigned GetFontColor(UWidget* target) override;
    unsigned GetBorderColor(UWidget* target) override;
};
