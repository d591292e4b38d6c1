// Inserting 100,000 rows in one transaction: through the manager's pooled
// statement against the sqlite3 C interface used directly, plain and keyed.

#include "UDBManage.h"
#include "UDBManagerFactory.h"
#include "UDBStatement.h"
#include "USqliteCodec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

void Manager(benchmark::State& state, const char* key)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string path = FreshPath("manager");
        UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
        db->OpenDatabase(path.c_str(), key, key ? static_cast<int>(std::strlen(key)) : 0);
        db->ExecDML(kCreate);
        state.ResumeTiming();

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

        state.PauseTiming();
        UDBManagerFactory::ReleaseCurrentDataBase(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void Raw(benchmark::State& state, const char* key)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string path = FreshPath("raw");
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        key ? USqliteCodec::VfsName() : nullptr);
        if (key)
            sqlite3_key(db, key, static_cast<int>(std::strlen(key)));
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();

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

        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
} // namespace

// Peer: the sqlite3 C interface directly (prepare once, bind, step, reset).
static void BM_Sqlite_Insert100k_RawPlain(benchmark::State& s) { Raw(s, nullptr); }
static void BM_Sqlite_Insert100k_ManagerPlain(benchmark::State& s) { Manager(s, nullptr); }
// Peer for the keyed run: the same direct calls on a keyed file.
static void BM_Sqlite_Insert100k_RawKeyed(benchmark::State& s) { Raw(s, "bench key"); }
static void BM_Sqlite_Insert100k_ManagerKeyed(benchmark::State& s) { Manager(s, "bench key"); }
BENCHMARK(BM_Sqlite_Insert100k_RawPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Insert100k_ManagerPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Insert100k_RawKeyed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Insert100k_ManagerKeyed)->Unit(benchmark::kMillisecond);
