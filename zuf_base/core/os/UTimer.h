#pragma once

#include "UPALFactory.h"

#include <memory>

namespace UOperationSystem
{
// A periodic timer of the installed platform: OnTimer is called once per
// period on the timer's own thread while the timer runs.
//
// The platform timer calls back into exactly this object, so a timer is not
// copied. A subclass calls Suspend in its own destructor (the callback must
// not reach a half-destroyed object), and one whose state is not ready when
// the base is built passes start = false and calls Resume when it is.
class ZUF_BASE_EXPORT UTimer
{
public:
    UTimer(uint32_t periodMs, bool start);
    virtual ~UTimer();

    UTimer(const UTimer&) = delete;
    UTimer& operator=(const UTimer&) = delete;

    virtual void OnTimer() = 0;

    // 0 running afterwards, 1 when it cannot start.
    int Resume();
    // 0 stopped afterwards (a callback in progress has returned), 1 failure.
    int Suspend();

    UTimerBase* Base() const { return m_pBase.get(); }

private:
    std::unique_ptr<UTimerBase> m_pBase;
};
} // namespace UOperationSystem
