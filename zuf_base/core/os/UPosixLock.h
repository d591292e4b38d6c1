#pragma once

#include "UPALFactory.h"

#include <mutex>

namespace UOperationSystem
{
// The platform lock: recursive for the thread that holds it.
class ZUF_BASE_EXPORT UPosixLock : public ULockBase
{
public:
    UPosixLock();
    ~UPosixLock() override;

    UPosixLock(const UPosixLock&) = delete;
    UPosixLock& operator=(const UPosixLock&) = delete;

    void Lock() override;
    void UnLock() override;

    // Takes the lock when it is free or already the caller's.
    bool TryLock();

private:
    std::recursive_mutex m_Mutex;
};
} // namespace UOperationSystem
