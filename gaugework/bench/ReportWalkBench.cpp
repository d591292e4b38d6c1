// The report template walk of a general template against reading the same
// values from the store and formatting them, in the same run: a report
// study of 300 items measured on both sides, three results per side,
// walked by a fresh parser into an observer that counts the item values
// it is sent, against GetMeasValueByMethod of every item under both side
// qualifiers formatted with snprintf.
//
// Counter `ratio` is peer time / ours; `goal` its bound: the walk within
// 10 times the plain reads (ratio at least 0.1). Both sides count the
// values they made, and the counts must agree before they are timed.
//
// What bounds the figure: every leaf asks the store a few questions (its
// display switch, value, display method, index values, scan modes) where
// the peer asks one.

#include "MeasStorePeerBench.h"
#include "SidedReportBench.h"
#include "OSFunctions.h"
#include "ReportMgrSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasModuleObserverBase.h"
#include "UMeasQualifier.h"
#include "UMeasReportData.h"
#include "UMessage.h"
#include "UObserverWarehouse.h"
#include "UParseReportTemplate.h"
#include "UReportDataManagerV2.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int32_t kWalkItems = 300;
constexpr int32_t kWalkFirstItem = 9810001;
constexpr int32_t kWalkRootStudy = 9810000;
constexpr int32_t kWalkStudy = 9809999;
constexpr int kWalkResults = 3;
constexpr double kWalkGoal = 0.1;

// Counts the item nodes with a value it is sent.
class CountingObserver : public UMeasModuleObserverBase
{
public:
    void NotifyOuterApp(UMessage* p_msg) override
    {
        const auto* p_node = reinterpret_cast<const UMeasReportData*>(static_cast<intptr_t>(p_msg->LParam));
        if (p_node != nullptr && p_node->GetNodeType() == 0 && !p_node->GetFinalValue().empty())
            ++nValues;
    }
    int nValues = 0;
};

class WalkSetup
{
public:
    WalkSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        const std::string str_root = std::to_string(kWalkRootStudy);
        const std::string str_study = std::to_string(kWalkStudy);
        std::string str_rows = "BEGIN;\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + str_root + ",62,'');\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + str_study + ",60,'');\n";
        str_rows += "INSERT INTO MeasDAG VALUES(-1," + str_root + ");\n";
        str_rows += "INSERT INTO MeasDAG VALUES(" + str_root + "," + str_study + ");\n";
        str_rows += "INSERT INTO ReportStudy VALUES(" + str_root + ",1,'Bench','RPT.WalkBench','');\n";
        str_rows += "INSERT INTO ReportStudyStd VALUES(" + str_study + ",1,'Bench study','RPT.WalkBench.Study','');\n";
        str_rows += sided_report_bench::ItemRows(kWalkStudy, kWalkFirstItem, kWalkItems, "GEN.WalkBench.");
        str_rows += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_rows))
            return;
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new reportmgr_test::FakeReportHost());
        m_pStore = sided_report_bench::MakeSidedStore(kWalkFirstItem, kWalkItems, kWalkResults);
        if (m_pStore == nullptr)
            return;
        m_service.templates = {reportmgr_test::MakeTemplate("BENCH", 1, 1, kWalkRootStudy)};
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 5, 5, 1, "", info);
        m_vecSides = sided_report_bench::ParsedSides();
        m_pObserver = new CountingObserver();
        UObserverWarehouse::GetInstance()->RegisterMeasModuleObserver(m_pObserver);
        m_bOk = m_pManager->GetDBInterface() != nullptr && m_pManager->GetCurReportTemplate() != nullptr;
    }

    UReportDataManagerV2* Manager() const { return m_pManager.get(); }
    CountingObserver* Observer() const { return m_pObserver; }
    const std::vector<UMeasQualifier>& Sides() const { return m_vecSides; }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    reportmgr_test::FakeReportPresetService m_service;
    UDBMeasManage* m_pStore = nullptr;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    std::vector<UMeasQualifier> m_vecSides;
    CountingObserver* m_pObserver = nullptr;
    bool m_bOk = false;
};

WalkSetup& TheWalkSetup()
{
    static ScopedAssertRecorder s_quiet;
    static WalkSetup s_setup;
    return s_setup;
}

void BM_ReportTemplateWalk(benchmark::State& state)
{
    WalkSetup& setup = TheWalkSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the store or the report could not be made");
        return;
    }
    auto ours = [&](std::vector<float>& vec_out) {
        setup.Observer()->nValues = 0;
        UParseReportTemplate parser(setup.Manager(), setup.Manager()->GetDBInterface());
        parser.Parse(setup.Manager()->GetCurReportTemplate(), true);
        vec_out[0] = static_cast<float>(setup.Observer()->nValues);
    };
    auto peer = [&](std::vector<float>& vec_out) {
        int n_count = 0;
        UDBInterface* p_db = setup.Manager()->GetDBInterface();
        char sz_text[64];
        for (int32_t n_item = kWalkFirstItem; n_item < kWalkFirstItem + kWalkItems; ++n_item)
        {
            for (const UMeasQualifier& side : setup.Sides())
            {
                UDBFloatData value;
                p_db->GetMeasValueByMethod(value, n_item, &side, MEAN_USE_LATEST);
                if (value.HasValue() &&
                    std::snprintf(sz_text, sizeof(sz_text), "%.2fcm", static_cast<double>(value.GetValue())) > 0)
                    ++n_count;
            }
        }
        vec_out[0] = static_cast<float>(n_count);
    };
    state.counters["items"] = kWalkItems;
    Race(state, 1, ours, peer, "ours_ms", kWalkGoal);
}
BENCHMARK(BM_ReportTemplateWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
