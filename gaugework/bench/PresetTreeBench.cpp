// Rebuilding a package tree of 2,000 definition nodes (a standard study of
// 40 nested studies of 49 measurements each) through the package tree view
// against filling the same tree view with the same nodes, texts and icons
// directly, in the same run. Goal: at most 1.5 times the direct fill.

#include "MeasBenchGraphFile.h"
#include "MeasDefinitionSchema.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackageTreeView.h"
#include "UMeasPresetAppPanelController.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Writes a definition graph to a temporary database, points the environment configuration at it
// and lets the preset controller load it. One untimed refresh of the package tree is flattened
// into a list of specs, and the direct side builds its own tree from that list. Both timed sides
// therefore make the same nodes and return a node count taken by walking the finished tree. The
// configuration, the definition manager and the view's controller pointer are global, so they are
// set before the views are used and reset after the comparison.
constexpr int kTreeStudies = 40;
constexpr int kTreeOpsPerStudy = 49;
constexpr int32_t kTreePack = 1001;
constexpr int32_t kTreeTopStudy = 2001;

class TreeGraphFile
{
public:
    TreeGraphFile()
    {
        m_path = meas_bench::NewTempPath("/tmp/presettreebenchXXXXXX");
        UDBSession session(m_path.c_str());
        UDBManage* db = session.GetDBManage();
        meas_schema::CreateDefinitionTables(db);
        // One transaction around all the inserts; otherwise each of the several thousand
        // statements would commit on its own.
        db->ExecDML("BEGIN;");
        auto exec = [db](const std::string& sql) { db->ExecDML(sql.c_str()); };
        exec("INSERT INTO DAGNodeType VALUES(1001,1,'');INSERT INTO MeasDAG VALUES(-1,1001);"
             "INSERT INTO MeasPackageStd VALUES(1001,'Pack',0,0,'PACK','');"
             "INSERT INTO DAGNodeType VALUES(2001,10,'');INSERT INTO MeasDAG VALUES(1001,2001);"
             "INSERT INTO Pack2StudyEdge VALUES(1001,2001,0);"
             "INSERT INTO MeasStudyStd VALUES(2001,-1,'Top',-1,0,0,-1,-1,0,'TOP','');");
        // Ids are handed out by pre-increment: the first study is 100001, its measurements 100002
        // to 100050, and the next study 100051. They stay clear of 1001 and 2001.
        int32_t next = 100000;
        for (int s = 0; s < kTreeStudies; ++s)
        {
            const std::string study = std::to_string(++next);
            exec("INSERT INTO DAGNodeType VALUES(" + study + ",10,'');INSERT INTO MeasDAG VALUES(2001," + study +
                 ");INSERT INTO MeasStudyStd VALUES(" + study + ",-1,'Study " + study + "',-1,0,0,-1,-1,0,'S" + study +
                 "','');");
            for (int o = 0; o < kTreeOpsPerStudy; ++o)
            {
                const std::string op = std::to_string(++next);
                // In each study the seven measurements with o = 0, 7, up to 42 get 45 in this
                // column, the other 42 get 1.
                exec("INSERT INTO DAGNodeType VALUES(" + op + ",30,'');INSERT INTO MeasDAG VALUES(" + study + "," + op +
                     ");INSERT INTO MeasOpStd VALUES(" + op + ",'Op " + op + "','Pre','O" + op + "',-1,-1," +
                     (o % 7 == 0 ? "45" : "1") + ",1,1,'1=0');");
            }
        }
        db->ExecDML("COMMIT;");
    }
    ~TreeGraphFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// What the direct fill makes: each node with its parent's index.
struct TreeNodeSpec
{
    // Index into the same vector, always lower than the node's own; -1 marks the root.
    int nParent;
    std::string strText;
    std::string strIcon;
    uint32_t nMask;
    int32_t nId;
};

// Walks depth first and stores a node before its children, which is the order FillDirectly relies
// on. With the root at 0, the first study is 1, its measurements 2 to 50 with parent 1, and the
// second study 51 with parent 0.
void CollectSpec(UTreeNode* p_node, int n_parent, std::vector<TreeNodeSpec>& specs)
{
    // Texts and icon names are copied, because each later refresh rebuilds the tree these nodes
    // belong to. The user data is an id held in a pointer, not an address.
    specs.push_back({n_parent, p_node->GetText(), p_node->GetIconName(), p_node->GetIconMaskColor(),
                     static_cast<int32_t>(reinterpret_cast<intptr_t>(p_node->GetUserData()))});
    // Kept as an index, since the recursive calls may reallocate the vector and leave a reference
    // dangling.
    const int n_self = static_cast<int>(specs.size()) - 1;
    for (UTreeNode* p_child : p_node->ShownChildren())
        CollectSpec(p_child, n_self, specs);
}

// Needs at least one spec, with the root first, because nodes.front() becomes the root. A parent
// is looked up among the nodes already made, so a child listed before its parent would index past
// the end.
int64_t FillDirectly(UTreeView& tree, const std::vector<TreeNodeSpec>& specs)
{
    tree.Clear(nullptr);
    std::vector<UTreeNode*> nodes;
    nodes.reserve(specs.size());
    for (const TreeNodeSpec& s : specs)
    {
        auto* p_node = new UTreeNode(s.nParent >= 0 ? nodes[static_cast<size_t>(s.nParent)] : nullptr,
                                     s.strText.c_str(), s.strIcon.c_str(), false);
        p_node->SetIcon(s.strIcon.c_str(), s.nMask);
        p_node->SetUserData(reinterpret_cast<void*>(static_cast<intptr_t>(s.nId)));
        nodes.push_back(p_node);
    }
    // The root is attached once all nodes exist, so the list is updated once for the whole tree.
    tree.SetRoot(nodes.front());
    nodes.front()->SetExpand(true);
    tree.UpdateList(nullptr);
    return static_cast<int64_t>(nodes.size());
}

// The callback captures nothing, so the counter reaches it through the user pointer.
int64_t CountNodes(UTreeView& tree)
{
    int64_t n = 0;
    tree.TravelAll([](UTreeNode*, void* d) { ++*static_cast<int64_t*>(d); }, &n);
    return n;
}

void BM_PackageTreeRefreshVsDirectFill(benchmark::State& state)
{
    // Static, so the database is written once and removed at program exit, however often the
    // benchmark function is called.
    static const TreeGraphFile s_file;
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    const std::string ini = s_file.Path() + ".ini";
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the profile is bound.
    std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << s_file.Path() << "\n";
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    // Drops a manager that may have been set up from an earlier configuration, before the
    // controller loads its study.
    UMeasDefManagerEx::ReleaseInstance();

    UMeasPresetAppPanelController controller;
    controller.SetViewType(MEAS_VIEW_B);
    controller.InitialStudy(kTreePack);
    if (controller.GetTopStudy() != kTreeTopStudy)
    {
        state.SkipWithError("the benchmark graph did not load");
        return;
    }
    // Points at a local object, so it has to be cleared before this function returns.
    UMeasPackageTreeView::s_pController = &controller;
    UTreeView ours(nullptr, 1, 0, 0, 480, 490, nullptr);
    UTreeView peer(nullptr, 2, 0, 0, 480, 490, nullptr);
    UMeasPackageTreeView view(&ours);
    // Untimed; it supplies the tree that the specs are read from.
    view.Refresh(&controller, false);
    std::vector<TreeNodeSpec> specs;
    CollectSpec(ours.GetRoot(), -1, specs);
    // 1 + 40 * (1 + 49) = 2001 nodes: the top study, the nested studies and their measurements. A
    // tree with hidden or missing nodes would make the comparison meaningless.
    if (specs.size() != 1 + kTreeStudies * (1 + kTreeOpsPerStudy))
    {
        state.SkipWithError("the tree does not show the graph");
        return;
    }
    paired_bench::Compare(
        state, "refresh",
        [&] {
            view.Refresh(&controller, false);
            return CountNodes(ours);
        },
        "direct",
        [&] {
            // The count FillDirectly returns is dropped; both sides walk their tree with
            // CountNodes, so that cost is the same for each.
            FillDirectly(peer, specs);
            return CountNodes(peer);
        },
        1.0 / 1.5);
    UMeasPackageTreeView::s_pController = nullptr;
    UMeasDefManagerEx::ReleaseInstance();
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    std::remove(ini.c_str());
}
} // namespace

BENCHMARK(BM_PackageTreeRefreshVsDirectFill)->UseManualTime()->Unit(benchmark::kMicrosecond);
