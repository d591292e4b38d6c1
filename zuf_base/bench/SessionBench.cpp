// Saving and reloading 100,000 rows through the database session against the
// sqlite3 C interface used directly on the same kind of file, in one run. The
// "VsRawSqlite" benchmarks run both sides in the same iterations and report
// "ratio": SQLite's time over the session's, the session's speed as a share
// of SQLite's.

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Rows written or read per pass on both sides, and the factor that turns iterations into items per
// second.
constexpr int kRows = 100000;
const char kCreate[] = "CREATE TABLE t(name TEXT, value REAL, code INTEGER);";
// Shared by the session and the raw inserts. The placeholders follow the order name, value, code,
// which RowDefs and the sqlite3_bind calls must keep.
const char kInsert[] = "INSERT INTO t(name, value, code) VALUES(?1, ?2, ?3);";

struct Row
{
    std::string name;
    double value = 0.0;
    std::int64_t code = 0;
};

// Member offsets of Row, taken from an instance (Row is not standard layout).
std::int64_t OffsetOf(const Row& r, const void* member)
{
    // Both pointers must belong to the same object. With 64-bit libstdc++, for example, the three
    // members come out at 0, 32 and 40.
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(&r);
}

const UPersistFieldDef* RowDefs()
{
    // Serves only for its member addresses; its contents don't matter. The entries below stand in
    // the order of the placeholders in kInsert.
    static const Row r;
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(nullptr, "name", OffsetOf(r, &r.name), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(nullptr, "value", OffsetOf(r, &r.value), DB_DOUBLE, true, true, -1, false, "main"),
        UPersistFieldDef(nullptr, "code", OffsetOf(r, &r.code), DB_INT64, true, true, -1, false, "main"),
    };
    return defs;
}

std::string Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array. The result is
        // copied into the string before the array goes away, and one folder then serves the whole
        // process.
        char pattern[] = "/tmp/zufsessionbenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    return folder;
}

std::string FreshPath(const char* tag)
{
    // The same tag gives the same path each time, so the old file must go or CREATE TABLE would
    // meet an existing table. A leftover journal goes too, as SQLite could try to roll it back
    // into the new database. Close earlier connections to the path before calling this.
    const std::string path = Folder() + "/" + tag + ".db";
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return path;
}

void SaveThroughSession(UDBSession& session)
{
    // Local, so each call starts again at -1 and no statement id is carried over from a session
    // that has been deleted.
    std::int32_t id = -1;
    Row row;
    // One transaction around all rows; otherwise SQLite would commit every insert separately and
    // the commits would swamp the cost being measured.
    session.StartTransaction();
    for (int i = 0; i < kRows; ++i)
    {
        row.name = "row-" + std::to_string(i);
        row.value = i * 0.5;
        row.code = i;
        // Called for every row with the same id variable, so the cost of getting the statement
        // from the manager is part of the session's time. The raw side prepares once.
        UDBStatement* st = session.GetDBManage()->CompileStatement(&id, kInsert);
        // The 3 must match the number of entries in RowDefs, and row must be filled first, because
        // the definitions locate its members by offset.
        session.PrepareStmt(st, RowDefs(), 3, &row);
        st->Execute();
    }
    session.CommitTransaction();
}

void SaveRaw(sqlite3* db)
{
    // The same single transaction as in SaveThroughSession, so both sides pay for one commit.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i)
    {
        const std::string name = "row-" + std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text; -1 means it runs up to the
        // terminating NUL.
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, i * 0.5);
        sqlite3_bind_int64(st, 3, i);
        sqlite3_step(st);
        // A stepped statement must be reset before it can be bound again; without this the binds
        // of the next row would be refused.
        sqlite3_reset(st);
    }
    // A statement left open would keep sqlite3_close from closing the connection.
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
}

