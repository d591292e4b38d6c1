#include "UYearTouchPadCalendarBlock.h"

#include "UTouchPadCalendarBlock.h"

UYearTouchPadCalendarBlock::UYearTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UYearCalendarBlock(parent, id, x, y, width, height)
{
    UTouchPadCalendarBlock::DressTouchCell(this);
}

UYearTouchPadCalendarBlock::~UYearTouchPadCalendarBlock() = default;
