// Matching one finished measurement against every op of the package in use
// of the 20,220-node benchmark graph (UMatchHelperWrapper::GetMatchedList:
// ten studies, 200 ops, each op compared by tool, outputs, display set and
// listing), against a plain loop over the same op ids that compares the
// output type and unit category of the results, in the same run. Goal: at
// most 5 times the loop's time (a "ratio" of at least 0.2).

#include "MeasBenchGraphFile.h"
#include "MeasRecorder.h"
#include "PairedBench.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMatchHelperWrapper.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace meas_bench;

struct MatchWorld
{
    MatchWorld()
    {
        BindManagerToFile();
        UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
        std::vector<UMeasPackDefEx*> vec_packs;
        for (int32_t n_id = 1100000; n_id < 1100000 + kNodes + 1 && vec_packs.size() < 2; ++n_id)
        {
            if (UMeasPackDefEx* p_pack = p_manager->GetPackDef(n_id))
                vec_packs.push_back(p_pack);
        }
        if (vec_packs.size() < 2)
            return;
        // The package in use is the first; the measurement comes from an op
        // of the second.
        pCurrent = std::make_unique<meas_test::MeasRecorder>(2471, vec_packs[0]->GetNodeId());
        for (int32_t n_view = 0; n_view < 11; ++n_view)
        {
            UMeasStudyDefEx* p_study = vec_packs[0]->GetStudy4Image(n_view);
            if (p_study == nullptr)
                continue;
            UMeasCompositeOpDef::SubOpIterator it(p_study);
            while (it.Next())
                vecOpIds.push_back(it.Current()->GetNodeId());
        }
        UMeasStudyDefEx* p_source_study = vec_packs[1]->GetStudy4Image(0);
        if (p_source_study != nullptr)
            pSource = p_source_study->GetSubOpByIndex(0);
    }

    // The loop: an op whose first displayed result has the source's output
    // type and unit category.
    int64_t PlainLoop() const
    {
        UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
        UMeasOpDef::OpResult src(pSource, true);
        if (!src.Next() || src.CurrTarget() == nullptr)
            return 0;
        const int32_t n_type = src.CurrentType();
        const int32_t n_category = src.CurrTarget()->GetUnit() / 1000;
        int64_t n_found = 0;
        for (int32_t n_id : vecOpIds)
        {
            UBaseMeasOpDef* p_op = p_manager->GetOpItemById(n_id);
            if (p_op == nullptr)
                continue;
            UMeasOpDef::OpResult it(p_op, true);
            while (it.Next())
            {
                if (it.CurrTarget() != nullptr && it.CurrentType() == n_type &&
                    it.CurrTarget()->GetUnit() / 1000 == n_category)
                {
                    ++n_found;
                    break;
                }
            }
        }
        return n_found;
    }

    int64_t Matched() const
    {
        std::vector<UBaseMeasOpDef*> vec_matched;
        UMatchHelperWrapper::GetMatchedList(pSource, vec_matched, {}, {});
        return static_cast<int64_t>(vec_matched.size());
    }

    std::unique_ptr<meas_test::MeasRecorder> pCurrent;
    std::vector<int32_t> vecOpIds;
    UBaseMeasOpDef* pSource = nullptr;
};

void BM_MatchOneMeasurementAgainstPackage(benchmark::State& state)
{
    static MatchWorld s_world;
    if (s_world.pSource == nullptr || s_world.vecOpIds.empty())
    {
        state.SkipWithError("the benchmark graph has no package to match in");
        return;
    }
    paired_bench::Compare(
        state, "match", [] { return s_world.Matched(); }, "loop", [] { return s_world.PlainLoop(); }, 0.2);
    state.counters["ops"] = static_cast<double>(s_world.vecOpIds.size());
}
BENCHMARK(BM_MatchOneMeasurementAgainstPackage)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
