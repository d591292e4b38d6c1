#pragma once

#include "HaldenExport.h"
#include "ULockBase.h"
#include "UOwnerOnlySemaphore.h"

#include <semaphore.h>

#include <string>

// A lock shared by name between the processes of one user: a POSIX named
// semaphore with the count 1, opened when it exists and is this user's alone,
// created (owner-only) when it does not exist (UOwnerOnlySemaphore). A name
// that cannot be opened, or that another account holds, leaves the lock
// without a handle; Lock then returns at once, so callers that must know ask
// IsOpen first.
class HALDEN_EXPORT UNameMutex : public ULockBase
{
public:
    // name: the POSIX name, with its leading "/"; at most 254 characters.
    explicit UNameMutex(const char* name);
    ~UNameMutex() override;
    UNameMutex(const UNameMutex&) = delete;
    UNameMutex& operator=(const UNameMutex&) = delete;

    // Waits without a time limit.
    void Lock() override;
    // True when the lock was taken; never waits.
    bool TryLock() override;
    // Releases a lock this object holds; nothing when it holds none, so a
    // stray Unlock cannot let two holders in.
    void Unlock() override;

    bool IsOpen() const;
    // The name is taken by a semaphore that is not this user's alone.
    bool IsRefused() const;
    const std::string& GetName() const;

private:
    sem_t* m_handle = SEM_FAILED;
    UOwnerOnlySemaphore::Result m_eOpened = UOwnerOnlySemaphore::kFailed;
    std::string m_name;
    int m_held = 0;
};
