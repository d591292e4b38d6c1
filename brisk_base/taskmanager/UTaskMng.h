#pragma once

#include "BriskBaseExport.h"
#include "UDateTime.h"
#include "UTaskMngRecord.h"
#include "UTaskRecursiveLock.h"
#include "UTaskThreadData.h"
#include "UTaskTypes.h"
#include "UTaskWaitingList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class UInfoHandlerStrategy;
class UTaskInfo;
class UTaskMessage;
class UTaskMngPreprocessThread;
class UTaskMngWorkThread;
class UTaskObject;

// Ranks the work list: higher effective priority first, then the tree that
// ran longest ago, so equal trees take turns. A shut-down marker ranks by
// the priority set on it.
// It also marks the trees in the work list, whose rank changes move the
// epoch the list sorts by.
struct BRISK_BASE_EXPORT UTaskPriority
{
    bool operator()(UTaskObject* a, UTaskObject* b) const;
    bool Enter(UTaskObject* task) const;
    void Leave(UTaskObject* task) const;
    bool Listed(UTaskObject* task) const;
    uint64_t Epoch() const;
};

// The process-wide manager of background work. A client builds a tree and
// registers its top task; a preprocess thread pretreats each new tree and a
// work thread runs the trees one pass at a time in priority order,
// requeueing those still running and releasing finished ones.
//
// Lock order: the operations lock before the task lock, the task lock
// before the task tree's lock, the preprocess list's mutex last; the work
// list's mutex comes before the tree lock (its comparisons take it) and
// after the manager's locks; the tree lock is never held while the
// manager's locks or a list's mutex are taken.
class BRISK_BASE_EXPORT UTaskMng
{
public:
    enum UTPerformance
    {
        UTP_NORMAL = 0,
        UTP_BELOW_NORMAL = 1,
        UTP_LOWEST = 2,
    };

    static UTaskMng* GetInstance();
    // The manager when it exists; never makes one.
    static UTaskMng* ExistingInstance();
    static void ReleaseInstance();
    // For tests: releases the manager and the state hub and clears the stop
    // switch, as in a new process.
    static void ResetForTesting();

    void Init(bool withThreads);
    // Takes the tree (also when it is refused); true when accepted or run.
    bool RegisterTask(UTaskObject* task, UInfoHandlerStrategy& strategy);
    void SetAcceptTask(bool accept);
    bool IsAcceptTask();
    void SetCineStorage(bool cine);
    bool IsCineStorage();
    bool HasJob();
    // HasJob of the manager when it exists, without taking any lock.
    static bool HasJobNow();
    bool HasPretreatment();
    bool HasFailedJob();
    bool HigherTaskPriority(UTaskObject* task);
    std::string GetRunningTaskType();
    void SetPerformance(UTPerformance level);
    void RegisterLimitNotify(UTaskMessage* message);
    void ForceShutDown();
    // Never blocks; polled until it answers true.
    bool NotifyPowerOff(bool graceful);
    void HandleEvent(int event);

    void CancelTask(int taskId);
    void ChangeTaskPriority(int taskId, ENUM_UTASK_PRIORITY priority);
    void RetryTask(int taskId);
    void RetryTask(UTaskObject* task);
    void FinishRetryTask();
    bool IsTaskAutoRetry(int taskId);

    UTaskWaitingList& GetWaitingList() { return m_WaitingList; }
    UTaskMngRecord& GetRecord() { return m_Record; }
    // The kept copies of released successful tasks (for inspection).
    std::vector<int> GetSuccessfulInfoIds();
    size_t RegisteredTreeCount();

    UTaskMng(const UTaskMng&) = delete;
    UTaskMng& operator=(const UTaskMng&) = delete;

private:
    friend class UTaskMngWorkThread;
    friend class UTaskMngPreprocessThread;
    friend class UTaskMngTestAccess;

    UTaskMng();
    ~UTaskMng();

    static void ProcessTask();
    static void PreprocessTask();
    // The running type is the task's type, except that a send-to tree
    // names what its first unfinished child does (under the task lock).
    static void RefineRunningTaskType(UTaskObject* task);
    // Under the task lock and the tree lock, as the work thread takes an
    // entry: true for a shut-down marker (the running type is cleared);
    // otherwise the running type becomes the tree's and the job flag is set.
    static bool BeginPassLocked(UTaskObject* task);
    // Whether the entry is a shut-down marker.
    static bool IsMarker(UTaskObject* task);
    void StopWorkThead();
    void StopPreprocessThead();
    UTaskObject* TaskIDToObject(int taskId);

    bool CheckFailedTask(int limit);
    void DeleteTask();
    bool Delete(UTaskObject* task);
    bool SaveSuccessfulInfoAndDelTask(UTaskObject* task);
    void GetChildListByProperLayer(UTaskObject* node, int layer, std::vector<UTaskObject*>& out);
    bool IsSuccessfulTaskAlreadyRelease(int taskId);
    UTaskInfo* GetTaskDelInfoForUpdate(int taskId);
    void DelSuccessfulTaskInfo(int taskId);
    void KeepSuccessfulInfo(UTaskObject* task);

    static UTaskMng* m_pTaskMng;
    static UTaskThreadPriorityData<UTaskObject*, UTaskPriority>* m_pTaskList;
    static UTaskThreadData<UTaskObject*>* m_pPreprocessTaskList;
    static std::map<UDateTime, UTaskObject*> m_TaskList;
    static UTaskRecursiveLock m_TaskLock;
    // Flags set and read alone (every registration asks the first).
    static std::atomic<bool> m_bAcceptTask;
    static std::atomic<bool> m_bCineStorage;
    static std::atomic<bool> m_bInWork;
    static std::atomic<bool> m_bInPretreatment;
    static bool m_bTaskThreadEnd;
    static bool m_bTaskPreThreadEnd;
    static std::string m_strRunningTaskType;

    std::vector<UTaskObject*> m_vecRetryTask;
    // The tree the work thread is running a pass of, and whether a retry of
    // it came during that pass. Such a retry is applied when the pass has
    // ended: the pass would otherwise mark the freshly reset tree started
    // and ended again, and the tree would stay waiting without ever being
    // run. A retry reads the tree and sets the flag under the operations
    // lock. The work thread names the tree without the lock (a retry that
    // does not see it yet came before the pass), and reads the flag and
    // clears both under the lock once the pass has ended; between passes no
    // retry can set the flag, as no tree is named.
    std::atomic<UTaskObject*> m_pPassTree{nullptr};
    std::atomic<bool> m_bRetryAfterPass{false};
    std::atomic<bool> m_bNeedDelete{false};
    UTaskRecursiveLock m_InfoLock;
    std::vector<UTaskInfo*> m_vecSuccessfulInfo;
    UTaskRecursiveLock m_OperateLock;
    UTaskMessage* m_pLimitNotify = nullptr;
    UTaskWaitingList m_WaitingList;
    UTaskMngWorkThread* m_pWorkThread = nullptr;
    UTaskMngPreprocessThread* m_pPreprocessThread = nullptr;
    UTaskMngRecord m_Record;
    bool m_bPowerOffQueued = false; // only the first NotifyPowerOff queues markers
};
