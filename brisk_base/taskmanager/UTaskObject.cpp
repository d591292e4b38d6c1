/*
 * Implements the node of a task tree as a thin front: the node keeps its id, type, guid and last
 * run tick, while state, children, progress and output info live in a UTaskObjectPrivate built
 * inside the node's own storage. Simple accessors take the tree lock, which is shared by every
 * tree, and read or write one field; the larger operations are forwarded to the private part.
 * Canceling, retrying and release questions are answered by the current state object. Changes that
 * can move a tree in the work list end with RankChanged.
 */
#include "UTaskObject.h"

#include "UException.h"
#include "UGUID.h"
#include "UTaskIDCreator.h"
#include "UTaskInfo.h"
#include "UTaskObjectPrivate.h"
#include "UTaskState.h"

#include <atomic>
#include <new>

using Guard = UTaskObjectPrivate::Guard;

namespace
{
// Counts the nodes alive now: up in the constructor, down in the destructor.
std::atomic<int> s_nTaskObjectCount{0};
// Read by every run pass; a lock guarded nothing but this flag.
std::atomic<bool> m_bStopImmediately{false};

} // namespace

UTaskSerializer::~UTaskSerializer() = default;
UTaskDeserializer::~UTaskDeserializer() = default;

UTaskObject::UTaskObject(UTaskObject* parent, UInfoHandlerStrategy* strategy)
    : m_pInfoHandlerStrategy(strategy), m_eLayerInfo(UTASKLAYER_1), m_nTaskID(0), m_pPrivate(nullptr)
{
    ZUF_ASSERT(m_pInfoHandlerStrategy);
    // Built in place in m_PrivateStorage, so the destructor must end it with an explicit
    // destructor call and never with delete.
    m_pPrivate = new (m_PrivateStorage) UTaskObjectPrivate(this, parent);
    if (parent)
    {
        // Each level doubles the parent's layer value, so a parent at 4 puts its child at 8. This
        // bounds the depth of a tree, as the result has to stay below UTASKLAYER_MAX.
        m_eLayerInfo = static_cast<ENUM_UTASK_LAYER>(parent->m_eLayerInfo * 2);
        ZUF_ASSERT(m_eLayerInfo < UTASKLAYER_MAX);
        // No other thread knows the new node yet: no lock for its own type.
        SetTypeLocked(parent->GetTaskType());
    }
    ++s_nTaskObjectCount;
    // The derived constructors have not run yet when the id creator is given this pointer.
    m_nTaskID = UTaskIDCreator::GenerateTaskID(this);
    // Nothing is published here: a new node has no output info yet, and
    // publishing without one does nothing.
}

UTaskObject::~UTaskObject()
{
    // The private part goes first, while the node's own members still exist. The id is given back
    // after that.
    m_pPrivate->~UTaskObjectPrivate();
    m_pPrivate = nullptr;
    m_pInfoHandlerStrategy = nullptr;
    UTaskIDCreator::ReleaseTaskID(m_nTaskID);
    --s_nTaskObjectCount;
}

UTaskObject* UTaskObject::GetParent() { return m_pPrivate->m_pParent; }
UTaskObject* UTaskObject::GetTopParent() { return m_pPrivate->GetTopParent(); }
void UTaskObject::SetTaskPorp(bool canCancel, bool second, bool canRetry)
{
    m_pPrivate->SetTaskPorp(canCancel, second, canRetry);
}
void UTaskObject::Prepare() {}
bool UTaskObject::Start() { return true; }
void UTaskObject::End() {}
bool UTaskObject::WaitOtherTask() { return true; }
std::string UTaskObject::SerializeType() { return {}; }
void UTaskObject::SetGuid(const std::string& guid)
{
    // A text set replaces the drawn one, before or after it was written out.
    std::call_once(m_GuidTextMade, [] {});
    m_strGuid = guid;
}
std::string UTaskObject::GetGuid()
{
    // The text is drawn from m_Guid on the first request only, and threads that ask at the same
    // time wait for that one conversion. After SetGuid the once flag is spent, so the set text is
    // not overwritten.
    std::call_once(m_GuidTextMade, [this] {
        char text[UGUID::mStrBufSize] = {};
        m_Guid.GetString(text);
        m_strGuid = text;
    });
    return m_strGuid;
}

bool UTaskObject::Serialize(UTaskSerializer& serializer)
{
    serializer.WriteInt("taskid", m_nTaskID);
    return true;
}

// Fails when no id can be read or when SetTaskID refuses it; in both cases the node keeps the id
// it had.
bool UTaskObject::Deserialize(UTaskDeserializer& deserializer)
{
    int id = 0;
    if (!deserializer.ReadInt("taskid", id))
        return false;
    return SetTaskID(id);
}

