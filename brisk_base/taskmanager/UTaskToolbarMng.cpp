/*
 * Turns list states and tree outcomes into tool bar notifications. The host registers one object
 * per kind; an update writes the new state into it and posts a clone. The list's object thereby
 * also remembers the last state posted, and a kind without a registered object posts nothing.
 */
#include "UTaskToolbarMng.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UTaskMsgManager.h"
#include "UTaskObject.h"

UTaskMngStateNotify::UTaskMngStateNotify() = default;

UTaskMngStateNotify::UTaskMngStateNotify(const UTaskMngStateNotify& other)
    : UTaskMessage(), m_eState(other.m_eState), m_strTaskType(other.m_strTaskType)
{
    // The base part is newly constructed, so the mode has to be carried over by hand.
    SetSyncModeEnable(other.IsSyncMode());
}

UTaskMngStateNotify& UTaskMngStateNotify::operator=(const UTaskMngStateNotify& other)
{
    // Unlike the copy constructor, assignment leaves this object's sync mode as it was.
    m_eState = other.m_eState;
    m_strTaskType = other.m_strTaskType;
    return *this;
}

UTaskMngStateNotify::~UTaskMngStateNotify() = default;

void UTaskMngStateNotify::operator()() {}

UTaskMngStateNotify* UTaskMngStateNotify::Clone() const { return new UTaskMngStateNotify(*this); }

UTaskToolbarMng* UTaskToolbarMng::m_pTaskToolbarMng = nullptr;
UTaskMngStateNotify* UTaskToolbarMng::m_pTreeStateNotify = nullptr;
UTaskMngStateNotify* UTaskToolbarMng::m_pListStateNotify = nullptr;

UTaskToolbarMng* UTaskToolbarMng::GetInstance()
{
    if (!m_pTaskToolbarMng)
        m_pTaskToolbarMng = new UTaskToolbarMng();
    return m_pTaskToolbarMng;
}

void UTaskToolbarMng::ReleaseInstance()
{
    delete m_pTaskToolbarMng;
    m_pTaskToolbarMng = nullptr;
}

UTaskToolbarMng::~UTaskToolbarMng()
{
    // The pointers are static and outlive the instance; nulled, they make the updates of a later
    // instance return early until the host registers again.
    delete m_pTreeStateNotify;
    m_pTreeStateNotify = nullptr;
    delete m_pListStateNotify;
    m_pListStateNotify = nullptr;
}

void UTaskToolbarMng::Update(int, std::vector<TASK_COLUMN_INFO>&) {}
void UTaskToolbarMng::Update(UTaskInfo*) {}
void UTaskToolbarMng::UpdateTaskProp(int, bool, bool) {}

void UTaskToolbarMng::RegisterTreeNotify(UTaskMngStateNotify* notify) { m_pTreeStateNotify = notify; }
void UTaskToolbarMng::RegisterTaskListNotify(UTaskMngStateNotify* notify) { m_pListStateNotify = notify; }

void UTaskToolbarMng::Post(const UTaskMngStateNotify& notify)
{
    // On the main task the copy runs at once and stays ours; elsewhere the
    // mailbox owns it from the moment it is queued (asynchronous mode).
    UTaskMngStateNotify* copy = notify.Clone();
    copy->SetSyncModeEnable(false);
    const bool onMainTask = OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID();
    // The copy is deleted here when the mailbox refused it or the call came from the main task.
    // Otherwise it must not be touched after PutTask, since the mailbox may already have run and
    // deleted it.
    if (!UTaskMsgManager::PutTask(copy, false) || onMainTask)
        delete copy;
}

void UTaskToolbarMng::UpdateList(ENUM_UTASKMNG_STATE state)
{
    if (!m_pListStateNotify)
        return;
    if (state != UTASKMNG_IDLE && state != UTASKMNG_BUSY && state != UTASKMNG_FAILED)
        return;
    // Repeats are dropped: from the initial idle state, the reports idle, busy, busy, idle give
    // two posts, busy and idle.
    if (state == m_pListStateNotify->m_eState)
        return;
    m_pListStateNotify->m_eState = state;
    Post(*m_pListStateNotify);
}

void UTaskToolbarMng::UpdateTree(UTaskObject* task)
{
    if (!m_pTreeStateNotify || !task)
        return;
    const ENUM_UTASK_STATE s = task->GetState();
    // A tree that succeeded with a failed task below it counts as failed, not as a tree success.
    // An unfinished tree is posted only once a failure is found in it.
    if (s == UTASK_SUCCESS)
        m_pTreeStateNotify->m_eState = HasFailedJob(task) ? UTASKMNG_FAILED : UTASKMNG_TREE_SUCCESS;
    else if (s == UTASK_FAILED)
        m_pTreeStateNotify->m_eState = UTASKMNG_TREE_FAILED;
    else if (HasFailedJob(task))
        m_pTreeStateNotify->m_eState = UTASKMNG_FAILED;
    else
        return;
    m_pTreeStateNotify->m_strTaskType = task->GetTaskType();
    Post(*m_pTreeStateNotify);
}

// Searches depth first and stops at the first failure; a null child marks the end of a node's
// children.
bool UTaskToolbarMng::HasFailedJob(UTaskObject* task)
{
    if (task->GetState() == UTASK_FAILED)
        return true;
    for (int i = 0;; ++i)
    {
        UTaskObject* child = task->GetNextChild(i);
        if (!child)
            return false;
        if (HasFailedJob(child))
            return true;
    }
}
