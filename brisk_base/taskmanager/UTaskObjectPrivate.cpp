/*
 * Keeps a tree of background tasks consistent and runs it: linking and ranking children, moving
 * nodes between states, spreading cancel and pause requests, and publishing progress. State
 * changes go through the current state object, while a child's result climbs parent by parent so
 * that each ancestor can work out its own. Run drives the whole: it starts a node, runs its
 * children in list order, ends it, then settles any pending cancel. Shared state sits behind the
 * recursive tree lock, which Run lets go of before calling Start and End. Nodes must be pretreated
 * up to the top before progress reports are accepted.
 */
#include "UTaskObjectPrivate.h"

#include "UException.h"
#include "UPublicTaskObject.h"
#include "USysTimer.h"
#include "UTaskInfo.h"
#include "UTaskMng.h"
#include "UTaskObject.h"
#include "UTaskState.h"
#include "UTaskStateNotify.h"

#include <algorithm>

// Constant initialization makes the lock usable even by nodes built during the start-up of other
// static objects.
constinit UTaskObjectPrivate::TreeMutex UTaskObjectPrivate::s_TreeLock;

UTaskObjectPrivate* UTaskObjectPrivate::Of(UTaskObject* task) { return task->m_pPrivate; }

std::atomic<uint64_t>& UTaskObjectPrivate::RankEpoch()
{
    static std::atomic<uint64_t> epoch{0};
    return epoch;
}

namespace
{
// Whether the node or a tree above it (through every parent of a shared
// node) waits in the work list. Called under the tree lock.
bool RankedUpward(UTaskObject* node)
{
    // A plain node climbs through its single parent, while a shared node branches into its parent
    // list and ends the climb there. With two parents of which only the second waits in the list,
    // the first recursion gives false and the second true.
    for (; node; node = UTaskObjectPrivate::Of(node)->m_pParent)
    {
        if (UTaskObjectPrivate::Of(node)->m_bRanked.load())
            return true;
        if (node->IsPublicTask())
        {
            for (UTaskObject* up : static_cast<UPublicTaskObject*>(node)->GetParents())
                if (RankedUpward(up))
                    return true;
            return false;
        }
    }
    return false;
}
} // namespace

// Moves the epoch only if this node or something above it is ranked, so building a tree that is
// not queued leaves the counter alone. Call it after the parent link is set, since the climb
// depends on that link.
void UTaskObjectPrivate::RankChanged()
{
    Guard guard(TreeLock());
    if (RankedUpward(m_pReference))
        RankEpoch().fetch_add(1);
}

// Takes over the parent's notifier and flags but does not enter the parent's child list; AddChild
// does that, and skips its own copying when the parent already matches. The first state object is
// the static one, as in StateObject.
UTaskObjectPrivate::UTaskObjectPrivate(UTaskObject* owner, UTaskObject* parent)
    : m_pChildLock(&TreeLock()), m_CreateTime(USysTimer::CurrentDateTime()), m_pReference(owner), m_pParent(parent)
{
    ZUF_ASSERT(NULL != m_pReference);
    m_pCurState = m_aState[0];
    if (parent)
    {
        UTaskObjectPrivate* pp = Of(parent);
        m_pTaskNotify = pp->m_pTaskNotify;
        m_bCanCancel = pp->m_bCanCancel;
        m_bCanRetry = pp->m_bCanRetry;
    }
}

UTaskObjectPrivate::~UTaskObjectPrivate()
{
    // The node leaves the work list before its children are torn down, so the list cannot hand out
    // a half-destroyed tree.
    if (UTaskMng* mng = UTaskMng::ExistingInstance())
        mng->GetWaitingList().RemoveTask(m_pReference);
    for (;;)
    {
        // Each child is unlinked under the lock but deleted after it is released, one per round.
        // The list is looked at afresh every time, so a child added in between is still picked up.
        UTaskObject* child = nullptr;
        {
            Guard guard(TreeLock());
            if (m_vecChild.empty())
            {
                // Leaves the parent in the same hold.
                RemoveCurFromParent();
                break;
            }
            child = m_vecChild.front().m_pChild;
            m_vecChild.erase(m_vecChild.begin());
        }
        if (child->IsPublicTask())
        {
            // A shared child outlives this parent as long as others remain: it is deleted only by
            // the parent whose removal makes RemoveParent return 0.
            if (static_cast<UPublicTaskObject*>(child)->RemoveParent(m_pReference) == 0)
                delete child;
        }
        else
        {
            // The record is already erased, and clearing the link makes the child's own destructor
            // skip its search in this dying parent.
            Of(child)->m_pParent = nullptr;
            delete child;
        }
    }
    delete m_pOutPutInfo;
    m_pOutPutInfo = nullptr;
    m_pCurState = nullptr;
}

