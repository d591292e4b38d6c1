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

ENUM_UTASKMNG_STATE UTaskMngRecord::IdleOrFailedLocked() const
{
    return m_setFailedTask.empty() ? UTASKMNG_IDLE : UTASKMNG_FAILED;
}

bool UTaskMngRecord::StoreListState(ENUM_UTASKMNG_STATE state)
{
    if (m_eListState == state)
        return false;
    m_eListState = state;
    return true;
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
                return;
            }
        }
        if (state == UTASK_CANCELED)
        {
            publish = (!m_setFakeTask.empty() || UTaskMng::HasJobNow()) ? UTASKMNG_BUSY : IdleOrFailedLocked();
            changed = StoreListState(publish);
        }
    }
    if (changed)
        UTaskStateNotify::GetInstance()->NotifyList(publish);
}

void UTaskMngRecord::UpdateTree(UTaskObject* p_object)
{
    ZUF_ASSERT(p_object);
    // The task is read before the record's lock is taken: publications
    // reach Update with the tree lock held, so the record's lock stays the
    // innermost one. Type and state are read in one hold of the tree lock,
    // the type without a copy.
    bool marker = false;
    ENUM_UTASK_STATE s = UTASK_SUCCESS;
    if (p_object)
    {
        UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
        marker = p_object->m_strTaskType == UTASK_TYPE_SHUTDOWN;
        s = UTaskObjectPrivate::Of(p_object)->m_eState;
    }
    ENUM_UTASKMNG_STATE publish = UTASKMNG_IDLE;
    bool changed = false;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (!p_object)
            publish = UTASKMNG_IDLE;
        else if (marker)
            publish = IdleOrFailedLocked();
        else
        {
            const bool running = s == UTASK_WAITING || s == UTASK_ACTIVE || s == UTASK_CANCELING;
            publish = (running || !m_setFakeTask.empty() || UTaskMng::HasJobNow()) ? UTASKMNG_BUSY
                                                                                   : IdleOrFailedLocked();
        }
        changed = StoreListState(publish);
    }
    if (changed)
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

bool UTaskMngRecord::HasFakeJobRunning()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return !m_setFakeTask.empty();
}
