#pragma once

// A settable millisecond clock behind every UCommonTimer, so interrupt and
// system-timer tests step time exactly instead of waiting for it.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "UCommonTimerImp.h"
#include "UIntChecker.h"

#include <cstdint>

class SteppedClock : public UCommonTimerImp
{
public:
    void DelayAsTiming(uint32_t ms) override { m_Ms += ms; }
    void Now(uint32_t& s, uint32_t& us) override
    {
        s = static_cast<uint32_t>(m_Ms / 1000);
        us = static_cast<uint32_t>(m_Ms % 1000) * 1000;
    }
    void StartT() override {}
    void StopT() override {}

    void Advance(uint64_t ms) { m_Ms += ms; }
    void Set(uint64_t ms) { m_Ms = ms; }
    uint64_t Ms() const { return m_Ms; }

private:
    uint64_t m_Ms = 1000;
};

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
