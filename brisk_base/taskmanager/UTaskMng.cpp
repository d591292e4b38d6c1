#include "UTaskMng.h"

#include "OSFunctions.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UTaskIDCreator.h"
#include "UTaskInfo.h"
#include "UTaskMessage.h"
#include "UTaskMngThreads.h"
#include "UTaskMsgManager.h"
#include "UTaskObjectPrivate.h"
#include "UTaskSleepTimeMng.h"
#include "UTaskStateNotify.h"
#include "UTaskXMLParser.h"
#include "UThreadFunctionInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using Hold = std::lock_guard<UTaskRecursiveLock>;

namespace
{
constexpr int FailedTaskLimit = 100;
constexpr int WorkThreadPriority = -2;

// The markers' strategy: the base, which ignores every report.
UInfoHandlerStrategy& MarkerStrategy()
{
    static UInfoHandlerStrategy strategy;
    return strategy;
}

} // namespace

bool UTaskMng::IsMarker(UTaskObject* task)
{
    // The type is asked on every pass of every tree: its flag answers
    // without the tree lock.
    return task->IsShutDownType();
}

// ---- threads and markers ----

UTaskMngWorkThread::~UTaskMngWorkThread() = default;

int UTaskMngWorkThread::Run()
{
    UThreadFunctionInfo::Instance()->PutInfo(UThread::GetCurrentThreadId(), "UTaskMngWorkThread");
    UTaskMng::ProcessTask();
    return 1;
}

UTaskMngPreprocessThread::~UTaskMngPreprocessThread() = default;

int UTaskMngPreprocessThread::Run()
{
    UThreadFunctionInfo::Instance()->PutInfo(UThread::GetCurrentThreadId(), "UTaskMngPreprocessThread");
    UTaskMng::PreprocessTask();
    return 1;
}

UShutDownObject::UShutDownObject(UInfoHandlerStrategy& strategy, ENUM_UTASK_PRIORITY priority)
    : UTaskObject(nullptr, &strategy)
{
    SetTaskType(UTASK_TYPE_SHUTDOWN);
    GetPrivate()->m_ePriority = priority;
}

UShutDownObject::~UShutDownObject() = default;

bool UTaskPriority::operator()(UTaskObject* a, UTaskObject* b) const
{
    // The list compares on every insertion: one hold of the tree lock reads
    // the same fields the getters read under it, without copying the type.
    UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
    auto rank = [](UTaskObject* t) {
        return t->IsShutDownType() ? t->m_pPrivate->m_ePriority : t->m_pPrivate->GetTaskPriorityLocked();
    };
    const int pa = rank(a);
    const int pb = rank(b);
    if (pa != pb)
        return pa > pb;
    return a->m_nLastRunTick < b->m_nLastRunTick;
}

bool UTaskPriority::Enter(UTaskObject* task) const { return !task->GetPrivate()->m_bRanked.exchange(true); }
// A plain store: a rank change that still sees the mark only sorts once
// more, and the mark is always left under the list's mutex.
void UTaskPriority::Leave(UTaskObject* task) const
{
    task->GetPrivate()->m_bRanked.store(false, std::memory_order_release);
}
bool UTaskPriority::Listed(UTaskObject* task) const { return task->GetPrivate()->m_bRanked.load(); }
uint64_t UTaskPriority::Epoch() const { return UTaskObjectPrivate::RankEpoch().load(); }

// ---- the manager ----

UTaskMng* UTaskMng::m_pTaskMng = nullptr;
UTaskThreadPriorityData<UTaskObject*, UTaskPriority>* UTaskMng::m_pTaskList = nullptr;
UTaskThreadData<UTaskObject*>* UTaskMng::m_pPreprocessTaskList = nullptr;
std::map<UDateTime, UTaskObject*> UTaskMng::m_TaskList;
constinit UTaskRecursiveLock UTaskMng::m_TaskLock;
std::atomic<bool> UTaskMng::m_bAcceptTask{true};
std::atomic<bool> UTaskMng::m_bCineStorage{false};
std::atomic<bool> UTaskMng::m_bInWork{false};
std::atomic<bool> UTaskMng::m_bInPretreatment{false};
bool UTaskMng::m_bTaskThreadEnd = true;
bool UTaskMng::m_bTaskPreThreadEnd = true;
std::string UTaskMng::m_strRunningTaskType;

