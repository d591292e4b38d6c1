#include "UDateListCell.h"

#include "DateTimeCellText.h"
#include "UDate.h"
#include "UDateTime.h"

namespace
{
const char* const kDateFormats[] = {"%Y/%m/%d", "%m/%d/%Y", "%d/%m/%Y"};
} // namespace

UDateListCell::UDateListCell(UListItem* row, int format) : UListCell(row), m_nFormat(format) {}

UDateListCell::~UDateListCell() = default;

void UDateListCell::SetDate(int year, int month, int day)
{
    if (!UDate::IsValid(year, month, day))
    {
        m_nYear = m_nMonth = m_nDay = 0;
        SetText("");
        return;
    }
    m_nYear = year;
    m_nMonth = month;
    m_nDay = day;
    SetDateTimeCellText(*this, UDateTime(UDate(year, month, day), UTime(0)), kDateFormats, m_nFormat);
}

int UDateListCell::SortKey() const
{
    return static_cast<int>((static_cast<unsigned>(m_nYear) << 16) | (static_cast<unsigned>(m_nMonth) << 8) |
                            static_cast<unsigned>(m_nDay));
}

bool UDateListCell::LessThan(UListCell* other)
{
    auto* date = dynamic_cast<UDateListCell*>(other);
    if (date == nullptr)
        return UListCell::LessThan(other);
    return SortKey() < date->SortKey();
}
