// Reading 10,000 preset rows through UPresetDataReader and replacing them
// through UPresetDataSaver (inside one transaction, as a preset service runs
// it), against the sqlite3 C interface used directly in the same run: one
// select read column by column, and one prepared insert bound per row inside
// one transaction after emptying the table.

#include "UDBSession.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UPresetDataReader.h"
#include "UPresetDataSaver.h"
#include "PresetBenchTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Sets the rows in each file, the rows written per save and the item count reported, so the sides
// handle equal amounts.
constexpr int kRows = 10000;
using preset_bench::kCreate;
using preset_bench::kTable;

// The persistence layer reaches these members through the byte offsets in ItemDefs, so a member
// added or retyped here needs its entry there changed as well.
struct ItemData
{
    std::string strExamMode;
    std::int32_t nProbe = 0;
    std::string strName;
    double dValue = 0.0;
};

// Describes how the members of ItemData map to the columns of kTable. Each offset is the distance
// in bytes from the start of one static ItemData to a member, 0 for strExamMode, and it holds for
// every other ItemData, which lets Item pass the address of its own m_Data as the base.
const UPersistFieldDef* ItemDefs()
{
    static const ItemData d;
    auto off = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    // Static, because each Item is given a pointer to this array. The count of 4 passed in Item's
    // constructor must match the entries.
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kTable, "ExamModeID", off(&d.strExamMode), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "ProbeIndex", off(&d.nProbe), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Name", off(&d.strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Value", off(&d.dValue), DB_DOUBLE, true, true, -1, false, "main"),
    };
    return defs;
}

// All Items point at this one pair of ids, so a value stored through one Item is seen by the
// others.
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;

class Item : public UPersistObject
{
public:
    // The base class is constructed before m_Data, so at this point it can keep the address but
    // must not read through it.
    Item() : UPersistObject(ItemDefs(), 4, &m_Data) { SetStmtID(&g_nInsertId, &g_nUpdateId); }
    // The new Item has the same field map but default values; the contents of m_Data are not
    // carried over.
    UPersistObject* Clone() const override { return new Item(); }
    ItemData m_Data;
};

// Derives a row from its index alone, so both sides of a comparison work on equal data. Row 19
// gets an id ending in 100000000003 (19 % 16 is 3), probe 3, the name "item-19" and the value 9.5.
// The large literal does not fit a 32-bit int, so the sum is done in a wider type.
void Fill(ItemData& d, int i)
{
    d.strExamMode = "4B3E5C1A-0000-0000-0000-" + std::to_string(100000000000 + i % 16);
    d.nProbe = i % 8;
    d.strName = "item-" + std::to_string(i);
    d.dValue = i * 0.5;
}

// One row through a prepared insert of the four columns.
void InsertRow(sqlite3_stmt* st, const ItemData& d)
{
    // SQLite rejects new bindings on a statement that has been stepped and not reset. On a freshly
    // prepared statement the reset does nothing. Earlier bindings survive it, but all four are
    // overwritten below.
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, d.strExamMode.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, d.nProbe);
    sqlite3_bind_text(st, 3, d.strName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 4, d.dValue);
    sqlite3_step(st);
}

