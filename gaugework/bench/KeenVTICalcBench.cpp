// One automatic pass of the VTI overlay over 20 kept cycles of 400 samples:
// the cycle geometry of the averaged cycles and of every kept cycle, the
// averaging, the SVV and the 13 result records, on one of two traces taken
// in turn (so that no pass finds its trace measured already). The peer in
// the same run is a plain loop that computes the same trapezoid areas and
// peaks over the same traces' velocity arrays and averages them into the
// VTI.
//
// Counter `ratio` is peer time / our time; `goal` its bound (ours at least
// half the peer's speed).

#include "FakeMeasImgInterface.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UAutoCalcDataSet.h"
#include "UCommonAlgm.h"
#include "UMail.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasView.h"
#include "UMessage.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "URulerKeenVTI.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kCycles = 20;
constexpr int kSamples = 400;
constexpr int kFirstX = 100;
constexpr int kTop = 20;
constexpr int kBottom = 277;
constexpr int kBaseLine = 276;
constexpr float kVScale = 0.5F;
constexpr float kTScale = 2.0F;

int16_t Level(int j)
{
    const int p = j % kSamples;
    return static_cast<int16_t>(std::lround(150.0 * std::sin(3.14159265358979 * p / kSamples)) + (j / kSamples) % 7);
}

void BM_KeenVTIPass(benchmark::State& state)
{
    const uint64_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UMail::TheMailBox.Clear();
    {
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(65536);
        UObserverFactoryImp factory;
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(&factory);
        meas_test::ScopedImgInterface img;
        meas_test::FakeImg entry = meas_test::FakeMeasImgInterface::MakeImg(3, 2);
        entry.bAutoCalc = true;
        entry.bImgRealTime = true;
        entry.bound = URect(0, kTop, kFirstX + kCycles * kSamples + 100, kBottom);
        img->vecImgs.push_back(entry);
        img->bKeenVTI = true;
        img->nDBaseLine = kBaseLine;
        img->fDVelocityScale = kVScale;
        img->fDTimeScale = kTScale;
        const int n = kCycles * kSamples + 1;
        for (int k = 0; k < kCycles; ++k)
            img->vecPeakPairs.push_back(meas_test::FakeMeasImgInterface::MakePeakPair(
                kFirstX + k * kSamples, kFirstX + (k + 1) * kSamples, k * kSamples));
        for (int j = 0; j < n; ++j)
            img->mapMaxEdge[kFirstX + j] = Level(j);

        UObject view_parent(nullptr, 0);
        auto p_view = std::make_unique<UMeasView>(&view_parent, 0, 0, 0, 800, 500, entry.id);
        p_view->SetImgActive(true);
        auto* p_keen = dynamic_cast<URulerKeenVTI*>(UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(entry.id, p_view.get()));
        if (p_keen == nullptr || !p_keen->GetDPeakPairValue() || p_keen->GetKeptCycleCount() != kCycles ||
            p_keen->GetTotalCycleLength() != n)
        {
            state.SkipWithError("the overlay keeps no 20 cycles");
            return;
        }
        std::vector<int16_t> xs(static_cast<size_t>(n));
        std::vector<int16_t> fetched(static_cast<size_t>(n));
        p_keen->GetTracePoints(xs.data(), fetched.data());
        // Two traces taken in turn, the second a level higher, so that every
        // pass measures a trace it has not measured just before.
        std::vector<std::vector<int16_t>> traces(2, fetched);
        for (int16_t& l : traces[1])
            l = static_cast<int16_t>(std::min(l + 1, 255));

        // The peer's velocities: base line row - screen row of each level.
        std::vector<std::vector<double>> vels(2, std::vector<double>(static_cast<size_t>(n)));
        for (size_t r = 0; r < 2; ++r)
        {
            std::vector<int16_t> rows(traces[r]);
            UCommonAlgm::ConvertToScreenPoint(rows.data(), n, kBaseLine, false, entry.bound);
            for (int j = 0; j < n; ++j)
                vels[r][size_t(j)] = rows[size_t(j)] < 0 ? 0.0 : double(kBaseLine - rows[size_t(j)]);
        }

        int n_round = 0;
        int n_peer_round = 0;
        paired_bench::Compare(
            state, "overlay",
            [&] {
                const std::vector<int16_t>& trace = traces[size_t(n_round++ & 1)];
                UAutoCalcDataSet set;
                p_keen->CalculateResult(xs.data(), trace.data(), set);
                p_keen->CalcSVVResult(xs.data(), trace.data(), set);
                p_keen->GetResult(set);
                return static_cast<int64_t>(std::llround(double(p_keen->GetResultItems()[4].fValue) * 100.0));
            },
            "loop",
            [&] {
                const std::vector<double>& vel = vels[size_t(n_peer_round++ & 1)];
                double area_sum = 0.0;
                double peak_sum = 0.0;
                for (int k = 0; k < kCycles; ++k)
                {
                    const int o = k * kSamples;
                    double area = 0.0;
                    double peak = 0.0;
                    for (int j = o; j <= o + kSamples; ++j)
                    {
                        if (j > o)
                            area += (vel[size_t(j)] + vel[size_t(j - 1)]) * 0.5;
                        peak = std::fabs(vel[size_t(j)]) > std::fabs(peak) ? vel[size_t(j)] : peak;
                    }
                    area_sum += area;
                    peak_sum += peak;
                }
                benchmark::DoNotOptimize(peak_sum);
                return static_cast<int64_t>(std::llround(area_sum / kCycles * kVScale * kTScale / 1000.0 * 100.0));
            },
            0.5);
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        p_view.reset();
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
    }
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

BENCHMARK(BM_KeenVTIPass)->UseManualTime();
