#pragma once

// The counters are one process-wide table, and the facade's counter output
// keeps the file it was given: a test that counts holds one of these, so it
// starts without counters or file, as a new process does, and leaves none.

#include "UCounterOutputImp.h"
#include "USysLog.h"

class ScopedCounterOutput
{
public:
    ScopedCounterOutput() { Reset(); }
    ~ScopedCounterOutput() { Reset(); }

    ScopedCounterOutput(const ScopedCounterOutput&) = delete;
    ScopedCounterOutput& operator=(const ScopedCounterOutput&) = delete;

private:
    // Clearing the facade's output also clears the table every output shares.
    static void Reset() { USysLog::Instance()->CounterOutput()->ResetForTesting(); }
};
