// Saving a working measurement store of 50,000 rows (spread over its ten
// tables) to a store file with UMeasDataTransfer::SaveData, against the
// same database copied to a file with sqlite3_backup, in the same run.
//
// Both write into a file that does not exist yet (the first save of an
// exam) and, in the second benchmark, over a store file that already holds
// an earlier copy of the exam (every later save). The peer's database is
// the working store itself, read into its own in-memory connection once
// before timing.
//
// What the save does beyond the backup: a new file is first created and
// checked in a transaction of its own, and the file's schema, version rows
// and header settings are compared with the working store's. Here they are
// the same, so the save copies the working store's pages as the backup
// does; a file that differs elsewhere gets the rows inserted table by
// table, every table and index B-tree built anew.
//
// Counter `ratio` is peer time / save time; `goal` is its bound (the save
// within 2x of the backup).

#include "SqliteFileTestSupport.h"
#include "SqlitePeerBench.h"
#include "UDBSession.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace sqlite_peer;

constexpr double kGoal = 0.5;

// Rows per table, in table order; 50,000 in all. The measured values make
// most of a store.
struct TableRows
{
    const char* szTable;
    int nRows;
};
constexpr TableRows kRows[] = {{"MeasData", 30000},      {"ControllerRelative", 5000}, {"SpecialData", 5000},
                               {"MeasTypeDef", 2000},    {"MeasMethodInfo", 2000},     {"FormulaInfo", 1000},
                               {"AssignData", 1000},     {"RptTemplateData", 1000},    {"MeasAnalysis", 2000},
                               {"ElasSpecialRptData", 1000}};

constexpr int TotalRows()
{
    int n = 0;
    for (const TableRows& t : kRows)
        n += t.nRows;
    return n;
}
static_assert(TotalRows() == 50000);

std::string Guid(int n)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, "%08X-1D2E-4F00-8A11-%012X", static_cast<unsigned>(n), static_cast<unsigned>(n * 7));
    return sz;
}

std::string Quoted(const std::string& str) { return "'" + str + "'"; }

// The values of row n of a table, as an SQL value list.
std::string RowValues(const std::string& str_table, int n)
{
    const std::string id = std::to_string(100000 + n / 6);
    const std::string qual = Quoted(n % 2 ? "Loc=Left" : "Loc=Right;Fetus=A");
    const std::string seq = std::to_string(n % 6);
    const std::string value = Quoted(std::to_string(n % 997) + ".1250000");
    if (str_table == "MeasData")
        return id + "," + qual + "," + seq + "," + value + ",0,3001,2,0,1," + Quoted(Guid(n));
    if (str_table == "ControllerRelative")
        return Quoted(Guid(n)) + "," + Quoted(Guid(n + 1000000));
    if (str_table == "SpecialData")
        return id + "," + qual + "," + seq + "," + std::to_string(n % 6) + "," + Quoted("note " + std::to_string(n));
    if (str_table == "MeasTypeDef")
        return id + ",3,0," + std::to_string(n % 2) + ",-1," + Quoted("GEN.Item" + std::to_string(n)) + ",1";
    if (str_table == "MeasMethodInfo")
        return id + "," + qual + "," + std::to_string(n % 4);
    if (str_table == "FormulaInfo")
        return id + "," + qual + ",1," + Quoted("Formula" + std::to_string(n));
    if (str_table == "AssignData")
        return Quoted(Guid(n + 2000000)) + ",'Name'," + value + ",3001,'Abdomen',0," + Quoted(Guid(n));
    if (str_table == "RptTemplateData")
        return "'Abdomen',1," + Quoted("picture" + std::to_string(n) + ".bmp") + "," + std::to_string(n);
    if (str_table == "MeasAnalysis")
        return Quoted(std::to_string(n)) + ",'Finding'," + Quoted("text of finding " + std::to_string(n));
    return id + ",0,1,2,0," + std::to_string(n) + "," + value + ",4004,1," + Quoted(Guid(n)) + ",''";
}

// The working store of the benchmark: a new in-memory store with every
// table filled.
bool FillWorking(UDBSession& session)
{
    UMeasDataServiceInit init(&session);
    if (!init.InitMeasDB() || !session.StartTransaction())
        return false;
    for (const TableRows& t : kRows)
        for (int n = 0; n < t.nRows; ++n)
            if (!session.ExecDML(
                    (std::string("INSERT INTO ") + t.szTable + " VALUES (" + RowValues(t.szTable, n) + ")").c_str()))
                return false;
    return session.CommitTransaction();
}

