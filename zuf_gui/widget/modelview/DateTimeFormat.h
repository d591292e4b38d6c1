#pragma once

#include "UDate.h"
#include "ULocale.h"
#include "UTime.h"

// A date-and-time value of a cell: the day, the time of day and the
// short-date format it was given with.
struct DateTimeFormat
{
    UDate m_Date;
    UTime m_Time;
    ULocale::SHORT_DATE_FORMAT m_eFormat = ULocale::YEAR_AHEAD_FORMAT;
};
