#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// An elapsed time, or a time stamp of a monotonic clock, in whole seconds and
// microseconds. Every constructor and Reset carry whole seconds out of the
// microseconds, so a value built through them always has fewer than 1000000
// microseconds.
class ZUF_BASE_EXPORT UTimeRep
{
public:
    UTimeRep();
    UTimeRep(uint32_t seconds, uint32_t microseconds);

    void Reset(uint32_t seconds, uint32_t microseconds);

    uint32_t GetSecond() const { return mSecond; }
    uint32_t GetMicroSecond() const { return mMicroSecond; }

    bool operator<=(const UTimeRep& other) const;

    // Subtracts other; a result that would be negative is 0:0.
    UTimeRep& operator-=(const UTimeRep& other);

    // a - b, or 0:0 when b is later than a.
    static UTimeRep Elapsed(const UTimeRep& a, const UTimeRep& b);

    // Unsigned 32-bit results that wrap on overflow.
    uint32_t ToSecond() const;
    uint32_t ToMillisecond() const;
    uint32_t ToMicrosecond() const;

private:
    uint32_t mSecond;
    uint32_t mMicroSecond;
};

static_assert(sizeof(UTimeRep) == 8, "UTimeRep is two 32-bit values");
