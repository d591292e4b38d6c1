/*
 * Orders cells by a time kept apart from the shown text: hour first, then minute, then second.
 */
#include "UTimeTreeCell.h"

#include <tuple>

UTimeTreeCell::UTimeTreeCell(UTreeNode* node, const char* text, uint8_t hour, uint8_t minute, uint8_t second)
    : UTreeCell(node, text)
{
    SetTime(hour, minute, second);
}

void UTimeTreeCell::SetTime(uint8_t hour, uint8_t minute, uint8_t second)
{
    mHour = hour;
    mMinute = minute;
    mSecond = second;
}

bool UTimeTreeCell::Complare(UTreeCell* other)
{
    auto* cell = dynamic_cast<UTimeTreeCell*>(other);
    if (!CheckOther(cell))
        return false;
    // 10:05:00 sorts after 9:59:59, which comparing the texts would reverse.
    return std::tie(mHour, mMinute, mSecond) > std::tie(cell->mHour, cell->mMinute, cell->mSecond);
}
