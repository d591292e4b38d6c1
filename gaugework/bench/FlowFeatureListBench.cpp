// The Streamix item list of every kind (kind mask 14) of a general package's
// B study as large as the largest standard study (400 sub-operations:
// measurements with the late ruler kinds, calculations, pseudo operations,
// histogram, profile and strain tools, place holders, sub studies) with 60
// custom operations, against a bare walk over the same study's sub-
// operations of every kind with no filter, in the same run. The feature
// panels ask for the list on every image-type change. Goal: at most 3 times
// the walk (a "ratio" of the walk's time over the list's of at least 0.33).

#include "MeasBenchGraphFile.h"
#include "PairedBench.h"
#include "UBaseMeasOpDef.h"
#include "UGUID.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasStreamixInterface.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using meas_bench::NewTempPath;

// Counts only the direct children of the study. The loop in FlowGraphFile deals them out by i %
// 20, so the numbered cases come 20 times each (calculations, with two cases, 40 times) and the
// default case takes the other 240. The 20 sub studies bring 60 nested operations on top of the
// 400.
constexpr int kSubOps = 400;
constexpr int kCustomOps = 60;
constexpr int kPackId = 1;
constexpr int kStudyId = 200001;
// Has no sub operations in the graph; it is there as the parent named by every second custom
// operation.
constexpr int kOtherStudyId = 200002;