// The state object is looked up and called in one hold, so the state can't change between the two.
bool UTaskObject::Canceling()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_pCurState->Canceling();
}
bool UTaskObject::AskCancel() { return false; }
bool UTaskObject::NotifyCanceled() { return true; }
bool UTaskObject::Retrying()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_pCurState->Retrying();
}
bool UTaskObject::IsTaskAutoRetry() { return false; }
bool UTaskObject::NotifyRetry() { return true; }
bool UTaskObject::IsPublicTask() { return false; }
bool UTaskObject::CanBeTaskRun(UTaskObject*) { return true; }
void UTaskObject::HandlePorpChange(bool, bool, bool) {}
void UTaskObject::TaskInfoNotifyed() {}
bool UTaskObject::CanBeAutoRelease()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_pCurState->CanBeTaskRelease();
}
UTaskInfo* UTaskObject::CloneTaskInfoForUpdate() { return m_pPrivate->CloneTaskInfoForUpdate(); }
// The argument is not used by this base version.
void UTaskObject::Run(UTaskObject*) { m_pPrivate->Run(); }

void UTaskObject::AddChild(UTaskObject* child, int childCount, double weight)
{
    m_pPrivate->AddChild(child, childCount, weight);
}
bool UTaskObject::RemoveCurFromParent() { return m_pPrivate->RemoveCurFromParent(); }
int UTaskObject::GetChildSize()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return static_cast<int>(m_pPrivate->m_vecChild.size());
}
UTaskObject* UTaskObject::GetNextChild(int index) { return m_pPrivate->GetNextChild(index); }
UDateTime UTaskObject::GetCreateTime()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_CreateTime;
}
void UTaskObject::AddSecsForCreateTime(int seconds)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    m_pPrivate->m_CreateTime = m_pPrivate->m_CreateTime.AddSeconds(seconds);
}
int UTaskObject::GetCurStep()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_nCurStep;
}
int UTaskObject::GetTotalStep()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_nTotalStep;
}
// Zero and negative counts are ignored and the earlier total stays.
void UTaskObject::SetTotalStep(int steps)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    if (steps > 0)
        m_pPrivate->m_nTotalStep = steps;
}
double UTaskObject::GetPercent()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_dPercent;
}
// The weight is kept in the parent's record of this child, so a top task, or a child its parent
// has no record of, answers false. A weight of zero or less becomes an equal share: with four
// children it is 0.25. The records of the siblings are not rescaled.
bool UTaskObject::ResetPercent(double weight)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    UTaskObject* parent = m_pPrivate->m_pParent;
    if (!parent)
        return false;
    UTaskObjectPrivate* pp = parent->m_pPrivate;
    TASK_CHILD_INFO* rec = pp->FindChildRecord(this);
    if (!rec)
        return false;
    rec->m_dWeight = weight > 0 ? weight : 1.0 / static_cast<double>(pp->m_vecChild.size());
    return true;
}
// The answer is a snapshot: another thread may change the state as soon as the lock is released.
ENUM_UTASK_STATE UTaskObject::GetState()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_eState;
}
ENUM_UTASK_PRIORITY UTaskObject::GetTaskPriority() { return m_pPrivate->GetTaskPriority(); }
void UTaskObject::SetTaskPriority(ENUM_UTASK_PRIORITY priority) { m_pPrivate->SetTaskPriority(priority); }
// Reads the node's own field, whereas GetTaskPriority leaves the answer to the private part.
ENUM_UTASK_PRIORITY UTaskObject::GetOwnPriority()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_ePriority;
}

bool UTaskObject::SetTaskID(int id)
{
    // The id creator decides first, before the tree lock is taken. If it refuses, neither the node
    // nor its output info has changed.
    if (!UTaskIDCreator::ChangeTaskID(this, m_nTaskID, id))
        return false;
    m_nTaskID = id;
    Guard guard(UTaskObjectPrivate::TreeLock());
    // The output info carries its own copy of the id, and observers such as UTaskMngRecord file a
    // report by that copy, so the two must change together.
    if (m_pPrivate->m_pOutPutInfo)
        m_pPrivate->m_pOutPutInfo->SetTaskID(id);
    return true;
}

