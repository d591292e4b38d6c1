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
    return (m_setFailedTask.empty() ? 0u : kHasFailed) | (m_setFakeTask.empty() ? 0u : kHasFake);
}

bool UTaskMngRecord::StoreLocked(unsigned state)
{
    const unsigned flags = FlagsLocked();
    unsigned word = m_Word.load(std::memory_order_acquire);
    for (;;)
    {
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
                m_setFakeTask.insert(id);
                StoreLocked(kNoListState);
                return;
            }
        }
        if (state == UTASK_CANCELED)
        {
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
    if (changed)
        UTaskStateNotify::GetInstance()->NotifyList(publish);
}

void UTaskMngRecord::UpdateTree(UTaskObject* p_object)
{
    ZUF_ASSERT(p_object);
    // The task is read first, in one hold of the tree lock (the type
    // without a copy); the record's lock is not taken (see m_Word).
    bool marker = false;
    ENUM_UTASK_STATE s = UTASK_SUCCESS;
    if (p_object)
    {
        UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
        marker = p_object->m_strTaskType == UTASK_TYPE_SHUTDOWN;
        s = UTaskObjectPrivate::Of(p_object)->m_eState;
    }
    const bool running = s == UTASK_WAITING || s == UTASK_ACTIVE || s == UTASK_CANCELING;
    ENUM_UTASKMNG_STATE publish = UTASKMNG_IDLE;
    unsigned word = m_Word.load(std::memory_order_acquire);
    for (;;)
    {
        if (!p_object)
            publish = UTASKMNG_IDLE;
        else if (marker)
            publish = IdleOrFailed(word);
        else
            publish = (running || (word & kHasFake) != 0 || UTaskMng::HasJobNow()) ? UTASKMNG_BUSY : IdleOrFailed(word);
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
