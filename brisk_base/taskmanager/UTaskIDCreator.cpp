#include "UTaskIDCreator.h"

#include <climits>

int32_t UTaskIDCreator::m_nTaskID = 1;
std::unordered_map<int32_t, UTaskObject*> UTaskIDCreator::m_TaskExistenceList;

std::mutex& UTaskIDCreator::m_lockTaskID()
{
    static std::mutex lock;
    return lock;
}

namespace
{
using Hold = std::lock_guard<std::mutex>;
} // namespace

int UTaskIDCreator::GenerateTaskID(UTaskObject* task)
{
    Hold hold(m_lockTaskID());
    // Every id in 1..INT_MAX would have to be live for this to run forever,
    // which the memory of one process cannot hold.
    // Each try searches the registry once: it claims the id when free.
    do
        m_nTaskID = m_nTaskID == INT_MAX ? 1 : m_nTaskID + 1;
    while (!m_TaskExistenceList.try_emplace(m_nTaskID, task).second);
    return m_nTaskID;
}

void UTaskIDCreator::ReleaseTaskID(int id)
{
    Hold hold(m_lockTaskID());
    m_TaskExistenceList.erase(id);
}

bool UTaskIDCreator::ChangeTaskID(UTaskObject* task, int oldId, int newId)
{
    Hold hold(m_lockTaskID());
    if (newId <= 0)
        return false;
    auto taken = m_TaskExistenceList.find(newId);
    if (taken != m_TaskExistenceList.end() && taken->second != task)
        return false;
    auto old = m_TaskExistenceList.find(oldId);
    if (old != m_TaskExistenceList.end() && old->second == task)
        m_TaskExistenceList.erase(old);
    m_TaskExistenceList[newId] = task;
    return true;
}

UTaskObject* UTaskIDCreator::TaskIDToObject(int id)
{
    Hold hold(m_lockTaskID());
    auto it = m_TaskExistenceList.find(id);
    return it == m_TaskExistenceList.end() ? nullptr : it->second;
}

bool UTaskIDCreator::TaskIsExistence(int id)
{
    Hold hold(m_lockTaskID());
    return m_TaskExistenceList.count(id) != 0;
}

bool UTaskIDCreator::TaskIsExistence(UTaskObject* task)
{
    Hold hold(m_lockTaskID());
    for (const auto& entry : m_TaskExistenceList)
        if (entry.second == task)
            return true;
    return false;
}

void UTaskIDCreator::ResetForTesting(int32_t lastId)
{
    Hold hold(m_lockTaskID());
    m_nTaskID = lastId;
}
