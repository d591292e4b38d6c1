#pragma once

#include "BriskBaseExport.h"
#include "ULock.h"
#include "UTaskStateObserver.h"

#include <map>
#include <string>
#include <vector>

// What a task list screen reads instead of the running trees: for every
// task shown on its type's show layer, the latest record, the columns
// changed since the last fetch, reported property pairs and the ids that
// cannot be cancelled or retried now. One lock guards everything.
class BRISK_BASE_EXPORT UTaskInfoChangeListMng : public UTaskStateObserver
{
public:
    static UTaskInfoChangeListMng* GetInstance();
    static void ReleaseInstance();

    ~UTaskInfoChangeListMng() override;
    void Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns) override;
    void Update(UTaskInfo* info) override;
    void UpdateTree(UTaskObject* task) override;
    void UpdateList(ENUM_UTASKMNG_STATE state) override;
    // Records the stored record's own pair; the flags passed are not used.
    void UpdateTaskProp(int taskId, bool canCancel, bool canRetry) override;

    bool CanCancel(int taskId);
    bool CanRetry(int taskId);
    void ClearTaskInfo(long long taskId);
    void ClearTaskInfoChangeList();
    // Clones of the shown records, newest first; the caller owns them.
    void CloneTaskInfoForShow(std::vector<UTaskInfo*>& out);
    std::vector<UTaskInfo*> CloneTaskInfoForUpdate(const std::vector<int>& ids);
    UTaskInfo* CloneTaskInfoForUpdate(int taskId);
    void GetChangeTaskInfo(std::map<long long, std::vector<TASK_COLUMN_INFO>>& out);
    void GetChangeTaskPropInfo(std::map<long long, TASK_PROP_INFO>& out);
    bool GetTaskType(int taskId, std::string& type);
    void GetUnableCancelList(std::vector<int>& out);
    void GetUnableRetryList(std::vector<int>& out);

    UTaskInfoChangeListMng(const UTaskInfoChangeListMng&) = delete;
    UTaskInfoChangeListMng& operator=(const UTaskInfoChangeListMng&) = delete;

protected:
    void UpdateTaskProp(UTaskInfo* info);

private:
    UTaskInfoChangeListMng() = default;
    void InsertTaskInfoChange(long long taskId, std::vector<TASK_COLUMN_INFO>& columns);
    void UpdateTaskDetailInfoList(UTaskInfo* info);

    std::map<long long, std::vector<TASK_COLUMN_INFO>> m_mapChange;
    std::map<long long, UTaskInfo*> m_mapDetail;
    std::map<long long, TASK_PROP_INFO> m_mapProp;
    std::vector<int> m_vecUnableCancel;
    std::vector<int> m_vecUnableRetry;

    static UTaskInfoChangeListMng* m_pTaskInfoChangeListMng;
    static ULock& m_InfoListLock();
};
