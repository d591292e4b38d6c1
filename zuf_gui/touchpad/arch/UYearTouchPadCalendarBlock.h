#pragma once

#include "UYearCalendarBlock.h"
#include "ZufGuiExport.h"

// The year cell of the touch-panel calendar, in the touch-panel font and
// colours.
class ZUF_GUI_EXPORT UYearTouchPadCalendarBlock : public UYearCalendarBlock
{
public:
    UYearTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~UYearTouchPadCalendarBlock() override;

    const char* GetClassName() const override { return "UYearTouchPadCalendarBlock"; }
};
