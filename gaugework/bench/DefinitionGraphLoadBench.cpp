// Lazily loading a 20,220-node definition graph (20 packages, 10 studies
// each, 20 measure ops per study, 4 items per op) through
// UMeasDAGDataAccessor, against the framework's own graph load of the same
// rows through a plain accessor that reads only the map table. Both walk
// every node from the roots; the ratio of the two times is the figure that
// counts (goal: at most 1.5, a "ratio" of the plain load's time over ours of
// at least 1 / 1.5); the paired benchmark times both in every iteration.

#include "MeasBenchGraphFile.h"
#include "PairedBench.h"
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
using namespace meas_bench;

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

void BM_MeasVsPlainAccessorLoad(benchmark::State& state)
{
    UDBSession session(File().Path().c_str());
    paired_bench::Compare(
        state, "meas",
        [&] {
            UMeasDAG dag(new UMeasDAGDataAccessor(&session));
            return WalkAll(dag);
        },
        "plain",
        [&] {
            UPersistDAG dag(new PlainAccessor(&session));
            return WalkAll(dag);
        },
        1.0 / 1.5);
}
} // namespace

BENCHMARK(BM_MeasVsPlainAccessorLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainAccessorLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MeasAccessorLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
