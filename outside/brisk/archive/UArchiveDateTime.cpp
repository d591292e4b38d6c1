/*
 * Packs day and millisecond into one integer and splits it again, also below zero.
 */
#include "UArchiveDateTime.h"

std::int64_t UArchiveDateTime::ToInt(const UDateTime& date_time)
{
    return ToInt(date_time.Date().GetJulian(), date_time.Time().GetMSecond());
}

std::int64_t UArchiveDateTime::ToInt(std::int32_t julian, std::int32_t msecond)
{
    return std::int64_t(julian) * kMSecondsPerDay + msecond;
}

UDateTime UArchiveDateTime::FromInt(std::int64_t value)
{
    std::int64_t day = value / kMSecondsPerDay;
    std::int64_t msecond = value % kMSecondsPerDay;
    // Division truncates toward zero, so -1 gives day 0 and -1 ms, corrected here to day -1 and
    // 86,399,999 ms.
    if (msecond < 0) {
        msecond += kMSecondsPerDay;
        --day;
    }
    return UDateTime(UDate(static_cast<int>(day)), UTime(static_cast<int>(msecond)));
}