// A fresh file holding kRows rows, written by sqlite3 alone.
std::string FilledFile(const char* tag)
{
    // The folder is made on the first call and shared afterwards; the tag keeps the files of the
    // different sides apart.
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/presetdatabenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    const std::string path = folder + "/" + tag + ".db";
    // The same tag comes back whenever a side is constructed again, for the alone and the paired
    // benchmark as well as for repeated runs. With the old file in place CREATE TABLE would fail
    // and the table would grow to 20,000 rows.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    // Without an explicit transaction SQLite would commit each of the 10,000 inserts separately,
    // which makes the preparation far slower.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO PresetItem VALUES(?1,?2,?3,?4);", -1, &st, nullptr);
    ItemData d;
    for (int i = 0; i < kRows; ++i)
    {
        Fill(d, i);
        InsertRow(st, d);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Each side below prepares its file and connection once; one call is one
// timed pass.
class ReaderSide
{
public:
    // Members are initialised in the order they are declared, so the file is filled before the
    // session opens it, and m_Prototype exists by the time Warm uses it.
    ReaderSide() : m_Path(FilledFile("reader")), m_Session(m_Path.c_str()) { Warm(); }
    void operator()()
    {
        UPresetDataReader reader(&m_Prototype);
        reader.Read(&m_Session, nullptr);
        // The cast relies on the rows being Items, as the prototype is one. Summing a field
        // touches each row and gives a result the compiler cannot discard; one pass over the
        // 10,000 rows adds 35,000.
        for (; reader.HasData(); reader.Next())
            m_nCheck += static_cast<Item*>(*reader)->m_Data.nProbe;
        benchmark::DoNotOptimize(m_nCheck);
    }

private:
    // Reads once and drops the result, so that first-use costs, such as filling SQLite's page
    // cache, stay out of the timed passes.
    void Warm()
    {
        UPresetDataReader warm_up(&m_Prototype);
        warm_up.Read(&m_Session, nullptr);
    }
    std::string m_Path;
    UDBSession m_Session;
    Item m_Prototype;
    std::int64_t m_nCheck = 0;
};

class RawReadSide
{
public:
    RawReadSide() : m_Path(FilledFile("rawread")) { sqlite3_open(m_Path.c_str(), &m_pDb); }
    ~RawReadSide() { sqlite3_close(m_pDb); }
    RawReadSide(const RawReadSide&) = delete;
    RawReadSide& operator=(const RawReadSide&) = delete;
    void operator()()
    {
        // Each row gets its own heap object, kept until the pass ends, so allocating and freeing
        // the rows are both part of the time.
        std::vector<std::unique_ptr<ItemData>> rows;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_pDb, "SELECT ExamModeID,ProbeIndex,Name,Value,rowid FROM PresetItem", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            auto d = std::make_unique<ItemData>();
            const unsigned char* t = sqlite3_column_text(st, 0);
            // A NULL column gives a null pointer, from which a std::string must not be built. The
            // text is copied at once because SQLite's pointer does not outlast the next step.
            d->strExamMode = t ? reinterpret_cast<const char*>(t) : "";
            d->nProbe = sqlite3_column_int(st, 1);
            t = sqlite3_column_text(st, 2);
            d->strName = t ? reinterpret_cast<const char*>(t) : "";
            d->dValue = sqlite3_column_double(st, 3);
            m_nCheck += d->nProbe + sqlite3_column_int64(st, 4);
            rows.push_back(std::move(d));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(m_nCheck);
    }

private:
    std::string m_Path;
    sqlite3* m_pDb = nullptr;
    std::int64_t m_nCheck = 0;
};

class SaverSide
{
public:
    SaverSide() : m_Path(FilledFile("saver")), m_Session(m_Path.c_str())
    {
        for (int i = 0; i < kRows; ++i)
        {
            // Holding the Items by pointer keeps their addresses fixed while the vector grows, and
            // the saver is given those addresses in each pass.
            m_Items.push_back(std::make_unique<Item>());
            Fill(m_Items.back()->m_Data, i);
        }
        // A service's session stays open, so its statements are compiled
        // once: the first batch runs before the timing, as the raw side's
        // first would.
        (*this)();
    }
    void operator()()
    {
        // Each pass queues the same 10,000 Items in a new saver. The queueing is timed along with
        // the save.
        UPresetDataSaver saver;
        for (auto& item : m_Items)
            saver.Update(item.get());
        m_Session.StartTransaction();
        const bool ok = saver.Save(&m_Session);
        // The commit belongs to the timed pass, as it does on the raw side, so both pay for
        // writing the changes out.
        m_Session.CommitTransaction();
        benchmark::DoNotOptimize(ok);
    }

private:
    std::string m_Path;
    UDBSession m_Session;
    std::vector<std::unique_ptr<Item>> m_Items;
};

class RawSaveSide
{
public:
    // The vector starts with kRows default rows, which the loop fills by index. The body ends with
    // one pass, so the first write happens before timing, as in SaverSide.
    RawSaveSide() : m_Path(FilledFile("rawsave")), m_Items(kRows)
    {
        for (int i = 0; i < kRows; ++i)
            Fill(m_Items[i], i);
        sqlite3_open(m_Path.c_str(), &m_pDb);
        (*this)();
    }
    ~RawSaveSide() { sqlite3_close(m_pDb); }
    RawSaveSide(const RawSaveSide&) = delete;
    RawSaveSide& operator=(const RawSaveSide&) = delete;
    void operator()()
    {
        sqlite3_exec(m_pDb, "BEGIN;", nullptr, nullptr, nullptr);
        // Emptying the table first leaves 10,000 rows after each pass; without it the second pass
        // would end with 20,000.
        sqlite3_exec(m_pDb, "DELETE FROM PresetItem;", nullptr, nullptr, nullptr);
        // The insert is compiled once per pass and reused for all rows, so its cost is spread over
        // 10,000 inserts.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_pDb,
                           "INSERT INTO main.PresetItem (ExamModeID,ProbeIndex,Name,Value) VALUES(?1,?2,?3,?4);", -1,
                           &st, nullptr);
        for (const ItemData& d : m_Items)
            InsertRow(st, d);
        sqlite3_finalize(st);
        sqlite3_exec(m_pDb, "COMMIT;", nullptr, nullptr, nullptr);
    }

private:
    std::string m_Path;
    std::vector<ItemData> m_Items;
    sqlite3* m_pDb = nullptr;
};

template <class Side>
void Alone(benchmark::State& state)
{
    // Constructing the side before the loop keeps filling the file and the warm-up pass out of the
    // time.
    Side side;
    for (auto _ : state)
        side();
    // The rate counts rows, not passes: 20 iterations report 200,000 items.
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Both sides in every iteration, timed apart, so that a busy machine slows
// both alike: "ratio" is the raw side's time over ours, the goal 0.8.
template <class Ours, class Raw>
void Paired(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    // The two sides use different tags, so each has its own file and connection and neither holds
    // locks the other waits for.
    Ours ours;
    Raw raw;
    Clock::duration ours_time{};
    Clock::duration raw_time{};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours();
        // One reading ends the first side's time and starts the second's, so no time falls between
        // them.
        const auto t1 = Clock::now();
        raw();
        const auto t2 = Clock::now();
        ours_time += t1 - t0;
        raw_time += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours_time).count() / n;
    state.counters["sqlite3_ms"] = std::chrono::duration<double, std::milli>(raw_time).count() / n;
    // The ratio is taken from the summed times, not averaged over iterations, so one odd iteration
    // weighs only by its length. With 10 ms for ours and 8 ms for sqlite3 it is 0.8.
    state.counters["ratio"] = std::chrono::duration<double>(raw_time).count() /
                              std::chrono::duration<double>(ours_time).count();
    // The goal is only reported beside the ratio; a lower ratio does not make the benchmark fail.
    state.counters["goal"] = 0.8;
    state.SetLabel("vs sqlite3");
}
} // namespace

