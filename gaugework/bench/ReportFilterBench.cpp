// The report view data of a general template against reading the same rows
// from the store directly, in the same run: a report study of 300 items
// measured on both sides, three results per side, built by GetRptViewData
// (a new filter each time), against GetDataList of every item under both
// side qualifiers.
//
// Counter `ratio` is peer time / ours; `goal` its bound: the report within
// 10 times the plain reads (ratio at least 0.1). Both sides count the
// stored results they saw, and those counts must agree before they are
// timed.
//
// What bounds the figure: each leaf item asks the store a handful of
// questions (results, display switch, display method, unit, value texts)
// where the peer asks one.

#include "MeasStorePeerBench.h"
#include "SidedReportBench.h"
#include "OSFunctions.h"
#include "ReportMgrSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int32_t kFilterItems = 300;
constexpr int32_t kFilterFirstItem = 9800001;
constexpr int32_t kFilterTop = 9800000;
constexpr int32_t kFilterStudy = 9799999;
constexpr int kFilterResults = 3;
constexpr double kFilterGoal = 0.1;

class FilterSetup
{
public:
    FilterSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::string str_rows = "BEGIN;\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + std::to_string(kFilterTop) + ",61,'');\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + std::to_string(kFilterStudy) + ",60,'');\n";
        str_rows += "INSERT INTO MeasDAG VALUES(-1," + std::to_string(kFilterTop) + ");\n";
        str_rows += "INSERT INTO MeasDAG VALUES(" + std::to_string(kFilterTop) + "," + std::to_string(kFilterStudy) +
                    ");\n";
        str_rows += "INSERT INTO ReportStudyTop VALUES(" + std::to_string(kFilterTop) + ",1,'Bench','RPT.Bench','');\n";
        str_rows += "INSERT INTO ReportStudyStd VALUES(" + std::to_string(kFilterStudy) +
                    ",1,'Bench study','RPT.Bench.Study','');\n";
        str_rows += sided_report_bench::ItemRows(kFilterStudy, kFilterFirstItem, kFilterItems, "GEN.Bench.");
        str_rows += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_rows))
            return;
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new reportmgr_test::FakeReportHost());
        m_pStore = sided_report_bench::MakeSidedStore(kFilterFirstItem, kFilterItems, kFilterResults);
        if (m_pStore == nullptr)
            return;
        m_service.templates = {reportmgr_test::MakeTemplate("BENCH", 1, 1, kFilterTop)};
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 5, 5, 1, "", info);
        m_vecSides = sided_report_bench::ParsedSides();
        m_bOk = m_pManager->GetDBInterface() != nullptr;
    }

    UReportDataManagerV2* Manager() const { return m_pManager.get(); }
    UDBMeasManage* Store() const { return m_pStore; }
    const std::vector<UMeasQualifier>& Sides() const { return m_vecSides; }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    reportmgr_test::FakeReportPresetService m_service;
    UDBMeasManage* m_pStore = nullptr;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    std::vector<UMeasQualifier> m_vecSides;
    bool m_bOk = false;
};

FilterSetup& TheFilterSetup()
{
    static ScopedAssertRecorder s_quiet;
    static FilterSetup s_setup;
    return s_setup;
}

// The stored results the leaf items of a group carry, at any depth.
int CountResults(UReportGrpItems* p_group)
{
    int n_count = 0;
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
            n_count += CountResults(static_cast<UReportGrpItems*>(p_item));
        else
            n_count += static_cast<int>(p_item->GetResultItem().size());
    }
    return n_count;
}

void BM_ReportViewData(benchmark::State& state)
{
    FilterSetup& setup = TheFilterSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the store or the report could not be made");
        return;
    }
    auto ours = [&](std::vector<float>& vec_out) {
        UReportDataFilterV2 filter(setup.Manager(), 1);
        std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
        int n_count = 0;
        for (int32_t i = 0; p_view != nullptr && i < p_view->GetCountOfGrp(); ++i)
            n_count += CountResults(p_view->GetMeasGrpData(i));
        vec_out[0] = static_cast<float>(n_count);
    };
    auto peer = [&](std::vector<float>& vec_out) {
        int n_count = 0;
        std::vector<UMeasDBData> vec_rows;
        for (int32_t n_item = kFilterFirstItem; n_item < kFilterFirstItem + kFilterItems; ++n_item)
        {
            for (const UMeasQualifier& side : setup.Sides())
            {
                vec_rows.clear();
                setup.Store()->GetDataList(vec_rows, n_item, &side);
                n_count += static_cast<int>(vec_rows.size());
            }
        }
        vec_out[0] = static_cast<float>(n_count);
    };
    state.counters["items"] = kFilterItems;
    Race(state, 1, ours, peer, "ours_ms", kFilterGoal);
}
BENCHMARK(BM_ReportViewData)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
