#pragma once

// The platform's thread priority levels and their nice values (not
// exported). Linux schedules normal threads by their nice value, which it
// keeps per thread id, so a level is applied with setpriority on the id.
namespace UOperationSystem::PosixPriority
{
constexpr int LevelIdle = -15;
constexpr int LevelLowest = -2;
constexpr int LevelBelowNormal = -1;
constexpr int LevelNormal = 0;
constexpr int LevelAboveNormal = 1;
constexpr int LevelHighest = 2;
constexpr int LevelTimeCritical = 15;

// The nice value of a level; any value that is not a level counts as idle.
int NiceOfLevel(int level);
// The level whose nice value lies nearest.
int LevelOfNice(int nice);
// Applies a level to a live thread id: true on success.
bool ApplyLevel(unsigned tid, int level);
} // namespace UOperationSystem::PosixPriority
