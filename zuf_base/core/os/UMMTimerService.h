#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The callback of a periodic multimedia timer: the timer's id, a message
// (always 0 here), the user value given when the timer was set, and two
// values that are always 0.
typedef void (*UMMTimerCallback)(uint32_t timerId, uint32_t msg, uintptr_t user, uintptr_t dw1, uintptr_t dw2);

// The process's multimedia timers and its 32-bit millisecond clock. Code
// reaches them only through this interface, so that tests can install a
// fake; the real service (UPosixMMTimerService) is installed by default.
class ZUF_BASE_EXPORT UMMTimerService
{
public:
    // Result codes of the calls below.
    enum : uint32_t
    {
        NoError = 0,
        InvalidParam = 11, // an unknown timer id
        NoCanDo = 97,      // a resolution outside the capabilities, or not raised
    };

    virtual ~UMMTimerService();

    // Milliseconds since system start in 32 bits: the value wraps to 0 after
    // about 49.7 days, and code that measures with it must allow for that.
    virtual uint32_t TimeGetTime() = 0;
    // The shortest and longest period (and resolution) a timer may have, in
    // milliseconds; false when they cannot be read.
    virtual bool GetDevCaps(uint32_t& minPeriod, uint32_t& maxPeriod) = 0;
    // Raises the timer resolution to period milliseconds, or lowers it again;
    // every BeginPeriod is matched by an EndPeriod with the same value.
    // NoError, or NoCanDo for a value outside the capabilities (or, for
    // EndPeriod, one not raised).
    virtual uint32_t BeginPeriod(uint32_t period) = 0;
    virtual uint32_t EndPeriod(uint32_t period) = 0;
    // Starts a periodic timer that calls callback(id, 0, user, 0, 0) every
    // delay milliseconds on the service's timer thread; the id, or 0 when
    // the delay lies outside the capabilities or there is no callback.
    virtual uint32_t SetEvent(uint32_t delay, uint32_t resolution, UMMTimerCallback callback, uintptr_t user) = 0;
    // Ends a timer. When its callback is running on another thread, waits
    // for it to return, so that the user value may be freed afterwards.
    // NoError, or InvalidParam for an unknown id.
    virtual uint32_t KillEvent(uint32_t id) = 0;

    // The installed service.
    static UMMTimerService* Instance();
    // Installs service (not owned; null puts the real one back) and returns
    // the one installed before.
    static UMMTimerService* Install(UMMTimerService* service);
};
