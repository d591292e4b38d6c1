/*
 * Stores a date with its time in a list cell, fills the cell's text once from it, and compares
 * cells by the stored value.
 */
#include "UTimeListCell.h"

#include "DateTimeCellText.h"

namespace
{
const char* const kDateTimeFormats[] = {"%Y/%m/%d %H:%M:%S", "%m/%d/%Y %H:%M:%S", "%d/%m/%Y %H:%M:%S"};
} // namespace

UTimeListCell::UTimeListCell(UListItem* row, int format) : UListCell(row), m_nFormat(format) {}

UTimeListCell::~UTimeListCell() = default;

void UTimeListCell::SetTime(const UDateTime& value)
{
    // Stored before the text check, so a later call can still change the sort order.
    m_DateTime = value;
    if (GetText() != nullptr)
        return;
    if (!value.IsValid())
    {
        m_DateTime = UDateTime();
        SetText("");
        return;
    }
    SetDateTimeCellText(*this, value, kDateTimeFormats, m_nFormat);
}

bool UTimeListCell::LessThan(UListCell* other)
{
    auto* time = dynamic_cast<UTimeListCell*>(other);
    if (time == nullptr)
        return UListCell::LessThan(other);
    // The day decides first: 23:00 on day 10 sorts before 01:00 on day 11.
    const int day = m_DateTime.Date().GetJulian();
    const int otherDay = time->m_DateTime.Date().GetJulian();
    if (day != otherDay)
        return day < otherDay;
    return m_DateTime.Time().GetMSecond() < time->m_DateTime.Time().GetMSecond();
}
