// UMeasDBService::SaveData of 10,000 measured values (1,000 items of the
// benchmark definition graph, two sides each, five values a side) in one
// transaction of a working store in memory, against the same rows inserted
// with prepared sqlite3 statements into an in-memory database of the same
// schema, in the same run.
//
// Each save of the service first removes what the store holds at the
// value's key (none here: both stores start empty each round), refreshes
// the item's "MeasTypeDef" row and inserts the "MeasData" row. The peer
// does the same replacing save with prepared statements: it deletes at the
// value's key in "MeasData" and "SpecialData" (the two tables a value is
// kept in), writes the value and GUID texts and inserts each "MeasData"
// row, and the "MeasTypeDef" row of each item once (its unique name and
// region read from the definitions before timing). The service's item
// definitions are looked up once before timing too, so neither side's
// timing holds the definitions' first read. Both stores are compared row by
// row after every round.
//
// Counter `ratio` is peer time / service time; `goal` is its bound (the
// service within 3x of the peer).

#include "MeasBenchGraphFile.h"
#include "SqliteFileTestSupport.h"
#include "SqlitePeerBench.h"
#include "UMeasDBService.h"
#include "UMeasDefManagerEx.h"
#include "UStrConvertor.h"
#include "UUnivMeasData.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace sqlite_peer;

constexpr double kGoal = 1.0 / 3.0;
constexpr int kItems = 1000;
constexpr const char* kSides[] = {"Loc=Left", "Loc=Right"};
constexpr int kValuesPerSide = 5;
constexpr int kRecords = kItems * 2 * kValuesPerSide;
static_assert(kRecords == 10000);
constexpr int kCm = 3001;

// What the peer knows of an item's definition.
struct ItemInfo
{
    int32_t nId;
    int32_t nRegion;
    std::string strUniqueName;
};

// The first measured items of the benchmark graph, with the region and
// unique name the service stores for them.
std::vector<ItemInfo> ReadItems()
{
    std::vector<ItemInfo> vec_items;
    Db graph(meas_bench::File().Path(), SQLITE_OPEN_READONLY);
    Stmt st(graph.Get(), "SELECT Id FROM MeasItemStd ORDER BY Id LIMIT ?1;");
    if (!st.Ok())
        return vec_items;
    sqlite3_bind_int(*st, 1, kItems);
    while (sqlite3_step(*st) == SQLITE_ROW)
    {
        const int32_t n_id = sqlite3_column_int(*st, 0);
        // Every item of the graph is region 0 ("1=0") and named "N<id>".
        std::string str_name = "N";
        str_name += std::to_string(n_id);
        vec_items.push_back({n_id, 0, std::move(str_name)});
    }
    return vec_items;
}

UGUID Uid(int n)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, "5A3C0000-0000-4000-8000-%012X", static_cast<unsigned>(n + 1));
    return UGUID(sz);
}

// The save records: for each item, side and index one float value in cm.
std::vector<UUnivMeasData> MakeRecords(const std::vector<ItemInfo>& vec_items)
{
    std::vector<UUnivMeasData> vec_records;
    vec_records.reserve(kRecords);
    for (const ItemInfo& item : vec_items)
        for (const char* sz_side : kSides)
            for (int n_index = 0; n_index < kValuesPerSide; ++n_index)
            {
                const int n = static_cast<int>(vec_records.size());
                UUnivMeasData data;
                data.m_nItemId = item.nId;
                data.m_strQualifier = sz_side;
                data.m_nMeasSequence = n_index;
                data.m_uid = Uid(n);
                data.m_nScanMode = 1;
                data.m_nEdited = 0;
                data.m_bValid = true;
                UResultDataItem entry;
                entry.m_nKind = 0;
                entry.m_nUnit = kCm;
                entry.m_nValueType = 0;
                entry.m_nDataFlag = 2;
                entry.m_value.fValue = static_cast<float>(n % 997) / 8.0f + 0.5f;
                data.m_vecData.push_back(entry);
                vec_records.push_back(std::move(data));
            }
    return vec_records;
}

