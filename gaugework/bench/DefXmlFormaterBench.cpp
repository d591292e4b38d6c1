// The report definition document against the XML library's DOM used
// directly, in the same run: top report studies for all 15 application
// regions, each with 30 prefixed measurements of 4 results, 4 calculations
// of 2 measurements and an item, 3 sub-studies of 10 measurements and 5
// result items of its own (some 4,650 definitions). Ours walks the
// definitions, builds the document and replaces the file in one step; the
// peer builds a DOM with the same elements and attributes (read once from
// our file) and serialises it to a file of its own.
//
// Counter `ratio` is peer time / ours; `goal` its bound: ours within 1.5
// times the peer (ratio at least 0.667). Both sides count the bytes of the
// file they wrote, and those counts must agree before they are timed.
//
// What bounds the figure: ours asks the graph for every classification,
// option filter and unique name, converts every attribute from the process
// code page, and syncs the new file before it replaces the old one.

#include "MeasStorePeerBench.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefXmlFormater.h"
#include "UMeasOptionManager.h"
#include "XercesDomPeer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int kTopOps = 30;
constexpr int kOpResults = 4;
constexpr int kCalcs = 4;
constexpr int kSubStudies = 3;
constexpr int kStudyOps = 10;
constexpr int kTopItems = 5;
constexpr double kGoal = 1.0 / 1.5;

// The rows of the benchmark's report definitions.
class DefinitionRows
{
public:
    std::string Make()
    {
        m_strRows = "BEGIN;\n";
        UMeasOptionManager::AppRegionIterator regions;
        while (regions.Next())
        {
            const int32_t n_region = regions.Current().nRegion;
            const int32_t n_top = Node(61, "ReportStudyTop", "(" + Id() + "," + std::to_string(n_region) +
                                                                  ",'Top','RPT.TOP." + Id() + "','1=" +
                                                                  std::to_string(n_region) + "')");
            Edge(-1, n_top);
            const std::string str_prefix = "P" + std::to_string(n_region);
            for (int i = 0; i < kTopOps; ++i)
                Edge(n_top, MeasOp(str_prefix, kOpResults));
            for (int i = 0; i < kCalcs; ++i)
            {
                const int32_t n_calc = Node(40, "CalcOpStd", "(" + Id() + ",'Calc " + Id() + "','','COP." + Id() +
                                                                 "',-1,-1,'')");
                Edge(n_top, n_calc);
                Edge(n_calc, MeasOp(str_prefix, 2));
                Edge(n_calc, MeasOp(str_prefix, 2));
                Edge(n_calc, Node(22, "CalcItemStd", "(" + Id() + ",'Ratio " + Id() + "','CI." + Id() +
                                                         "',0,0,13000,0,0.0,10.0,'a/b','')"));
            }
            for (int i = 0; i < kSubStudies; ++i)
            {
                const int32_t n_study = Node(60, "ReportStudyStd", "(" + Id() + ",0,'" + str_prefix + "','RPT." +
                                                                       Id() + "','')");
                Edge(n_top, n_study);
                for (int k = 0; k < kStudyOps; ++k)
                    Edge(n_study, MeasOp(str_prefix, 3));
            }
            for (int i = 0; i < kTopItems; ++i)
                Edge(n_top, Item());
        }
        m_strRows += "COMMIT;\n";
        return m_strRows;
    }

private:
    std::string Id() const { return std::to_string(m_nNext + 1); }

    int32_t Node(int32_t n_type, const char* sz_table, const std::string& str_values)
    {
        const int32_t n_id = ++m_nNext;
        m_strRows += "INSERT INTO DAGNodeType VALUES(" + std::to_string(n_id) + "," + std::to_string(n_type) + ",'');\n";
        m_strRows += std::string("INSERT INTO ") + sz_table + " VALUES" + str_values + ";\n";
        return n_id;
    }
    void Edge(int32_t n_parent, int32_t n_child)
    {
        m_strRows += "INSERT INTO MeasDAG VALUES(" + std::to_string(n_parent) + "," + std::to_string(n_child) + ");\n";
    }
    int32_t Item()
    {
        return Node(20, "MeasItemStd", "(" + Id() + ",'Item " + Id() + "','','MI." + Id() +
                                           "',0,0,3001,0,0.0,30.0,'')");
    }
    int32_t MeasOp(const std::string& str_prefix, int n_results)
    {
        const int32_t n_op = Node(30, "MeasOpStd", "(" + Id() + ",'Meas " + Id() + "','" + str_prefix + "','MOP." +
                                                       Id() + "',-1,-1,1,1,0,'')");
        for (int i = 0; i < n_results; ++i)
        {
            const int32_t n_item = Item();
            Edge(n_op, n_item);
            m_strRows += "INSERT INTO MeasResult VALUES(" + std::to_string(n_op) + "," + std::to_string(n_item) +
                         ",1,1,1);\n";
        }
        return n_op;
    }

    int32_t m_nNext = 9600000;
    std::string m_strRows;
};

class ReportDefSetup
{
public:
    ReportDefSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        xercesc::XMLPlatformUtils::Initialize();
        if (!BindDefinitions(m_folder, DefinitionRows().Make()))
            return;
        // The definitions again, with the temporary report folder.
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_folder.File("measdef.db")
                               << "\nTEMP_REPORT_PATH=" << m_folder.File("report") << "/\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
        m_strPeer = m_folder.File("peer.xml");
        if (!WriteOurs() || !xerces_dom_peer::ReadTree(m_strOurs, m_Root))
            return;
        m_bOk = m_Root.vecChildren.size() == UMeasOptionManager::AppRegionIterator::s_nRegionNum;
    }

    bool WriteOurs() { return UMeasDefXmlFormater::FormatReportDef(m_strOurs); }
    bool WritePeer() { return xerces_dom_peer::WriteTree(m_Root, m_strPeer); }
    float OursBytes() const { return static_cast<float>(std::filesystem::file_size(m_strOurs)); }
    float PeerBytes() const { return static_cast<float>(std::filesystem::file_size(m_strPeer)); }
    bool Ok() const { return m_bOk; }

private:
    TempFolder m_folder;
    std::string m_strOurs;
    std::string m_strPeer;
    xerces_dom_peer::DocNode m_Root;
    bool m_bOk = false;
};

ReportDefSetup& TheSetup()
{
    static ScopedAssertRecorder s_quiet;
    static ReportDefSetup s_setup;
    return s_setup;
}

void BM_ReportDefinition(benchmark::State& state)
{
    ReportDefSetup& setup = TheSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions or the document could not be made");
        return;
    }
    auto ours = [&](std::vector<float>& vec_out) { vec_out[0] = setup.WriteOurs() ? setup.OursBytes() : -1.0F; };
    auto peer = [&](std::vector<float>& vec_out) { vec_out[0] = setup.WritePeer() ? setup.PeerBytes() : -2.0F; };
    Race(state, 1, ours, peer, "ours_ms", kGoal);
}
BENCHMARK(BM_ReportDefinition)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
