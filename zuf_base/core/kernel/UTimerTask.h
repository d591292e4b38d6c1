#pragma once

#include "UAsyncTask.h"

#include <atomic>

// A task whose work runs about every period (plus its own running time)
// until it is stopped. The period is slept in steps of 50 ms, so a stop is
// seen within 50 ms.
class ZUF_BASE_EXPORT UTimerTask : public UAsyncTask
{
public:
    // The sleep between the steps; tests replace it so that they need not
    // wait.
    using SleepFunction = void (*)(unsigned milliseconds);

    explicit UTimerTask(int periodMs);
    ~UTimerTask() override;

    void Excute() override;
    void Exit() override;
    // Takes effect with the next period.
    void SetTime(int periodMs);

    // Null puts back the system's sleep.
    static void SetSleepFunction(SleepFunction sleep);

    static constexpr int SleepStepMs = 50;

private:
    void Schedule() override;
    static void Sleep(unsigned milliseconds);

    std::atomic<int> m_nTime;
    std::atomic<bool> m_bStop{false};
};
