#include "UTaskSleepTimeMng.h"

UTaskSleepTimeMng* UTaskSleepTimeMng::Instance()
{
    static UTaskSleepTimeMng* instance = new UTaskSleepTimeMng();
    return instance;
}

void UTaskSleepTimeMng::SetSleepTime(int time)
{
    m_RW_Lock.Lock();
    m_nSleepTime = time;
    m_RW_Lock.Unlock();
}

void UTaskSleepTimeMng::GetSleepTime(int& time)
{
    m_RW_Lock.Lock();
    time = m_nSleepTime;
    m_RW_Lock.Unlock();
}
