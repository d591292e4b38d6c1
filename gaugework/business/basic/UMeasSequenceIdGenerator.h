#pragma once

#include "GaugeworkExport.h"

#include <atomic>

// The process-wide sequence of measurement group, controller and ruler ids.
// Numbers are never reused: a user takes the current value and advances
// the counter, either through Generate or directly (mNextId++).
class GAUGEWORK_EXPORT UMeasSequenceIdGenerator
{
public:
    static constexpr int FIRST_ID = 2304;

    static std::atomic<int> mNextId;

    static int Generate() { return mNextId++; }

    // For tests: the counter of a new process.
    static void ResetForTesting() { mNextId = FIRST_ID; }
};
