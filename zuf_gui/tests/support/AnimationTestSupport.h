#pragma once

// Support for the tests of animations: the test's thread is the main task,
// a stepped clock drives the interrupt checker (nothing sleeps), ticks are
// stepped by hand, and the finish messages of animation actions (published
// 0x10000AF, the action in lParam) are recorded.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "SteppedClock.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace animtest
{
// The message an animation action publishes when it finishes.
constexpr int kMsgActionFinished = 0x10000AF;

// Steps the clock by one interval (microseconds, rounded up to whole
// milliseconds) n times, running every interrupt that falls due after each
// step. Interrupts due together all run in the same step.
inline void StepTicks(SteppedClock& clock, int n, int intervalUs)
{
    const uint64_t ms = static_cast<uint64_t>((intervalUs + 999) / 1000);
    for (int i = 0; i < n; ++i)
    {
        clock.Advance(ms);
        while (UIntChecker::Execute())
        {
        }
    }
}

// Records the parameters of every 0x10000AF publication while it lives, and
// may run a reaction inside the delivery (a receiver that deletes what
// finished, say).
class FinishRecorder : public UObject
{
public:
    FinishRecorder() : UObject(nullptr, 0) { SubscribeMessage(kMsgActionFinished); }
    ~FinishRecorder() override { UnSubscribeMessage(kMsgActionFinished); }

    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message != kMsgActionFinished)
            return;
        published.push_back(msg->LParam);
        if (onFinish)
            onFinish(msg->LParam);
    }

    // How often the object was announced.
    int CountOf(const void* action) const
    {
        int n = 0;
        for (long long p : published)
            n += p == reinterpret_cast<long long>(action) ? 1 : 0;
        return n;
    }

    std::vector<long long> published;
    std::function<void(long long)> onFinish;
};

// The test's thread is the main task and a stepped clock drives the
// interrupt checker, which starts and ends empty.
class AnimationClockTest : public MainTaskTest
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

public:
    // n ticks of the given interval (the timer's default when left out).
    void Ticks(int n, int intervalUs = 50000) { StepTicks(clock, n, intervalUs); }

    SteppedClock clock;
};
} // namespace animtest
