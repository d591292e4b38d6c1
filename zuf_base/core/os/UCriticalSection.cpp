#include "UCriticalSection.h"

#include "UException.h"

#include <pthread.h>

void UCriticalSection::Leave(const char* owner)
{
    // The recursive mutex knows its owner: unlocking from another thread, or
    // once too often, fails with EPERM and leaves the lock as it was.
    // The unlock is the checked call itself: it runs once, report or not.
    pthread_mutex_t* cs = m_Mutex.native_handle();
    ZUF_ASSERT_MSG(0 == pthread_mutex_unlock(cs), owner);
}
