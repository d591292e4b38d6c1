#pragma once

#include "UPALFactory.h"

#include <cstdint>
#include <memory>

namespace UOperationSystem
{
// The process's tick clock: 10 ms ticks in 32 bits (wrapping with the
// 32-bit millisecond clock).
class ZUF_BASE_EXPORT UTickClock
{
public:
    static UTickClock* GetSingleTon();

    // 0 when the platform clock could not be made.
    uint32_t TickCount();

    UTickClock(const UTickClock&) = delete;
    UTickClock& operator=(const UTickClock&) = delete;

private:
    UTickClock();
    ~UTickClock();

    std::unique_ptr<UTickClockBase> m_pBase;
};
} // namespace UOperationSystem
