#pragma once

#include "GaugeworkExport.h"

class UMeasModuleObserverBase;

// Keeps the one observer of the measurement package. The warehouse is made
// on first use and lives until the process ends; it owns the observer
// registered with it.
class GAUGEWORK_EXPORT UObserverWarehouse
{
public:
    static UObserverWarehouse* GetInstance();
    // The warehouse is never destroyed before the process ends.
    static void ReleaseInstance();

    UObserverWarehouse(const UObserverWarehouse&) = delete;
    UObserverWarehouse& operator=(const UObserverWarehouse&) = delete;

    // Takes ownership; an earlier, different observer is deleted.
    void RegisterMeasModuleObserver(UMeasModuleObserverBase* p_observer);
    UMeasModuleObserverBase* GetMeasModuleObserver() const { return m_pMeasModuleObserver; }
    bool IsRegisteredMeasModuleObserver() const { return m_pMeasModuleObserver != nullptr; }
    void ReleaseMeasModuleObserver();

private:
    UObserverWarehouse() = default;
    ~UObserverWarehouse();

    static UObserverWarehouse* m_pInstance;
    UMeasModuleObserverBase* m_pMeasModuleObserver = nullptr;
};
