/*
 * Creates the one manager on first use and ties its deletion to a function-local static.
 */
#include "UThumbListFileJudgerManager.h"

#include "UAbstractThumbListFileJudger.h"

UThumbListFileJudgerManager* UThumbListFileJudgerManager::mInstance = nullptr;

UThumbListFileJudgerManager::Reaper::~Reaper()
{
    delete mInstance;
    mInstance = nullptr;
}

UThumbListFileJudgerManager* UThumbListFileJudgerManager::Instance()
{
    // Its destructor runs at exit only if Instance was called at least once.
    static Reaper reaper;
    if (mInstance == nullptr)
        mInstance = new UThumbListFileJudgerManager();
    return mInstance;
}

UThumbListFileJudgerManager::~UThumbListFileJudgerManager()
{
    delete m_pJudger;
}
