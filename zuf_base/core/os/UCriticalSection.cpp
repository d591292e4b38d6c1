#include "UCriticalSection.h"

#include "UException.h"

#include <pthread.h>

void UCriticalSection::Leave(const char* owner)
{
    // The recursive mutex knows its owner: unlocking from another thread, or
    // once too often, fails with EPERM and leaves the lock as it was.
    int rc = pthread_mutex_unlock(m_Mutex.native_handle());
    if (rc != 0)
        UException::Assert("0 == pthread_mutex_unlock(cs)", owner, __FILE__, __LINE__);
}
