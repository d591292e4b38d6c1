// Saving 100,000 persist objects through a session and reading them back
// into objects, against the sqlite3 C interface used directly (prepare once,
// bind, step; then one select read column by column) in the same run. Both
// write into a fresh file inside one transaction.

#include "PairedBench.h"
#include "UDBManage.h"
#include "UDBManagerFactory.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPersistObject.h"
#include "UTableDef.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kRows = 100000;
const char kCreate[] = "CREATE TABLE Item(Id INTEGER, Name TEXT, Value REAL, Code INTEGER);";

// The names and order match the columns in kCreate, and ItemDefs refers to them by the same names.
// A column added here also needs a place in kCreate, in Item and Fill, in the count in kTable and
// in the SQL of RawOnce.
const UTableFieldDef kColumns[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
    {"Code", DB_INT64, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kTable = {"Item", kColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

struct Item
{
    std::int32_t nId = 0;
    std::string strName;
    double dValue = 0.0;
    std::int64_t nCode = 0;
};

// Describes where each column lives inside an Item as a byte offset, so one set of definitions
// serves different Item objects, such as the one saved from and the one loaded into in
// ObjectsOnce.
std::vector<UPersistFieldDef> ItemDefs()
{
    Item i;
    // Measures the distance from the start of the local Item to a member: nId comes first, so its
    // offset is 0. Only addresses are used, never the values of i.
    auto off = [&](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&i));
    };
    return {
        UPersistFieldDef(&kTable, "Id", off(&i.nId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Name", off(&i.strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Value", off(&i.dValue), DB_DOUBLE, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Code", off(&i.nCode), DB_INT64, true, true, -1, false, "main"),
    };
}

// Makes the folder on the first call and reuses it afterwards. The same tag gives the same path
// each time, so the old file and its journal are removed first; otherwise CREATE TABLE would meet
// the existing table and old rows would be read back too.
std::string FreshPath(const char* tag)
{
    static std::string folder;
    if (folder.empty())
    {
        // mkdtemp overwrites the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/zufpersistbenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    const std::string path = folder + "/" + tag + ".db";
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return path;
}

// For i = 3 this gives 3, "item-3", 1.5 and 10000000003. The code is too large for 32 bits, so a
// narrowed column would show up in the checksum.
void Fill(Item& item, int i)
{
    item.nId = i;
    item.strName = "item-" + std::to_string(i);
    item.dValue = i * 0.5;
    item.nCode = 10000000000LL + i;
}

using paired_bench::Clock;
using paired_bench::SecondsSince;

// One save and reload through persist objects into a fresh file; its
// seconds. check sums what was read back.
double ObjectsOnce(std::int64_t& check)
{
    const std::vector<UPersistFieldDef> defs = ItemDefs();
    const std::string path = FreshPath("objects");
    UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    db->OpenDatabase(path.c_str(), nullptr, 0);
    db->ExecDML(kCreate);
    double seconds = 0;
    {
        // The inner block ends the session before the database it points to is released.
        UDBSession session(db, nullptr);
        const auto start = Clock::now();
        // Handed over by address and declared before obj, so both outlive it and keep their values
        // from one Save to the next.
        std::int32_t n_insert_id = -1;
        std::int32_t n_update_id = -1;
        Item item;
        // Bound to item by address: Fill changes item in place and the same obj saves each row.
        UPersistObject obj(defs.data(), static_cast<std::int32_t>(defs.size()), &item);
        obj.SetStmtID(&n_insert_id, &n_update_id);
        db->StartTransaction();
        for (int i = 0; i < kRows; ++i)
        {
            Fill(item, i);
            obj.SetRowData(0);
            obj.Save(&session);
        }
        db->CommitTransaction();

        Item back;
        UPersistObject reader(defs.data(), static_cast<std::int32_t>(defs.size()), &back);
        // A null record set ends the loop at once and leaves check at 0, which the comparison in
        // the benchmark then reports.
        for (UDBRecordSet* rs = db->ExecQuery(reader.GetSelectSQL(), false); rs != nullptr && !rs->AtEnd();
             rs->StepRow())
        {
            reader.Load(rs, false);
            check += back.nCode;
        }
        seconds = SecondsSince(start);
    }
    UDBManagerFactory::ReleaseCurrentDataBase(db);
    return seconds;
}

// The same through the sqlite3 C interface directly.
double RawOnce(std::int64_t& check)
{
    const std::string path = FreshPath("raw");
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    // Started after opening and table creation, as in ObjectsOnce, so both sides time the same
    // span; preparing the statements counts.
    const auto start = Clock::now();

    Item item;
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO main.Item (Id,Name,Value,Code ) VALUES(?1,?2,?3,?4);", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i)
    {
        Fill(item, i);
        // A statement that has been stepped must be reset before it accepts new bindings; on the
        // first pass this does nothing.
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, item.nId);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the next Fill overwrites strName.
        sqlite3_bind_text(st, 2, item.strName.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, item.dValue);
        sqlite3_bind_int64(st, 4, item.nCode);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);

    Item back;
    std::int64_t n_row = 0;
    sqlite3_prepare_v2(db, "SELECT Id,Name,Value,Code,rowid FROM Item", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
    {
        back.nId = sqlite3_column_int(st, 0);
        const unsigned char* name = sqlite3_column_text(st, 1);
        // The text pointer is valid only until the next step, so it is copied; a NULL column
        // becomes an empty string.
        back.strName = name ? reinterpret_cast<const char*>(name) : "";
        back.dValue = sqlite3_column_double(st, 2);
        back.nCode = sqlite3_column_int64(st, 3);
        n_row = sqlite3_column_int64(st, 4);
        check += back.nCode;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(n_row);
    const double seconds = SecondsSince(start);
    sqlite3_close(db);
    return seconds;
}
} // namespace

// Both in every iteration, so machine load hits them alike; both must read
// back the same values. "ratio" is the direct time over the objects' time;
// the goal is at least 0.8.
static void BM_Persist_SaveLoad100k_ObjectsVsRawSqlite(benchmark::State& state)
{
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        // Both functions only add to their sum, so each iteration starts from zero. A full read
        // gives 100000 * 10000000000 + 4999950000 = 1000004999950000, well within 64 bits.
        std::int64_t oursCheck = 0, rawCheck = 0;
        const double o = ObjectsOnce(oursCheck);
        const double p = RawOnce(rawCheck);
        if (oursCheck != rawCheck)
        {
            state.SkipWithError("the objects read back other values");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "objects", "raw", totals, 0.8);
}
BENCHMARK(BM_Persist_SaveLoad100k_ObjectsVsRawSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);
