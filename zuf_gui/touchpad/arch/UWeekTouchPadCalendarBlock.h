#pragma once

#include "UWeekCalendarBlock.h"
#include "ZufGuiExport.h"

// The week-day header of the touch-panel calendar, in the touch-panel font
// and colours.
class ZUF_GUI_EXPORT UWeekTouchPadCalendarBlock : public UWeekCalendarBlock
{
public:
    UWeekTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~UWeekTouchPadCalendarBlock() override;

    const char* GetClassName() const override { return "UWeekTouchPadCalendarBlock"; }
};
