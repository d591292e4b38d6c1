/*
 * Wraps a named semaphore as a lock and counts in m_held what this object has taken. Lock and
 * TryLock raise the count, Unlock posts only while it is above zero, and the destructor releases
 * the remainder before closing.
 */
#include "UNameMutex.h"

#include "UOwnerOnlySemaphore.h"

#include <cerrno>

namespace
{
constexpr size_t kNameMutexMaxName = 254;
}

UNameMutex::UNameMutex(const char* name)
{
    if (name == nullptr || name[0] != '/')
        return;
    // The name stays readable through GetName even when opening fails; only an unusable name
    // leaves it empty.
    m_name.assign(name);
    if (m_name.size() > kNameMutexMaxName)
    {
        m_name.clear();
        return;
    }
    m_handle = UOwnerOnlySemaphore::Open(m_name.c_str(), 1, &m_eOpened);
}

UNameMutex::~UNameMutex()
{
    if (m_handle != SEM_FAILED)
    {
        while (m_held > 0)
            Unlock();
        UOwnerOnlySemaphore::Close(m_handle);
    }
}

// Not recursive: a second Lock by the holder waits, since the semaphore's count is already 0.
void UNameMutex::Lock()
{
    if (m_handle == SEM_FAILED)
        return;
    // A signal can interrupt the wait with EINTR, which is no failure, so the wait starts again.
    while (sem_wait(m_handle) != 0)
    {
        if (errno != EINTR)
            return;
    }
    ++m_held;
}

bool UNameMutex::TryLock()
{
    if (m_handle == SEM_FAILED)
        return false;
    while (sem_trywait(m_handle) != 0)
    {
        if (errno != EINTR)
            return false;
    }
    ++m_held;
    return true;
}

void UNameMutex::Unlock()
{
    if (m_handle == SEM_FAILED || m_held == 0)
        return;
    --m_held;
    sem_post(m_handle);
}

bool UNameMutex::IsOpen() const
{
    return m_handle != SEM_FAILED;
}

bool UNameMutex::IsRefused() const
{
    return m_eOpened == UOwnerOnlySemaphore::kNotOwned;
}

const std::string& UNameMutex::GetName() const
{
    return m_name;
}
