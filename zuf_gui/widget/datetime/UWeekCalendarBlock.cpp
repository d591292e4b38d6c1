#include "UWeekCalendarBlock.h"

UWeekCalendarBlock::UWeekCalendarBlock(UObject* parent, int id, short x, short y, short width, short height)
    : UCalendarBlock(parent, id, x, y, width, height, KIND_WEEKDAY)
{
}

UWeekCalendarBlock::~UWeekCalendarBlock() = default;

void UWeekCalendarBlock::MouseLBDown(UMessage* msg)
{
    UWidget::MouseLBDown(msg);
}

void UWeekCalendarBlock::GetBlockColors(unsigned& font, unsigned& background)
{
    font = RoleColor("CALENDAR_TEXT_FONT");
    background = RoleColor("CALENDAR_NORMAL_BACKGROUND");
}
