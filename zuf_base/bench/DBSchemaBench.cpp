// Bringing a 100,000-row table up to a definition with one more column
// through the session's UpdateDBTable, against the same rebuild written as
// plain SQL statements through the sqlite3 C interface, in the same
// iterations.

#include "PairedBench.h"
#include "UDBSession.h"
#include "UTableDef.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kRows = 100000;

const UTableFieldDef kColumns[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, true, true},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Size", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Note", DB_STRING, true, 0, "none", 0.0f, false, false},
};
const char* const kIndex0[] = {"Name"};
const char* const* const kIndexes[] = {kIndex0};
const std::int32_t kIndexSizes[] = {1};
const UTableDef kDef = {"Exam", kColumns, 4, nullptr, 0, nullptr, kIndexes, kIndexSizes, 1, nullptr, nullptr, nullptr, 0};

// The same rebuild as plain statements.
const char kPlainRebuild[] =
    "SAVEPOINT rebuild;"
    "CREATE TABLE Untiltle_table (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Size INTEGER, "
    "Note TEXT DEFAULT 'none');"
    "INSERT INTO Untiltle_table (Id, Name, Size) SELECT Id, Name, Size FROM Exam;"
    "DROP TABLE Exam;"
    "ALTER TABLE Untiltle_table RENAME TO Exam;"
    "CREATE INDEX IF NOT EXISTS Exam_INDEX ON Exam(Name);"
    "RELEASE rebuild;";

std::string Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/zufschemabenchXXXXXX";
        folder = mkdtemp(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
    }
    return folder;
}

// The table before the upgrade, made once and copied for every round.
const std::string& Template()
{
    static std::string path;
    if (path.empty())
    {
        path = Folder() + "/template.db";
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE Exam (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Size INTEGER);"
                     "CREATE INDEX Exam_INDEX ON Exam(Name);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                     "INSERT INTO Exam(Name, Size) SELECT 'exam-' || i, i * 7 FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return path;
}

std::string FreshCopy()
{
    const std::string path = Folder() + "/work.db";
    std::filesystem::copy_file(Template(), path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

using paired_bench::Clock;
using paired_bench::SecondsSince;

// One upgrade of a fresh copy through the session; its seconds, or -1 when
// it failed.
double TimeSessionUpdate()
{
    const std::string path = FreshCopy();
    UDBSession session(path.c_str());
    const auto start = Clock::now();
    const bool done = session.UpdateDBTable(&kDef);
    const double seconds = SecondsSince(start);
    return done ? seconds : -1;
}

// The same upgrade of a fresh copy as plain statements.
double TimePlainRebuild()
{
    const std::string path = FreshCopy();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const auto start = Clock::now();
    const bool done = sqlite3_exec(db, kPlainRebuild, nullptr, nullptr, nullptr) == SQLITE_OK;
    const double seconds = SecondsSince(start);
    sqlite3_close(db);
    return done ? seconds : -1;
}

// Both sides in every iteration, so machine load hits them alike. "ratio" is
// the plain statements' time over the session's; the goal is at least 0.8.
void BM_UpdateDBTable_SessionVsPlainSqlite(benchmark::State& state)
{
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double o = TimeSessionUpdate();
        const double p = TimePlainRebuild();
        if (o < 0 || p < 0)
        {
            state.SkipWithError("an upgrade failed");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "session", "sqlite", totals, 0.8);
}
} // namespace

BENCHMARK(BM_UpdateDBTable_SessionVsPlainSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);
