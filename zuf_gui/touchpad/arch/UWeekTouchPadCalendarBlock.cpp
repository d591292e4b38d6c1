#include "UWeekTouchPadCalendarBlock.h"

#include "UTouchPadCalendarBlock.h"

UWeekTouchPadCalendarBlock::UWeekTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UWeekCalendarBlock(parent, id, x, y, width, height)
{
    UTouchPadCalendarBlock::DressTouchCell(this);
}

UWeekTouchPadCalendarBlock::~UWeekTouchPadCalendarBlock() = default;