std::string UTaskObject::GetTaskType()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_strTaskType;
}
void UTaskObject::SetTaskType(const std::string& type)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    SetTypeLocked(type);
    // The type decides whether the entry is a shut-down marker, which ranks differently, so a new
    // type counts as a rank change.
    m_pPrivate->RankChanged();
}
// The caller holds the tree lock, except in the constructor. The marker flag is set along with the
// text and is atomic, so it can be read without that lock.
void UTaskObject::SetTypeLocked(const std::string& type)
{
    m_strTaskType = type;
    m_bShutDownType.store(m_strTaskType == UTASK_TYPE_SHUTDOWN, std::memory_order_release);
}
uint64_t UTaskObject::GetLastRunTick()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_nLastRunTick;
}
void UTaskObject::SetLastRunTick(uint64_t tick)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    m_nLastRunTick = tick;
    // Among trees of equal priority the one that ran longest ago goes first, so tick 10 comes
    // before tick 12. A new tick therefore has to be reported to the work list's order.
    m_pPrivate->RankChanged();
}
bool UTaskObject::CanCancel() { return m_pPrivate->CanCancel(); }
bool UTaskObject::CanRetry() { return m_pPrivate->CanRetry(); }
bool UTaskObject::IsCanceling()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    // A cancel that was requested but has not yet moved the node to the canceling state counts as
    // well.
    return m_pPrivate->m_bCancelRequested || m_pPrivate->m_eState == UTASK_CANCELING;
}
bool UTaskObject::CheckRunState(ENUM_UTASK_RUN_STATE state)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_eRunState == state;
}
void UTaskObject::SetRunState(ENUM_UTASK_RUN_STATE state) { m_pPrivate->SetRunState(state); }
void UTaskObject::SetChildIndependence(bool independent)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    m_pPrivate->m_bChildIndependence = independent;
}
void UTaskObject::SetRetryAllChild(bool all)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    m_pPrivate->m_bRetryAllChild = all;
}
ENUM_UTASK_STATE UTaskObject::NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                             const char* helpTip)
{
    return m_pPrivate->NotifyProgress(state, errorInfo, percent, helpTip);
}
ENUM_UTASK_STATE UTaskObject::NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                                 const char* helpTip)
{
    return m_pPrivate->NotifyNodeProgress(state, errorInfo, percent, helpTip);
}
void UTaskObject::NotifyTaskInfo() { m_pPrivate->NotifyTaskInfo(); }
// Hands out the stored pointer itself, not a copy. It is good only until SetOutPutInfo replaces
// the info, which deletes the old one.
UTaskInfo* UTaskObject::GetOutPutInfo() { return m_pPrivate->m_pOutPutInfo; }
void UTaskObject::SetOutPutInfo(UTaskInfo* info)
{
    {
        Guard guard(UTaskObjectPrivate::TreeLock());
        // The node owns its info: a replaced one is deleted here, while setting the same pointer
        // again must not free it. Null just drops the old info.
        if (m_pPrivate->m_pOutPutInfo != info)
            delete m_pPrivate->m_pOutPutInfo;
        m_pPrivate->m_pOutPutInfo = info;
    }
    // Called after the guard's block, because the tree lock must not be held while the manager's
    // locks are taken.
    m_pPrivate->NotifyTaskInfo();
}
void UTaskObject::UpdateSubTreeProgress() { m_pPrivate->UpdateSubTreeProgress(); }
// Starts at the top task, so the whole tree is brought up to date from whichever node is asked.
void UTaskObject::UpdateTreeProgress() { GetTopParent()->UpdateSubTreeProgress(); }
// The pointer leads into the node's own string, so copy the text before it is set again or the
// node is deleted. GetErrorInfo works the same way.
const char* UTaskObject::GetHelpTip() { return m_pPrivate->m_strHelpTip.c_str(); }
const char* UTaskObject::GetErrorInfo() { return m_pPrivate->m_strErrorInfo.c_str(); }

bool UTaskObject::IsStopImmediately()
{
    return m_bStopImmediately.load();
}

// One switch for the whole process, not for a single tree; it stays set until it is stored again.
void UTaskObject::SetStopImmediately(bool stop)
{
    m_bStopImmediately.store(stop);
}

int UTaskObject::GetTaskObjectCount() { return s_nTaskObjectCount.load(); }

void UTaskObject::Pretreatment() { m_pPrivate->Pretreatment(); }
void UTaskObject::PretreatmentEnd() { m_pPrivate->PretreatmentEnd(); }
bool UTaskObject::IsPretreatment()
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    return m_pPrivate->m_bPretreated;
}
void UTaskObject::NotifyTreeInfo() { m_pPrivate->NotifyTreeInfo(); }
void UTaskObject::SetTaskNotify(UTaskStateNotify* notify) { m_pPrivate->SetTaskNotify(notify); }
void UTaskObject::SetPublicChild(bool hasPublicChild)
{
    Guard guard(UTaskObjectPrivate::TreeLock());
    m_pPrivate->m_bPublicChild = hasPublicChild;
}
