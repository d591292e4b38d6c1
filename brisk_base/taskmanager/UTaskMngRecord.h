#pragma once

#include "BriskBaseExport.h"
#include "UTaskStateObserver.h"

#include <mutex>
#include <set>

// The task manager's observer: tracks failed and fake jobs and publishes
// the overall list state when it changes.
class BRISK_BASE_EXPORT UTaskMngRecord : public UTaskStateObserver
{
public:
    ~UTaskMngRecord() override;
    void Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns) override;
    void Update(UTaskInfo* info) override;
    void UpdateTree(UTaskObject* task) override;
    void UpdateList(ENUM_UTASKMNG_STATE state) override;
    void UpdateTaskProp(int taskId, bool canCancel, bool canRetry) override;

    std::set<int> GetFailedTask();
    bool HasFailedJob();
    bool HasFakeJobRunning();

private:
    // Stores the state and answers whether it changed; the caller publishes
    // after the record's lock is released.
    bool StoreListState(ENUM_UTASKMNG_STATE state);
    ENUM_UTASKMNG_STATE IdleOrFailedLocked() const;

    std::set<int> m_setFailedTask;
    std::set<int> m_setFakeTask;
    int m_eListState = 5; // no list state yet: the first one is published
    std::mutex m_Lock;
};