// Writes the whole definition database in the constructor and removes it in the destructor, so the
// object has to live as long as its path is in use.
class FlowGraphFile
{
public:
    FlowGraphFile() : m_path(NewTempPath("/tmp/flowlistbenchXXXXXX"))
    {
        UDBSession session(m_path.c_str());
        UDBManage* db = session.GetDBManage();
        meas_schema::CreateDefinitionTables(db);
        db->ExecDML("CREATE TABLE MeasItemMethod (MeasId INTEGER, Method INTEGER, UnitType INTEGER);");
        db->ExecDML("CREATE INDEX MeasDAG_Parent ON MeasDAG(ParentId);"
                    "CREATE INDEX MeasDAG_Child ON MeasDAG(ChildId);"
                    "CREATE INDEX DAGNodeType_Id ON DAGNodeType(Id);");
        // One transaction around all the rows saves a commit for each INSERT. The COMMIT has to
        // come before the session goes out of scope at the end of the constructor, or the rows
        // would not be kept.
        db->ExecDML("BEGIN;");
        const auto exec = [db](const std::string& sql) { db->ExecDML(sql.c_str()); };
        // A node takes two rows: the edge from its parent and its type. The type has to fit the
        // table filled for the same id: 30 goes with MeasOpStd, 31 with MeasPseudoOp, 33 with
        // MeasOp, 40 with CalcOpStd, 50 with PlaceHolderOp and 10 with MeasStudyStd.
        const auto node = [&](int parent, int id, int type) {
            exec("INSERT INTO MeasDAG VALUES(" + std::to_string(parent) + "," + std::to_string(id) + ");");
            exec("INSERT INTO DAGNodeType VALUES(" + std::to_string(id) + "," + std::to_string(type) + ",'');");
        };
        // Serves the three operation tables that share these columns. The ruler is written twice,
        // as Ruler and as DefaultRuler.
        const auto meas_op = [&](const char* table, int id, const std::string& name, int parent, int ruler,
                                 const std::string& params) {
            exec(std::string("INSERT INTO ") + table +
                 "(Id,Caption,Prefix,UniqueName,ParentId,ContextId,Ruler,DefaultRuler,CanSelectMethod,Params) VALUES(" +
                 std::to_string(id) + ",'Op " + std::to_string(id) + "','','" + name + "'," + std::to_string(parent) +
                 ",-1," + std::to_string(ruler) + "," + std::to_string(ruler) + ",0,'" + params + "');");
        };
        const auto study = [&](int id, const std::string& name) {
            exec("INSERT INTO MeasStudyStd(Id,Name,UniqueName,Params) VALUES(" + std::to_string(id) + ",'Study','" +
                 name + "','1=1');");
        };
        node(-1, kPackId, 1);
        // The 1 written out here and in the two edges below is kPackId and has to change with it.
        exec("INSERT INTO MeasPackageStd(PackId,PackName,IsIMT,AppRegion,UniqueName,Params) "
             "VALUES(1,'General',0,1,'GEN','');");
        node(kPackId, kStudyId, 10);
        node(kPackId, kOtherStudyId, 10);
        // The last value is what sets the two studies apart by image type: Warm asks
        // GetStudy4Image for 0, the value on the edge of kStudyId.
        exec("INSERT INTO Pack2StudyEdge VALUES(1," + std::to_string(kStudyId) + ",0);");
        exec("INSERT INTO Pack2StudyEdge VALUES(1," + std::to_string(kOtherStudyId) + ",3);");
        study(kStudyId, "GEN.B");
        study(kOtherStudyId, "GEN.D");
        const char* const tools[] = {"B.MOPID.GEN.B.HistEllipse", "B.MOPID.GEN.B.HistTrace", "B.MOPID.GEN.B.Profile",
                                     "B.MOPID.GEN.Strain", "SOPID.URO.Auto.Bladder"};
        // Ids come from ++next, so the first is 300001. A sub study uses up three more for its
        // children: i = 17 gets 300018, the children 300019 to 300021, and i = 18 goes on with
        // 300022.
        int next = 300000;
        for (int i = 0; i < kSubOps; ++i)
        {
            const int id = ++next;
            const std::string name = "GEN.OP." + std::to_string(id);
            switch (i % 20)
            {
            case 10:
                node(kStudyId, id, 30);
                meas_op("MeasOpStd", id, name, -1, 50, "1=1");
                break;
            case 11:
                node(kStudyId, id, 30);
                meas_op("MeasOpStd", id, name, -1, 45, "1=1");
                break;
            case 12:
            case 13:
                node(kStudyId, id, 40);
                exec("INSERT INTO CalcOpStd(Id,Caption,Prefix,UniqueName,ParentId,ContextId,Params) VALUES(" +
                     std::to_string(id) + ",'Calc','','" + name + "',-1,-1,'1=1');");
                break;
            case 14:
                node(kStudyId, id, 31);
                meas_op("MeasPseudoOp", id, name, -1, 1, "1=1");
                break;
            case 15:
                // One of each tool that the list leaves out, then plain ones.
                node(kStudyId, id, 30);
                // i = 15, 35, 55 and 75 take tools[0] to tools[3]; from i = 95 on, i / 20 is at
                // least 4 and the plain name is used. tools[4] is kept for the first sub study in
                // case 17.
                meas_op("MeasOpStd", id, i / 20 < 4 ? tools[i / 20] : name, -1, 1, "1=1");
                break;
            case 16:
                node(kStudyId, id, 50);
                exec("INSERT INTO PlaceHolderOp(Id,Caption,UniqueName,Params) VALUES(" + std::to_string(id) +
                     ",'','" + name + "','');");
                break;
            case 17: {
                node(kStudyId, id, 10);
                study(id, i == 17 ? tools[4] : name);
                for (int k = 0; k < 3; ++k)
                {
                    const int sub = ++next;
                    node(id, sub, 30);
                    meas_op("MeasOpStd", sub, "GEN.OP." + std::to_string(sub), -1, 1, "1=1");
                }
                break;
            }
            default:
                node(kStudyId, id, 30);
                // Reached for i % 20 of 0 to 9, 18 and 19. The ruler goes by i % 3, so i = 18 gets
                // ruler 18 and i = 19 gets ruler 1.
                meas_op("MeasOpStd", id, name, -1, i % 3 == 0 ? 18 : 1, "1=1;2=1");
                break;
            }
        }
        node(-1, UMeasDefManagerEx::s_nCustomTopPackId, 2);
        // The pack id is written out here, while the node above takes s_nCustomTopPackId; the two
        // have to agree for this row to describe that node.
        exec("INSERT INTO MeasPackage(PackId,PackName,IsIMT,AppRegion,UniqueName,Params) "
             "VALUES(1000000,'_CUSTOM_OP_TOP_PACK_',0,-1,'','');");
        for (int i = 0; i < kCustomOps; ++i)
        {
            const int id = 10000100 + i;
            node(UMeasDefManagerEx::s_nCustomTopPackId, id, 33);
            // In the graph a custom operation hangs below the custom top pack; its study is named
            // only in ParentId. Ruler 18 and the params 1=9 fall on odd i alone, so the 30
            // operations of kStudyId all have ruler 1 and 1=1.
            const int parent = i % 2 == 0 ? kStudyId : kOtherStudyId;
            meas_op("MeasOp", id, "USER.OP." + std::to_string(id), parent, i % 4 == 1 ? 18 : 1,
                    i % 8 == 3 ? "1=9" : "1=1");
        }
        db->ExecDML("COMMIT;");
    }
    ~FlowGraphFile()
    {
        std::remove(m_path.c_str());
        // Warm writes this file beside the database, under the same suffix.
        std::remove((m_path + ".ini").c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

struct Warm
{
    Warm()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        const std::string ini = file.Path() + ".ini";
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before BindProfileFile gets the path.
        std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << file.Path() << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        p_study = UMeasPackDefEx::GetStudy4Image(p_defs->GetPackDef(kPackId), 0);
        // Everything loaded and asked once: both sides run warm.
        nListed = static_cast<int64_t>(List().size());
        nWalked = Walk();
    }

    // Fills a new vector on each call, so its allocations count towards the list's time.
    std::vector<int> List() const
    {
        std::vector<int> ids;
        UMeasStreamixInterface::GetMeasItemList(field, 0, 14, ids);
        return ids;
    }
    // Takes the same mask as List, 14 = 2 + 4 + 8, so both sides ask for the same kinds.
    int64_t Walk() const
    {
        int64_t n = 0;
        UMeasCompositeOpDef::SubOpIterator it(p_study, 14);
        while (it.Next())
            n += it.Current() != nullptr ? 1 : 0;
        return n;
    }

    // Declared first, so the database is committed before the constructor body points the
    // configuration at it.
    FlowGraphFile file;
    const UGUID field{"C0000000-0000-0000-0000-00000000000C"};
    UMeasStudyDefEx* p_study = nullptr;
    int64_t nListed = 0;
    int64_t nWalked = 0;
};

Warm& TheGraph()
{
    // Built on the first call, outside the timed part, and kept until the program ends, when the
    // temporary files go too.
    static Warm s_warm;
    return s_warm;
}

void BM_StreamixItemListVsBareWalk(benchmark::State& state)
{
    Warm& warm = TheGraph();
    // A graph loaded in part would give a meaningless ratio, so the walk has to reach at least 200
    // operations and the list must not be empty.
    if (warm.p_study == nullptr || warm.nWalked < kSubOps / 2 || warm.nListed == 0)
    {
        state.SkipWithError("the benchmark graph did not load");
        return;
    }
    // Each side answers 1 while it finds what it found warm, so that both
    // agree only while both do their whole work.
    paired_bench::Compare(
        state, "list", [&] { return static_cast<int64_t>(warm.List().size()) == warm.nListed ? 1 : 0; }, "walk",
        [&] { return warm.Walk() == warm.nWalked ? 1 : 0; }, 1.0 / 3.0);
    state.counters["listed"] = static_cast<double>(warm.nListed);
    state.counters["walked"] = static_cast<double>(warm.nWalked);
}
} // namespace

BENCHMARK(BM_StreamixItemListVsBareWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);
