#pragma once

#include "UCalendarBlock.h"
#include "ZufGuiExport.h"

// A month or day cell of the touch-panel calendar: the calendar cell in the
// touch-panel font ("TPCalendar") and colours ("TPCALENDAR_..." roles).
class ZUF_GUI_EXPORT UTouchPadCalendarBlock : public UCalendarBlock
{
public:
    UTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width, short height, BlockKind kind);
    ~UTouchPadCalendarBlock() override;

    const char* GetClassName() const override { return "UTouchPadCalendarBlock"; }

    // The touch-panel look of any calendar cell.
    static void DressTouchCell(UCalendarBlock* cell);
};
