#include "USpinLock.h"

static_assert(sizeof(std::atomic<std::uint32_t>) == 4, "the spin flag is one 32-bit word");
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the spin flag must not hide a lock");

USpinLock::USpinLock() : m_Flag(0)
{
}

USpinLock::~USpinLock() = default;

bool USpinLock::TryLock()
{
    return m_Flag.exchange(1, std::memory_order_acquire) == 0;
}

void USpinLock::Unlock()
{
    m_Flag.store(0, std::memory_order_release);
}

void USpinLock::Lock()
{
    if (TryLock())
        return;
    unsigned int count = 0;
    for (;;)
    {
        USyncSpinYield(count);
        // Past 1024 every retry sleeps anyway; holding the count there keeps
        // it from wrapping back into the busy range.
        if (count < 1024)
            ++count;
        // Read before exchanging so that waiters do not fight over the cache
        // line while the holder still has it.
        if (m_Flag.load(std::memory_order_relaxed) == 0 && TryLock())
            return;
    }
}
