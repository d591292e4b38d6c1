/*
 * Keeps pointers to waiting tasks and runs them in passes until a walk reaches the end of the
 * list.
 */
#include "UTaskWaitingList.h"

#include "UTaskObject.h"

#include <algorithm>

void UTaskWaitingList::AddWaitingTask(UTaskObject* task)
{
    if (std::find(m_vecTask.begin(), m_vecTask.end(), task) == m_vecTask.end())
        m_vecTask.push_back(task);
}

void UTaskWaitingList::RemoveTask(UTaskObject* task)
{
    auto it = std::find(m_vecTask.begin(), m_vecTask.end(), task);
    if (it != m_vecTask.end())
        m_vecTask.erase(it);
}

bool UTaskWaitingList::IsWaitingListEmpty() const { return m_vecTask.empty(); }

void UTaskWaitingList::RunWaitingList()
{
    size_t i = 0;
    while (i < m_vecTask.size())
    {
        UTaskObject* task = m_vecTask[i];
        task->Run(nullptr);
        const ENUM_UTASK_STATE state = task->GetState();
        if (state == UTASK_SUCCESS || state == UTASK_FAILED || state == UTASK_CANCELED)
        {
            m_vecTask.erase(m_vecTask.begin() + static_cast<long>(i));
            // Starting over gives the tasks in front another pass after one has finished. With A,
            // B, C where only B finishes, the runs are A, B, A, C.
            i = 0;
        }
        else
        {
            ++i;
        }
    }
}
