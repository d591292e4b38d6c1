#pragma once

#include "UCalendarBlock.h"
#include "ZufGuiExport.h"

// A year cell: a year outside the calendar's bounds looks disabled, has no
// image and ignores clicks.
class ZUF_GUI_EXPORT UYearCalendarBlock : public UCalendarBlock
{
public:
    UYearCalendarBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~UYearCalendarBlock() override;

    void MouseLBDown(UMessage* msg) override;
    const char* GetPasteImgName() override;
    void GetBlockColors(unsigned& font, unsigned& background) override;
};