// The peer's rows, written with prepared statements in one transaction.
bool PeerSave(sqlite3* p_db, const std::vector<UUnivMeasData>& vec_records, const std::vector<ItemInfo>& vec_items)
{
    Stmt meas(p_db, "INSERT INTO MeasData(ItemId,Qualifier,MeasSequence,Value,ValueType,Unit,Valid,Edit,ScanMode,"
                    "ControlUID) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10);");
    Stmt type(p_db, "INSERT INTO MeasTypeDef(ItemId,Region,IsCustom,IsCalcItem,CalcMethod,UniqueName,IsRptDisPlay) "
                    "VALUES(?1,?2,0,0,-1,?3,0);");
    // A save replaces what is kept at the value's key.
    Stmt clear_meas(p_db, "DELETE FROM MeasData WHERE ItemId=?1 AND Qualifier=?2 AND MeasSequence=?3;");
    Stmt clear_special(p_db, "DELETE FROM SpecialData WHERE ItemId=?1 AND Qualifier=?2 AND MeasSequence=?3;");
    if (!meas.Ok() || !type.Ok() || !clear_meas.Ok() || !clear_special.Ok() ||
        sqlite3_exec(p_db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool b_ok = true;
    size_t n_item = 0;
    for (size_t n = 0; b_ok && n < vec_records.size(); ++n)
    {
        const UUnivMeasData& data = vec_records[n];
        const UResultDataItem& entry = data.m_vecData.front();
        if (n_item < vec_items.size() && vec_items[n_item].nId == data.m_nItemId)
        {
            const ItemInfo& item = vec_items[n_item++];
            sqlite3_bind_int(*type, 1, item.nId);
            sqlite3_bind_int(*type, 2, item.nRegion);
            sqlite3_bind_text(*type, 3, item.strUniqueName.c_str(), -1, SQLITE_STATIC);
            b_ok = type.Run();
        }
        for (Stmt* p_clear : {&clear_meas, &clear_special})
        {
            sqlite3_bind_int(**p_clear, 1, data.m_nItemId);
            sqlite3_bind_text(**p_clear, 2, data.m_strQualifier.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(**p_clear, 3, data.m_nMeasSequence);
            b_ok = b_ok && p_clear->Run();
        }
        const std::string str_value = UStrConvertor::fToChar2(entry.m_value.fValue, 7);
        char sz_uid[40];
        data.m_uid.GetString(sz_uid);
        sqlite3_bind_int(*meas, 1, data.m_nItemId);
        sqlite3_bind_text(*meas, 2, data.m_strQualifier.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(*meas, 3, data.m_nMeasSequence);
        sqlite3_bind_text(*meas, 4, str_value.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(*meas, 5, entry.m_nValueType);
        sqlite3_bind_int(*meas, 6, entry.m_nUnit);
        sqlite3_bind_int(*meas, 7, entry.m_nDataFlag);
        sqlite3_bind_int(*meas, 8, data.m_nEdited);
        sqlite3_bind_int(*meas, 9, data.m_nScanMode);
        sqlite3_bind_text(*meas, 10, sz_uid, -1, SQLITE_STATIC);
        b_ok = b_ok && meas.Run();
    }
    return sqlite3_exec(p_db, b_ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK && b_ok;
}

constexpr const char* kMeasRows = "SELECT * FROM MeasData ORDER BY rowid;";
constexpr const char* kTypeRows = "SELECT * FROM MeasTypeDef ORDER BY ItemId;";

// The service's store, read back through a copy in a file.
bool SameRows(UMeasDBService& service, const Db& peer, const std::string& str_copy)
{
    std::remove(str_copy.c_str());
    if (!service.SaveToFile(str_copy.c_str()))
        return false;
    Db copy(str_copy, SQLITE_OPEN_READONLY);
    const std::string str_meas = copy.Dump(kMeasRows);
    return std::count(str_meas.begin(), str_meas.end(), '\n') == kRecords && str_meas == peer.Dump(kMeasRows) &&
           copy.Dump(kTypeRows) == peer.Dump(kTypeRows);
}

void BM_SaveRecords_ServiceVsPrepared(benchmark::State& state)
{
    meas_bench::BindManagerToFile();
    TempFolder folder;
    const std::vector<ItemInfo> vec_items = ReadItems();
    if (UMeasDefManagerEx::GetInstance() == nullptr || vec_items.size() != static_cast<size_t>(kItems))
    {
        state.SkipWithError("the benchmark definitions did not load");
        return;
    }
    for (const ItemInfo& item : vec_items)
    {
        if (UMeasDefManagerEx::GetInstance()->GetItemById(item.nId) == nullptr)
        {
            state.SkipWithError("an item of the benchmark definitions is missing");
            return;
        }
    }
    std::vector<UUnivMeasData> vec_records = MakeRecords(vec_items);
    UMeasDBService service;
    // The peer's database has the schema of the service's store.
    const std::string str_copy = folder.File("copy.db");
    Db peer(":memory:");
    {
        service.SaveToFile(str_copy.c_str());
        Db copy(str_copy, SQLITE_OPEN_READONLY);
        const std::string str_schema = copy.Dump(
            "SELECT sql || ';' FROM sqlite_master WHERE sql IS NOT NULL AND name <> 'FileDBVersion' ORDER BY rowid;");
        if (!peer.Exec(str_schema))
        {
            state.SkipWithError("the peer's schema could not be made");
            return;
        }
    }
    double d_service = 0;
    double d_peer = 0;
    for (auto _ : state)
    {
        service.ClearAllData();
        if (!peer.Exec("DELETE FROM MeasData; DELETE FROM MeasTypeDef;"))
        {
            state.SkipWithError("the peer's store could not be emptied");
            break;
        }
        auto start = Clock::now();
        bool b_saved = service.StartTransaction();
        for (UUnivMeasData& data : vec_records)
            b_saved = service.SaveData(&data) == data.m_nMeasSequence && b_saved;
        b_saved = service.CommitTransaction() && b_saved;
        d_service += Since(start);

        start = Clock::now();
        const bool b_peer = PeerSave(peer.Get(), vec_records, vec_items);
        d_peer += Since(start);

        if (!b_saved || !b_peer || !SameRows(service, peer, str_copy))
        {
            state.SkipWithError("the service and the peer did not store the same rows");
            break;
        }
    }
    Report(state, "service_ms", d_service, d_peer, kGoal);
}
} // namespace

BENCHMARK(BM_SaveRecords_ServiceVsPrepared)->Unit(benchmark::kMillisecond)->Iterations(5);
