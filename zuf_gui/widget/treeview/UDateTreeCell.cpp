#include "UDateTreeCell.h"

#include <tuple>

UDateTreeCell::UDateTreeCell(UTreeNode* node, const char* text, uint8_t year, uint8_t month, uint8_t day)
    : UTreeCell(node, text)
{
    SetDate(year, month, day);
}

void UDateTreeCell::SetDate(uint8_t year, uint8_t month, uint8_t day)
{
    mYear = year;
    mMonth = month;
    mDay = day;
}

bool UDateTreeCell::Complare(UTreeCell* other)
{
    auto* cell = dynamic_cast<UDateTreeCell*>(other);
    if (!CheckOther(cell))
        return false;
    return std::tie(mYear, mMonth, mDay) > std::tie(cell->mYear, cell->mMonth, cell->mDay);
}
