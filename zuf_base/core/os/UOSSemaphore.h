#pragma once

// The platform layer's semaphore facade. (The library-wide semaphore used
// directly by the rest of the system is a separate class.)

#include "UPALFactory.h"

#include <memory>

namespace UOperationSystem
{
// A semaphore of the installed platform with a maximum count. Copies share
// one platform semaphore, which lives until the last copy is gone. Without a
// platform semaphore every operation reports failure (1).
class ZUF_BASE_EXPORT USemaphore
{
public:
    USemaphore(int initialCount, int maximumCount);
    ~USemaphore();
    USemaphore(const USemaphore& other);
    USemaphore& operator=(const USemaphore& other);

    int GetCapacity();
    // Ticks of 10 ms: 0 obtained, 1 failure, 2 time-out.
    int Obtain(uint32_t ticks);
    int Release();
    int ReleaseAll();

    USemaphoreBase* Base() const { return m_pBase.get(); }

private:
    std::shared_ptr<USemaphoreBase> m_pBase;
};
} // namespace UOperationSystem
