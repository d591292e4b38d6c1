/*
 * Boils the reports of single tasks and whole trees down to one list state, idle, failed or busy,
 * and passes it on only when it differs from the last one. Task reports change the failed and fake
 * sets under m_Lock and then refresh the flags in m_Word. Tree reports read those flags and swap
 * in a new state without that lock, so both paths meet in the word and both write it with a
 * compare-and-swap loop. UTaskStateNotify is told after the word is stored and with m_Lock
 * released.
 */
#include "UTaskMngRecord.h"

#include "UException.h"
#include "UTaskInfo.h"
#include "UTaskMng.h"
#include "UTaskObject.h"
#include "UTaskObjectPrivate.h"
#include "UTaskStateNotify.h"

UTaskMngRecord::~UTaskMngRecord() = default;

void UTaskMngRecord::Update(int, std::vector<TASK_COLUMN_INFO>&) {}
void UTaskMngRecord::UpdateList(ENUM_UTASKMNG_STATE) {}
void UTaskMngRecord::UpdateTaskProp(int, bool, bool) {}

ENUM_UTASKMNG_STATE UTaskMngRecord::IdleOrFailed(unsigned word)
{
    return (word & kHasFailed) == 0 ? UTASKMNG_IDLE : UTASKMNG_FAILED;
}

unsigned UTaskMngRecord::FlagsLocked() const
{
    // The caller holds m_Lock, as both sets are read here.
    return (m_setFailedTask.empty() ? 0u : kHasFailed) | (m_setFakeTask.empty() ? 0u : kHasFake);
}

bool UTaskMngRecord::StoreLocked(unsigned state)
{
    const unsigned flags = FlagsLocked();
    unsigned word = m_Word.load(std::memory_order_acquire);
    // UpdateTree may swap the word without m_Lock, so the exchange can fail even in this hold. A
    // failure reloads word, and keep is worked out again from the fresh value.
    for (;;)
    {
        // With kNoListState the low byte stays and only the flags change: word 0x105, no failed
        // job left and one fake job running gives 0x205, and the answer is false.
        const unsigned keep = state == kNoListState ? (word & kStateMask) : state;
        if (m_Word.compare_exchange_weak(word, flags | keep, std::memory_order_acq_rel, std::memory_order_acquire))
            return (word & kStateMask) != keep;
    }
}

void UTaskMngRecord::Update(UTaskInfo* info)
{
    if (!info)
        return;
    const int id = info->GetTaskID();
    const ENUM_UTASK_STATE state = info->GetTaskState();
    const std::string type = info->GetInfoType();
    ENUM_UTASKMNG_STATE publish = UTASKMNG_IDLE;
    bool changed = false;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        // Any state but failed takes the id out again, so a retried task stops counting as failed
        // with its next report.
        if (state == UTASK_FAILED)
            m_setFailedTask.insert(id);
        else
            m_setFailedTask.erase(id);
        if (type == UTASK_TYPE_FAKE || type == UTASK_TYPE_SHOW_PROGRESS_FAKE)
        {
            if (state == UTASK_SUCCESS || state == UTASK_FAILED || state == UTASK_CANCELED)
            {
                m_setFakeTask.erase(id);
            }
            else
            {
                // An unfinished fake job only sets its flag here; no list state is published on
                // this path.
                m_setFakeTask.insert(id);
                StoreLocked(kNoListState);
                return;
            }
        }
        if (state == UTASK_CANCELED)
        {
            // The canceled id has already left both sets, so it can't keep the list busy or failed
            // itself. HasJobNow takes no lock, so asking it in this hold adds nothing to the lock
            // order.
            publish = (!m_setFakeTask.empty() || UTaskMng::HasJobNow())
                          ? UTASKMNG_BUSY
                          : (m_setFailedTask.empty() ? UTASKMNG_IDLE : UTASKMNG_FAILED);
            changed = StoreLocked(publish);
        }
        else
        {
            StoreLocked(kNoListState);
        }
    }
    // Told outside the hold, since m_Lock is not recursive and an observer that asks this record
    // something would block on it.
    if (changed)
        UTaskStateNotify::GetInstance()->NotifyList(publish);
}

void UTaskMngRecord::UpdateTree(UTaskObject* p_object)
{
    ZUF_ASSERT(p_object);
    // A tree that is not a marker publishes busy while the manager has a
    // job, whatever its state: the state is read (under the tree lock) only
    // when the answer depends on it, which a work pass, during which the
    // manager has a job, never does. The job flag is read once, before the
    // state, so that the answer is the one of a single moment. The
    // record's lock is not taken (see m_Word).
    const bool marker = p_object && p_object->IsShutDownType();
    const bool inWork = p_object && !marker && UTaskMng::HasJobNow();
    bool running = false;
    if (p_object && !marker && !inWork)
    {
        UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
        const ENUM_UTASK_STATE s = UTaskObjectPrivate::Of(p_object)->m_eState;
        running = s == UTASK_WAITING || s == UTASK_ACTIVE || s == UTASK_CANCELING;
    }
    ENUM_UTASKMNG_STATE publish = UTASKMNG_IDLE;
    unsigned word = m_Word.load(std::memory_order_acquire);
    for (;;)
    {
        if (!p_object)
            publish = UTASKMNG_IDLE;
        else if (marker)
            publish = IdleOrFailed(word);
        else
            publish = (inWork || running || (word & kHasFake) != 0 || UTaskMng::HasJobNow()) ? UTASKMNG_BUSY
                                                                                              : IdleOrFailed(word);
        // An unchanged state ends here with no store and no notification, which is the usual end
        // while passes follow each other.
        if ((word & kStateMask) == static_cast<unsigned>(publish))
            return;
        if (m_Word.compare_exchange_weak(word, (word & ~kStateMask) | static_cast<unsigned>(publish),
                                         std::memory_order_acq_rel, std::memory_order_acquire))
            break;
    }
    UTaskStateNotify::GetInstance()->NotifyList(publish);
}

std::set<int> UTaskMngRecord::GetFailedTask()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_setFailedTask;
}

bool UTaskMngRecord::HasFailedJob()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return !m_setFailedTask.empty();
}

// With no failed job the count is 0, so the answer is simply n > 0. With two failed jobs, n = 2
// gives false and n = 3 gives true.
bool UTaskMngRecord::FailedFewerThan(std::size_t n)
{
    // The flag follows every change of the set in the same hold.
    if ((m_Word.load(std::memory_order_acquire) & kHasFailed) == 0)
        return n > 0;
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_setFailedTask.size() < n;
}

bool UTaskMngRecord::HasFakeJobRunning()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return !m_setFakeTask.empty();
}
