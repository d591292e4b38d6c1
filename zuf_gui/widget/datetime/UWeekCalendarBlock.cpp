/*
 * A calendar cell of the week-day kind that leaves out the block's own click handling and has one
 * fixed pair of colours.
 */
#include "UWeekCalendarBlock.h"

UWeekCalendarBlock::UWeekCalendarBlock(UObject* parent, int id, short x, short y, short width, short height)
    : UCalendarBlock(parent, id, x, y, width, height, KIND_WEEKDAY)
{
}

UWeekCalendarBlock::~UWeekCalendarBlock() = default;

void UWeekCalendarBlock::MouseLBDown(UMessage* msg)
{
    // Goes straight to UWidget, so UCalendarBlock's handling of a click never runs.
    UWidget::MouseLBDown(msg);
}

void UWeekCalendarBlock::GetBlockColors(unsigned& font, unsigned& background)
{
    font = RoleColor((GetColorRolePrefix() + "TEXT_FONT").c_str());
    background = RoleColor((GetColorRolePrefix() + "NORMAL_BACKGROUND").c_str());
}
