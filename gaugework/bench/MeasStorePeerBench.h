#pragma once

// What the benchmarks that race a working store against a SQLite peer
// share: the definition file made from the graph fixture plus the bench's
// own rows and bound as the environment's, the peer's in-memory copy of the
// store, and the race itself (both sides must agree before they are timed).

#include "SqliteFileTestSupport.h"
#include "SqlitePeerBench.h"
#include "UDBMeasManage.h"
#include "UEnvironmentConfig.h"
#include "UMeasDBTransfer.h"
#include "UMeasDefManagerEx.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace meas_store_peer
{
using namespace sqlite_peer;

// The definition fixture followed by `str_rows`, made into a definition file
// in the folder that the environment then names; false when it fails.
inline bool BindDefinitions(TempFolder& folder, const std::string& str_rows)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/measdef.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string str_defs = folder.File("measdef.db");
    if (RunSqliteCli(str_defs, ss.str() + str_rows).status != 0)
        return false;
    const std::string str_ini = folder.File("envconfig.ini");
    std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << str_defs << "\n";
    UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    UMeasDefManagerEx::GetInstance();
    return true;
}

// The store saved to a file of the folder by its own transfer and loaded
// into an in-memory connection, so that the peer reads the same rows and
// indexes; null when a step fails.
inline std::unique_ptr<Db> CopyToMemory(UDBMeasManage* p_store, TempFolder& folder)
{
    const std::string str_copy = folder.File("store.db");
    if (!UMeasDBTransfer::SaveMeasData(p_store, str_copy.c_str()))
        return nullptr;
    auto p_peer = std::make_unique<Db>(":memory:");
    Db file(str_copy, SQLITE_OPEN_READONLY);
    sqlite3_backup* p_backup = sqlite3_backup_init(p_peer->Get(), "main", file.Get(), "main");
    if (p_backup == nullptr)
        return nullptr;
    sqlite3_backup_step(p_backup, -1);
    if (sqlite3_backup_finish(p_backup) != SQLITE_OK)
        return nullptr;
    return p_peer;
}

// A store file copied whole into an in-memory connection (sqlite3_backup);
// false when the copy cannot start.
inline bool CopyFileToMemory(const std::string& str_path, Db& memory)
{
    Db file(str_path, SQLITE_OPEN_READONLY);
    sqlite3_backup* p_backup = sqlite3_backup_init(memory.Get(), "main", file.Get(), "main");
    if (p_backup == nullptr)
        return false;
    sqlite3_backup_step(p_backup, -1);
    sqlite3_backup_finish(p_backup);
    return true;
}

// Runs both sides once and compares their n_count figures (a NaN of ours
// is a failure); then times them side by side and reports under sz_ours.
inline void Race(benchmark::State& state, int n_count, const std::function<void(std::vector<float>&)>& ours,
                 const std::function<void(std::vector<float>&)>& peer, const char* sz_ours, double d_goal)
{
    std::vector<float> vec_ours(n_count);
    std::vector<float> vec_peer(n_count);
    ours(vec_ours);
    peer(vec_peer);
    for (int i = 0; i < n_count; ++i)
    {
        if (std::isnan(vec_ours[i]) || std::fabs(vec_ours[i] - vec_peer[i]) > 1e-4f * std::fabs(vec_peer[i]) + 1e-5f)
        {
            state.SkipWithError(("ours and the peer disagree on figure " + std::to_string(i) + ": " +
                                 std::to_string(vec_ours[i]) + " against " + std::to_string(vec_peer[i]))
                                    .c_str());
            return;
        }
    }
    double d_ours = 0;
    double d_peer = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        ours(vec_ours);
        d_ours += Since(start);
        start = Clock::now();
        peer(vec_peer);
        d_peer += Since(start);
        benchmark::DoNotOptimize(vec_ours.data());
        benchmark::DoNotOptimize(vec_peer.data());
    }
    Report(state, sz_ours, d_ours, d_peer, d_goal);
}
} // namespace meas_store_peer
