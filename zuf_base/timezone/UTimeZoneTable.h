#pragma once

#include "UTimeZone.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The time zones the system offers, read from the XML file named by the base
// library's location "TimeZonesXMLFile": the TimeZone elements of the
// Platform element named "windows", in file order. Without that location
// the zones are those of the Windows zone list that the system's time-zone
// data holds, west to east, numbered from 0.
//
// The table is walked with a cursor, looked up by id, computes the difference
// between two zones' local times as they are now, and makes a zone the
// machine's zone. Creation of the instance is thread-safe; everything else
// belongs to the main task.
class ZUF_BASE_EXPORT UTimeZoneTable
{
public:
    static UTimeZoneTable* GetInstance();

    // Empties the table and reads the file again; the cursor goes to the
    // first zone. Without a location the system's zones are taken; an
    // unreadable or malformed file is logged and leaves the table empty; a
    // file without the "windows" platform is reported.
    void Init();

    void First();
    void Next();
    bool IsDone() const;
    // The zone under the cursor, null at the end.
    UTimeZone* CurrentTimeZone() const;

    // The first zone with the id, or null.
    UTimeZone* GetTimeZoneInfoById(int32_t id) const;
    // The id is 0 or more and exactly one zone has it.
    bool IsValid(int32_t id) const;

    // Seconds to add to a local time of the old zone to get the same
    // instant's local time in the new zone, with each zone's daylight saving
    // as it is now; 0 when it cannot be computed (an id no zone has is
    // reported).
    int32_t CalculateTimeDiff(int32_t oldTimeZone, int32_t newTimeZone);

    // Makes the zone the machine's zone; an id no zone has is logged.
    void SetOsTimeZone(int32_t id);

    // Empties the table, as in a new process.
    void ResetForTesting() { Clear(); }

    UTimeZoneTable(const UTimeZoneTable&) = delete;
    UTimeZoneTable& operator=(const UTimeZoneTable&) = delete;

private:
    UTimeZoneTable() = default;
    ~UTimeZoneTable();

    void Clear();
    void FillFromSystem();

    std::vector<UTimeZone*> m_Zones;
    std::size_t m_nCursor = 0;
};
