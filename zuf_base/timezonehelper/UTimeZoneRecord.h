#pragma once

#include <cstddef>
#include <cstdint>

// A date and time as the zone record stores its yearly changes: with year 0
// the change falls on the weekday (0 Sunday) of the week given as the day
// (1-4, 5 the last) of the month; with a year it is that calendar date.
struct UZoneChangeTime
{
    uint16_t year;
    uint16_t month;
    uint16_t dayOfWeek;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

// A zone's definition in the 44-byte layout that zone records are exchanged
// in. Biases are minutes, UTC minus local time: local time = UTC - (bias +
// standardBias) outside daylight time, UTC - (bias + daylightBias) in it.
// The standard date is when daylight time ends (written in daylight time),
// the daylight date when it starts (written in standard time); both are zero
// for a zone without daylight time.
struct UTimeZoneRecord
{
    int32_t bias;
    int32_t standardBias;
    int32_t daylightBias;
    UZoneChangeTime standardDate;
    UZoneChangeTime daylightDate;
};

static_assert(sizeof(UZoneChangeTime) == 16);
static_assert(sizeof(UTimeZoneRecord) == 44);
static_assert(offsetof(UTimeZoneRecord, bias) == 0);
static_assert(offsetof(UTimeZoneRecord, standardBias) == 4);
static_assert(offsetof(UTimeZoneRecord, daylightBias) == 8);
static_assert(offsetof(UTimeZoneRecord, standardDate) == 12);
static_assert(offsetof(UTimeZoneRecord, daylightDate) == 28);

// The size of the standard-name buffer, terminator included.
constexpr std::size_t kTimeZoneNameSize = 44;
