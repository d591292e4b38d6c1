// One frame step of the back end (ten changes on its two images) through
// the application change observer to a handler, against building the same
// output map directly in a loop and handing it over. The goal: at most
// twice the direct loop's time (ratio 1/2). The step itself must stay below
// a millisecond ("step_us" against "limit_us").

#include "BriskIds.h"
#include "PairedBench.h"
#include "UAppImgChangeHandler.h"
#include "UBackEndImgParam.h"
#include "UBackEndSystem.h"
#include "UChangeObserverForApp.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Sums the codes it is handed: the figure both sides must agree on.
class SummingHandler : public UAppImgChangeHandler {
public:
    void OnChangeHappened(const AppImgChangeBatch& batch) override
    {
        for (const auto& [image, codes] : batch)
            for (AppInterestedImgChange code : codes)
                sum += int(code) * (image.IsNull() ? 1 : int(image.BytePointer()[15]) + 1);
    }
    std::int64_t sum = 0;
};

// The peer's table: the 2-D codes of the changes a frame step records.
int DirectCode(int changeId)
{
    switch (changeId) {
    case 4710:
        return 17;
    case 4694:
        return 18;
    case 4393:
        return 0;
    case 4394:
        return 215;
    case 3440:
        return 33;
    default:
        return 0;
    }
}

void FrameStep(benchmark::State& state)
{
    UBackEndSystem system(nullptr, Id_BackEndSystem);
    system.AddImageParam(0, 0, 0, 400, 300);
    system.AddImageParam(1, 400, 0, 800, 300);
    const UGUID first = UBackEndImgParam::GuidOfIndex(0);
    const UGUID second = UBackEndImgParam::GuidOfIndex(1);
    RegisterDefaultImgChangeTranslators();
    SummingHandler ours, peer;
    RegisterAppImgChangeHandler(&ours);
    UChangeObserverForApp observer;

    // Frame, activation, smoothing and zoom on both images, and two
    // changes of no interest.
    const UChangeSet step = {
        {first, {{4710, 7}, {4694, 0}, {4393, 1}, {4394, 2}, {4686, 0}, {3440, 0}}},
        {second, {{4710, 7}, {4694, 0}, {4686, 0}, {3440, 0}}},
    };
    double oursSeconds = 0;
    paired_bench::Totals totals;
    for (auto _ : state) {
        const auto t0 = paired_bench::Clock::now();
        ours.sum = 0;
        observer.OnChange(step);
        const double o = paired_bench::SecondsSince(t0);

        const auto t1 = paired_bench::Clock::now();
        peer.sum = 0;
        AppImgChangeBatch output;
        for (const auto& [image, records] : step)
            for (const UChangeRecord& r : records)
                if (const int code = DirectCode(r.nId); code != 0)
                    output[image].insert(static_cast<AppInterestedImgChange>(code));
        output[UGUID(0)] = {static_cast<AppInterestedImgChange>(178)};
        peer.OnChangeHappened(output);
        const double p = paired_bench::SecondsSince(t1);

        if (ours.sum != peer.sum || ours.sum == 0) {
            state.SkipWithError("the two sides disagree");
            break;
        }
        oursSeconds += o;
        totals.Add(state, o, p);
    }
    UnregisterAppImgChangeHandler(&ours);
    ClearImgChangeTranslatorsForTesting();
    paired_bench::Report(state, "observer", "directMap", totals, 1.0 / 2.0);
    state.counters["step_us"] = oursSeconds * 1e6 / double(state.iterations());
    state.counters["limit_us"] = 1000.0;
}

BENCHMARK(FrameStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