// sqlite3 copies a whole database from one connection to another.
bool Backup(sqlite3* p_from, sqlite3* p_to)
{
    if (p_from == nullptr || p_to == nullptr)
        return false;
    sqlite3_backup* p = sqlite3_backup_init(p_to, "main", p_from, "main");
    if (p == nullptr)
        return false;
    const int n_step = sqlite3_backup_step(p, -1);
    return sqlite3_backup_finish(p) == SQLITE_OK && n_step == SQLITE_DONE;
}

// sqlite3_backup of the in-memory database into the file.
bool BackupToFile(const Db& memory, const std::string& str_file)
{
    Db file(str_file);
    return file.Get() != nullptr && Backup(memory.Get(), file.Get());
}

// Rows of the ten tables in the file, -1 when it cannot be read.
int64_t CountRows(const std::string& str_file)
{
    Db db(str_file, SQLITE_OPEN_READONLY);
    int64_t n_rows = 0;
    for (const TableRows& t : kRows)
    {
        Stmt st(db.Get(), std::string("SELECT COUNT(*) FROM ") + t.szTable);
        if (!st.Ok() || sqlite3_step(*st) != SQLITE_ROW)
            return -1;
        n_rows += sqlite3_column_int64(*st, 0);
    }
    return n_rows;
}

// Same rows in the files (the save holds its version table besides).
bool SameStore(const std::string& str_saved, const std::string& str_backup)
{
    const char* const sz_rows = "SELECT * FROM MeasData ORDER BY rowid;";
    return CountRows(str_saved) == TotalRows() && CountRows(str_backup) == TotalRows() &&
           Db(str_saved, SQLITE_OPEN_READONLY).Dump(sz_rows) == Db(str_backup, SQLITE_OPEN_READONLY).Dump(sz_rows);
}

void SyncFolder(const std::string& str_folder)
{
    const int fd = ::open(str_folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// b_existing: each save goes over a store file that already holds the
// whole store; otherwise into a file that does not exist yet.
void SaveStore(benchmark::State& state, bool b_existing)
{
    TempFolder folder;
    UDBSession working(":memory:");
    const std::string str_seed = folder.File("seed.db");
    if (!FillWorking(working) || !UMeasDataTransfer::SaveData(&working, str_seed.c_str()))
    {
        state.SkipWithError("the working store could not be made");
        return;
    }
    // The peer's copy of the working store: the saved file read back into
    // an in-memory connection.
    Db memory(":memory:");
    if (memory.Get() == nullptr || !Backup(Db(str_seed, SQLITE_OPEN_READONLY).Get(), memory.Get()))
    {
        state.SkipWithError("the peer could not read the store");
        return;
    }
    const std::string str_saved = folder.File("saved.db");
    const std::string str_backup = folder.File("backup.db");
    double d_save = 0;
    double d_peer = 0;
    int n_round = 0;
    for (auto _ : state)
    {
        std::remove(str_saved.c_str());
        std::remove(str_backup.c_str());
        if (b_existing && (!UMeasDataTransfer::SaveData(&working, str_saved.c_str()) ||
                           !BackupToFile(memory, str_backup)))
        {
            state.SkipWithError("the earlier copies could not be written");
            break;
        }
        // The removals and earlier writes reach the disk before timing, and
        // the two take turns at going first, so neither pays for the other.
        SyncFolder(folder.Path());
        bool b_saved = false;
        bool b_backed_up = false;
        auto save = [&] {
            const auto start = Clock::now();
            b_saved = UMeasDataTransfer::SaveData(&working, str_saved.c_str());
            d_save += Since(start);
        };
        auto backup = [&] {
            const auto start = Clock::now();
            b_backed_up = BackupToFile(memory, str_backup);
            d_peer += Since(start);
        };
        if (n_round++ % 2 == 0)
        {
            save();
            backup();
        }
        else
        {
            backup();
            save();
        }
        if (!b_saved || !b_backed_up || !SameStore(str_saved, str_backup))
        {
            state.SkipWithError("the save and the backup do not hold the same rows");
            break;
        }
    }
    Report(state, "save_ms", d_save, d_peer, kGoal);
}

void BM_SaveStore_NewFile_VsBackup(benchmark::State& state) { SaveStore(state, false); }
void BM_SaveStore_OverExistingFile_VsBackup(benchmark::State& state) { SaveStore(state, true); }
} // namespace

BENCHMARK(BM_SaveStore_NewFile_VsBackup)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveStore_OverExistingFile_VsBackup)->Unit(benchmark::kMillisecond)->Iterations(10);
