#pragma once

#include "UMsgManager.h"
#include "URetryClock.h"

#include <chrono>

// A thread that its program wanted and could not have (the system had none
// to give: a thread limit, no room for its stack), tried again by the
// program's own loop, which asks Due on each of its passes that has nothing
// else to do (kLoopTicks): on the back-off
// of the filing waits (UFilingWaits), kFirstBackOff after the failure, then
// twice as long after each try that fails, up to kLongestBackOff, on the
// retry clock that tests hold still and move.
//
// One thread at a time (the loop's).
class UStartRetry
{
public:
    // The framework loop's own messages, one of which each pass of the loop
    // makes when nothing else is to be done (a quick pass, a time tick, an
    // idle one): the messages a framework object subscribes to while a try
    // is to come, and asks Due at.
    static constexpr int kLoopTicks[] = {UMsgManager::MSG_FACILITY, UMsgManager::MSG_TIME_TICK,
                                         UMsgManager::MSG_IDLE};
    static bool IsLoopTick(int message)
    {
        return message == UMsgManager::MSG_FACILITY || message == UMsgManager::MSG_TIME_TICK ||
               message == UMsgManager::MSG_IDLE;
    }

    // A start failed: the next try is due after the back-off, which Failed
    // answers; `first` says whether this is the first failure since the
    // thread last started (the one its owner says).
    std::chrono::seconds Failed(bool& first);
    // The thread started: nothing is due any more.
    void Started() { m_nFailures = 0; }
    // Whether a try is to come.
    bool Pending() const { return m_nFailures > 0; }
    // Whether a try is to come and its time has come.
    bool Due() const { return Pending() && URetryClock::Now() >= m_Due; }

private:
    int m_nFailures = 0;
    URetryClock::TimePoint m_Due{};
};