// Peers: the sqlite3 C interface directly; the goal is at least 0.8 of
// their speed (the paired rows carry it).
static void BM_PresetData_Read10k_RawSqlite(benchmark::State& s) { Alone<RawReadSide>(s); }
static void BM_PresetData_Read10k_Reader(benchmark::State& s) { Alone<ReaderSide>(s); }
static void BM_PresetData_Save10k_RawSqlite(benchmark::State& s) { Alone<RawSaveSide>(s); }
static void BM_PresetData_Save10k_Saver(benchmark::State& s) { Alone<SaverSide>(s); }
// The first template argument is the side whose time divides the other's, so swapping the two
// would invert the ratio.
static void BM_PresetData_Read10k_ReaderVsRawSqlite(benchmark::State& s) { Paired<ReaderSide, RawReadSide>(s); }
static void BM_PresetData_Save10k_SaverVsRawSqlite(benchmark::State& s) { Paired<SaverSide, RawSaveSide>(s); }
BENCHMARK(BM_PresetData_Read10k_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Read10k_Reader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Save10k_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Save10k_Saver)->Unit(benchmark::kMillisecond);
// The time shown for a paired benchmark covers both sides together; the ours_ms and sqlite3_ms
// counters give them separately.
BENCHMARK(BM_PresetData_Read10k_ReaderVsRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Save10k_SaverVsRawSqlite)->Unit(benchmark::kMillisecond);
