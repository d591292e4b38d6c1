#pragma once

#include "UCalendarBlock.h"
#include "ZufGuiExport.h"

// A week-day header cell: it never changes the date and never lights up.
class ZUF_GUI_EXPORT UWeekCalendarBlock : public UCalendarBlock
{
public:
    UWeekCalendarBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~UWeekCalendarBlock() override;

    void MouseLBDown(UMessage* msg) override;
    const char* GetPasteImgName() override { return nullptr; }
    void GetBlockColors(unsigned& font, unsigned& background) override;
};
