#pragma once

#include "BriskBaseExport.h"
#include "UTaskTypes.h"

#include <vector>

class UTaskInfo;
class UTaskObject;
class UTaskStateObserver;

// The state hub: publishes every task change to the registered observers on
// the calling thread. Observers are registered during start-up, before the
// task threads run, and are not owned.
class BRISK_BASE_EXPORT UTaskStateNotify
{
public:
    static UTaskStateNotify* GetInstance();
    static void ReleaseInstance();

    void Register(UTaskStateObserver* observer);
    void Notify(UTaskInfo* info);
    void Notify(int taskId, std::vector<TASK_COLUMN_INFO>& columns);
    void NotifyTree(UTaskObject* task);
    void NotifyList(ENUM_UTASKMNG_STATE state);
    void NotifyTaskProp(int taskId, bool canCancel, bool canRetry);

    UTaskStateNotify(const UTaskStateNotify&) = delete;
    UTaskStateNotify& operator=(const UTaskStateNotify&) = delete;

private:
    UTaskStateNotify() = default;
    ~UTaskStateNotify() = default;
    void UnRegister();

    // Each observer once, in ascending address order (the order a set of
    // them is walked in); every task change walks them, which a vector
    // does without a tree step per observer.
    std::vector<UTaskStateObserver*> m_setObserver;
    static UTaskStateNotify* m_pInstance;
};
