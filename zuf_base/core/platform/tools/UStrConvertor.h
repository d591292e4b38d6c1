#pragma once

#include "ULocale.h"
#include "ZufBaseExport.h"

// The process-wide display conventions of the framework's text converters.
// They start at 0 (year-month-day, 24-hour clock, Gregorian calendar);
// a program that changes them does so before other threads format text,
// since they are read without a lock.
class ZUF_BASE_EXPORT UStrConvertor
{
public:
    static ULocale::SHORT_DATE_FORMAT m_sDateFormat;
    static ULocale::TIME_FORMAT m_sTimeFormat;
    // PERSIAN_CALENDAR shows dates in the Persian calendar where a caller
    // asks for it; any other value shows them as stored.
    static ULocale::CALENDAR_TYPE m_sCalendarType;
};
