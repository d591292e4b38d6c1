// The definition manager's lookups on a warm 20,220-node graph (every node
// loaded, every name resolved once) against std::unordered_map lookups of
// the same keys in the same run: GetIdByUniqueName against a map from name
// to id, GetOpItemById against a map from id to node. The ratio of each
// pair is the figure that counts (goal: at most 2, a "ratio" of the map's
// time over the manager's of at least 0.5); the paired benchmarks time both
// sides in every iteration.

#include "MeasBenchGraphFile.h"
#include "PairedBench.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDAGNode.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using namespace meas_bench;

// The manager over the benchmark file, every node in memory.
struct WarmManager
{
    WarmManager()
    {
        BindManagerToFile();
        p_manager = UMeasDefManagerEx::GetInstance();
        std::vector<UMeasDAGNode*> nodes;
        MeasWalkGraph(nodes);
        for (UMeasDAGNode* p_node : nodes)
        {
            ids.push_back(p_node->GetNodeId());
            names.emplace_back(p_node->GetUniqueName());
            name_map.emplace(names.back(), ids.back());
            node_map.emplace(ids.back(), p_node);
            p_manager->GetIdByUniqueName(names.back());
        }
    }

    UMeasDefManagerEx* p_manager;
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    std::unordered_map<std::string, int32_t> name_map;
    std::unordered_map<int32_t, UMeasDAGNode*> node_map;
};

// The node types the manager answers op questions for: studies, measure
// ops and calculation ops.
bool IsOpNodeType(int32_t n_type)
{
    return (n_type >= MEAS_NODE_STUDY_STD && n_type <= MEAS_NODE_STUDY_CUSTOM) ||
           (n_type >= MEAS_NODE_MEAS_OP_STD && n_type <= MEAS_NODE_MEAS_OP_CUSTOM) ||
           (n_type >= MEAS_NODE_CALC_OP_STD && n_type <= MEAS_NODE_EFW_CALC_OP_STD);
}

WarmManager& Warm()
{
    static WarmManager s_warm;
    return s_warm;
}

void BM_ManagerGetIdByUniqueName(benchmark::State& state)
{
    WarmManager& warm = Warm();
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const std::string& name : warm.names)
            sum += warm.p_manager->GetIdByUniqueName(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(warm.names.size()));
}

void BM_MapIdByUniqueName(benchmark::State& state)
{
    WarmManager& warm = Warm();
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const std::string& name : warm.names)
        {
            auto it = warm.name_map.find(name);
            sum += it != warm.name_map.end() ? it->second : -1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(warm.names.size()));
}

void BM_ManagerGetOpItemById(benchmark::State& state)
{
    WarmManager& warm = Warm();
    for (auto _ : state)
    {
        int64_t found = 0;
        for (int32_t id : warm.ids)
            found += warm.p_manager->GetOpItemById(id) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(warm.ids.size()));
}

void BM_MapNodeById(benchmark::State& state)
{
    WarmManager& warm = Warm();
    for (auto _ : state)
    {
        int64_t found = 0;
        for (int32_t id : warm.ids)
        {
            auto it = warm.node_map.find(id);
            found += it != warm.node_map.end() && it->second->GetNodeType() == 30 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(warm.ids.size()));
}

void BM_ManagerVsMapIdByUniqueName(benchmark::State& state)
{
    WarmManager& warm = Warm();
    paired_bench::Compare(
        state, "manager",
        [&] {
            int64_t sum = 0;
            for (const std::string& name : warm.names)
                sum += warm.p_manager->GetIdByUniqueName(name);
            return sum;
        },
        "map",
        [&] {
            int64_t sum = 0;
            for (const std::string& name : warm.names)
            {
                auto it = warm.name_map.find(name);
                sum += it != warm.name_map.end() ? it->second : -1;
            }
            return sum;
        },
        0.5);
}

void BM_ManagerVsMapOpItemById(benchmark::State& state)
{
    WarmManager& warm = Warm();
    paired_bench::Compare(
        state, "manager",
        [&] {
            int64_t found = 0;
            for (int32_t id : warm.ids)
                found += warm.p_manager->GetOpItemById(id) != nullptr ? 1 : 0;
            return found;
        },
        "map",
        [&] {
            int64_t found = 0;
            for (int32_t id : warm.ids)
            {
                auto it = warm.node_map.find(id);
                found += it != warm.node_map.end() && IsOpNodeType(it->second->GetNodeType()) ? 1 : 0;
            }
            return found;
        },
        0.5);
}
} // namespace

BENCHMARK(BM_ManagerVsMapIdByUniqueName)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerVsMapOpItemById)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapIdByUniqueName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerGetIdByUniqueName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapNodeById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerGetOpItemById)->Unit(benchmark::kMicrosecond);