UTaskMng::UTaskMng() = default;

UTaskMng* UTaskMng::GetInstance()
{
    if (!m_pTaskMng)
        m_pTaskMng = new UTaskMng();
    return m_pTaskMng;
}

UTaskMng* UTaskMng::ExistingInstance() { return m_pTaskMng; }

void UTaskMng::ReleaseInstance()
{
    UTaskMng* mng = m_pTaskMng;
    delete mng;
    m_pTaskMng = nullptr;
    UTaskXMLParser::ReleaseInstance();
}

void UTaskMng::ResetForTesting()
{
    ReleaseInstance();
    UTaskStateNotify::ReleaseInstance();
    UTaskObject::SetStopImmediately(false);
    Hold hold(m_TaskLock);
    m_bAcceptTask = true;
    m_bCineStorage = false;
    m_bInWork = false;
    m_bInPretreatment = false;
    m_bTaskThreadEnd = true;
    m_bTaskPreThreadEnd = true;
    m_strRunningTaskType.clear();
}

UTaskMng::~UTaskMng()
{
    m_bAcceptTask = false;
    ForceShutDown();
    StopPreprocessThead();
    StopWorkThead();
    std::vector<UTaskObject*> trees;
    // The operations lock keeps a late cancel, retry or auto-retry question
    // (the retry thread may still ask) off the trees while they go.
    Hold operate(m_OperateLock);
    {
        Hold hold(m_TaskLock);
        for (auto& entry : m_TaskList)
            trees.push_back(entry.second);
        m_TaskList.clear();
    }
    // The manager stays reachable while its trees go: their nodes leave the
    // waiting list as they are destroyed.
    for (UTaskObject* tree : trees)
        delete tree;
    delete m_pTaskList;
    m_pTaskList = nullptr;
    delete m_pPreprocessTaskList;
    m_pPreprocessTaskList = nullptr;
    delete m_pLimitNotify;
    m_pLimitNotify = nullptr;
    Hold hold(m_InfoLock);
    for (UTaskInfo* info : m_vecSuccessfulInfo)
        delete info;
    m_vecSuccessfulInfo.clear();
}

void UTaskMng::Init(bool withThreads)
{
    if (withThreads)
    {
        if (!m_pTaskList)
            m_pTaskList = new UTaskThreadPriorityData<UTaskObject*, UTaskPriority>();
        if (!m_pPreprocessTaskList)
            m_pPreprocessTaskList = new UTaskThreadData<UTaskObject*>();
    }
    UTaskStateNotify::GetInstance()->Register(&m_Record);
}

