#pragma once

// Shared set-up of the metrics tests: a fake wall clock, a save helper that
// records what the manager hands it, the environment configuration, and
// the sqlite3 program as the peer that reads the metrics database.

#include "ULogDBSaveHelper.h"
#include "UMachineMetricsLogItem.h"
#include "UMetricsManager.h"
#include "UStdLog.h"
#include "USystemClock.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

// The machine's clock at a local date and time (winter dates: no daylight
// saving change near them).
class FakeClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        *now = current;
        return true;
    }
    bool Set(const timespec&) override { return false; }

    void SetLocal(int year, int month, int day, int hour, int minute, int second)
    {
        tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        current.tv_sec = mktime(&local);
        current.tv_nsec = 0;
    }

    timespec current{};
};

// Installs the fake clock for the scope.
class ScopedFakeClock
{
public:
    ScopedFakeClock() : m_pSaved(USystemClock::Install(&clock)) {}
    ~ScopedFakeClock() { USystemClock::Install(m_pSaved); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    FakeClock clock;

private:
    USystemClock* m_pSaved;
};

// A save helper that writes down every call, one text each.
class RecordingHelper : public ULogDBSaveHelperBace
{
public:
    explicit RecordingHelper(std::shared_ptr<std::vector<std::string>> calls) : m_pCalls(std::move(calls)) {}

    void Backup(const char* target) override { Add("Backup:" + std::string(target ? target : "(null)")); }
    void UpdateKeyCountToDB(const UKeyCountMap&, const char* table) override { Add("KeyCounts:" + std::string(table)); }
    void UpdateMachineInfo(const char* key, int32_t value) override
    {
        Add("Text:" + std::string(key) + "=" + std::to_string(value));
    }
    void UpdateMachineInfo(const char* key, const char* value) override
    {
        Add("Text:" + std::string(key) + "=" + value);
    }
    void IncreaseMachineInfo(const char* key, uint32_t count) override
    {
        Add("Inc:" + std::string(key) + "+" + std::to_string(count));
    }
    void SaveMachineInfoToDB() override { Add("SaveMachine"); }
    void SaveKeyInfoToDB() override { Add("SaveKeys"); }
    void IncreasePerDayInfoV2(const char* type, const char* key, uint32_t value, int64_t time) override
    {
        Add("PerDay:" + std::string(type) + "," + key + "," + std::to_string(value) + "," + std::to_string(time));
    }
    void IncreaseExamPerDayInfo(const char*, const char*, const char*, const char*, uint32_t) override {}
    void IncreaseExamPerDayInfoToDBV2(const char*, const char*, const char*, int64_t, uint32_t) override {}
    void GetAllExamsForSelectedDay(std::list<ExamCountItem>&, const char*, const char*) override {}

private:
    void Add(const std::string& call) { m_pCalls->push_back(call); }

    std::shared_ptr<std::vector<std::string>> m_pCalls;
};

// The manager's key queue, which nothing in the library fills.
class UMetricsManagerTestAccess
{
public:
    static void PushKey(UMetricsManager* manager, const std::string& key) { manager->m_KeyQueue.push_back(key); }
};

// An environment configuration with the given locations.
inline std::string Envconfig(const std::vector<std::pair<std::string, std::string>>& locations)
{
    std::string text = "[CONFIG]\n";
    for (const auto& [key, value] : locations)
        text += key + "=" + value + "\n";
    return text;
}

// Runs SQL on a database file through the sqlite3 program; its output in
// list mode ("|" between columns, one row a line).
inline std::string Sqlite3(const std::string& db, const std::string& sql)
{
    std::string out;
    const int rc = RunProgram({"sqlite3", "-batch", db, sql}, out);
    EXPECT_EQ(rc, 0) << sql;
    return out;
}

// Puts back every piece of process-wide metrics state.
inline void ResetMetricsState()
{
    UMetricsManager::ResetForTesting();
    ULogDBSaveHelper::ResetForTesting();
    UStdLog::ResetForTesting();
}
