#pragma once

// The platform layer's lock facade and its scope holder. (The library-wide
// locks used directly by the rest of the system are separate classes.)

#include "UPALFactory.h"

#include <memory>

namespace UOperationSystem
{
// A lock of the installed platform, recursive for its holder. Copies share
// one platform lock, which lives until the last copy is gone.
class ZUF_BASE_EXPORT ULock
{
public:
    ULock();
    ~ULock();
    ULock(const ULock& other);
    ULock& operator=(const ULock& other);

    void Lock();
    void UnLock();

    ULockBase* Base() const { return m_pBase.get(); }

private:
    std::shared_ptr<ULockBase> m_pBase;
};

// Holds a ULock for its scope (a null lock is ignored).
class ZUF_BASE_EXPORT ULocker
{
public:
    explicit ULocker(ULock* lock);
    ~ULocker();

    ULocker(const ULocker&) = delete;
    ULocker& operator=(const ULocker&) = delete;

private:
    ULock* m_pLock;
};
} // namespace UOperationSystem