bool UTaskMng::RegisterTask(UTaskObject* p_obj, UInfoHandlerStrategy&)
{
    ZUF_ASSERT(p_obj);
    if (!p_obj)
        return false;
    if (!IsAcceptTask())
    {
        delete p_obj;
        return false;
    }
    bool wasInWork = false;
    UDateTime key;
    for (;;)
    {
        Hold hold(m_TaskLock);
        key = p_obj->GetCreateTime();
        // One search claims the key when it is free; creation times mostly
        // grow, so the search starts at the end.
        const size_t before = m_TaskList.size();
        m_TaskList.try_emplace(m_TaskList.end(), key, p_obj);
        if (m_TaskList.size() != before)
        {
            wasInWork = m_bInWork;
            break;
        }
        p_obj->AddSecsForCreateTime(1);
    }
    if (!m_pTaskList || !m_pPreprocessTaskList)
    {
        p_obj->SetTaskNotify(UTaskStateNotify::GetInstance());
        p_obj->Pretreatment();
        p_obj->PretreatmentEnd();
        p_obj->Run(nullptr);
        DeleteTask();
        return true;
    }
    {
        // Clients may register their first trees at the same time: the
        // threads are made once, in one hold of the operations lock.
        Hold operate(m_OperateLock);
        if (!m_pWorkThread)
        {
            {
                Hold hold(m_TaskLock);
                m_bTaskThreadEnd = false;
            }
            m_pWorkThread = new UTaskMngWorkThread();
            m_pWorkThread->SetPriority(WorkThreadPriority);
            m_pWorkThread->Start("UTaskMngWorkThread", 0);
        }
        if (!m_pPreprocessThread)
        {
            {
                Hold hold(m_TaskLock);
                m_bTaskPreThreadEnd = false;
            }
            m_pPreprocessThread = new UTaskMngPreprocessThread();
            m_pPreprocessThread->SetPriority(WorkThreadPriority);
            m_pPreprocessThread->Start("UTaskMngPreprocessThread", 0);
        }
    }
    if (!wasInWork && m_bNeedDelete && m_pTaskList->Size() == 0 && m_pPreprocessTaskList->Size() == 0)
        DeleteTask();
    if (CheckFailedTask(FailedTaskLimit))
    {
        {
            // Both in one hold of the tree lock.
            UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
            p_obj->SetTaskNotify(UTaskStateNotify::GetInstance());
            p_obj->NotifyTreeInfo();
        }
        m_pPreprocessTaskList->Push(p_obj);
        return true;
    }
    {
        Hold hold(m_TaskLock);
        m_TaskList.erase(key);
    }
    delete p_obj;
    if (m_pLimitNotify)
        UTaskMsgManager::PutTask(m_pLimitNotify, true);
    return false;
}

void UTaskMng::SetAcceptTask(bool accept)
{
    m_bAcceptTask = accept;
}

bool UTaskMng::IsAcceptTask()
{
    return m_bAcceptTask;
}

void UTaskMng::SetCineStorage(bool cine)
{
    m_bCineStorage = cine;
}

bool UTaskMng::IsCineStorage()
{
    return m_bCineStorage;
}

bool UTaskMng::HasJob() { return m_bInWork; }
bool UTaskMng::HasJobNow() { return m_bInWork; }
bool UTaskMng::HasPretreatment() { return m_bInPretreatment; }

bool UTaskMng::HasFailedJob()
{
    Hold hold(m_TaskLock);
    return m_Record.HasFailedJob();
}

bool UTaskMng::HigherTaskPriority(UTaskObject* task)
{
    Hold hold(m_OperateLock);
    return m_pTaskList && m_pTaskList->FirstRanksBefore(task);
}

std::string UTaskMng::GetRunningTaskType()
{
    Hold hold(m_TaskLock);
    if (m_strRunningTaskType == UTASK_TYPE_FAKE && !m_Record.HasFakeJobRunning())
        m_strRunningTaskType.clear();
    if (m_strRunningTaskType.empty() && m_Record.HasFakeJobRunning())
        m_strRunningTaskType = UTASK_TYPE_FAKE;
    return m_strRunningTaskType;
}

void UTaskMng::SetPerformance(UTPerformance level)
{
    auto read = [](const char* key, int fallback) {
        const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
        return value && value[0] != '\0' ? std::atoi(value) : fallback;
    };
    int time = 0;
    if (level == UTP_BELOW_NORMAL)
        time = read("TaskBelowNormalTime", 5000);
    else if (level == UTP_LOWEST)
        time = read("TaskLowestTime", 15000);
    UTaskSleepTimeMng::Instance()->SetSleepTime(time);
}

void UTaskMng::RegisterLimitNotify(UTaskMessage* message)
{
    if (m_pLimitNotify != message)
        delete m_pLimitNotify;
    m_pLimitNotify = message;
}

void UTaskMng::HandleEvent(int) {}

