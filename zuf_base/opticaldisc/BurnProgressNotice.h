#pragma once

#include <cstdint>

// The caller's view of a recording's progress. Advance adds units to the
// progress shown; answering false asks the writing to stop.
class BurnProgressNotice
{
public:
    virtual bool Advance(uint32_t units) = 0;

protected:
    // Owned by the caller, never deleted through this interface.
    ~BurnProgressNotice() = default;
};
