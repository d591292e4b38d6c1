/*
 * A calendar cell of the year kind that treats clicks, image and colours differently when its year
 * is out of range. Such a cell passes clicks to UWidget alone, bypassing UCalendarBlock.
 */
#include "UYearCalendarBlock.h"

UYearCalendarBlock::UYearCalendarBlock(UObject* parent, int id, short x, short y, short width, short height)
    : UCalendarBlock(parent, id, x, y, width, height, KIND_YEAR)
{
}

UYearCalendarBlock::~UYearCalendarBlock() = default;

void UYearCalendarBlock::MouseLBDown(UMessage* msg)
{
    if (IsOutOfRange())
    {
        UWidget::MouseLBDown(msg);
        return;
    }
    UCalendarBlock::MouseLBDown(msg);
}

const char* UYearCalendarBlock::GetPasteImgName()
{
    // A selected year keeps its state image even when it is out of range.
    if (IsOutOfRange() && !IsSelected())
        return nullptr;
    return StatePasteImg();
}

void UYearCalendarBlock::GetBlockColors(unsigned& font, unsigned& background)
{
    // Unlike months and days, a year out of bounds keeps its disabled look
    // under the mouse.
    const char* prefix = "NORMAL";
    const UWidgetState state = GetWidgetState();
    // The order sets the priority: selected wins over out of range, and both win over the pressed
    // and hover looks.
    if (IsSelected())
        prefix = "SELECTED";
    else if (IsOutOfRange())
        prefix = "DISABLE";
    else if (state == STATE_SINK)
        prefix = "SINK";
    else if (state == STATE_FLOAT)
        prefix = "FLOAT";
    LookColors(prefix, font, background);
}
