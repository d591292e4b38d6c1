#pragma once

#include "UPALFactory.h"
#include "UPosixCountingSemaphore.h"

#include <mutex>

namespace UOperationSystem
{
// The platform semaphore: a counting semaphore with a maximum, plus a count
// of the units this object handed out through Obtain and has not yet taken
// back through Release or ReleaseAll.
class ZUF_BASE_EXPORT UPosixSemaphore : public USemaphoreBase
{
public:
    UPosixSemaphore(int initialCount, int maximumCount);
    ~UPosixSemaphore() override;

    UPosixSemaphore(const UPosixSemaphore&) = delete;
    UPosixSemaphore& operator=(const UPosixSemaphore&) = delete;

    // The units that can be obtained now without waiting.
    int GetCapacity() override;
    // Ticks of 10 ms. 0 obtained, 1 failure, 2 time-out.
    int Obtain(uint32_t ticks) override;
    // Gives one unit back; 1 when the semaphore is already at its maximum.
    int Release() override;
    // Gives back every unit obtained and not yet released; 0 also when there
    // is none, 1 when the semaphore refuses them.
    int ReleaseAll() override;

    // Units obtained and not yet given back.
    int Outstanding();

private:
    std::mutex m_Lock;
    UPosixCountingSemaphore m_Semaphore;
    int m_nOutstanding = 0;
};
} // namespace UOperationSystem
