#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The machine clock as the time synchronisation client reads and sets it,
// through USystemClock. These keep their traditional names inside a
// namespace: as C symbols they would take the C library's place for every
// caller in the process.
namespace ntpclock
{
// UTC seconds and microseconds since 1970; 0, or -1 when the clock cannot be
// read.
ZUF_BASE_EXPORT int gettimeofday(uint32_t* seconds, uint32_t* microseconds);
// Sets the clock to whole milliseconds of the given time; 0, or -1 when the
// time is not valid or the system refuses.
ZUF_BASE_EXPORT int settimeofday(uint32_t seconds, uint32_t microseconds);
// Starts the text ring of the NTP conversions again.
ZUF_BASE_EXPORT void init_lib();
} // namespace ntpclock
