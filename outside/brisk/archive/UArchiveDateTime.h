#pragma once

#include <cstdint>

#include "BriskExport.h"
#include "UDateTime.h"

// The one number under which the archive stores a date and time: the Julian
// day times 86,400,000 plus the milliseconds of the day, so that numbers
// order as the moments do.
class BRISK_EXPORT UArchiveDateTime {
public:
    static constexpr std::int64_t kMSecondsPerDay = 86400000;

    static std::int64_t ToInt(const UDateTime& date_time);
    static std::int64_t ToInt(std::int32_t julian, std::int32_t msecond);
    static UDateTime FromInt(std::int64_t value);
};
