#include "UAsynchronousProgrammeLifeCycleManager.h"

#include "UAbstractAsynchronousProgrammeExecuteUnit.h"
#include "UException.h"

#include <algorithm>
#include <cstdlib>

UAsynchronousProgrammeLifeCycleManager* UAsynchronousProgrammeLifeCycleManager::s_pInstance = nullptr;

UAsynchronousProgrammeLifeCycleManager* UAsynchronousProgrammeLifeCycleManager::Instance()
{
    if (s_pInstance == nullptr)
    {
        s_pInstance = new UAsynchronousProgrammeLifeCycleManager;
        // It lives until the process ends and then deletes what it holds.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            std::atexit(&UAsynchronousProgrammeLifeCycleManager::Release);
        }
    }
    return s_pInstance;
}

void UAsynchronousProgrammeLifeCycleManager::Release()
{
    UAsynchronousProgrammeLifeCycleManager* manager = s_pInstance;
    s_pInstance = nullptr;
    delete manager;
}

UAsynchronousProgrammeLifeCycleManager::UAsynchronousProgrammeLifeCycleManager() = default;

UAsynchronousProgrammeLifeCycleManager::~UAsynchronousProgrammeLifeCycleManager()
{
    std::vector<UAbstractAsynchronousProgrammeExecuteUnit*> units;
    units.swap(m_Units);
    for (UAbstractAsynchronousProgrammeExecuteUnit* unit : units)
        delete unit;
}

void UAsynchronousProgrammeLifeCycleManager::RegisterUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    if (unit == nullptr)
        return;
    if (Holds(unit))
    {
        ZUF_ASSERT(false);
        return;
    }
    m_Units.push_back(unit);
    unit->OnRegistedLifeCycleManager();
}

void UAsynchronousProgrammeLifeCycleManager::ReleaseUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    auto found = std::find(m_Units.begin(), m_Units.end(), unit);
    if (unit == nullptr || found == m_Units.end())
        return;
    m_Units.erase(found);
    delete unit;
}

bool UAsynchronousProgrammeLifeCycleManager::Holds(const UAbstractAsynchronousProgrammeExecuteUnit* unit) const
{
    return std::find(m_Units.begin(), m_Units.end(), unit) != m_Units.end();
}