// ---- tree ----

void UTaskObjectPrivate::AddChild(UTaskObject* child, int n_child_num, double weight)
{
    if (!child)
        return;
    UTaskObjectPrivate* cp = Of(child);
    // Re-homes a plain child. It must leave the old parent first, because that step finds the old
    // list through m_pParent, which is overwritten next. Shared children skip this, as they are
    // not tied to one parent link.
    if (cp->m_pParent != m_pReference && !child->IsPublicTask())
    {
        cp->RemoveCurFromParent();
        Guard guard(TreeLock());
        cp->m_pParent = m_pReference;
        cp->RankChanged();
        cp->m_pTaskNotify = m_pTaskNotify;
        cp->m_bCanCancel = m_bCanCancel;
        cp->m_bCanRetry = m_bCanRetry;
    }
    // A child that joins a tree already pretreated has to catch up here, or CanBeChangeState would
    // refuse its reports.
    if (m_bPretreated && !cp->m_bPretreated)
    {
        cp->Pretreatment();
        cp->PretreatmentEnd();
    }
    // A weight of 0 or less asks for an equal share of the parent: with 4 expected children each
    // gets 0.25. The inner test avoids a division by zero when the count is 0.
    if (weight <= 0)
    {
        ZUF_ASSERT(n_child_num > 0);
        weight = n_child_num > 0 ? 1.0 / n_child_num : 0;
    }
    {
        Guard guard(TreeLock());
        m_vecChild.push_back({child, weight, 0});
        RankChanged();
    }
    ResetChildPriority();
}

// Takes the record out of the parent's list but leaves m_pParent as it was; AddChild overwrites it
// right afterwards. A node without a parent gives false.
bool UTaskObjectPrivate::RemoveCurFromParent()
{
    Guard guard(TreeLock());
    if (!m_pParent)
        return false;
    return Of(m_pParent)->RemoveChildRecord(m_pReference);
}

bool UTaskObjectPrivate::RemoveChildRecord(UTaskObject* child)
{
    Guard guard(TreeLock());
    auto it = std::find_if(m_vecChild.begin(), m_vecChild.end(),
                           [child](const TASK_CHILD_INFO& r) { return r.m_pChild == child; });
    if (it == m_vecChild.end())
        return false;
    m_vecChild.erase(it);
    RankChanged();
    return true;
}

// Takes no lock, so the caller must hold it for as long as the pointer is used. Adding, erasing or
// sorting children makes the pointer stale.
TASK_CHILD_INFO* UTaskObjectPrivate::FindChildRecord(UTaskObject* child)
{
    for (TASK_CHILD_INFO& r : m_vecChild)
        if (r.m_pChild == child)
            return &r;
    return nullptr;
}

UTaskObject* UTaskObjectPrivate::GetNextChild(int index)
{
    Guard guard(TreeLock());
    if (index < 0 || index >= static_cast<int>(m_vecChild.size()))
        return nullptr;
    return m_vecChild[index].m_pChild;
}

UTaskObject* UTaskObjectPrivate::GetTopParent()
{
    // Climbs by the virtual GetParent instead of m_pParent, so a class that overrides it also
    // steers this walk.
    UTaskObject* node = m_pReference;
    while (UTaskObject* up = node->GetParent())
        node = up;
    return node;
}

ENUM_UTASK_PRIORITY UTaskObjectPrivate::GetTaskPriority()
{
    Guard guard(TreeLock());
    return GetTaskPriorityLocked();
}

