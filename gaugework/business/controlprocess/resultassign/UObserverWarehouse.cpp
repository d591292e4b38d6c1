#include "UObserverWarehouse.h"

#include "UMeasModuleObserverBase.h"

UObserverWarehouse* UObserverWarehouse::m_pInstance = nullptr;

UObserverWarehouse* UObserverWarehouse::GetInstance()
{
    // A function-local static is made exactly once even when two threads
    // ask together, and is destroyed when the process ends.
    static UObserverWarehouse* const s_pWarehouse = [] {
        static UObserverWarehouse s_warehouse;
        m_pInstance = &s_warehouse;
        return m_pInstance;
    }();
    return s_pWarehouse;
}

void UObserverWarehouse::ReleaseInstance() {}

UObserverWarehouse::~UObserverWarehouse() { ReleaseMeasModuleObserver(); }

void UObserverWarehouse::RegisterMeasModuleObserver(UMeasModuleObserverBase* p_observer)
{
    if (p_observer == m_pMeasModuleObserver)
        return;
    // The old observer is forgotten before it is deleted: its destructor,
    // or a notification it is in the middle of, may ask the warehouse again.
    UMeasModuleObserverBase* p_old = m_pMeasModuleObserver;
    m_pMeasModuleObserver = p_observer;
    delete p_old;
}

void UObserverWarehouse::ReleaseMeasModuleObserver()
{
    UMeasModuleObserverBase* p_old = m_pMeasModuleObserver;
    m_pMeasModuleObserver = nullptr;
    delete p_old;
}