void UTaskMng::StopWorkThead()
{
    if (!m_pWorkThread)
        return;
    m_pWorkThread->End();
    delete m_pWorkThread;
    m_pWorkThread = nullptr;
}

void UTaskMng::StopPreprocessThead()
{
    if (!m_pPreprocessThread)
        return;
    m_pPreprocessThread->End();
    delete m_pPreprocessThread;
    m_pPreprocessThread = nullptr;
}

void UTaskMng::ForceShutDown()
{
    SetAcceptTask(false);
    if (m_pPreprocessThread)
    {
        auto* marker = new UShutDownObject(MarkerStrategy(), UTASK_PRIORITY_NORMAL);
        UTaskObject::SetStopImmediately(true);
        m_pPreprocessTaskList->PushFront(marker);
        StopPreprocessThead();
    }
    if (m_pWorkThread)
    {
        auto* marker = new UShutDownObject(MarkerStrategy(), UTASK_PRIORITY_TIME_CRITICAL);
        UTaskObject::SetStopImmediately(true);
        m_pTaskList->PushUnique(marker);
        StopWorkThead();
    }
}

bool UTaskMng::NotifyPowerOff(bool graceful)
{
    if (!m_pTaskList || !m_pPreprocessTaskList || !m_pWorkThread || !m_pPreprocessThread)
        return true;
    if (!m_bPowerOffQueued)
    {
        m_bPowerOffQueued = true;
        SetAcceptTask(false);
        auto* pre = new UShutDownObject(MarkerStrategy(), UTASK_PRIORITY_NORMAL);
        if (graceful)
        {
            m_pPreprocessTaskList->Push(pre);
        }
        else
        {
            UTaskObject::SetStopImmediately(true);
            m_pPreprocessTaskList->PushFront(pre);
        }
        m_pTaskList->PushUnique(new UShutDownObject(
            MarkerStrategy(), graceful ? UTASK_PRIORITY_LOWEST : UTASK_PRIORITY_TIME_CRITICAL));
    }
    {
        Hold hold(m_TaskLock);
        if (!(m_bTaskThreadEnd && m_bTaskPreThreadEnd))
            return false;
    }
    StopPreprocessThead();
    StopWorkThead();
    return true;
}

void UTaskMng::PreprocessTask()
{
    UTaskMng* mng = m_pTaskMng;
    UTaskObject* marker = nullptr;
    for (;;)
    {
        UTaskObject* p_task_obj = nullptr;
        if (!m_pPreprocessTaskList->Pop(p_task_obj))
        {
            ZUF_ASSERT(p_task_obj);
            continue;
        }
        if (IsMarker(p_task_obj))
        {
            marker = p_task_obj;
            break;
        }
        // Atomics, each read alone: no lock needed around them.
        m_bInWork = true;
        m_bInPretreatment = true;
        if (!p_task_obj->GetParent())
            UTaskStateNotify::GetInstance()->NotifyTree(p_task_obj);
        p_task_obj->Pretreatment();
        p_task_obj->PretreatmentEnd();
        p_task_obj->SetLastRunTick(OS_Get_Tick_Count());
        m_bInPretreatment = false;
        m_pTaskList->PushUnique(p_task_obj);
    }
    (void)mng;
    delete marker;
    Hold hold(m_TaskLock);
    m_bTaskPreThreadEnd = true;
}