ENUM_UTASK_PRIORITY UTaskObjectPrivate::GetTaskPriorityLocked()
{
    // A plain top node starts from 0 and ignores its stored priority; other nodes start from their
    // own. A top node with a waiting child of priority 2 and an active child of priority 3 ranks
    // as 2, since only waiting and paused children count.
    int priority = (m_pParent || m_pReference->IsPublicTask()) ? m_ePriority : 0;
    for (const TASK_CHILD_INFO& rec : m_vecChild)
    {
        UTaskObjectPrivate* child = Of(rec.m_pChild);
        if (child->m_eState == UTASK_WAITING || child->m_eState == UTASK_PAUSED)
            priority = std::max<int>(priority, child->GetTaskPriorityLocked());
    }
    return static_cast<ENUM_UTASK_PRIORITY>(priority);
}

void UTaskObjectPrivate::SetTaskPriority(ENUM_UTASK_PRIORITY priority)
{
    Guard guard(TreeLock());
    // If this node or an ancestor has a shared child below it, the whole tree takes the new
    // priority from the top. Otherwise just this subtree changes, and the parent sorts its
    // children again.
    bool shared = false;
    for (UTaskObject* node = m_pReference; node && !shared; node = Of(node)->m_pParent)
        shared = Of(node)->HasPublicChild();
    if (shared)
    {
        Of(GetTopParent())->SetSelfAndChildPriority(priority);
    }
    else
    {
        SetSelfAndChildPriority(priority);
        if (m_pParent)
            Of(m_pParent)->ResetChildPriority();
    }
}

void UTaskObjectPrivate::SetSelfAndChildPriority(ENUM_UTASK_PRIORITY priority)
{
    Guard guard(TreeLock());
    // A plain top node never stores the value, in line with GetTaskPriorityLocked, which would
    // ignore it. Its children are still visited below.
    if ((m_pParent || m_pReference->IsPublicTask()) && m_ePriority != priority)
    {
        m_ePriority = priority;
        RankChanged();
        NotifyTaskInfo();
    }
    for (size_t i = 0; i < m_vecChild.size(); ++i)
        Of(m_vecChild[i].m_pChild)->SetSelfAndChildPriority(priority);
    ResetChildPriority();
}

// Orders the children of a top node; deeper lists keep the order in which they were filled. Higher
// priority comes first and, on a tie, the earlier creation time.
void UTaskObjectPrivate::ResetChildPriority()
{
    if (m_pParent)
        return;
    Guard guard(TreeLock());
    std::stable_sort(m_vecChild.begin(), m_vecChild.end(), [](const TASK_CHILD_INFO& a, const TASK_CHILD_INFO& b) {
        const int pa = a.m_pChild->GetTaskPriority();
        const int pb = b.m_pChild->GetTaskPriority();
        if (pa != pb)
            return pa > pb;
        return Of(a.m_pChild)->m_CreateTime < Of(b.m_pChild)->m_CreateTime;
    });
    if (m_vecChild.size() >= 2)
    {
        auto active = std::find_if(m_vecChild.begin(), m_vecChild.end(), [](const TASK_CHILD_INFO& r) {
            return Of(r.m_pChild)->m_eState == UTASK_ACTIVE;
        });
        // Brings the active child to the front and shifts the ones before it back by one, so a
        // pass that starts over meets the running child first. Waiting A (3), waiting B (2),
        // active C (1) becomes C, A, B.
        if (active != m_vecChild.end())
            std::rotate(m_vecChild.begin(), active, active + 1);
    }
}

bool UTaskObjectPrivate::HasPublicChild()
{
    // A yes is remembered, but a no is searched for again on each call, so a shared child added
    // later anywhere below is still found.
    if (m_bPublicChild)
        return true;
    Guard guard(TreeLock());
    for (const TASK_CHILD_INFO& rec : m_vecChild)
    {
        if (rec.m_pChild->IsPublicTask() || Of(rec.m_pChild)->HasPublicChild())
        {
            m_bPublicChild = true;
            return true;
        }
    }
    return false;
}

// Needs the node and its whole parent chain to be pretreated. As children finish pretreatment
// before their parents, a child's reports stay refused until the top node is done.
bool UTaskObjectPrivate::CanBeChangeState()
{
    Guard guard(TreeLock());
    for (UTaskObject* node = m_pReference; node; node = Of(node)->m_pParent)
        if (!Of(node)->m_bPretreated)
            return false;
    return true;
}

bool UTaskObjectPrivate::CanCancel()
{
    Guard guard(TreeLock());
    // A task that has failed or succeeded answers yes whatever its flag says, so a finished child
    // does not take the ability to cancel away from its ancestors in SetTaskPorp.
    return m_eState == UTASK_FAILED || m_eState == UTASK_SUCCESS || m_bCanCancel;
}