void BM_SessionSaveRows(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Creating the file and the table is kept out of the measured time, which covers the
        // transaction with its inserts and commit.
        state.PauseTiming();
        const std::string path = FreshPath("session-save");
        auto* session = new UDBSession(path.c_str());
        session->ExecDML(kCreate);
        state.ResumeTiming();
        SaveThroughSession(*session);
        state.PauseTiming();
        // Closes the database untimed, and before the next pass removes the file at the same path.
        delete session;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteSaveRows(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string path = FreshPath("raw-save");
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        SaveRaw(db);
        state.PauseTiming();
        // Untimed, like the deletion of the session in BM_SessionSaveRows.
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One file for both readers, written once.
const std::string& ReadFile()
{
    static std::string path;
    // The first caller writes the file, later ones reuse it. Callers ask for the path before their
    // loop, so the writing is never timed.
    if (path.empty())
    {
        path = FreshPath("read");
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        SaveRaw(db);
        sqlite3_close(db);
    }
    return path;
}

std::int64_t ReloadRowsThroughSession(UDBSession& session)
{
    std::int64_t sum = 0;
    std::int64_t code = 0;
    // The call with a text starts the query and fetches the first row; calls with a null text
    // fetch the following rows until false ends the loop. An empty result skips the loop.
    bool more = session.Get(&code, DB_INT64, "SELECT code FROM t;");
    while (more)
    {
        sum += code;
        more = session.Get(&code, DB_INT64, static_cast<const char*>(nullptr));
    }
    // Names add their lengths to the sum, so the text really has to be delivered. For the 100,000
    // rows the codes give 4,999,950,000 and the names 888,890, together 5,000,838,890, which needs
    // 64 bits.
    std::string name;
    more = session.Get(&name, DB_STRING, "SELECT name FROM t;");
    while (more)
    {
        sum += static_cast<std::int64_t>(name.size());
        more = session.Get(&name, DB_STRING, static_cast<const char*>(nullptr));
    }
    return sum;
}

std::int64_t ReloadRowsRaw(sqlite3* db)
{
    std::int64_t sum = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT code FROM t;", -1, &st, nullptr);
    // Any result other than SQLITE_ROW ends the loop, an error as well as the normal end.
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT name FROM t;", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
    {
        // The text belongs to SQLite and is valid only until the next step. Copying it into a
        // std::string also matches what the session hands out. SaveRaw writes no NULL names, so
        // the pointer is not null for its rows.
        std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sum += static_cast<std::int64_t>(name.size());
    }
    sqlite3_finalize(st);
    return sum;
}

void BM_SessionReloadRows(benchmark::State& state)
{
    // Opened once before the loop, so only the two queries and their rows are measured.
    UDBSession session(ReadFile().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadRowsThroughSession(session));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteReloadRows(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(ReadFile().c_str(), &db);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadRowsRaw(db));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Times `ours` and `raw` in the same iterations and reports their ratio;
// both must come to the same sum.
template <typename Ours, typename Raw>
void CompareSideBySide(benchmark::State& state, Ours ours, Raw raw)
{
    using Clock = std::chrono::steady_clock;
    // Totals over all iterations. Only these two spans count towards the ratio; the comparison of
    // the sums lies outside both.
    double oursNs = 0;
    double rawNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const std::int64_t a = ours();
        const auto t1 = Clock::now();
        const std::int64_t b = raw();
        const auto t2 = Clock::now();
        if (a != b)
            state.SkipWithError("the session and SQLite disagree");
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Average per pass, and nanoseconds to milliseconds: 50,000,000 ns in one iteration is
    // reported as 50.
    const double n = static_cast<double>(state.iterations());
    state.counters["session_ms"] = oursNs / n / 1e6;
    state.counters["sqlite_ms"] = rawNs / n / 1e6;
    // Above 1 the session is the faster one. Raw 40 ms against session 50 ms gives 40 / 50 = 0.8,
    // exactly the goal, which is only reported beside it and not enforced here.
    state.counters["ratio"] = rawNs / oursNs;
    state.counters["goal"] = 0.8;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReloadRowsVsRawSqlite(benchmark::State& state)
{
    UDBSession session(ReadFile().c_str());
    sqlite3* db = nullptr;
    sqlite3_open(ReadFile().c_str(), &db);
    // The lambdas capture by reference, which is fine because they are used only during this call,
    // while the session and db are still open.
    CompareSideBySide(
        state, [&] { return ReloadRowsThroughSession(session); }, [&] { return ReloadRowsRaw(db); });
    sqlite3_close(db);
}

// Objects: a persist object per row, saved with its pooled insert and read
// back one object per call; the peer does the same work by hand.
const UTableFieldDef kObjColumns[] = {
    {"name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"value", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
    {"code", DB_INT64, false, 0, nullptr, 0.0f, false, false},
};
// Names the table and its three columns as kCreate makes them, so a change to one has to be made
// in the other.
const UTableDef kObjTable = {"t", kObjColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, 0};

const UPersistFieldDef* ObjDefs()
{
    // Only its addresses are used, as in RowDefs. These definitions differ in pointing to
    // kObjTable where RowDefs passes null.
    static const Row r;
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kObjTable, "name", OffsetOf(r, &r.name), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kObjTable, "value", OffsetOf(r, &r.value), DB_DOUBLE, true, true, -1, false, "main"),
        UPersistFieldDef(&kObjTable, "code", OffsetOf(r, &r.code), DB_INT64, true, true, -1, false, "main"),
    };
    return defs;
}

// Shared by all RowObjects through SetStmtID, so a new object does not bring statement ids of its
// own. They last as long as the program.
std::int32_t g_insertId = -1;
std::int32_t g_updateId = -1;

class RowObject : public UPersistObject
{
public:
    // The base class is constructed before m_row, so at this point it may keep the address but
    // must not read through it. The 3 matches the entries of ObjDefs.
    RowObject() : UPersistObject(ObjDefs(), 3, &m_row) { SetStmtID(&g_insertId, &g_updateId); }
    Row m_row;
};

void BM_SessionSaveObjects(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string path = FreshPath("session-objects");
        auto* session = new UDBSession(path.c_str());
        session->ExecDML(kCreate);
        state.ResumeTiming();
        RowObject obj;
        session->StartTransaction();
        for (int i = 0; i < kRows; ++i)
        {
            // One object is refilled for every row, so the loop measures saving and not the
            // construction of objects.
            obj.m_row.name = "row-" + std::to_string(i);
            obj.m_row.value = i * 0.5;
            obj.m_row.code = i;
            // Set back before each Save, so that the reused object is stored as a further row and
            // not taken for the one just saved.
            obj.SetRowData(0);
            session->Save(&obj);
        }
        session->CommitTransaction();
        state.PauseTiming();
        delete session;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

std::int64_t ReloadObjectsThroughSession(UDBSession& session)
{
    RowObject obj;
    UQueryExpression all;
    std::int64_t sum = 0;
    // The first call passes the expression, which carries no condition, and starts the query; null
    // then asks for the next row. Each call overwrites obj.m_row, so it is used before the next
    // call.
    for (bool row = session.Get(&all, obj); row; row = session.Get(nullptr, obj))
        sum += obj.m_row.code + static_cast<std::int64_t>(obj.m_row.name.size());
    return sum;
}

std::int64_t ReloadObjectsRaw(sqlite3* db)
{
    std::int64_t sum = 0;
    sqlite3_stmt* st = nullptr;
    // Reads the rowid as well as the three members, so that the peer fetches a fourth column for
    // each object.
    sqlite3_prepare_v2(db, "SELECT name,value,code,rowid FROM main.t", -1, &st, nullptr);
    Row row;
    std::int64_t rowid = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
    {
        row.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        row.value = sqlite3_column_double(st, 1);
        row.code = sqlite3_column_int64(st, 2);
        rowid = sqlite3_column_int64(st, 3);
        // rowid & 0 is always 0: it uses the value without changing the sum, which must equal the
        // session's. Row 12 adds 12 + 6 + 0 = 18, the 6 being the length of "row-12".
        sum += row.code + static_cast<std::int64_t>(row.name.size()) + (rowid & 0);
    }
    sqlite3_finalize(st);
    return sum;
}

void BM_SessionReloadObjects(benchmark::State& state)
{
    UDBSession session(ReadFile().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadObjectsThroughSession(session));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteReloadObjects(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(ReadFile().c_str(), &db);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReloadObjectsRaw(db));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReloadObjectsVsRawSqlite(benchmark::State& state)
{
    // The session and the raw connection are open on the same file at once; both sides only read
    // it.
    UDBSession session(ReadFile().c_str());
    sqlite3* db = nullptr;
    sqlite3_open(ReadFile().c_str(), &db);
    CompareSideBySide(
        state, [&] { return ReloadObjectsThroughSession(session); }, [&] { return ReloadObjectsRaw(db); });
    sqlite3_close(db);
}
} // namespace

// Peer of each session benchmark: the sqlite3 C interface used directly.
BENCHMARK(BM_SessionSaveObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionReloadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteReloadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionSaveRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSaveRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionReloadRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteReloadRows)->Unit(benchmark::kMillisecond);
// The two comparisons run on the library's own clock, so their main time covers both sides
// together; the separate figures are in session_ms and sqlite_ms.
BENCHMARK(BM_ReloadObjectsVsRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadRowsVsRawSqlite)->Unit(benchmark::kMillisecond);
