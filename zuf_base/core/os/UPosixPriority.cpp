/*
 * Converts between priority levels and nice values, and applies a level to a thread.
 */
#include "UPosixPriority.h"

#include <sys/resource.h>

namespace UOperationSystem::PosixPriority
{
int NiceOfLevel(int level)
{
    switch (level)
    {
    case LevelTimeCritical: return -20;
    case LevelHighest: return -10;
    case LevelAboveNormal: return -5;
    case LevelNormal: return 0;
    case LevelBelowNormal: return 5;
    case LevelLowest: return 10;
    default: return 19; // idle
    }
}

int LevelOfNice(int nice)
{
    // The bounds lie between the values of NiceOfLevel, so each of those maps back to its own
    // level: -5 is above -8 but not above -3, giving LevelAboveNormal.
    if (nice <= -15)
        return LevelTimeCritical;
    if (nice <= -8)
        return LevelHighest;
    if (nice <= -3)
        return LevelAboveNormal;
    if (nice <= 2)
        return LevelNormal;
    if (nice <= 7)
        return LevelBelowNormal;
    if (nice <= 14)
        return LevelLowest;
    return LevelIdle;
}

bool ApplyLevel(unsigned tid, int level)
{
    // Linux keeps nice values per thread, so a thread id works here.
    return setpriority(PRIO_PROCESS, tid, NiceOfLevel(level)) == 0;
}
} // namespace UOperationSystem::PosixPriority
