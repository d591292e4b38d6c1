#include "UThreadEndWatch.h"

#include <pthread.h>

#include <cerrno>

namespace
{
// The end is reported by the C library itself: the key's clean-up function
// is sem_post, so that no code of this library runs on the thread once the
// owner may go on (and unload the library). The C library calls the clean-up
// functions of a thread's keys in key order; this key is made after Qt's,
// which exists before any QThread runs, so its report comes after Qt has let
// go of the thread's data. sem_post takes the key's value (a semaphore) as
// its one pointer argument; its result is dropped, as for any clean-up
// function on this platform's calling convention.
using CleanUp = void (*)(void*);

bool MakeKey(pthread_key_t& key)
{
    const auto post = reinterpret_cast<CleanUp>(reinterpret_cast<void (*)()>(&::sem_post));
    return ::pthread_key_create(&key, post) == 0;
}

void WaitFor(sem_t& semaphore)
{
    while (::sem_wait(&semaphore) != 0 && errno == EINTR)
    {
    }
}
} // namespace

UThreadEndWatch::UThreadEndWatch()
{
    ::sem_init(&m_Ended, 0, 0);
}

UThreadEndWatch::~UThreadEndWatch()
{
    ::sem_destroy(&m_Ended);
}

void UThreadEndWatch::Arm()
{
    // Never deleted: a key's clean-up may still be due on a thread that is
    // ending while the process or the library goes.
    static pthread_key_t s_Key;
    static const bool s_bKey = MakeKey(s_Key);
    if (!s_bKey)
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    // A thread started again while its earlier run was still ending: the
    // earlier end is waited for here, as nobody else will.
    if (m_bArmed)
        WaitFor(m_Ended);
    m_bArmed = ::pthread_setspecific(s_Key, &m_Ended) == 0;
    m_Watched = std::this_thread::get_id();
}

void UThreadEndWatch::WaitForEnd()
{
    // Held while waiting: a second waiter returns after the same end.
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bArmed || m_Watched == std::this_thread::get_id())
        return;
    WaitFor(m_Ended);
    m_bArmed = false;
}
