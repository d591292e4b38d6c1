#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

class UTaskObject;

// Gives every task object its id and maps ids back to live task objects.
// Ids run from 2 upwards, wrap within 1 to 2^31-1 and skip ids of live
// tasks, so they stay above 0 (automatic retry treats 0 and below as its
// stop mark) and never name two live tasks.
class BRISK_BASE_EXPORT UTaskIDCreator
{
public:
    static int GenerateTaskID(UTaskObject* task);
    static void ReleaseTaskID(int id);
    // Moves the task's entry from oldId to newId. False, with nothing
    // changed, when newId is not above 0 or belongs to another live task.
    static bool ChangeTaskID(UTaskObject* task, int oldId, int newId);
    static UTaskObject* TaskIDToObject(int id);
    static bool TaskIsExistence(int id);
    static bool TaskIsExistence(UTaskObject* task);

    // For tests: the next id given out follows lastId. The map is kept.
    static void ResetForTesting(int32_t lastId = 1);

private:
    static int32_t m_nTaskID;
    // Never taken twice by one thread: a plain mutex.
    static std::mutex& m_lockTaskID();
    // Looked up by id only (never walked in order): a hash map, whose
    // insertions and removals cost no tree search and rebalancing.
    static std::unordered_map<int32_t, UTaskObject*> m_TaskExistenceList;
};