bool UTaskObjectPrivate::CanRetry()
{
    Guard guard(TreeLock());
    return m_eState == UTASK_FAILED && m_bCanRetry;
}

void UTaskObjectPrivate::SetRunState(ENUM_UTASK_RUN_STATE state)
{
    Guard guard(TreeLock());
    m_eRunState = state;
    for (const TASK_CHILD_INFO& rec : m_vecChild)
        Of(rec.m_pChild)->SetRunState(state);
}

void UTaskObjectPrivate::SetTaskNotify(UTaskStateNotify* notify)
{
    Guard guard(TreeLock());
    m_pTaskNotify = notify;
    for (const TASK_CHILD_INFO& rec : m_vecChild)
        Of(rec.m_pChild)->SetTaskNotify(notify);
}

void UTaskObjectPrivate::SetTaskPorp(bool canCancel, bool second, bool canRetry)
{
    Guard guard(TreeLock());
    // This node and its subtree take the flags.
    std::vector<UTaskObjectPrivate*> pending{this};
    while (!pending.empty())
    {
        UTaskObjectPrivate* node = pending.back();
        pending.pop_back();
        if (node->m_bCanCancel != canCancel || node->m_bCanRetry != canRetry)
        {
            // The flags are stored before the callback and the notification, so both already see
            // the new values. The second argument is only handed on, not kept.
            node->m_bCanCancel = canCancel;
            node->m_bCanRetry = canRetry;
            node->m_pReference->HandlePorpChange(canCancel, second, canRetry);
            node->NotifyTaskInfo();
        }
        // Pushing from last to first makes the stack give the children out in list order: A, B, C
        // go in as C, B, A, and A is taken next.
        for (auto it = node->m_vecChild.rbegin(); it != node->m_vecChild.rend(); ++it)
            pending.push_back(Of(it->m_pChild));
    }
    // Ancestors derive theirs from all their children.
    for (UTaskObject* up = m_pParent; up; up = Of(up)->m_pParent)
    {
        UTaskObjectPrivate* node = Of(up);
        bool allCancel = true;
        bool allRetry = true;
        for (const TASK_CHILD_INFO& rec : node->m_vecChild)
        {
            allCancel = allCancel && rec.m_pChild->CanCancel();
            allRetry = allRetry && rec.m_pChild->CanRetry();
        }
        if (node->m_bCanCancel != allCancel || node->m_bCanRetry != allRetry)
        {
            node->m_bCanCancel = allCancel;
            node->m_bCanRetry = allRetry;
            up->HandlePorpChange(allCancel, false, allRetry);
            node->NotifyTaskInfo();
        }
    }
}

// Prepare comes first so that children it adds are covered by the walk; AddChild does not pretreat
// them itself while this node's flag is unset. The flag is set last, so it also vouches for the
// subtree walked here.
void UTaskObjectPrivate::Pretreatment()
{
    m_pReference->Prepare();
    UTaskObject* child = GetNextRunChild(nullptr);
    while (child)
    {
        Of(child)->Pretreatment();
        child = GetNextRunChild(child);
    }
    Guard guard(TreeLock());
    m_bPretreated = true;
}

void UTaskObjectPrivate::PretreatmentEnd() { NotifyTreeInfo(); }

// ---- states ----

ENUM_UTASK_STATE UTaskObjectPrivate::GetStateFormChild()
{
    Guard guard(TreeLock());
    if (m_vecChild.empty())
        return m_eState;
    // Collects the child states as bits, so a comparison with == below means that all children
    // share one state, while & means that at least one has it.
    int f = 0;
    for (const TASK_CHILD_INFO& rec : m_vecChild)
        f |= Of(rec.m_pChild)->m_eState;
    if (f == UTASK_CANCELED)
        return UTASK_CANCELED;
    if (f == UTASK_FAILED)
        return UTASK_FAILED;
    if (f & UTASK_CANCELED)
    {
        // One canceled child decides for a dependent group, though the parent stays canceling
        // while a sibling still is. With independent children the bit is dropped: canceled plus
        // success gives success here, but canceled in a dependent group.
        if (!m_bChildIndependence)
            return (f & UTASK_CANCELING) ? UTASK_CANCELING : UTASK_CANCELED;
        f &= ~UTASK_CANCELED;
    }
    if (f & UTASK_FAILED)
    {
        if (!m_bChildIndependence)
            return UTASK_FAILED;
        // Among independent children a failure waits for the rest: failed plus waiting is active,
        // failed plus success is success, and failed plus paused is failed.
        if (f & (UTASK_WAITING | UTASK_ACTIVE))
            return UTASK_ACTIVE;
        if (f & UTASK_SUCCESS)
            return UTASK_SUCCESS;
        return UTASK_FAILED;
    }
    if (f & (UTASK_WAITING | UTASK_ACTIVE))
        return UTASK_ACTIVE;
    if (f == UTASK_SUCCESS)
        return UTASK_SUCCESS;
    // Mixes not covered above, such as success plus paused, leave the node's own state standing.
    return m_eState;
}

