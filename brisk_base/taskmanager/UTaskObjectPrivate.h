#pragma once

#include "BriskBaseExport.h"
#include "UDateTime.h"
#include "UTaskLock.h"
#include "UTaskRecursiveLock.h"
#include "UTaskState.h"
#include "UTaskTypes.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class UTaskInfo;
class UTaskObject;
class UTaskState;
class UTaskStateNotify;

// A child of a node with its weight in the parent's progress and its last
// known percent.
struct TASK_CHILD_INFO
{
    UTaskObject* m_pChild = nullptr;
    double m_dWeight = 0;
    double m_dPercent = 0;
};

// The tree logic of one task node. Its fields are open to the node's state
// objects, which carry out every reaction.
class BRISK_BASE_EXPORT UTaskObjectPrivate
{
public:
    UTaskObjectPrivate(UTaskObject* owner, UTaskObject* parent);
    virtual ~UTaskObjectPrivate();

    UTaskObjectPrivate(const UTaskObjectPrivate&) = delete;
    UTaskObjectPrivate& operator=(const UTaskObjectPrivate&) = delete;

    // The one lock of every node's state and child list. The thread that
    // holds it may take it again, as the tree's calls nest deeply: the
    // outermost take locks the mutex, a nested one only counts.
    class BRISK_BASE_EXPORT TreeMutex
    {
    public:
        TreeMutex(const TreeMutex&) = delete;
        TreeMutex& operator=(const TreeMutex&) = delete;
        void lock() { m_Lock.lock(); }
        void unlock() { m_Lock.unlock(); }

    private:
        friend class UTaskObjectPrivate;
        constexpr TreeMutex() = default;
        UTaskRecursiveLock m_Lock;
    };
    static TreeMutex& TreeLock() { return s_TreeLock; }
    using Guard = std::lock_guard<TreeMutex>;

    static UTaskObjectPrivate* Of(UTaskObject* task);

private:
    // Made before any code runs (constant-initialized), so no call asks
    // whether it exists yet.
    static TreeMutex s_TreeLock;

public:

    // Counts the rank changes (priority, state, children, last run, type)
    // of nodes in or under a tree waiting in the work list.
    static std::atomic<uint64_t>& RankEpoch();
    // Called after a field a rank is computed from changed on this node.
    void RankChanged();
    // Whether the node waits in the work list.
    std::atomic<bool> m_bRanked{false};

    // Tree building and queries.
    void AddChild(UTaskObject* child, int childCount, double weight);
    bool RemoveCurFromParent();
    bool RemoveChildRecord(UTaskObject* child);
    TASK_CHILD_INFO* FindChildRecord(UTaskObject* child);
    UTaskObject* GetNextChild(int index);
    UTaskObject* GetTopParent();
    ENUM_UTASK_PRIORITY GetTaskPriority();
    // The same, for a caller that holds the tree lock.
    ENUM_UTASK_PRIORITY GetTaskPriorityLocked();
    void SetTaskPriority(ENUM_UTASK_PRIORITY priority);
    void SetSelfAndChildPriority(ENUM_UTASK_PRIORITY priority);
    void ResetChildPriority();
    bool HasPublicChild();
    bool CanBeChangeState();
    bool CanCancel();
    bool CanRetry();
    void SetRunState(ENUM_UTASK_RUN_STATE state);
    void SetTaskNotify(UTaskStateNotify* notify);
    void SetTaskPorp(bool canCancel, bool second, bool canRetry);
    void Pretreatment();
    void PretreatmentEnd();

    // States.
    ENUM_UTASK_STATE GetStateFormChild();
    void ChangeState(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip);
    // Makes the state object of mode current and enters the state, also
    // when the node already holds it.
    void EnterState(ENUM_UTASK_MODE_STATE mode, ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                    const char* helpTip);
    UTaskState* StateObject(ENUM_UTASK_MODE_STATE mode);
    bool EnableRun();
    ENUM_UTASK_STATE NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                    const char* helpTip);
    ENUM_UTASK_STATE NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                        const char* helpTip);
    ENUM_UTASK_STATE NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                          const char* helpTip);
    // The walks that pass a child's event up to the top.
    void PassChildNotifyUp(ENUM_UTASK_STATE state, double percent, const char* errorInfo, const char* helpTip);
    // The same walk for the child starting at the given node.
    static void PassChildNotifyUpFrom(UTaskObject* node, UTaskObject* child, ENUM_UTASK_STATE state, double percent,
                                      const char* errorInfo, const char* helpTip);
    void PassChildCanceledUp();
    void PassChildRetryUp();
    void UpdateSubTreeProgress();

    // Publishing.
    void NotifyTaskInfo();
    void NotifyTreeInfo();
    void GetTaskInfoForUpdate();
    UTaskInfo* CloneTaskInfoForUpdate();

    // The run pass and cancel requests.
    void Run();
    void RunPublicTask();
    UTaskObject* GetNextRunChild(UTaskObject* previous);
    bool CheckCancel();
    void Change2Cancel();
    void Change2Canceling();
    void Change2Pause();
    void ChangeSelfAndChild2Pause();
    bool CanPause();
    bool SetCancel();
    void SetSelfAndChildCancel();
    void HandleChildSetCancel();

    TreeMutex* m_pChildLock; // the tree lock itself
    bool m_bPretreated = false;
    bool m_bCancelRequested = false;
    bool m_bRetryAllChild = false;
    int m_nCurStep = 0;
    int m_nTotalStep = 0;
    bool m_bChildIndependence = true;
    UDateTime m_CreateTime;
    ENUM_UTASK_STATE m_eState = UTASK_WAITING;
    double m_dPercent = 0;
    std::string m_strHelpTip;
    std::string m_strErrorInfo;
    bool m_bCanCancel = true;
    bool m_bCanRetry = false;
    bool m_bRetryPending = false;
    UTaskObject* m_pReference;
    UTaskObject* m_pParent;
    std::vector<TASK_CHILD_INFO> m_vecChild;
    UTaskStateNotify* m_pTaskNotify = nullptr;
    // The static and the process state objects, held in the node itself
    // (two allocations fewer per node), and the same two by mode.
    UTaskStaticState m_StaticState{this};
    UTaskProcessState m_ProcessState{this};
    UTaskState* const m_aState[2] = {&m_StaticState, &m_ProcessState};
    UTaskState* m_pCurState;
    UTaskInfo* m_pOutPutInfo = nullptr;
    ENUM_UTASK_PRIORITY m_ePriority = UTASK_PRIORITY_NORMAL;
    ENUM_UTASK_RUN_STATE m_eRunState = UTASK_RUN_NOT_STARTED;
    bool m_bPublicChild = false;
};
