// The copy step of a worksheet report build: the report data pack saves
// the live measurement store of 20,000 results to its temporary file with
// UMeasDBTransfer::SaveMeasData and loads the file into a new working store
// with LoadMeasData. The peer, in the same run, copies the same database
// (read once into an in-memory connection) to a file with sqlite3_backup
// and opens the file, reading its schema.
//
// What the copy does beyond the peer: the save checks the file's version
// and compares its schema, version rows and header settings with the live
// store's before it copies the live store's pages over the earlier copy
// (whose old pages go to the journal), and the load builds a new in-memory
// store, makes the same comparison and copies the file's pages into it.
//
// Counter `ratio` is peer time / copy time; `goal` is its bound (the copy
// within 4x of the backup).

#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBMeasManage.h"
#include "UMeasDBTransfer.h"
#include "UMeasQualifier.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace meas_store_peer;

constexpr int kCopyResults = 20000;
constexpr double kCopyGoal = 0.25;
constexpr int32_t kCopyItems[] = {6001, 6002, 100000001};

// The live store: results of three items over fetus, mass, side, wall and
// angle qualifiers, five saved values each, up to 20,000.
bool FillStore(UDBMeasManage& store)
{
    store.StartTransaction();
    int n_rows = 0;
    for (int n_fetus = 1; n_fetus <= 15; ++n_fetus)
        for (int n_mass = 1; n_mass <= 12; ++n_mass)
            for (int n_side = 1; n_side <= 2; ++n_side)
                for (int n_wall = 1; n_wall <= 3; ++n_wall)
                    for (int n_angle = 1; n_angle <= 2; ++n_angle)
                    {
                        UMeasQualifier qualifier;
                        qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
                        qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
                        qualifier.SetValueByCategory(QUAL_LOC, n_side);
                        qualifier.SetValueByCategory(QUAL_WALL, n_wall);
                        qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
                        for (const int32_t n_item : kCopyItems)
                            for (int n_index = 0; n_index < 5 && n_rows < kCopyResults; ++n_index, ++n_rows)
                                if (!meas_value_saver::SaveOneValue(store, n_item, n_index, 3001,
                                                                    1.0f + static_cast<float>(n_rows % 97), 2,
                                                                    qualifier.GetQualifier()))
                                    return false;
                    }
    store.CommitTransaction();
    return n_rows == kCopyResults;
}

int64_t CountResults(sqlite3* p_db)
{
    Stmt st(p_db, "SELECT COUNT(*) FROM MeasData");
    if (!st.Ok() || sqlite3_step(*st) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(*st, 0);
}

void BM_ReportStoreCopy_VsBackup(benchmark::State& state)
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    TempFolder folder;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/trend/trend-items.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str().empty() || !BindDefinitions(folder, "BEGIN;\n" + ss.str() + "COMMIT;\n"))
    {
        state.SkipWithError("the definitions could not be made");
        return;
    }
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 1;
    UDBMeasManage live(info);
    if (!FillStore(live))
    {
        state.SkipWithError("the live store could not be filled");
        return;
    }
    std::unique_ptr<Db> p_memory = CopyToMemory(&live, folder);
    if (p_memory == nullptr || CountResults(p_memory->Get()) != kCopyResults)
    {
        state.SkipWithError("the peer could not read the store");
        return;
    }
    const std::string str_copy = folder.File("meas-copy.db");
    const std::string str_backup = folder.File("backup.db");
    double d_ours = 0;
    double d_save = 0;
    double d_peer = 0;
    int n_round = 0;
    for (auto _ : state)
    {
        std::remove(str_backup.c_str());
        bool b_ours = false;
        int64_t n_peer_rows = -1;
        std::unique_ptr<UDBMeasManage> p_copy;
        auto ours = [&] {
            const auto start = Clock::now();
            // Over the copy the previous build left, as every later build.
            b_ours = UMeasDBTransfer::SaveMeasData(&live, str_copy.c_str());
            d_save += Since(start);
            p_copy = std::make_unique<UDBMeasManage>(info);
            b_ours = b_ours && UMeasDBTransfer::LoadMeasData(p_copy.get(), str_copy.c_str(), false);
            d_ours += Since(start);
        };
        auto peer = [&] {
            const auto start = Clock::now();
            {
                Db file(str_backup);
                sqlite3_backup* p = sqlite3_backup_init(file.Get(), "main", p_memory->Get(), "main");
                if (p != nullptr)
                {
                    sqlite3_backup_step(p, -1);
                    sqlite3_backup_finish(p);
                }
            }
            Db opened(str_backup, SQLITE_OPEN_READONLY);
            Stmt schema(opened.Get(), "SELECT COUNT(*) FROM sqlite_master");
            if (schema.Ok() && sqlite3_step(*schema) == SQLITE_ROW)
                n_peer_rows = CountResults(opened.Get());
            d_peer += Since(start);
        };
        if (n_round++ % 2 == 0)
        {
            ours();
            peer();
        }
        else
        {
            peer();
            ours();
        }
        std::vector<UMeasDBData> vec_rows;
        if (!b_ours || n_peer_rows != kCopyResults || !p_copy->GetAllMeasData(&vec_rows) ||
            static_cast<int>(vec_rows.size()) != kCopyResults)
        {
            state.SkipWithError("the copy and the backup do not hold the same results");
            break;
        }
    }
    Report(state, "copy_ms", d_ours, d_peer, kCopyGoal);
    // The two halves of the copy.
    state.counters["save_ms"] = d_save * 1000 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = (d_ours - d_save) * 1000 / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(BM_ReportStoreCopy_VsBackup)->Unit(benchmark::kMillisecond)->Iterations(10);