UTaskState* UTaskObjectPrivate::StateObject(ENUM_UTASK_MODE_STATE mode)
{
    // Knows two modes and gives null for any other, so EnterState must be called with one of
    // these.
    if (mode == UTASK_MODE_STATIC)
        return m_aState[0];
    if (mode == UTASK_MODE_PROCESS)
        return m_aState[1];
    return nullptr;
}

void UTaskObjectPrivate::ChangeState(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                     const char* helpTip)
{
    Guard guard(TreeLock());
    // Asking for the current state does nothing at all, so a new percent or text passed along with
    // it is not taken over.
    if (state == m_eState)
        return;
    switch (state)
    {
    case UTASK_WAITING:
    case UTASK_SUCCESS:
    case UTASK_FAILED:
    case UTASK_PAUSED:
    case UTASK_CANCELED:
        EnterState(UTASK_MODE_STATIC, state, errorInfo, percent, helpTip);
        break;
    case UTASK_ACTIVE:
    case UTASK_CANCELING:
        EnterState(UTASK_MODE_PROCESS, state, errorInfo, percent, helpTip);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

void UTaskObjectPrivate::EnterState(ENUM_UTASK_MODE_STATE mode, ENUM_UTASK_STATE state, const char* errorInfo,
                                    double percent, const char* helpTip)
{
    Guard guard(TreeLock());
    m_pCurState = StateObject(mode);
    m_pCurState->Enter(state, errorInfo, percent, helpTip);
}

bool UTaskObjectPrivate::EnableRun()
{
    Guard guard(TreeLock());
    return m_pCurState->CanBeTaskRun();
}

ENUM_UTASK_STATE UTaskObjectPrivate::NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                                    const char* helpTip)
{
    Guard guard(TreeLock());
    // A report made before the chain is pretreated is dropped, and 0 is returned in place of a
    // state.
    if (!CanBeChangeState())
        return static_cast<ENUM_UTASK_STATE>(0);
    const ENUM_UTASK_STATE now = m_pCurState->NotifyProgress(state, errorInfo, percent, helpTip);
    // What goes up is the state object's answer and the percent this node now holds, not the raw
    // arguments. NotifyNodeProgress leaves this step out.
    if (m_pParent)
        PassChildNotifyUp(now, m_dPercent, errorInfo, helpTip);
    return m_eState;
}

ENUM_UTASK_STATE UTaskObjectPrivate::NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo,
                                                        double percent, const char* helpTip)
{
    Guard guard(TreeLock());
    if (!CanBeChangeState())
        return static_cast<ENUM_UTASK_STATE>(0);
    m_pCurState->NotifyNodeProgress(state, errorInfo, percent, helpTip);
    return m_eState;
}

ENUM_UTASK_STATE UTaskObjectPrivate::NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo,
                                                          double percent, const char* helpTip)
{
    Guard guard(TreeLock());
    if (!CanBeChangeState())
        return static_cast<ENUM_UTASK_STATE>(0);
    return m_pCurState->NotifyPublicProgress(state, errorInfo, percent, helpTip);
}

void UTaskObjectPrivate::PassChildNotifyUpFrom(UTaskObject* start, UTaskObject* child, ENUM_UTASK_STATE state,
                                               double percent, const char* errorInfo, const char* helpTip)
{
    Guard guard(TreeLock());
    // Each ancestor digests the report, and its own resulting state and percent become the report
    // for the next one up. For leaf A under B under C, C hears about B, not A. The error and help
    // texts travel unchanged.
    for (UTaskObject* node = start; node && Of(node)->CanBeChangeState(); node = Of(node)->m_pParent)
    {
        UTaskObjectPrivate* np = Of(node);
        np->m_pCurState->HanderChildNotify(child, state, percent, errorInfo, helpTip);
        child = node;
        state = np->m_eState;
        percent = np->m_dPercent;
    }
}

