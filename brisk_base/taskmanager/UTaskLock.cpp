#include "UTaskLock.h"

void UTaskLock::LockContended(int seen)
{
    // A thread that waits marks the lock contended, so that the holder's
    // release wakes it. The exchange that finds it free takes it, still
    // marked: another sleeper may be left, and one spare wake costs only
    // a call.
    if (seen != Contended)
        seen = m_nState.exchange(Contended, std::memory_order_acquire);
    while (seen != Free)
    {
        m_nState.wait(Contended, std::memory_order_relaxed);
        seen = m_nState.exchange(Contended, std::memory_order_acquire);
    }
}
