#pragma once

#include "ZufBaseExport.h"

#include <vector>

class UAbstractAsynchronousProgrammeExecuteUnit;

// Deletes the execute units handed to it once they have ended or were
// dropped. One per process, used on the main task; it deletes the units it
// still holds when it goes.
class ZUF_BASE_EXPORT UAsynchronousProgrammeLifeCycleManager
{
public:
    static UAsynchronousProgrammeLifeCycleManager* Instance();
    // Deletes the manager and the units it holds; the next Instance makes a
    // new one. For test programs and the end of the process.
    static void Release();

    // Reports and ignores a unit already held.
    void RegisterUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit);
    // Deletes a held unit; ignores null and units it does not hold.
    void ReleaseUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit);
    bool Holds(const UAbstractAsynchronousProgrammeExecuteUnit* unit) const;

    UAsynchronousProgrammeLifeCycleManager(const UAsynchronousProgrammeLifeCycleManager&) = delete;
    UAsynchronousProgrammeLifeCycleManager& operator=(const UAsynchronousProgrammeLifeCycleManager&) = delete;

private:
    UAsynchronousProgrammeLifeCycleManager();
    ~UAsynchronousProgrammeLifeCycleManager();

    std::vector<UAbstractAsynchronousProgrammeExecuteUnit*> m_Units;

    static UAsynchronousProgrammeLifeCycleManager* s_pInstance;
};