void UTaskMng::ProcessTask()
{
    UTaskMng* mng = m_pTaskMng;
    UTaskObject* marker = nullptr;
    // The entry taken in the same hold of the list that put the last tree
    // back (what the take at the top of the loop would have found).
    UTaskObject* next = nullptr;
    // Whether the pass of `next` was begun (BeginPassLocked) in the hold
    // that took it, and whether it is a marker.
    bool nextBegun = false;
    bool nextIsMarker = false;
    for (;;)
    {
        UTaskObject* p_task_obj = next;
        const bool begun = nextBegun;
        const bool isMarker = nextIsMarker;
        next = nullptr;
        nextBegun = false;
        nextIsMarker = false;
        // With a tree waiting, the running type goes from the last tree's
        // to this one's in the hold that takes it; only a thread that waits
        // for the next tree shows none while it waits.
        if (!p_task_obj && !m_pTaskList->TryPop(p_task_obj))
        {
            {
                Hold hold(m_TaskLock);
                m_strRunningTaskType.clear();
            }
            if (!m_pTaskList->Pop(p_task_obj))
            {
                ZUF_ASSERT(p_task_obj);
                continue;
            }
        }
        if (begun)
        {
            if (isMarker)
                marker = p_task_obj;
        }
        else
        {
            // The marker check and the running type in one hold of each
            // lock.
            Hold hold(m_TaskLock);
            UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
            if (BeginPassLocked(p_task_obj))
                marker = p_task_obj;
        }
        if (marker)
            break;
        mng->m_pPassTree.store(p_task_obj->GetTopParent(), std::memory_order_release);
        const bool top = p_task_obj->GetParent() == nullptr;
        if (top)
            UTaskStateNotify::GetInstance()->NotifyTree(p_task_obj);
        p_task_obj->Run(nullptr);
        // The pass's end time ranks the tree when it goes back to the list;
        // it is recorded before any push below, in the hold of the tree lock
        // that reads whether the tree goes back.
        const uint64_t passEnd = OS_Get_Tick_Count();
        if (m_pTaskList->Size() == 0)
            m_bInWork = false;
        if (top)
            UTaskStateNotify::GetInstance()->NotifyTree(p_task_obj);
        Hold operate(mng->m_OperateLock);
        const bool retried = mng->m_bRetryAfterPass.load(std::memory_order_relaxed);
        mng->m_pPassTree.store(nullptr, std::memory_order_relaxed);
        mng->m_bRetryAfterPass.store(false, std::memory_order_relaxed);
        if (retried && mng->IsAcceptTask())
        {
            p_task_obj->SetLastRunTick(passEnd);
            p_task_obj->SetRunState(UTASK_RUN_NOT_STARTED);
            m_pTaskList->PushUniqueThenTake(p_task_obj, next);
            continue;
        }
        // A canceled tree stays out of the list (the sweep deletes it), so
        // that a tree whose nodes stay started does not keep the thread busy.
        // The last run, whether the tree goes back, its insertion and the
        // take of the next entry are one hold of the list and of the tree
        // lock (taken after the list's mutex, as the list's comparisons take
        // it): the comparisons read under the same hold.
        // The task lock comes first (the manager's locks before the
        // list's mutex, that before the tree lock): the pass of the entry
        // taken begins in the same holds, which guard all it reads and
        // writes, instead of taking the tree lock once more for it.
        UTaskObjectPrivate* tree = UTaskObjectPrivate::Of(p_task_obj);
        bool requeued = false;
        {
            Hold hold(m_TaskLock);
            requeued = m_pTaskList->PushUniqueThenTakeIf(
                p_task_obj, next, UTaskObjectPrivate::TreeLock(),
                [&] {
                    p_task_obj->SetLastRunTick(passEnd); // nested: no second lock
                    return tree->m_eRunState == UTASK_RUN_STARTED && tree->m_eState != UTASK_CANCELED;
                },
                [&](UTaskObject* taken) { nextIsMarker = BeginPassLocked(taken); });
        }
        if (requeued)
        {
            nextBegun = true;
            continue;
        }
        mng->SaveSuccessfulInfoAndDelTask(p_task_obj);
    }
    UTaskStateNotify::GetInstance()->NotifyTree(marker);
    delete marker;
    Hold hold(m_TaskLock);
    m_bInWork = false;
    m_bTaskThreadEnd = true;
}

