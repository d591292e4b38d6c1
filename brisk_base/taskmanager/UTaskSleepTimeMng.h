#pragma once

#include "BriskBaseExport.h"
#include "ULock.h"

// One sleep time that the task manager sets from its performance level,
// offered for task implementations to read.
class BRISK_BASE_EXPORT UTaskSleepTimeMng
{
public:
    static UTaskSleepTimeMng* Instance();
    void SetSleepTime(int time);
    void GetSleepTime(int& time);

    UTaskSleepTimeMng(const UTaskSleepTimeMng&) = delete;
    UTaskSleepTimeMng& operator=(const UTaskSleepTimeMng&) = delete;

private:
    UTaskSleepTimeMng() = default;
    int m_nSleepTime = 0;
    ULock m_RW_Lock;
};
