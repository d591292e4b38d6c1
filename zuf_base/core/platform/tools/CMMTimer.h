#pragma once

#include "UMMTimerService.h"
#include "ZufBaseExport.h"

#include <cstdint>

// A periodic multimedia timer: InitTimer checks and stores period,
// resolution and callback; StartTimer raises the timer resolution and starts
// the timer, whose callback then runs on the multimedia timer thread.
//
// Not copied: the system timer and the raised resolution belong to exactly
// one object, which ends them in its destructor.
class ZUF_BASE_EXPORT CMMTimer
{
public:
    CMMTimer();
    ~CMMTimer();

    CMMTimer(const CMMTimer&) = delete;
    CMMTimer& operator=(const CMMTimer&) = delete;

    // False, storing nothing, when the timer capabilities cannot be read or
    // the resolution lies outside their shortest and longest period.
    bool InitTimer(uint32_t period, uint32_t resolution, UMMTimerCallback callback);
    // Restarts the timer with user as the callback's user value: ends a
    // running one, raises the resolution anew and sets a periodic timer.
    // False when the resolution cannot be raised or no timer is given.
    bool StartTimer(void* user);
    // Ends the timer and lowers the resolution; true when the last system
    // call made succeeded (true as well when nothing was running).
    bool StopTimer();
    // Ends the timer and lowers the resolution when it was raised.
    void KillTimer();

    uint32_t Period() const { return m_uPeriod; }
    uint32_t Resolution() const { return m_uResolution; }
    UMMTimerCallback Callback() const { return m_pCallback; }
    uint32_t TimerId() const { return m_uTimerId; }
    bool ResolutionRaised() const { return m_bResolutionRaised; }

private:
    uint32_t m_uPeriod;
    uint32_t m_uResolution;
    UMMTimerCallback m_pCallback;
    uint32_t m_uTimerId;
    bool m_bResolutionRaised;
    // The resolution actually raised: InitTimer may store another one while
    // the timer runs, and the lowering must match the raising.
    uint32_t m_uRaisedResolution;
};
