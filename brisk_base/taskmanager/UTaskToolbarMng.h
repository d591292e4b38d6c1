#pragma once

#include "BriskBaseExport.h"
#include "UTaskMessage.h"
#include "UTaskStateObserver.h"

#include <string>

// A tool bar notification: the host derives from it and updates its tool
// bar in the call operator, on the main task.
class BRISK_BASE_EXPORT UTaskMngStateNotify : public UTaskMessage
{
public:
    UTaskMngStateNotify();
    // Takes both fields; the base part is a fresh task message (its wait
    // condition belongs to one object only).
    UTaskMngStateNotify(const UTaskMngStateNotify& other);
    UTaskMngStateNotify& operator=(const UTaskMngStateNotify& other);
    ~UTaskMngStateNotify() override;

    void operator()() override;
    // A copy of the same class; the host's subclass overrides it so that the
    // copy posted runs the host's call operator.
    virtual UTaskMngStateNotify* Clone() const;

    ENUM_UTASKMNG_STATE m_eState = UTASKMNG_IDLE;
    std::string m_strTaskType;
};

// Turns the list state and the outcome of trees into the tool bar's two
// notifications. Each post hands the main task a copy that the mailbox runs
// and deletes, so no thread writes a notification that is still queued.
class BRISK_BASE_EXPORT UTaskToolbarMng : public UTaskStateObserver
{
public:
    static UTaskToolbarMng* GetInstance();
    static void ReleaseInstance();

    ~UTaskToolbarMng() override;
    void Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns) override;
    void Update(UTaskInfo* info) override;
    void UpdateTree(UTaskObject* task) override;
    void UpdateList(ENUM_UTASKMNG_STATE state) override;
    void UpdateTaskProp(int taskId, bool canCancel, bool canRetry) override;
    // Kept (a former one is replaced, not deleted) and deleted with the manager.
    virtual void RegisterTreeNotify(UTaskMngStateNotify* notify);
    virtual void RegisterTaskListNotify(UTaskMngStateNotify* notify);

    UTaskToolbarMng(const UTaskToolbarMng&) = delete;
    UTaskToolbarMng& operator=(const UTaskToolbarMng&) = delete;

private:
    UTaskToolbarMng() = default;
    static bool HasFailedJob(UTaskObject* task);
    static void Post(const UTaskMngStateNotify& notify);

    static UTaskToolbarMng* m_pTaskToolbarMng;
    static UTaskMngStateNotify* m_pTreeStateNotify;
    static UTaskMngStateNotify* m_pListStateNotify;
};
