// The report query: the final values of 500 items with 6 stored values each
// read through UDBInterface::GetFinalMeasValue from a working store of
// 20,000 value rows, against a hand-written prepared sqlite3 SELECT of the
// same rows with the mean computed here, in the same run.
//
// The 500 items are measured items whose definitions show their average,
// so both sides read six rows per item and average the in-range ones. The
// peer reads a copy of the same store (saved to a file by the store's own
// transfer and loaded into an in-memory connection), so both work on the
// same rows and indexes. What the interface does beyond the peer: it asks
// the store for the item's display method (the saved method rows, then the
// definitions), looks the item up in the definitions, goes through the store's row objects and converts every
// row's unit to the first row's.
//
// Counter `ratio` is peer time / interface time; `goal` is its bound (the
// interface within 4x of the peer).

#include "ScopedAssertRecorder.h"
#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr double kGoal = 0.25;
constexpr int kReportItems = 500;
constexpr int kIndices = 6;
constexpr int kStoreRows = 20000;
constexpr int32_t kFirstReportItem = 200000;
constexpr int32_t kFirstOtherItem = 300000;
constexpr const char* kQualifier = "Loc=Left";

UUnivMeasData ValueRecord(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value,
                          int32_t n_state)
{
    return meas_value_saver::ValueRecord(n_item, n_index, 3001, f_value, n_state, str_qualifier);
}

// The store, its definitions and the peer's copy, made once per program.
class Setup
{
public:
    Setup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // The definition fixture plus the 500 report items: measured items
        // of the liver operation whose definitions show their average.
        std::string str_script = "BEGIN;\n";
        for (int i = 0; i < kReportItems; ++i)
        {
            const std::string str_id = std::to_string(kFirstReportItem + i);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(3001," + str_id + ");\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'R" + str_id + "','ABD','ABD.Report." +
                          str_id + "',0,-1,3001,0,0.0,100.0,'1=0');\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script))
            return;

        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pStore->StartTransaction();
        int n_rows = 0;
        for (int i = 0; i < kReportItems; ++i)
        {
            for (int k = 0; k < kIndices; ++k, ++n_rows)
            {
                // Every fifth value is out of range and left out of the mean.
                UUnivMeasData data = ValueRecord(kFirstReportItem + i, kQualifier, k,
                                                 static_cast<float>((i * 7 + k * 13) % 97) + 0.25f * k,
                                                 (i + k) % 5 == 0 ? 1 : 2);
                if (!m_pStore->SaveData(&data, false, nullptr))
                    return;
            }
        }
        for (int32_t n_item = kFirstOtherItem; n_rows < kStoreRows; ++n_item)
        {
            for (int k = 0; k < kIndices && n_rows < kStoreRows; ++k, ++n_rows)
            {
                UUnivMeasData data = ValueRecord(n_item, n_item % 2 ? "Loc=Right" : kQualifier, k, 1.5f * k, 2);
                if (!m_pStore->SaveData(&data, false, nullptr))
                    return;
            }
        }
        m_pStore->CommitTransaction();
        m_qualifier.SetQualifierString(kQualifier);
        m_qualifier.ParseQualifierString();

        m_pPeer = CopyToMemory(m_pStore.get(), m_folder);
        if (m_pPeer == nullptr)
            return;
        m_nStoreRows = n_rows;
        m_bOk = true;
    }

    // The interface's final values of the 500 items.
    void Ours(std::vector<float>& vec_out)
    {
        UDBInterface db(m_pStore.get());
        for (int i = 0; i < kReportItems; ++i)
        {
            UDBFloatData value;
            db.GetFinalMeasValue(value, kFirstReportItem + i, &m_qualifier);
            vec_out[i] = value.HasValue() ? value.GetValue() : NAN;
        }
    }

    // The same rows by a prepared SELECT, averaged here.
    void Peer(const Stmt& st, std::vector<float>& vec_out) const
    {
        for (int i = 0; i < kReportItems; ++i)
        {
            sqlite3_bind_int(*st, 1, kFirstReportItem + i);
            sqlite3_bind_text(*st, 2, kQualifier, -1, SQLITE_STATIC);
            double d_sum = 0;
            int n_count = 0;
            while (sqlite3_step(*st) == SQLITE_ROW)
            {
                if (sqlite3_column_int(*st, 1) == 2)
                {
                    d_sum += sqlite3_column_double(*st, 0);
                    ++n_count;
                }
            }
            sqlite3_reset(*st);
            vec_out[i] = n_count > 0 ? static_cast<float>(d_sum / n_count) : NAN;
        }
    }

    const Db& PeerDb() const { return *m_pPeer; }
    bool Ok() const { return m_bOk; }
    int StoreRows() const { return m_nStoreRows; }

private:
    TempFolder m_folder;
    std::unique_ptr<UDBMeasManage> m_pStore;
    std::unique_ptr<Db> m_pPeer;
    UMeasQualifier m_qualifier;
    int m_nStoreRows = 0;
    bool m_bOk = false;
};

Setup& TheSetup()
{
    static ScopedAssertRecorder s_quiet;
    static Setup s_setup;
    return s_setup;
}

void BM_ReportFinalValues(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the store or its copy could not be made");
        return;
    }
    Stmt st(setup.PeerDb().Get(), "SELECT Value, Valid FROM MeasData WHERE ItemId = ?1 AND Qualifier = ?2 "
                                  "AND MeasSequence >= 0 ORDER BY rowid");
    if (!st.Ok())
    {
        state.SkipWithError("the peer's SELECT does not compile");
        return;
    }
    state.counters["store_rows"] = setup.StoreRows();
    Race(
        state, kReportItems, [&](std::vector<float>& vec_out) { setup.Ours(vec_out); },
        [&](std::vector<float>& vec_out) { setup.Peer(st, vec_out); }, "ours_ms", kGoal);
}
BENCHMARK(BM_ReportFinalValues)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
