#pragma once

#include "BriskBaseExport.h"
#include "UTaskTypes.h"

#include <vector>

class UTaskInfo;
class UTaskObject;

// An observer of the task state hub. Calls come on whatever thread changed
// a task, often with the task tree's lock held: an observer returns without
// waiting for a task thread.
class BRISK_BASE_EXPORT UTaskStateObserver
{
public:
    virtual ~UTaskStateObserver();
    virtual void Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns);
    // The record stays its task's; an observer clones what it keeps.
    virtual void Update(UTaskInfo* info);
    virtual void UpdateTree(UTaskObject* task);
    virtual void UpdateList(ENUM_UTASKMNG_STATE state);
    virtual void UpdateTaskProp(int taskId, bool canCancel, bool canRetry);
};
