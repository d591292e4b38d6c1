/*
 * Keeps a date and time as six byte fields apart from the cell's text, so sorting goes by the
 * fields and SetFullTime leaves the text alone.
 */
#include "UFullTimeTreeCell.h"

#include <tuple>

UFullTimeTreeCell::UFullTimeTreeCell(UTreeNode* node, const char* text, uint8_t year, uint8_t month, uint8_t day,
                                     uint8_t hour, uint8_t minute, uint8_t second)
    : UTreeCell(node, text)
{
    SetFullTime(year, month, day, hour, minute, second);
}

void UFullTimeTreeCell::SetFullTime(uint8_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                                    uint8_t second)
{
    mYear = year;
    mMonth = month;
    mDay = day;
    mHour = hour;
    mMinute = minute;
    mSecond = second;
}

bool UFullTimeTreeCell::Complare(UTreeCell* other)
{
    auto* cell = dynamic_cast<UFullTimeTreeCell*>(other);
    if (!CheckOther(cell))
        return false;
    // The tuples compare from the year down, so 24-01-01 is later than 23-12-31, and equal times
    // give false.
    return std::tie(mYear, mMonth, mDay, mHour, mMinute, mSecond) >
           std::tie(cell->mYear, cell->mMonth, cell->mDay, cell->mHour, cell->mMinute, cell->mSecond);
}
