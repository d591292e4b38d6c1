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

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kRows = 10000;
using preset_bench::kCreate;
using preset_bench::kTable;

struct ItemData
{
    std::string strExamMode;
    std::int32_t nProbe = 0;
    std::string strName;
    double dValue = 0.0;
};

const UPersistFieldDef* ItemDefs()
{
    static const ItemData d;
    auto off = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kTable, "ExamModeID", off(&d.strExamMode), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "ProbeIndex", off(&d.nProbe), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Name", off(&d.strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kTable, "Value", off(&d.dValue), DB_DOUBLE, true, true, -1, false, "main"),
    };
    return defs;
}

std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;

class Item : public UPersistObject
{
public:
    Item() : UPersistObject(ItemDefs(), 4, &m_Data) { SetStmtID(&g_nInsertId, &g_nUpdateId); }
    UPersistObject* Clone() const override { return new Item(); }
    ItemData m_Data;
};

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
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/presetdatabenchXXXXXX";
        folder = mkdtemp(pattern);
    }
    const std::string path = folder + "/" + tag + ".db";
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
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

void ReaderRead(benchmark::State& state)
{
    const std::string path = FilledFile("reader");
    UDBSession session(path.c_str());
    Item prototype;
    std::int64_t n_check = 0;
    {
        UPresetDataReader warm_up(&prototype);
        warm_up.Read(&session, nullptr);
    }
    for (auto _ : state)
    {
        UPresetDataReader reader(&prototype);
        reader.Read(&session, nullptr);
        for (; reader.HasData(); reader.Next())
            n_check += static_cast<Item*>(*reader)->m_Data.nProbe;
    }
    benchmark::DoNotOptimize(n_check);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RawRead(benchmark::State& state)
{
    const std::string path = FilledFile("rawread");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::int64_t n_check = 0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ItemData>> rows;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ExamModeID,ProbeIndex,Name,Value,rowid FROM PresetItem", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            auto d = std::make_unique<ItemData>();
            const unsigned char* t = sqlite3_column_text(st, 0);
            d->strExamMode = t ? reinterpret_cast<const char*>(t) : "";
            d->nProbe = sqlite3_column_int(st, 1);
            t = sqlite3_column_text(st, 2);
            d->strName = t ? reinterpret_cast<const char*>(t) : "";
            d->dValue = sqlite3_column_double(st, 3);
            n_check += d->nProbe + sqlite3_column_int64(st, 4);
            rows.push_back(std::move(d));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(n_check);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SaverSave(benchmark::State& state)
{
    const std::string path = FilledFile("saver");
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < kRows; ++i)
    {
        items.push_back(std::make_unique<Item>());
        Fill(items.back()->m_Data, i);
    }
    UDBSession session(path.c_str());
    // A service's session stays open, so its statements are compiled once:
    // the first batch runs before the timing, as RawSave's first would.
    auto save_all = [&] {
        UPresetDataSaver saver;
        for (auto& item : items)
            saver.Update(item.get());
        session.StartTransaction();
        const bool ok = saver.Save(&session);
        session.CommitTransaction();
        return ok;
    };
    save_all();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(save_all());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RawSave(benchmark::State& state)
{
    const std::string path = FilledFile("rawsave");
    std::vector<ItemData> items(kRows);
    for (int i = 0; i < kRows; ++i)
        Fill(items[i], i);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    auto save_all = [&] {
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM PresetItem;", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO main.PresetItem (ExamModeID,ProbeIndex,Name,Value) VALUES(?1,?2,?3,?4);",
                           -1, &st, nullptr);
        for (const ItemData& d : items)
            InsertRow(st, d);
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    };
    save_all();
    for (auto _ : state)
        save_all();
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
} // namespace

// Peers: the sqlite3 C interface directly; the goal is at least 0.8 of
// their speed.
static void BM_PresetData_Read10k_RawSqlite(benchmark::State& s) { RawRead(s); }
static void BM_PresetData_Read10k_Reader(benchmark::State& s) { ReaderRead(s); }
static void BM_PresetData_Save10k_RawSqlite(benchmark::State& s) { RawSave(s); }
static void BM_PresetData_Save10k_Saver(benchmark::State& s) { SaverSave(s); }
BENCHMARK(BM_PresetData_Read10k_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Read10k_Reader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Save10k_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetData_Save10k_Saver)->Unit(benchmark::kMillisecond);