bool UTaskMng::BeginPassLocked(UTaskObject* task)
{
    if (task->IsShutDownType())
    {
        // A marker taken without a wait ends the thread: no type of the
        // last tree stays.
        m_strRunningTaskType.clear();
        return true;
    }
    // Mostly the type of the tree before: compared, not copied.
    if (m_strRunningTaskType != task->m_strTaskType)
        m_strRunningTaskType = task->m_strTaskType;
    // The flag is cleared only by this thread or under the task lock held
    // here: read set, it stays set until this store, which is left out.
    if (!m_bInWork.load())
        m_bInWork = true;
    RefineRunningTaskType(task);
    return false;
}

void UTaskMng::RefineRunningTaskType(UTaskObject* task)
{
    if (m_strRunningTaskType != "UTASK_DICOM_SENDTO")
        return;
    for (int i = 0;; ++i)
    {
        UTaskObject* child = task->GetNextChild(i);
        if (!child)
            break;
        const ENUM_UTASK_STATE s = child->GetState();
        if (s == UTASK_SUCCESS || s == UTASK_FAILED || s == UTASK_CANCELED)
            continue;
        m_strRunningTaskType = child->GetTaskType() == "UTASK_DICOM_PRINT" ? "UTASK_DICOM_SENDTO_PRINT"
                                                                           : "UTASK_DICOM_SENDTO_STORAGE";
        break;
    }
}

UTaskObject* UTaskMng::TaskIDToObject(int taskId) { return UTaskIDCreator::TaskIDToObject(taskId); }

// ---- operations by id (cancel, retry, priority) and release ----

bool UTaskMng::CheckFailedTask(int limit)
{
    // The jobs counted are some of the failed ones: fewer failed than the
    // limit answers without the task lock, the copy and the lookups.
    if (limit > 0 && m_Record.FailedFewerThan(static_cast<std::size_t>(limit)))
        return true;
    Hold hold(m_TaskLock);
    int count = 0;
    for (int id : m_Record.GetFailedTask())
    {
        UTaskObject* task = UTaskIDCreator::TaskIDToObject(id);
        if (task && task->GetLayerInfo() == UTaskXMLParser::GetInstance()->GetShowLayerByTaskType(task->GetTaskType()))
            ++count;
    }
    return count < limit;
}

void UTaskMng::GetChildListByProperLayer(UTaskObject* node, int layer, std::vector<UTaskObject*>& out)
{
    if (!node)
        return;
    for (int i = 0;; ++i)
    {
        UTaskObject* child = node->GetNextChild(i);
        if (!child)
            break;
        if (child->GetLayerInfo() == layer)
            out.push_back(child);
        else if (child->GetLayerInfo() < layer)
            GetChildListByProperLayer(child, layer, out);
    }
}

void UTaskMng::KeepSuccessfulInfo(UTaskObject* task)
{
    UTaskInfo* pTaskInfo = task->CloneTaskInfoForUpdate();
    ZUF_ASSERT(pTaskInfo);
    if (!pTaskInfo)
        return;
    Hold hold(m_InfoLock);
    m_vecSuccessfulInfo.push_back(pTaskInfo);
}

