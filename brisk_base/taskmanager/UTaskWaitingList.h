#pragma once

#include "BriskBaseExport.h"

#include <vector>

class UTaskObject;

// Tasks waiting to be run again, in insertion order, without duplicates;
// not owned. Unlocked: the task manager runs it under its own rules.
class BRISK_BASE_EXPORT UTaskWaitingList
{
public:
    void AddWaitingTask(UTaskObject* task);
    void RemoveTask(UTaskObject* task);
    bool IsWaitingListEmpty() const;
    // Runs a pass of each task; finished ones leave and the walk restarts
    // at the front.
    void RunWaitingList();
    const std::vector<UTaskObject*>& Tasks() const { return m_vecTask; }

private:
    std::vector<UTaskObject*> m_vecTask;
};
