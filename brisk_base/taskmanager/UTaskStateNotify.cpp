/*
 * Keeps a sorted list of observer pointers and forwards each task event to them with plain calls,
 * one after another, so a notify call returns only when the last observer has returned.
 * Registration puts each pointer in its place, and releasing the instance empties the list.
 */
#include "UTaskStateNotify.h"

#include "UException.h"
#include "UTaskStateObserver.h"

#include <algorithm>
#include <functional>

UTaskStateNotify* UTaskStateNotify::m_pInstance = nullptr;

UTaskStateNotify* UTaskStateNotify::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new UTaskStateNotify();
    return m_pInstance;
}

void UTaskStateNotify::ReleaseInstance()
{
    // The list holds plain pointers, so clearing it leaves the observers themselves alive.
    if (m_pInstance)
        m_pInstance->UnRegister();
    delete m_pInstance;
    m_pInstance = nullptr;
}

void UTaskStateNotify::Register(UTaskStateObserver* p_observer)
{
    ZUF_ASSERT(NULL!=p_observer);
    if (!p_observer)
        return;
    // std::less orders unrelated pointers reliably, which the built-in < does not promise. The
    // search ends at the observer itself or at its insertion place, so one comparison detects a
    // duplicate.
    const auto at = std::lower_bound(m_setObserver.begin(), m_setObserver.end(), p_observer, std::less<>());
    if (at == m_setObserver.end() || *at != p_observer)
        m_setObserver.insert(at, p_observer);
}

void UTaskStateNotify::UnRegister() { m_setObserver.clear(); }

void UTaskStateNotify::Notify(UTaskInfo* info)
{
    // A null record stops here, whereas NotifyTree passes its pointer on unchecked and leaves that
    // test to the observer.
    if (!info)
        return;
    for (UTaskStateObserver* o : m_setObserver)
        o->Update(info);
}

void UTaskStateNotify::Notify(int taskId, std::vector<TASK_COLUMN_INFO>& columns)
{
    for (UTaskStateObserver* o : m_setObserver)
        o->Update(taskId, columns);
}

void UTaskStateNotify::NotifyTree(UTaskObject* task)
{
    for (UTaskStateObserver* o : m_setObserver)
        o->UpdateTree(task);
}

void UTaskStateNotify::NotifyList(ENUM_UTASKMNG_STATE state)
{
    for (UTaskStateObserver* o : m_setObserver)
        o->UpdateList(state);
}

void UTaskStateNotify::NotifyTaskProp(int taskId, bool canCancel, bool canRetry)
{
    for (UTaskStateObserver* o : m_setObserver)
        o->UpdateTaskProp(taskId, canCancel, canRetry);
}
