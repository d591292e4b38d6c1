// The report data document of a general template against the XML
// library's DOM used directly, in the same run: a report study of 300
// items measured on both sides, three results per side, its view data
// built once; ours writes the root attributes, the measurement groups and
// the section writers into a new document and writes it to a file, the
// peer builds a DOM with the same elements and attributes (read once from
// our file) and serialises it to a file of its own.
//
// Counter `ratio` is peer time / ours; `goal` its bound: ours within 2.5
// times the peer (ratio at least 0.4). Both sides count the bytes of the
// file they wrote, and those counts must agree before they are timed.
//
// What bounds the figure: every item asks the definitions and the store's
// converter for its unit, methods and value texts, where the peer copies
// ready texts.

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "ReportMgrSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "SidedReportBench.h"
#include "UDBMeasManage.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportViewData.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "XercesDomPeer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The analyser's group references, set from view data built outside it.
struct UMeasReportDataAnalyzeTestAccess
{
    static void SetMeasRoot(UMeasReportDataAnalyze& analyser, UReportGrpItems* p_group)
    {
        analyser.m_pMeasRootGroup = p_group;
    }
};

namespace
{
using namespace meas_store_peer;

constexpr int32_t kDocItems = 300;
constexpr int32_t kDocFirstItem = 9820001;
constexpr int32_t kDocTop = 9820000;
constexpr int32_t kDocStudy = 9819999;
constexpr int kDocResults = 3;
constexpr double kDocGoal = 0.4;

// The pairing marks the items it wrote; a document of the same view data
// starts with none marked, as a fresh view data does.
void ClearHandledMarks(UReportGrpItems* p_group)
{
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        p_item->SetAnalyzeFlag(false);
        if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
            ClearHandledMarks(static_cast<UReportGrpItems*>(p_item));
    }
}

class DocumentSetup
{
public:
    DocumentSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        xercesc::XMLPlatformUtils::Initialize();
        std::string str_rows = "BEGIN;\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + std::to_string(kDocTop) + ",61,'');\n";
        str_rows += "INSERT INTO DAGNodeType VALUES(" + std::to_string(kDocStudy) + ",60,'');\n";
        str_rows += "INSERT INTO MeasDAG VALUES(-1," + std::to_string(kDocTop) + ");\n";
        str_rows += "INSERT INTO MeasDAG VALUES(" + std::to_string(kDocTop) + "," + std::to_string(kDocStudy) + ");\n";
        str_rows += "INSERT INTO ReportStudyTop VALUES(" + std::to_string(kDocTop) + ",1,'Bench','RPT.DocBench','');\n";
        str_rows += "INSERT INTO ReportStudyStd VALUES(" + std::to_string(kDocStudy) +
                    ",1,'Bench study','RPT.DocBench.Study','');\n";
        str_rows += sided_report_bench::ItemRows(kDocStudy, kDocFirstItem, kDocItems, "GEN.DocBench.");
        str_rows += "COMMIT;\n";
        if (!BindDefinitions(m_folder, str_rows))
            return;
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new reportmgr_test::FakeReportHost());
        if (sided_report_bench::MakeSidedStore(kDocFirstItem, kDocItems, kDocResults) == nullptr)
            return;
        m_service.templates = {reportmgr_test::MakeTemplate("BENCH", 1, 1, kDocTop)};
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 5, 5, 1, "", info);
        m_pFilter = std::make_unique<UReportDataFilterV2>(m_pManager.get(), 1);
        m_pView.reset(m_pFilter->GetRptViewData());
        for (int32_t i = 0; m_pView != nullptr && i < m_pView->GetCountOfGrp(); ++i)
            if (m_pView->GetMeasGrpData(i)->GetGroupType() == 1)
                m_pMeasRoot = m_pView->GetMeasGrpData(i);
        m_pAnalyser = std::make_unique<UMeasReportDataAnalyze>(m_pManager.get());
        UMeasReportDataAnalyzeTestAccess::SetMeasRoot(*m_pAnalyser, m_pMeasRoot);
        m_strOurs = m_folder.File("ours.xml");
        m_strPeer = m_folder.File("peer.xml");
        if (m_pMeasRoot == nullptr || !WriteOurs())
            return;
        if (!xerces_dom_peer::ReadTree(m_strOurs, m_Root))
            return;
        m_bOk = !m_Root.vecChildren.empty();
    }

    bool WriteOurs()
    {
        ClearHandledMarks(m_pMeasRoot);
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        UXmlElement* p_root = p_doc->CreateElement("root");
        m_pAnalyser->SetSubReportAttribute(p_root);
        m_pAnalyser->AnalyzeMeasGroups(p_doc.get(), p_root);
        m_pAnalyser->AddIMTTables(p_doc.get(), p_root, m_pView.get());
        m_pAnalyser->AddElasTables(p_doc.get(), p_root, m_pView.get());
        return p_doc->AppendChild(p_root) && writer.Write(p_doc.get(), m_strOurs.c_str());
    }

    bool WritePeer() { return xerces_dom_peer::WriteTree(m_Root, m_strPeer); }

    float OursBytes() const { return static_cast<float>(std::filesystem::file_size(m_strOurs)); }
    float PeerBytes() const { return static_cast<float>(std::filesystem::file_size(m_strPeer)); }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    reportmgr_test::FakeReportPresetService m_service;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    std::unique_ptr<UReportDataFilterV2> m_pFilter;
    std::unique_ptr<UReportViewData> m_pView;
    UReportGrpItems* m_pMeasRoot = nullptr;
    std::unique_ptr<UMeasReportDataAnalyze> m_pAnalyser;
    std::string m_strOurs;
    std::string m_strPeer;
    xerces_dom_peer::DocNode m_Root;
    bool m_bOk = false;
};

DocumentSetup& TheDocumentSetup()
{
    static ScopedAssertRecorder s_quiet;
    static DocumentSetup s_setup;
    return s_setup;
}

void BM_ReportDocument(benchmark::State& state)
{
    DocumentSetup& setup = TheDocumentSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the store, the view data or the document could not be made");
        return;
    }
    auto ours = [&](std::vector<float>& vec_out) { vec_out[0] = setup.WriteOurs() ? setup.OursBytes() : -1.0F; };
    auto peer = [&](std::vector<float>& vec_out) { vec_out[0] = setup.WritePeer() ? setup.PeerBytes() : -2.0F; };
    state.counters["items"] = kDocItems;
    Race(state, 1, ours, peer, "ours_ms", kDocGoal);
}
BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
