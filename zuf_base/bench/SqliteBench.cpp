// Inserting 100,000 rows in one transaction: through the manager's pooled
// statement against the sqlite3 C interface used directly, plain and keyed,
// both in the same iterations.

#include "PairedBench.h"
#include "UDBManage.h"
#include "UDBManagerFactory.h"
#include "UDBStatement.h"
#include "USqliteCodec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kRows = 100000;
const char kCreate[] = "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, value REAL, code INTEGER);";
const char kInsert[] = "INSERT INTO t(name, value, code) VALUES(?1, ?2, ?3);";

std::string FreshPath(const char* tag)
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/zufsqlitebenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    const std::string path = folder + "/" + tag + ".db";
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return path;
}

using paired_bench::Clock;
using paired_bench::SecondsSince;

// One run of inserts through the manager into a fresh file; its seconds.
double ManagerOnce(const char* key)
{
    const std::string path = FreshPath("manager");
    UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    db->OpenDatabase(path.c_str(), key, key ? static_cast<int>(std::strlen(key)) : 0);
    db->ExecDML(kCreate);
    const auto start = Clock::now();
    int32_t id = -1;
    char name[32];
    db->StartTransaction();
    for (int i = 0; i < kRows; ++i)
    {
        UDBStatement* st = db->CompileStatement(&id, kInsert);
        std::snprintf(name, sizeof(name), "row-%d", i);
        st->BindText(1, name);
        st->BindDouble(2, i * 0.5);
        st->BindInt(3, i);
        st->Execute();
    }
    db->CommitTransaction();
    const double seconds = SecondsSince(start);
    UDBManagerFactory::ReleaseCurrentDataBase(db);
    return seconds;
}

// The same inserts through the sqlite3 C interface directly (prepare once,
// bind, step, reset).
double RawOnce(const char* key)
{
    const std::string path = FreshPath("raw");
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    key ? USqliteCodec::VfsName() : nullptr);
    if (key)
        sqlite3_key(db, key, static_cast<int>(std::strlen(key)));
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    const auto start = Clock::now();
    sqlite3_stmt* st = nullptr;
    char name[32];
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i)
    {
        sqlite3_reset(st);
        std::snprintf(name, sizeof(name), "row-%d", i);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, i * 0.5);
        sqlite3_bind_int(st, 3, i);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    const double seconds = SecondsSince(start);
    sqlite3_close(db);
    return seconds;
}

// Both in every iteration, so machine load hits them alike: "ratio" is the
// direct time over the manager's. The plain run's goal is at least 0.8; the
// keyed run shows what the cipher costs per page and has no goal of its own.
void Compare(benchmark::State& state, const char* key)
{
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double o = ManagerOnce(key);
        totals.Add(state, o, RawOnce(key));
    }
    paired_bench::Report(state, "manager", "raw", totals, key == nullptr ? 0.8 : 0.0);
}
} // namespace

static void BM_Sqlite_Insert100k_ManagerVsRawPlain(benchmark::State& s) { Compare(s, nullptr); }
static void BM_Sqlite_Insert100k_ManagerVsRawKeyed(benchmark::State& s) { Compare(s, "bench key"); }
BENCHMARK(BM_Sqlite_Insert100k_ManagerVsRawPlain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Insert100k_ManagerVsRawKeyed)->UseManualTime()->Unit(benchmark::kMillisecond);
