// The definition facade's name questions on a warm 20,220-node graph (every
// node loaded and found once), one every 40 nodes renamed to a name of the
// lists asked about: IsUniqueNameMatched with five names, and five name-list
// predicates for every id, against the same questions answered with
// std::unordered_map (id to node) and std::unordered_set (the names) in the
// same run. Argument 0 asks the ids in the order of the graph walk (which
// favours the node-allocation order of the std::unordered_map), 1 in a fixed
// random order, as callers ask. The ratio of each pair is the figure that
// counts (goal: at most 2, a "ratio" of the sets' time over the facade's of
// at least 0.5); the paired benchmarks time both sides in every iteration.

#include "MeasBenchGraphFile.h"
#include "PairedBench.h"
#include "UMeasDAGNode.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
using namespace meas_bench;

constexpr const char* kMatchNames[] = {"MOPID.CAR.LVIDd", "OB.MV.Diam", "B.MOPID.GEN.Elas.Hist",
                                       "B.MOPID.GEN.StrainRatio.A", "CAR.Simpson.BP.rd2i"};
constexpr int32_t kMatchCount = 5;

// The five predicates and the names each answers true for.
struct ListCase
{
    bool (*pPredicate)(int32_t);
    std::vector<std::string_view> names;
};

std::vector<ListCase> ListCases()
{
    return {
        {&UMeasDefFacade::IsLVOp,
         {"MOPID.CAR.RVAWd", "MOPID.CAR.RVIDd", "MOPID.CAR.IVSTd", "MOPID.CAR.LVIDd", "MOPID.CAR.LVPWd",
          "MOPID.CAR.RVAWs", "MOPID.CAR.RVIDs", "MOPID.CAR.IVSTs", "MOPID.CAR.LVIDs", "MOPID.CAR.LVPWs"}},
        {&UMeasDefFacade::IsZScoreMeasItem,
         {"OB.Ao.Diam.Z", "OB.PV.Diam", "OB.Ao.Asc.Diam", "OB.MPA.Diam.Z", "OB.TV.Diam", "OB.MV.Diam", "OB.RVIDd.Z",
          "OB.LVIDd.Z", "OB.RV.Diam.Z", "OB.LV.Diam.Z", "OB.RV.Area.Z", "OB.LV.Area.Z", "OB.Ao.Desc.Diam",
          "OB.IVC.Diam", "OB.RPA.Diam", "OB.LPA.Diam", "OB.Duct.Art.Diam"}},
        {&UMeasDefFacade::IsHistOp,
         {"B.MOPID.GEN.B.HistEllipse", "B.MOPID.GEN.B.HistRectangle", "B.MOPID.GEN.B.HistTrace",
          "B.MOPID.GEN.B.HistSpline", "B.MOPID.GEN.Elas.Hist", "B.MOPID.GEN.Strain.Hist"}},
        {&UMeasDefFacade::IsSimpsionFakeCalcRst,
         {"CAR.Simpson.BP.rd2i", "CAR.Simpson.BP.rs2i", "CAR.Simpson.BP.rd4i", "CAR.Simpson.BP.rs4i"}},
        {&UMeasDefFacade::IsAutoOBMeasurement,
         {"MOPID.OB.BPD", "MOPID.OB.BPD_Hadlock", "MOPID.OB.HC_Hadlock", "MOPID.OB.AC_Hadlock", "MOPID.OB.FL_Hadlock",
          "MOPID.OB.CRL_Hadlock"}},
    };
}

struct WarmFacade
{
    WarmFacade()
    {
        BindManagerToFile();
        UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
        cases = ListCases();
        std::vector<std::string_view> renames(std::begin(kMatchNames), std::end(kMatchNames));
        for (const ListCase& c : cases)
            renames.insert(renames.end(), c.names.begin(), c.names.end());
        std::vector<UMeasDAGNode*> nodes;
        MeasWalkGraph(nodes);
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            UMeasDAGNode* p_node = nodes[i];
            if (i % 40 == 0)
                p_node->SetUniqueName(std::string(renames[(i / 40) % renames.size()]).c_str());
            ids.push_back(p_node->GetNodeId());
            node_map.emplace(ids.back(), p_node);
            p_manager->SearchNode(ids.back());
        }
        match_set.insert(std::begin(kMatchNames), std::end(kMatchNames));
        for (const ListCase& c : cases)
            list_sets.emplace_back(c.names.begin(), c.names.end());
        shuffled = ids;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20000));
    }

    std::vector<int32_t> ids;      // in the order of the graph walk
    std::vector<int32_t> shuffled; // the same ids in a fixed random order
    std::unordered_map<int32_t, UMeasDAGNode*> node_map;
    std::unordered_set<std::string_view> match_set;
    std::vector<ListCase> cases;
    std::vector<std::unordered_set<std::string_view>> list_sets;
};