void UTaskObjectPrivate::PassChildNotifyUp(ENUM_UTASK_STATE state, double percent, const char* errorInfo,
                                           const char* helpTip)
{
    PassChildNotifyUpFrom(m_pParent, m_pReference, state, percent, errorInfo, helpTip);
}

void UTaskObjectPrivate::PassChildCanceledUp()
{
    Guard guard(TreeLock());
    UTaskObject* child = m_pReference;
    for (UTaskObject* node = m_pParent; node && Of(node)->CanBeChangeState(); node = Of(node)->m_pParent)
    {
        Of(node)->m_pCurState->HanderChildCanceled(child);
        child = node;
    }
}

void UTaskObjectPrivate::PassChildRetryUp()
{
    Guard guard(TreeLock());
    UTaskObject* child = m_pReference;
    for (UTaskObject* node = m_pParent; node && Of(node)->CanBeChangeState(); node = Of(node)->m_pParent)
    {
        Of(node)->m_pCurState->HanderChildRetry(child);
        node->NotifyRetry();
        child = node;
    }
}

void UTaskObjectPrivate::UpdateSubTreeProgress()
{
    Guard guard(TreeLock());
    if (m_bPretreated)
        m_pCurState->UpdateSubTreeProgress();
}

// ---- publishing ----

void UTaskObjectPrivate::GetTaskInfoForUpdate()
{
    Guard guard(TreeLock());
    if (!m_pOutPutInfo)
        return;
    // A requested cancel is shown as canceling at once, even though the node may stay waiting or
    // active until a run pass handles it.
    m_pOutPutInfo->SetTaskState(m_bCancelRequested && m_eState != UTASK_CANCELED ? UTASK_CANCELING : m_eState);
    m_pOutPutInfo->SetProgress(m_dPercent);
    m_pOutPutInfo->SetHelpTip(m_strHelpTip.c_str());
    m_pOutPutInfo->SetErrorInfo(m_strErrorInfo.c_str());
    m_pOutPutInfo->SetPriority(m_ePriority);
    m_pOutPutInfo->SetCanCancel(CanBeChangeState() && CanCancel());
    m_pOutPutInfo->SetCanRetry(CanRetry());
}

UTaskInfo* UTaskObjectPrivate::CloneTaskInfoForUpdate()
{
    Guard guard(TreeLock());
    if (!m_pOutPutInfo)
        return nullptr;
    GetTaskInfoForUpdate();
    UTaskInfo* copy = m_pOutPutInfo->Clone();
    // The copy carries the real state: an active task with a pending cancel is published as
    // canceling but cloned as active.
    copy->SetTaskState(m_eState);
    copy->SetCanCancel(CanBeChangeState() && CanCancel());
    copy->SetCanRetry(CanRetry());
    return copy;
}

void UTaskObjectPrivate::NotifyTaskInfo()
{
    Guard guard(TreeLock());
    GetTaskInfoForUpdate();
    if (m_pOutPutInfo && m_pTaskNotify)
    {
        // The notifier runs with the tree lock held. It may call back into the tree on this
        // thread, but must not wait for another thread that needs the lock.
        m_pTaskNotify->Notify(m_pOutPutInfo);
        m_pReference->TaskInfoNotifyed();
    }
}

void UTaskObjectPrivate::NotifyTreeInfo()
{
    Guard guard(TreeLock());
    // Publishes direct children first, then the node, and goes no deeper. Indexing with a fresh
    // size check tolerates a notifier that changes the list during the walk.
    for (size_t i = 0; i < m_vecChild.size(); ++i)
        Of(m_vecChild[i].m_pChild)->NotifyTaskInfo();
    NotifyTaskInfo();
}

// ---- the run pass ----

