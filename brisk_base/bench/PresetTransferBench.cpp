// An all-table transfer of 100,000 preset rows: UPresetAllTransferStrategy
// through a UPresetDBTransferTool (open the destination, attach the source,
// one transaction, empty the table, insert-select, copy the version, commit),
// against the sqlite3 program doing the same ATTACH, DELETE and
// INSERT ... SELECT in one transaction, in the same run. The goal is at
// least 0.9 of the program's speed. Wall time counts: the program works in
// a child process, whose time the parent's CPU clock never sees.

#include "PairedBench.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetDBTransferTool.h"
#include "UPresetTableDef.h"
#include "PresetBenchTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kRows = 100000;
using preset_bench::kCreate;
using preset_bench::kTable;

const std::string& Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/presettransferbenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    return folder;
}

// A fresh file with the table, holding kRows rows when asked.
std::string MakeFile(const std::string& name, bool b_rows)
{
    const std::string path = Folder() + "/" + name;
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    if (b_rows)
    {
        sqlite3_exec(db, "BEGIN; PRAGMA user_version = 10001;", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO PresetItem VALUES(?1,?2,?3,?4);", -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i)
        {
            const std::string mode = "4B3E5C1A-0000-0000-0000-" + std::to_string(100000000000 + i % 16);
            const std::string name = "item-" + std::to_string(i);
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, mode.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, i % 8);
            sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 4, i * 0.5);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return path;
}

// Runs the sqlite3 program on the file with the script on its standard input.
bool RunSqliteProgram(const std::string& db, const std::string& script)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program("sqlite3"), bail("-bail"), path(db);
    char* argv[] = {program.data(), bail.data(), path.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (spawned == 0)
        waitpid(child, &status, 0);
    return status == 0;
}
} // namespace

// The peer's script: the same ATTACH, DELETE and INSERT ... SELECT from src in
// one transaction; its path.
static std::string WriteTransferScript(const std::string& src, const char* name)
{
    const std::string script = Folder() + "/" + name;
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fprintf(f,
                 "ATTACH '%s' AS source;\nBEGIN IMMEDIATE;\nDELETE FROM main.PresetItem;\n"
                 "INSERT INTO main.PresetItem SELECT * FROM source.PresetItem;\n"
                 "PRAGMA main.user_version = 10001;\nCOMMIT;\n",
                 src.c_str());
    std::fclose(f);
    return script;
}

// Both in every iteration; "ratio" is the program's time over ours, goal 0.9.
static void BM_PresetTransfer_All100k_StrategyVsSqliteProgram(benchmark::State& state)
{
    const std::string src = MakeFile("pair_src.db", true);
    const std::string dst = MakeFile("pair_dst.db", false);
    const std::string peerDst = MakeFile("pair_peer_dst.db", false);
    const std::string script = WriteTransferScript(src, "pair.sql");
    UPresetTableDef table(&kTable);
    UPresetAllTransferStrategy strategy;
    auto transfer = [&] {
        UPresetDBTransferTool tool(src, dst);
        return strategy.TransferData(&tool, &table);
    };
    transfer();
    RunSqliteProgram(peerDst, script);
    paired_bench::Compare(
        state, "strategy",
        [&]() -> int64_t {
            if (transfer())
                return 1;
            state.SkipWithError("the transfer failed");
            return -1;
        },
        "sqlite3",
        [&]() -> int64_t {
            if (RunSqliteProgram(peerDst, script))
                return 1;
            state.SkipWithError("the sqlite3 program failed");
            return -2;
        },
        0.9);
}

BENCHMARK(BM_PresetTransfer_All100k_StrategyVsSqliteProgram)->Unit(benchmark::kMillisecond)->UseManualTime();