bool UTaskMng::SaveSuccessfulInfoAndDelTask(UTaskObject* node)
{
    Hold hold(m_OperateLock);
    if (!node)
        return false;
    UTaskXMLParser* parser = UTaskXMLParser::GetInstance();
    int showLayer = 0;
    {
        // The type is looked up in place, without a copy.
        UTaskObjectPrivate::Guard guard(UTaskObjectPrivate::TreeLock());
        showLayer = parser->GetShowLayerByTaskType(node->m_strTaskType);
    }
    UTaskObject* top = node->GetTopParent();
    if (top != node)
    {
        if (node->GetState() == UTASK_SUCCESS && node->GetLayerInfo() == showLayer)
        {
            if (!node->CanBeAutoRelease())
                return false;
            KeepSuccessfulInfo(node);
            node->RemoveCurFromParent();
            delete node;
            return true;
        }
        return false;
    }
    std::vector<UTaskObject*> shown;
    GetChildListByProperLayer(node, showLayer, shown);
    bool released = false;
    for (UTaskObject* child : shown)
        released = SaveSuccessfulInfoAndDelTask(child) || released;
    if (node->CanBeAutoRelease())
    {
        {
            Hold taskHold(m_TaskLock);
            // The tree is found under its registration key unless its
            // creation time moved since; then the whole map is searched.
            auto it = m_TaskList.find(node->GetCreateTime());
            if (it == m_TaskList.end() || it->second != node)
                it = std::find_if(m_TaskList.begin(), m_TaskList.end(),
                                  [node](const auto& entry) { return entry.second == node; });
            if (it != m_TaskList.end())
                m_TaskList.erase(it);
        }
        if (m_pTaskList)
            m_pTaskList->Remove(node);
        if (showLayer == 1)
            KeepSuccessfulInfo(node);
        if (m_bInWork && m_pTaskList && m_pTaskList->Size() == 0)
        {
            m_bInWork = false;
            UTaskStateNotify::GetInstance()->NotifyTree(node);
        }
        delete node;
        return true;
    }
    return released;
}

bool UTaskMng::Delete(UTaskObject* node)
{
    if (node->GetState() == UTASK_CANCELED)
    {
        if (node->IsPublicTask())
            return false;
        delete node;
        return true;
    }
    for (int i = 0;;)
    {
        UTaskObject* child = node->GetNextChild(i);
        if (!child)
            break;
        // A deleted child leaves the list: the next one moves to its index.
        if (!Delete(child))
            ++i;
    }
    return false;
}

void UTaskMng::DeleteTask()
{
    Hold operate(m_OperateLock);
    Hold hold(m_TaskLock);
    auto it = m_TaskList.begin();
    while (it != m_TaskList.end())
    {
        UTaskObject* p_data = it->second;
        ZUF_ASSERT(p_data);
        if (!p_data)
        {
            ++it;
            continue;
        }
        if (Delete(p_data))
        {
            m_TaskList.erase(it);
            if (m_pTaskList)
                m_pTaskList->Remove(p_data);
            it = m_TaskList.begin();
            continue;
        }
        if (SaveSuccessfulInfoAndDelTask(p_data))
        {
            it = m_TaskList.begin();
            continue;
        }
        ++it;
    }
    m_bNeedDelete = false;
}

bool UTaskMng::IsSuccessfulTaskAlreadyRelease(int taskId)
{
    if (UTaskIDCreator::TaskIsExistence(taskId))
        return false;
    Hold hold(m_InfoLock);
    for (UTaskInfo* info : m_vecSuccessfulInfo)
        if (info->GetTaskID() == taskId)
            return true;
    return false;
}

UTaskInfo* UTaskMng::GetTaskDelInfoForUpdate(int taskId)
{
    Hold hold(m_InfoLock);
    for (UTaskInfo* info : m_vecSuccessfulInfo)
        if (info->GetTaskID() == taskId)
        {
            info->SetTaskState(UTASK_CANCELED);
            return info;
        }
    return nullptr;
}

void UTaskMng::DelSuccessfulTaskInfo(int taskId)
{
    Hold hold(m_InfoLock);
    for (auto it = m_vecSuccessfulInfo.begin(); it != m_vecSuccessfulInfo.end(); ++it)
        if ((*it)->GetTaskID() == taskId)
        {
            delete *it;
            m_vecSuccessfulInfo.erase(it);
            return;
        }
}

namespace
{
void ReportNullTask(int taskId, const char* file, int line)
{
    char comment[1024];
    std::snprintf(comment, sizeof(comment), "task id error:%d, task null pointer operate", taskId);
    UException::Assert("p_task_obj", comment, file, line);
}
} // namespace