WarmFacade& Warm()
{
    static WarmFacade s_warm;
    return s_warm;
}

const char* NameOf(const WarmFacade& warm, int32_t id)
{
    auto it = warm.node_map.find(id);
    return it != warm.node_map.end() ? it->second->GetUniqueName() : "";
}

// Asks n_per_id questions of every id (argument 0: walk order, 1: random
// order) through count_of, which answers how many held.
template <class CountOf>
void OverIds(benchmark::State& state, size_t n_per_id, CountOf count_of)
{
    WarmFacade& warm = Warm();
    const std::vector<int32_t>& ids = state.range(0) != 0 ? warm.shuffled : warm.ids;
    for (auto _ : state)
    {
        int64_t found = 0;
        for (int32_t id : ids)
            found += count_of(warm, id);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size() * n_per_id));
}

void BM_FacadeIsUniqueNameMatched(benchmark::State& state)
{
    OverIds(state, 1, [](const WarmFacade&, int32_t id) {
        return UMeasDefFacade::IsUniqueNameMatched(id, kMatchNames, kMatchCount) ? 1 : 0;
    });
}

void BM_SetIsUniqueNameMatched(benchmark::State& state)
{
    OverIds(state, 1, [](const WarmFacade& warm, int32_t id) {
        return static_cast<int>(warm.match_set.count(NameOf(warm, id)));
    });
}

void BM_FacadeNameLists(benchmark::State& state)
{
    OverIds(state, Warm().cases.size(), [](const WarmFacade& warm, int32_t id) {
        int found = 0;
        for (const ListCase& c : warm.cases)
            found += c.pPredicate(id) ? 1 : 0;
        return found;
    });
}

void BM_SetNameLists(benchmark::State& state)
{
    OverIds(state, Warm().list_sets.size(), [](const WarmFacade& warm, int32_t id) {
        int found = 0;
        for (const auto& set : warm.list_sets)
            found += static_cast<int>(set.count(NameOf(warm, id)));
        return found;
    });
}

// Every id asked through count_of, summed.
template <class CountOf>
int64_t SumOverIds(const std::vector<int32_t>& ids, CountOf count_of)
{
    int64_t found = 0;
    for (int32_t id : ids)
        found += count_of(Warm(), id);
    return found;
}

int FacadeMatched(const WarmFacade&, int32_t id)
{
    return UMeasDefFacade::IsUniqueNameMatched(id, kMatchNames, kMatchCount) ? 1 : 0;
}

int SetMatched(const WarmFacade& warm, int32_t id)
{
    return static_cast<int>(warm.match_set.count(NameOf(warm, id)));
}

int FacadeLists(const WarmFacade& warm, int32_t id)
{
    int found = 0;
    for (const ListCase& c : warm.cases)
        found += c.pPredicate(id) ? 1 : 0;
    return found;
}

int SetLists(const WarmFacade& warm, int32_t id)
{
    int found = 0;
    for (const auto& set : warm.list_sets)
        found += static_cast<int>(set.count(NameOf(warm, id)));
    return found;
}

void BM_FacadeVsSetIsUniqueNameMatched(benchmark::State& state)
{
    const std::vector<int32_t>& ids = state.range(0) != 0 ? Warm().shuffled : Warm().ids;
    paired_bench::Compare(
        state, "facade", [&] { return SumOverIds(ids, FacadeMatched); }, "set",
        [&] { return SumOverIds(ids, SetMatched); }, 0.5);
}

void BM_FacadeVsSetNameLists(benchmark::State& state)
{
    const std::vector<int32_t>& ids = state.range(0) != 0 ? Warm().shuffled : Warm().ids;
    paired_bench::Compare(
        state, "facade", [&] { return SumOverIds(ids, FacadeLists); }, "set",
        [&] { return SumOverIds(ids, SetLists); }, 0.5);
}
} // namespace

BENCHMARK(BM_FacadeVsSetIsUniqueNameMatched)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacadeVsSetNameLists)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIsUniqueNameMatched)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacadeIsUniqueNameMatched)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetNameLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacadeNameLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
