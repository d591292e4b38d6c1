#include "UAbstractCalendar.h"

UAbstractCalendar::UAbstractCalendar(UObject* parent, int id, short x, short y, short width, short height,
                                     UCalendarType type)
    : UWidget(parent, id, x, y, width, height), m_nParentId(0), m_eType(type)
{
}

UAbstractCalendar::~UAbstractCalendar() = default;

void UAbstractCalendar::SetDate(int, int, int)
{
}
