#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One zone of the system's time-zone database (a compiled zone file as
// /usr/share/zoneinfo holds them): its offsets over time and the rule it
// keeps after its last listed change.
//
// ICU's own zone data ships with the library and lags behind the system's
// tzdata; offsets are read here from the same files that the C library and
// every other program on the machine use.
class ZUF_BASE_EXPORT UZoneInfo
{
public:
    // A yearly change: the weekday (0 Sunday) of the given week (1-4, 5 the
    // last) of the month (1-12), at the given local wall time in seconds
    // (may lie outside one day: tzdata writes 24:00 or 25:00 this way).
    struct ChangeDate
    {
        int month = 0;
        int week = 0;
        int weekday = 0;
        int32_t seconds = 7200;
    };

    // The rule that holds after the last listed change. Offsets are seconds
    // east of UTC.
    struct Rule
    {
        int32_t standardOffset = 0;
        bool hasDaylight = false;
        int32_t daylightOffset = 0;
        ChangeDate daylightStart;
        ChangeDate daylightEnd;
    };

    // Reads the zone file; false (the zone left empty) when it cannot be
    // read or is not a well-formed zone file.
    bool Load(const std::string& path);
    // The same for the bytes of a zone file.
    bool Parse(const unsigned char* data, std::size_t size);

    // The offset (seconds east of UTC) in force at the instant (seconds since
    // the epoch); false for an empty zone.
    bool OffsetAt(int64_t utc, int32_t* offset) const;
    // False when the file carried no usable rule (the offset of the last
    // listed change then holds on).
    bool HasRule() const { return m_bHasRule; }
    const Rule& GetRule() const { return m_Rule; }

    // Reads a rule text in the form the zone files end with
    // ("CET-1CEST,M3.5.0,M10.5.0/3"). Only month-week-day dates occur there
    // and only those are accepted.
    static bool ParseRule(const std::string& text, Rule* rule);
    // The offset the rule gives at the instant.
    static int32_t RuleOffsetAt(const Rule& rule, int64_t utc);

private:
    std::vector<int64_t> m_Transitions;
    std::vector<uint8_t> m_TransitionTypes;
    // The offset of each local time type.
    std::vector<int32_t> m_TypeOffsets;
    bool m_bHasRule = false;
    Rule m_Rule;
};
