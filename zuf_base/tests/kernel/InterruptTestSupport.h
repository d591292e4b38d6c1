#pragma once

// A settable millisecond clock behind every UCommonTimer, so interrupt and
// system-timer tests step time exactly instead of waiting for it.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "SteppedClock.h"
#include "UIntChecker.h"

// The test's thread is the main task, the stepped clock drives every
// stopwatch and the interrupt checker starts empty.
class SteppedClockTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
    }
    void TearDown() override
    {
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    SteppedClock clock;
};
