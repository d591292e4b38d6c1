// Report value cells against reading the values and printing them directly,
// in the same run: 100,000 cells of kind 52 (the value chosen by the item's
// report display method, in its display unit with its decimals and marks)
// against GetMeasValueByMethod (latest value) and snprintf with two
// decimals, over the same store of 2,000 items with one value each. Both
// sides must agree on every number before they are timed.
//
// Counter `ratio` is peer time / our time; `goal` its bound: the cells
// within 3 times the direct reads (ratio at least 0.333).
//
// What bounds the figures: a cell asks the store for the item's display
// method before it reads the value, and looks the item up in the
// definitions for its data type and display unit.

#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int32_t kValueTextFirstItem = 410000;
constexpr int32_t kValueTextItems = 2000;
constexpr int kValueTextCells = 100000;
constexpr double kValueTextGoal = 1.0 / 3.0;

class ValueTextSetup
{
public:
    ValueTextSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::string str_script = "BEGIN;\n";
        for (int32_t n_item = kValueTextFirstItem; n_item < kValueTextFirstItem + kValueTextItems; ++n_item)
        {
            const std::string str_id = std::to_string(n_item);
            str_script += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
            str_script += "INSERT INTO MeasDAG VALUES(3001," + str_id + ");\n";
            str_script += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'V" + str_id + "','ABD','ABD.Value." + str_id +
                          "',0,0,3001,0,0.0,100.0,'1=0');\n";
        }
        str_script += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_script))
            return;
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pStore->StartTransaction();
        for (int32_t i = 0; i < kValueTextItems; ++i)
        {
            const float f_value = 1.0F + static_cast<float>(i % 900) * 0.1F + 0.003F;
            if (!meas_value_saver::SaveOneValue(*m_pStore, kValueTextFirstItem + i, 0, 3001, f_value))
                return;
        }
        m_pStore->CommitTransaction();
        m_pQuery = std::make_unique<UDBInterface>(m_pStore.get());
        m_bOk = true;
    }
    bool Ok() const { return m_bOk; }
    UDBInterface* Query() const { return m_pQuery.get(); }

private:
    TempFolder m_folder;
    std::unique_ptr<UDBMeasManage> m_pStore;
    std::unique_ptr<UDBInterface> m_pQuery;
    bool m_bOk = false;
};

ValueTextSetup& TheValueTextSetup()
{
    static ScopedAssertRecorder s_quiet;
    static ValueTextSetup s_setup;
    return s_setup;
}

void BM_ValueTextCells(benchmark::State& state)
{
    ValueTextSetup& setup = TheValueTextSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the store could not be made");
        return;
    }
    UMeasQualifier none;
    UMeasRptDataConvertor convertor(setup.Query(), &none, 0);
    std::string str_text;
    auto ours = [&](std::vector<float>& vec_out) {
        for (int i = 0; i < kValueTextCells; ++i)
        {
            convertor.GetItemStringValue(52, kValueTextFirstItem + i % kValueTextItems, str_text);
            vec_out[static_cast<size_t>(i)] = std::strtof(str_text.c_str(), nullptr);
        }
    };
    auto peer = [&](std::vector<float>& vec_out) {
        char sz_text[64];
        for (int i = 0; i < kValueTextCells; ++i)
        {
            UDBFloatData data;
            setup.Query()->GetMeasValueByMethod(data, kValueTextFirstItem + i % kValueTextItems, &none,
                                                MEAN_USE_LATEST);
            std::snprintf(sz_text, sizeof sz_text, "%.2f", static_cast<double>(data.GetValue()));
            vec_out[static_cast<size_t>(i)] = std::strtof(sz_text, nullptr);
        }
    };
    state.counters["cells"] = kValueTextCells;
    Race(state, kValueTextCells, ours, peer, "ours_ms", kValueTextGoal);
}
BENCHMARK(BM_ValueTextCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
