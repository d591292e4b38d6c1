// The structured-report export of an exam against the store's own read of
// the same rows, in the same run: 2,000 stored rows of 200 measurement
// items on two sides for three fetuses (every item, side and fetus has its
// first measurement, the first 800 combinations a second one), exported by
// GetMeasDataForDicom, against GetAllMeasData over the same store, which
// is the floor of any export.
//
// Counter `ratio` is peer time / ours; `goal` its bound: the export within
// 20 times the plain read (ratio at least 0.05). Both sides count the rows
// they took in (the export: the filled measurement slots of its records),
// and the counts must agree before they are timed.
//
// What bounds the figure: every record asks the store a few questions (its
// final value and scan mode, display method, growth percentile) where the
// peer reads each row once; the lookup of a row's record is by item and
// qualifier text, so it adds no term that grows with the square of the
// records.

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UDcmSRMeasInfo.h"
#include "UMeasDBData.h"
#include "UMeasDBTransfer.h"
#include "UMeasDcmInterface.h"
#include "UMeasPatientInfoDataDef.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kItems = 200;
constexpr int32_t kFirstItem = 9820001;
constexpr int32_t kOperation = 9820000;
constexpr int32_t kFetuses = 3;
constexpr int32_t kRows = 2000;
constexpr double kGoal = 0.05;

std::string ItemRows()
{
    std::ostringstream sql;
    sql << "INSERT INTO DAGNodeType VALUES(" << kOperation << ",30,'');\n"
        << "INSERT INTO MeasDAG VALUES(2001," << kOperation << ");\n"
        << "INSERT INTO MeasOpStd VALUES(" << kOperation << ",'SR','SR','SR.MOP.Bench',-1,-1,1,1,1,'1=0');\n";
    for (int32_t i = 0; i < kItems; ++i)
    {
        const int32_t n_id = kFirstItem + i;
        sql << "INSERT INTO DAGNodeType VALUES(" << n_id << ",20,'');\n"
            << "INSERT INTO MeasDAG VALUES(" << kOperation << "," << n_id << ");\n"
            << "INSERT INTO MeasItemStd VALUES(" << n_id << ",'Item " << i << "','','SR.Bench." << i
            << "',0,-2,3001,0,0.0,1000.0,'');\n";
    }
    return sql.str();
}

std::string StoreRows()
{
    static const char* const kSides[] = {"Left", "Right"};
    std::ostringstream sql;
    sql << "BEGIN;\n";
    std::ifstream schema(std::string(TEST_DATA_DIR) + "/store/store.schema");
    sql << schema.rdbuf();
    sql << "INSERT INTO FileDBVersion VALUES ('',21,'.PID','FileDBVersion',10020);\n";
    int n_rows = 0;
    int n_uid = 0;
    for (int32_t n_sequence = 0; n_sequence < 2 && n_rows < kRows; ++n_sequence)
    {
        for (int32_t i = 0; i < kItems && n_rows < kRows; ++i)
        {
            for (int32_t n_side = 0; n_side < 2 && n_rows < kRows; ++n_side)
            {
                for (int32_t n_fetus = 0; n_fetus < kFetuses && n_rows < kRows; ++n_fetus, ++n_rows)
                {
                    char sz_uid[40];
                    std::snprintf(sz_uid, sizeof sz_uid, "00000000-0000-0000-0000-%012d", ++n_uid);
                    sql << "INSERT INTO MeasData VALUES(" << kFirstItem + i << ",'Fetus=" << char('A' + n_fetus)
                        << ";Loc=" << kSides[n_side] << "'," << n_sequence << ",'" << (i % 97) + 0.25 * n_sequence
                        << "',0,3001,2,0,1,'" << sz_uid << "');\n";
                }
            }
        }
    }
    sql << "PRAGMA user_version=10020;\nCOMMIT;\n";
    return sql.str();
}

// The definitions and the loaded store, made once for the process: the
// benchmark function runs several times, and the definition manager keeps
// the file it first read.
struct Exam
{
    Exam()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        if (!meas_store_peer::BindDefinitions(folder, ItemRows()))
        {
            strError = "the definition file cannot be made";
            return;
        }
        const std::string str_store = folder.File("exam.db");
        if (RunSqliteCli(str_store, StoreRows()).status != 0)
        {
            strError = "the store file cannot be made";
            return;
        }
        pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        if (!UMeasDBTransfer::LoadMeasData(pStore.get(), str_store.c_str(), false))
            strError = "the store cannot be loaded";
    }

    ScopedAssertRecorder asserts;
    TempFolder folder;
    std::unique_ptr<UDBMeasManage> pStore;
    std::string strError;
};

void BM_SrExportAgainstStoreRead(benchmark::State& state)
{
    static Exam exam;
    if (!exam.strError.empty())
    {
        state.SkipWithError(exam.strError.c_str());
        return;
    }
    UMeasDcmInterface exporter(exam.pStore.get());
    auto ours = [&] {
        std::vector<UDcmSRMeasInfo> records;
        exporter.GetMeasDataForDicom(kFetuses, records);
        int64_t n_slots = 0;
        for (const UDcmSRMeasInfo& record : records)
        {
            for (size_t slot = 1; slot < UDcmSRMeasInfo::VALUE_SLOTS; ++slot)
                n_slots += record.m_strValues[slot].empty() ? 0 : 1;
        }
        return n_slots;
    };
    auto peer = [&] {
        std::vector<UMeasDBData> rows;
        exam.pStore->GetAllMeasData(&rows);
        return static_cast<int64_t>(rows.size());
    };
    paired_bench::Compare(state, "export", ours, "store_read", peer, kGoal);
}
BENCHMARK(BM_SrExportAgainstStoreRead)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
