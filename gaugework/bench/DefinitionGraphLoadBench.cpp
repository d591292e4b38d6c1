// Lazily loading a 20,220-node definition graph (20 packages, 10 studies
// each, 20 measure ops per study, 4 items per op) through
// UMeasDAGDataAccessor, against the framework's own graph load of the same
// rows through a plain accessor that reads only the map table. Both walk
// every node from the roots; the ratio of the two times is the figure that
// counts (goal: at most 1.5).

#include "UDBManage.h"
#include "UDBSession.h"
#include "UDAGDataAccessor.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefTables.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UTableDef.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kPacks = 20;
constexpr int kStudies = 10;
constexpr int kOps = 20;
constexpr int kItems = 4;
constexpr int kNodes = kPacks * (1 + kStudies * (1 + kOps * (1 + kItems)));

const char* TypeWord(DB_DATA_TYPE t)
{
    return t == DB_INT || t == DB_BOOL ? "INTEGER" : (t == DB_FLOAT || t == DB_DOUBLE ? "REAL" : "TEXT");
}

// A definition database file with the graph above, made once.
class GraphFile
{
public:
    GraphFile()
    {
        char path[] = "/tmp/measdagbenchXXXXXX";
        const int fd = mkstemp(path);
        if (fd >= 0)
            close(fd);
        m_path = path;
        std::remove(m_path.c_str());
        UDBSession session(m_path.c_str());
        UDBManage* db = session.GetDBManage();
        for (const UTableDef* t : UMeasDefTables::AllTableDefs())
        {
            std::string sql = std::string("CREATE TABLE ") + t->szTableFullName + "(";
            for (int32_t i = 0; i < t->nFieldNum; ++i)
                sql += std::string(i ? "," : "") + t->pTableFieldDef[i].m_FieldName + " " +
                       TypeWord(t->pTableFieldDef[i].m_tFieldType);
            db->ExecDML((sql + ");").c_str());
        }
        db->ExecDML("CREATE INDEX MeasDAG_Parent ON MeasDAG(ParentId);"
                    "CREATE INDEX MeasDAG_Child ON MeasDAG(ChildId);"
                    "CREATE INDEX DAGNodeType_Id ON DAGNodeType(Id);"
                    "CREATE UNIQUE INDEX MeasPackageStd_Id ON MeasPackageStd(PackId);"
                    "CREATE UNIQUE INDEX MeasStudyStd_Id ON MeasStudyStd(Id);"
                    "CREATE UNIQUE INDEX MeasOpStd_Id ON MeasOpStd(Id);"
                    "CREATE UNIQUE INDEX MeasItemStd_Id ON MeasItemStd(Id);"
                    "CREATE INDEX MeasResult_Edge ON MeasResult(ParentId, ChildId);"
                    "CREATE INDEX Pack2StudyEdge_Edge ON Pack2StudyEdge(ParentId, ChildId);");
        db->ExecDML("BEGIN;");
        int32_t next = 1100000;
        auto add = [&](int32_t parent, int32_t type, const char* table, const char* id_col) {
            const int32_t id = ++next;
            const std::string s_id = std::to_string(id);
            db->ExecDML(("INSERT INTO MeasDAG VALUES(" + std::to_string(parent) + "," + s_id + ");").c_str());
            db->ExecDML(("INSERT INTO DAGNodeType VALUES(" + s_id + "," + std::to_string(type) + ",'');").c_str());
            db->ExecDML((std::string("INSERT INTO ") + table + "(" + id_col + ",UniqueName,Params) VALUES(" + s_id +
                         ",'N" + s_id + "','1=0;2=1');")
                            .c_str());
            return id;
        };
        for (int p = 0; p < kPacks; ++p)
        {
            const int32_t pack = add(-1, 1, "MeasPackageStd", "PackId");
            for (int s = 0; s < kStudies; ++s)
            {
                const int32_t study = add(pack, 10, "MeasStudyStd", "Id");
                db->ExecDML(("INSERT INTO Pack2StudyEdge VALUES(" + std::to_string(pack) + "," + std::to_string(study) +
                             "," + std::to_string(s) + ");")
                                .c_str());
                for (int o = 0; o < kOps; ++o)
                {
                    const int32_t op = add(study, 30, "MeasOpStd", "Id");
                    for (int i = 0; i < kItems; ++i)
                    {
                        const int32_t item = add(op, 20, "MeasItemStd", "Id");
                        db->ExecDML(("INSERT INTO MeasResult VALUES(" + std::to_string(op) + "," +
                                     std::to_string(item) + "," + std::to_string(i) + ",1,1);")
                                        .c_str());
                    }
                }
            }
        }
        db->ExecDML("COMMIT;");
    }
    ~GraphFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const GraphFile& File()
{
    static const GraphFile s_file;
    return s_file;
}

// The framework's plain load: nodes without rows, structure from the map.
class PlainAccessor : public UDAGDataAccessor
{
public:
    explicit PlainAccessor(UDBSession* p_session) : m_pSession(p_session) {}
    UPersistDAGData* CreateNode(int32_t id) override { return new UPersistDAGData(id); }
    void GetDAGChildren(std::vector<int32_t>& out, int32_t parent) override
    {
        m_pSession->GetDAGChildren(this, out, parent, "main");
    }
    void GetRootNodes(std::vector<int32_t>& out) override { m_pSession->GetDAGChildren(this, out, -1, "main"); }
    bool HasDAGEdge(int32_t id, int32_t& parent) override { return m_pSession->HasDAGEdge(this, id, parent); }
    const UTableDef* GetDAGTableDef() override { return UMeasDefTables::DAGTableDef(); }
    const UTableFieldDef* GetDAGParentIDFieldDef() override { return &UMeasDefTables::DAGTableDef()->pTableFieldDef[0]; }
    const UTableFieldDef* GetDAGNodeIDFieldDef() override { return &UMeasDefTables::DAGTableDef()->pTableFieldDef[1]; }

private:
    UDBSession* m_pSession;
};

int64_t WalkAll(UPersistDAG& dag)
{
    int64_t n = 0;
    std::vector<UPersistDAGData*> todo;
    dag.LoadChildren(nullptr);
    for (int32_t id = 1100001; id <= 1100000 + kNodes; ++id)
    {
        // Roots first: their ids are the first of each package block.
        if (UPersistDAGData* p = dag.SearchNodeInMemory(id); p != nullptr && dag.IsRootNode(p))
            todo.push_back(p);
    }
    while (!todo.empty())
    {
        UPersistDAGData* p = todo.back();
        todo.pop_back();
        ++n;
        for (int32_t i = 0; i < p->GetChildsNum(); ++i)
            todo.push_back(p->GetChildData(i));
    }
    return n;
}

void BM_MeasAccessorLoad(benchmark::State& state)
{
    UDBSession session(File().Path().c_str());
    for (auto _ : state)
    {
        UMeasDAG dag(new UMeasDAGDataAccessor(&session));
        const int64_t n = WalkAll(dag);
        if (n != kNodes)
            state.SkipWithError("not every node was loaded");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_PlainAccessorLoad(benchmark::State& state)
{
    UDBSession session(File().Path().c_str());
    for (auto _ : state)
    {
        UPersistDAG dag(new PlainAccessor(&session));
        const int64_t n = WalkAll(dag);
        if (n != kNodes)
            state.SkipWithError("not every node was loaded");
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
} // namespace

BENCHMARK(BM_PlainAccessorLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeasAccessorLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
