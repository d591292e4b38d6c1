#include "UResultChangeObserverList.h"

#include "IResultChangeObserver.h"

#include <algorithm>

UResultChangeObserverList* UResultChangeObserverList::GetInstance()
{
    static UResultChangeObserverList list;
    return &list;
}

void UResultChangeObserverList::AddObserver(IResultChangeObserver* observer)
{
    if (observer == nullptr || std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
        return;
    m_Observers.push_back(observer);
}

void UResultChangeObserverList::RemoveObserver(IResultChangeObserver* observer)
{
    if (observer == nullptr)
        return;
    const auto it = std::find(m_Observers.begin(), m_Observers.end(), observer);
    if (it != m_Observers.end())
        m_Observers.erase(it);
}

void UResultChangeObserverList::NotifyAll()
{
    // An observer may remove itself or another one (a window closing) while
    // it is told: walk a copy, and call only those still listed.
    const std::vector<IResultChangeObserver*> observers = m_Observers;
    for (IResultChangeObserver* observer : observers)
    {
        if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
            observer->OnResultChanged();
    }
}
