#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints calendars as the icon named by their paste image, at the top-left
// corner, and nothing else. Calendars are created as plain widgets.
class ZUF_GUI_EXPORT UCalendarUIDel : public UWidgetUIDelegate
{
public:
    UCalendarUIDel();
    ~UCalendarUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