void UTaskMng::CancelTask(int taskId)
{
    Hold hold(m_OperateLock);
    if (IsSuccessfulTaskAlreadyRelease(taskId))
    {
        UTaskStateNotify::GetInstance()->Notify(GetTaskDelInfoForUpdate(taskId));
        DelSuccessfulTaskInfo(taskId);
        m_bNeedDelete = true;
        return;
    }
    if (!UTaskIDCreator::TaskIsExistence(taskId))
        return;
    UTaskObject* p_task_obj = TaskIDToObject(taskId);
    if (!p_task_obj)
    {
        ReportNullTask(taskId, __FILE__, __LINE__);
        return;
    }
    if (p_task_obj->CanCancel())
    {
        p_task_obj->Canceling();
        m_bNeedDelete = true;
    }
}

void UTaskMng::ChangeTaskPriority(int taskId, ENUM_UTASK_PRIORITY priority)
{
    Hold hold(m_OperateLock);
    if (IsSuccessfulTaskAlreadyRelease(taskId) || !UTaskIDCreator::TaskIsExistence(taskId))
        return;
    UTaskObject* p_task_obj = TaskIDToObject(taskId);
    if (!p_task_obj)
    {
        ReportNullTask(taskId, __FILE__, __LINE__);
        return;
    }
    if (p_task_obj->GetTaskPriority() != priority)
    {
        p_task_obj->SetTaskPriority(priority);
        if (m_pTaskList)
            m_pTaskList->Sort();
    }
}

void UTaskMng::RetryTask(int taskId)
{
    Hold hold(m_OperateLock);
    if (IsSuccessfulTaskAlreadyRelease(taskId))
        return;
    UTaskObject* p_task_obj = TaskIDToObject(taskId);
    if (!p_task_obj)
    {
        ReportNullTask(taskId, __FILE__, __LINE__);
        return;
    }
    if (p_task_obj->CanRetry())
        RetryTask(p_task_obj);
}

void UTaskMng::RetryTask(UTaskObject* p_obj)
{
    ZUF_ASSERT(NULL != p_obj);
    if (!p_obj)
        return;
    Hold hold(m_OperateLock);
    if (!IsAcceptTask())
        return;
    if (p_obj->Retrying())
    {
        UTaskObject* top = p_obj->GetTopParent();
        if (top == m_pPassTree.load(std::memory_order_acquire))
        {
            m_bRetryAfterPass.store(true, std::memory_order_relaxed);
            FinishRetryTask();
            return;
        }
        for (UTaskObject* p_data : m_vecRetryTask)
        {
            ZUF_ASSERT(p_data);
            if (p_data == top)
            {
                FinishRetryTask();
                return;
            }
        }
        m_vecRetryTask.push_back(top);
        top->SetRunState(UTASK_RUN_NOT_STARTED);
    }
    FinishRetryTask();
}

void UTaskMng::FinishRetryTask()
{
    if (!IsAcceptTask())
        return;
    for (UTaskObject* p_task : m_vecRetryTask)
    {
        ZUF_ASSERT(p_task);
        if (p_task && m_pTaskList)
            m_pTaskList->PushUnique(p_task);
    }
    m_vecRetryTask.clear();
}

bool UTaskMng::IsTaskAutoRetry(int taskId)
{
    {
        Hold hold(m_TaskLock);
        if (m_bTaskThreadEnd || m_bTaskPreThreadEnd)
            return false;
    }
    if (!IsAcceptTask())
        return false;
    Hold hold(m_OperateLock);
    if (IsSuccessfulTaskAlreadyRelease(taskId))
        return false;
    UTaskObject* task = TaskIDToObject(taskId);
    return task ? task->GetTopParent()->IsTaskAutoRetry() : false;
}

std::vector<int> UTaskMng::GetSuccessfulInfoIds()
{
    Hold hold(m_InfoLock);
    std::vector<int> ids;
    for (UTaskInfo* info : m_vecSuccessfulInfo)
        ids.push_back(info->GetTaskID());
    return ids;
}

size_t UTaskMng::RegisteredTreeCount()
{
    Hold hold(m_TaskLock);
    return m_TaskList.size();
}
