// Saving 100,000 metric counters into a fresh metrics database: through the
// save helper's SaveMachineInfoToDB against prepared inserts through the
// sqlite3 C interface used directly, into the same table in one transaction,
// both in the same iterations.

#include "PairedBench.h"
#include "ULogDBSaveHelper.h"
#include "UStringArray.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kCounters = 100000;
const char kCreate[] = "create table if not exists MachineInfo (id integer PRIMARY KEY autoincrement,key TEXT,value TEXT)";
const char kInsert[] = "insert into MachineInfo (key,value) values (?,?);";

// A module root whose configuration puts the metrics database in a
// temporary folder; the folder of the database.
const std::string& Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/zufmetricsbenchXXXXXX";
        folder = mkdtemp(pattern);
        const std::string data = folder + "/platform/zuf_base/data";
        std::filesystem::create_directories(data);
        std::ofstream(data + "/envconfig.ini") << "[CONFIG]\nLOG_METRICS_DB=" << folder << "/\n";
        UString root(folder.c_str());
        UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(root);
        UZufBaseConfigManager::ReleaseResource();
    }
    return folder;
}

std::string FreshDb()
{
    const std::string path = Folder() + "/metrics.db";
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return path;
}

std::string Key(int i)
{
    char key[32];
    std::snprintf(key, sizeof(key), "Counter.%06d", i);
    return key;
}

using paired_bench::Clock;
using paired_bench::SecondsSince;

// One save through the helper into a fresh database; the seconds it took.
double TimeSaveHelper()
{
    FreshDb();
    auto helper = std::make_unique<ULogDBSaveHelper>();
    for (int i = 0; i < kCounters; ++i)
        helper->IncreaseMachineInfo(Key(i).c_str(), static_cast<uint32_t>(i));
    const auto start = Clock::now();
    helper->SaveMachineInfoToDB();
    return SecondsSince(start);
}

// The same rows through prepared inserts into a fresh database.
double TimeSqlitePrepared()
{
    const std::string path = FreshDb();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < kCounters; ++i)
        keys.push_back(Key(i));
    const auto start = Clock::now();
    sqlite3_stmt* insert = nullptr;
    sqlite3_exec(db, "begin transaction;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
    for (int i = 0; i < kCounters; ++i)
    {
        const std::string value = std::to_string(i);
        sqlite3_bind_text(insert, 1, keys[i].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit transaction;", nullptr, nullptr, nullptr);
    const double seconds = SecondsSince(start);
    sqlite3_close(db);
    return seconds;
}

// Both sides in every iteration, so machine load hits them alike. "ratio" is
// the prepared inserts' time over the helper's; the goal is at least 0.8.
void SaveHelperVsSqlitePrepared(benchmark::State& state)
{
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double o = TimeSaveHelper();
        totals.Add(state, o, TimeSqlitePrepared());
    }
    paired_bench::Report(state, "helper", "sqlite", totals, 0.8);
}
} // namespace

BENCHMARK(SaveHelperVsSqlitePrepared)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
