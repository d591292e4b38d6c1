#pragma once

#include <vector>

class IResultChangeObserver;

// The process-wide list of result observers, in the order they were added
// (not owned). Main thread only.
class UResultChangeObserverList
{
public:
    // Made on first use, gone at process exit.
    static UResultChangeObserverList* GetInstance();

    // A null pointer or one already listed is ignored.
    void AddObserver(IResultChangeObserver* observer);
    // Removes the first equal entry; null or an unknown pointer changes
    // nothing.
    void RemoveObserver(IResultChangeObserver* observer);
    // Tells every observer, in the order added.
    void NotifyAll();

    const std::vector<IResultChangeObserver*>& GetObservers() const { return m_Observers; }

private:
    UResultChangeObserverList() = default;

    std::vector<IResultChangeObserver*> m_Observers;
};
