// Final-value cells of the measurement data handler against the three
// reads a cell is made of, done directly, in the same run: 100,000 cells of
// tag 52 over a store of 20,000 values (2,000 items with ten values each)
// against UMeasRptDataConvertor::GetItemStringValue (52), GetItemUnit and
// UDBInterface::GetEditField on the same store. Both sides must agree on
// every number before they are timed.
//
// Counter `ratio` is peer time / our time; `goal` its bound: the cells
// within 1.3 times the direct reads (ratio at least 0.769).
//
// What bounds the figures: a cell also parses its qualifier text, looks
// the report's display module up and finds the item's definition to tell
// measured from calculated items.

#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataHandler.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int32_t kHandlerFirstItem = 420000;
constexpr int32_t kHandlerItems = 2000;
constexpr int32_t kHandlerValuesPerItem = 10;
constexpr int kHandlerCells = 100000;
constexpr double kHandlerGoal = 1.0 / 1.3;

class HandlerBenchSetup
{
public:
    HandlerBenchSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::string str_script = "BEGIN;\n";
        for (int32_t n_item = kHandlerFirstItem; n_item < kHandlerFirstItem + kHandlerItems; ++n_item)
        {
            const std::string str_id = std::to_string(n_item);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(3001," + str_id + ");\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'H" + str_id + "','ABD','ABD.Handler." +
                          str_id + "',0,0,3001,0,0.0,100.0,'1=0');\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script))
            return;
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pStore->StartTransaction();
        for (int32_t i = 0; i < kHandlerItems; ++i)
        {
            for (int32_t n_index = 0; n_index < kHandlerValuesPerItem; ++n_index)
            {
                const float f_value = 1.0F + static_cast<float>((i + n_index) % 900) * 0.1F + 0.003F;
                if (!meas_value_saver::SaveOneValue(*m_pStore, kHandlerFirstItem + i, n_index, 3001, f_value))
                    return;
            }
        }
        m_pStore->CommitTransaction();
        // The data manager owns the working database from here on.
        UMeasDataManager::Instance()->RegisterMeasDB(m_pStore.release());
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 1;
        m_pReport = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 1, 1, 1, 1, "", info);
        URptDataHandlerBase::SetCurrentReportDataManager(m_pReport.get());
        m_pHandler = std::make_unique<UMeasDataHandler>(false);
        m_bOk = m_pReport->GetDBInterface() != nullptr;
    }
    ~HandlerBenchSetup()
    {
        m_pHandler.reset();
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        m_pReport.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    }
    HandlerBenchSetup(const HandlerBenchSetup&) = delete;
    HandlerBenchSetup& operator=(const HandlerBenchSetup&) = delete;

    bool Ok() const { return m_bOk; }
    UDBInterface* Query() const { return m_pReport->GetDBInterface(); }
    UMeasDataHandler* Handler() const { return m_pHandler.get(); }

private:
    TempFolder m_folder;
    std::unique_ptr<UDBMeasManage> m_pStore;
    std::unique_ptr<UReportDataManagerV2> m_pReport;
    std::unique_ptr<UMeasDataHandler> m_pHandler;
    bool m_bOk = false;
};

HandlerBenchSetup& TheHandlerBenchSetup()
{
    static ScopedAssertRecorder s_quiet;
    static HandlerBenchSetup s_setup;
    return s_setup;
}

void BM_HandlerFinalValueCells(benchmark::State& state)
{
    HandlerBenchSetup& setup = TheHandlerBenchSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the report could not be made");
        return;
    }
    std::string str_text;
    auto ours = [&](std::vector<float>& vec_out) {
        for (int i = 0; i < kHandlerCells; ++i)
        {
            setup.Handler()->GetMeasValueStr(kHandlerFirstItem + i % kHandlerItems, 52, "", str_text);
            vec_out[static_cast<size_t>(i)] = std::strtof(str_text.c_str(), nullptr);
        }
    };
    UMeasQualifier none;
    UMeasRptDataConvertor convertor(setup.Query(), &none, 0);
    std::string str_peer;
    std::string str_unit;
    auto peer = [&](std::vector<float>& vec_out) {
        for (int i = 0; i < kHandlerCells; ++i)
        {
            const int32_t n_item = kHandlerFirstItem + i % kHandlerItems;
            convertor.GetItemStringValue(52, n_item, str_peer);
            convertor.GetItemUnit(n_item, str_unit);
            const bool b_edited = setup.Query()->GetEditField(n_item, 0, &none);
            vec_out[static_cast<size_t>(i)] = std::strtof(str_peer.c_str(), nullptr) + (b_edited ? 1e6F : 0.0F);
        }
    };
    state.counters["cells"] = kHandlerCells;
    Race(state, kHandlerCells, ours, peer, "ours_ms", kHandlerGoal);
}
BENCHMARK(BM_HandlerFinalValueCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
