#pragma once

#include "UTimeZoneRecord.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <set>
#include <vector>

// The operating system's time zone as the framework's time-zone table sees
// it. Zones are named by the key names of the Windows zone list ("W. Europe
// Standard Time"); each maps to a zone of the system's time-zone database.
//
// The system zone is read and changed only through USystemTimeZone, so tests
// never change the machine's zone. One thread at a time.

// Changing the zone needs no privilege of its own here (the process runs as
// root); these keep the callers' enable/disable pairs and do nothing.
ZUF_BASE_EXPORT void EnableTimeZonePrivilege();
ZUF_BASE_EXPORT void DisableTimeZonePrivilege();

// The database zone that the key name stands for (the zone the key is used
// for worldwide), empty for a null or unknown name.
ZUF_BASE_EXPORT std::string MapTimeZoneKey(const char* zoneKey);

// The zone's definition as it holds now and its standard name (the key name,
// cut to fit nameSize bytes with the terminator). False, with the outputs
// left alone, for an unknown name or a zone whose data cannot be read; a
// null record or name buffer is reported.
ZUF_BASE_EXPORT bool ReadTimeZoneRecord(const char* zoneKey, UTimeZoneRecord* record, char* standardName,
                                        std::size_t nameSize);

// Makes the zone the system's time zone. False when the zone is unknown, its
// data cannot be read, or the system zone cannot be read, set or read back.
ZUF_BASE_EXPORT bool ApplyTimeZone(const char* zoneKey);

// The zone's bias (UTC minus local time, minutes) at this moment of the
// system clock, daylight saving included. The system setting is not
// touched. False (minutes left alone) for an unknown zone or unreadable data.
ZUF_BASE_EXPORT bool QueryTimeZoneBias(const char* zoneKey, int* minutes);

// A zone of the Windows zone list that the machine's time-zone database
// has: its key name and its standard offset now (minutes east of UTC).
struct SystemTimeZone
{
    std::string key;
    int32_t offsetMinutes = 0;
};

// The key names of the Windows zone list that stand for at least one of the
// system's zone ids (each id's as icu::TimeZone::getWindowsID gives it).
ZUF_BASE_EXPORT std::set<std::string> SystemWindowsZoneKeys();

// Every such zone, west to east, names in byte order where offsets are
// equal: the system's zone data when no zone file is configured.
ZUF_BASE_EXPORT std::vector<SystemTimeZone> ListSystemTimeZones();