UTaskObject* UTaskObjectPrivate::GetNextRunChild(UTaskObject* previous)
{
    Guard guard(TreeLock());
    if (!previous)
        return m_vecChild.empty() ? nullptr : m_vecChild.front().m_pChild;
    // Finds the place by pointer, so sorting between two steps cannot leave a stale position. If
    // the previous child has left the list, the result is null and the caller's loop ends.
    for (size_t i = 0; i < m_vecChild.size(); ++i)
        if (m_vecChild[i].m_pChild == previous)
            return i + 1 < m_vecChild.size() ? m_vecChild[i + 1].m_pChild : nullptr;
    return nullptr;
}

// Can be entered repeatedly for the same node: the run state remembers how far it got, so a node
// already started goes straight to its children again.
void UTaskObjectPrivate::Run()
{
    if (UTaskObject::IsStopImmediately())
        return;
    bool toCancelStep = false;
    bool enabled = false;
    bool canceled = false;
    {
        // Both asked in one hold of the tree lock.
        Guard guard(TreeLock());
        enabled = EnableRun();
        canceled = enabled && CheckCancel();
    }
    if (!enabled)
    {
        // A node that may not run still goes to the cancel step at the end, so a pending request
        // is not left hanging.
        toCancelStep = true;
    }
    else if (canceled)
    {
        return;
    }
    else if (!m_pReference->CanBeTaskRun(m_pReference))
    {
        if (m_pReference->IsPublicTask())
            return;
        toCancelStep = true;
    }
    if (!toCancelStep)
    {
        {
            Guard guard(TreeLock());
            if (m_eState == UTASK_WAITING || m_eState == UTASK_PAUSED)
                ChangeState(UTASK_ACTIVE, nullptr, -1, nullptr);
        }
        // Start is called without the lock and only while the node is not started. If it returns
        // false the run state stays as it is, and a later pass tries again.
        const bool started = m_eRunState == UTASK_RUN_NOT_STARTED && m_pReference->Start();
        bool runChildren = false;
        UTaskObject* first = nullptr;
        {
            // The start mark, the cancel check and the first child in one
            // hold of the tree lock.
            Guard guard(TreeLock());
            if (started)
                m_eRunState = UTASK_RUN_STARTED;
            runChildren = m_eRunState == UTASK_RUN_STARTED && !CheckCancel();
            if (runChildren)
                first = GetNextRunChild(nullptr);
        }
        if (runChildren)
        {
            for (UTaskObject* child = first; child; child = GetNextRunChild(child))
            {
                if (child->IsPublicTask())
                    child->SetTaskPriority(m_ePriority);
                UTaskMng* mng = UTaskMng::ExistingInstance();
                // Before a waiting child begins, more urgent work known to the manager pauses the
                // whole tree and ends this pass. Children that are no longer waiting are not held
                // back here.
                if (mng && child->GetState() == UTASK_WAITING && mng->HigherTaskPriority(m_pReference))
                {
                    Change2Pause();
                    return;
                }
                child->Run(m_pReference);
                // A child still marked started has work going on after its Run returned. The pass
                // stops, so the next sibling and this node's End wait for a later one.
                if (child->CheckRunState(UTASK_RUN_STARTED))
                    return;
            }
        }
        if (m_eRunState == UTASK_RUN_STARTED)
        {
            {
                Guard guard(TreeLock());
                // Marked ended before the call, so a later pass does not call End again. This is
                // reached even when a cancel kept the children from running, which pairs End with
                // the successful Start.
                m_eRunState = UTASK_RUN_ENDED;
            }
            m_pReference->End();
        }
        RunPublicTask();
    }
    bool cancel = false;
    {
        Guard guard(TreeLock());
        cancel = m_bCancelRequested && m_eState != UTASK_CANCELED;
    }
    if (cancel)
    {
        // The answer is ignored and the node becomes canceled regardless, unlike in CheckCancel,
        // where canceling lasts until AskCancel agrees.
        m_pReference->AskCancel();
        Change2Cancel();
    }
    if (!m_pParent)
        m_pReference->WaitOtherTask();
}

// Climbs first, so the shared child of the topmost ancestor runs before those further down. Each
// level runs just the first shared child in its list.
void UTaskObjectPrivate::RunPublicTask()
{
    if (m_pParent)
        Of(m_pParent)->RunPublicTask();
    UTaskObject* shared = nullptr;
    {
        Guard guard(TreeLock());
        for (const TASK_CHILD_INFO& rec : m_vecChild)
            if (rec.m_pChild->IsPublicTask())
            {
                shared = rec.m_pChild;
                break;
            }
    }
    if (shared)
        shared->Run(m_pReference);
}

bool UTaskObjectPrivate::CheckCancel()
{
    Guard guard(TreeLock());
    if (!m_bCancelRequested)
        return false;
    // Each call moves a cancel one step: active becomes canceling, and a later call turns that
    // into canceled once AskCancel returns true. A waiting task is canceled directly. The result
    // is true for any pending request, even if the state, such as paused, did not change.
    if (m_eState == UTASK_ACTIVE)
        Change2Canceling();
    else if (m_eState == UTASK_CANCELING)
    {
        if (m_pReference->AskCancel())
            Change2Cancel();
    }
    else if (m_eState == UTASK_WAITING)
        Change2Cancel();
    return true;
}

void UTaskObjectPrivate::Change2Cancel()
{
    Guard guard(TreeLock());
    // An already canceled node is not entered again, but its ancestors are told in either case.
    if (m_eState != UTASK_CANCELED)
        EnterState(UTASK_MODE_STATIC, UTASK_CANCELED, nullptr, -1, nullptr);
    PassChildCanceledUp();
}

void UTaskObjectPrivate::Change2Canceling()
{
    Guard guard(TreeLock());
    if (m_eState != UTASK_CANCELING)
        EnterState(UTASK_MODE_PROCESS, UTASK_CANCELING, nullptr, -1, nullptr);
}

void UTaskObjectPrivate::Change2Pause()
{
    Guard guard(TreeLock());
    // Pausing starts at the top node, so the tree is paused as a whole, apart from nodes for which
    // CanPause says no.
    Of(GetTopParent())->ChangeSelfAndChild2Pause();
}

void UTaskObjectPrivate::ChangeSelfAndChild2Pause()
{
    Guard guard(TreeLock());
    if (CanPause() && m_eState != UTASK_PAUSED)
        EnterState(UTASK_MODE_STATIC, UTASK_PAUSED, nullptr, -1, nullptr);
    for (size_t i = 0; i < m_vecChild.size(); ++i)
        Of(m_vecChild[i].m_pChild)->ChangeSelfAndChild2Pause();
}

bool UTaskObjectPrivate::CanPause()
{
    Guard guard(TreeLock());
    // Started work can be paused whatever its state. A node that is not running pauses only if it
    // has not succeeded and it or an ancestor has a shared child; otherwise a waiting node simply
    // stays waiting.
    if (m_eRunState == UTASK_RUN_STARTED)
        return true;
    if (m_eState == UTASK_SUCCESS)
        return false;
    for (UTaskObject* node = m_pReference; node; node = Of(node)->m_pParent)
        if (Of(node)->HasPublicChild())
            return true;
    return false;
}

bool UTaskObjectPrivate::SetCancel()
{
    Guard guard(TreeLock());
    // Marks the subtree first and then lets the ancestors react, because an independent parent
    // decides by looking at its children's flags.
    SetSelfAndChildCancel();
    if (m_pParent)
        Of(m_pParent)->HandleChildSetCancel();
    return m_bCancelRequested;
}

void UTaskObjectPrivate::SetSelfAndChildCancel()
{
    Guard guard(TreeLock());
    // Only the request is recorded and published, once per node; the state itself changes later in
    // the run pass.
    if (!m_bCancelRequested)
    {
        m_bCancelRequested = true;
        NotifyTaskInfo();
    }
    for (size_t i = 0; i < m_vecChild.size(); ++i)
        Of(m_vecChild[i].m_pChild)->SetSelfAndChildCancel();
}

void UTaskObjectPrivate::HandleChildSetCancel()
{
    Guard guard(TreeLock());
    // A dependent group is canceled as a whole, siblings included. An independent parent is marked
    // only when every child has a request: with A and B below it, canceling A changes nothing
    // here, and canceling B as well marks the parent.
    if (!m_bChildIndependence)
    {
        SetSelfAndChildCancel();
    }
    else if (!m_bCancelRequested)
    {
        bool all = true;
        for (const TASK_CHILD_INFO& rec : m_vecChild)
            all = all && Of(rec.m_pChild)->m_bCancelRequested;
        if (all)
        {
            m_bCancelRequested = true;
            NotifyTaskInfo();
        }
    }
    if (m_pParent)
        Of(m_pParent)->HandleChildSetCancel();
}
