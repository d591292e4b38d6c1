// One periodic update of the automatic Zuvavir calculation over 4 cycles of
// a 1024-column spectrum: the idle tick reads the cycles and both envelopes
// from the image side, converts the levels to rows, measures every cycle
// and builds and publishes the result items. The peer in the same run
// works the same parameters out with plain loops over std::vector from the
// same envelopes (the common level conversion, then per cycle peak, end,
// second extreme, time average, area, squares and times, then the means,
// gradients, VTI, indices and heart rate). One envelope sample changes
// every iteration, so that every update measures afresh.
//
// Counter `ratio` is peer time / our time; `goal` its bound (ours within
// 1.5 times the peer's time).

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "OSFunctions.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UCommonAlgm.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasView.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "URulerAutoCalc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The waveform built in the benchmark repeats every 256 columns, a literal there, so these two
// must keep the quotient 1024 / 4 = 256. Another pair would put the cycle limits out of step with
// the wave.
constexpr int kUpdateBenchColumns = 1024;
constexpr int kUpdateBenchCycles = 4;
constexpr int kUpdateBenchFirstX = 0;
constexpr int kUpdateBenchBase = 380;
// The image's bound and the peer's level conversion share this rectangle, as they share the base
// line. Changing it for one side only would give the two sides different rows.
const URect kUpdateBenchRect(0, 20, 1100, 420);
constexpr float kUpdateBenchVScale = 1.0F;
constexpr float kUpdateBenchTScale = 4.0F;

// The peak, second, end and mean already carry the velocity scale, and the two times the time
// scale. The area and squares stay in raw rows and columns until Plain has summed them over the
// cycles.
struct PlainCycle
{
    double peak = 0, second = 0, end = 0, mean = 0, area = 0, squares = 0, to_peak = 0, to_end = 0;
};

// The parameters of one cycle of rows, as a plain loop.
PlainCycle MeasureCycle(const std::vector<int>& xs, const std::vector<int>& rows, size_t from, size_t count)
{
    // The cycle is the slice of count samples that starts at from. The count must be at least 1,
    // because v[0] and v[count - 1] are read without a check.
    std::vector<int> v(count);
    size_t first = count;
    for (size_t i = 0; i < count; ++i)
    {
        const int row = rows[from + i];
        if (row >= 0 && first == count)
            first = i;
        // A negative row marks a column without a sample and counts as height 0. Otherwise the
        // height is measured up from the base line: row 160 gives 380 - 160 = 220, and a row below
        // the line gives a negative height.
        v[i] = row < 0 ? 0 : kUpdateBenchBase - row;
    }
    PlainCycle c;
    size_t peak = 0;
    double area = 0.0;
    double squares = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        // Magnitudes are compared, so flow below the base line can be the peak too. The strict
        // comparison keeps the first of equal peaks.
        if (std::abs(v[i]) > std::abs(v[peak]))
            peak = i;
        // Trapezoid between neighbouring samples: heights 40 and 43 one column apart add (40 + 43)
        // * 1 * 0.5 = 41.5.
        if (i > 0)
            area += (double(v[i]) + v[i - 1]) * (xs[from + i] - xs[from + i - 1]) * 0.5;
        squares += double(v[i]) * v[i];
    }
    size_t second = peak;
    int widest = 0;
    for (size_t e = peak + 1; e < count; ++e)
    {
        // The last sample always counts as a turning point, and testing that first keeps v[e + 1]
        // inside the vector. Heights 10, 80, 30, 50, 20 have their peak at index 1; the distances
        // 50, 30 and 60 follow, so index 4 becomes the second extreme.
        const bool turning = e + 1 == count || (v[e - 1] >= v[e] && v[e + 1] >= v[e]) ||
                             (v[e] >= v[e - 1] && v[e] >= v[e + 1]);
        if (turning && std::abs(v[e] - v[peak]) > widest)
        {
            widest = std::abs(v[e] - v[peak]);
            second = e;
        }
    }
    const int span = first + 1 < count ? xs[from + count - 1] - xs[from + first] : 0;
    c.peak = v[peak] * kUpdateBenchVScale;
    c.second = v[second] * kUpdateBenchVScale;
    c.end = v[count - 1] * kUpdateBenchVScale;
    c.mean = span != 0 ? area / span * kUpdateBenchVScale : 1e16;
    c.area = area;
    c.squares = squares;
    c.to_peak = (xs[from + peak] - xs[from]) * kUpdateBenchTScale;
    c.to_end = (xs[from + count - 1] - xs[from + peak]) * kUpdateBenchTScale;
    return c;
}

// The figure both sides agree on: peak velocity and heart rate.
int64_t Plain(const meas_test::FakeMeasImgInterface& img, const std::vector<int>& bounds)
{
    // Both end columns belong to the range: 0 to 1023 gives 1024 samples. The loop below reads
    // every column between them, so both envelopes need an entry for each.
    const int n = bounds.back() - bounds.front() + 1;
    std::vector<int> xs(static_cast<size_t>(n));
    std::vector<int16_t> max(static_cast<size_t>(n));
    std::vector<int16_t> mean(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        xs[size_t(i)] = bounds.front() + i;
        max[size_t(i)] = img.mapMaxEdge.at(xs[size_t(i)]);
        mean[size_t(i)] = img.mapMeanEdge.at(xs[size_t(i)]);
    }
    // The levels are overwritten by rows in place; MeasureCycle later subtracts them from the base
    // line to get heights.
    UCommonAlgm::ConvertToScreenPoint(max.data(), n, kUpdateBenchBase, false, kUpdateBenchRect);
    UCommonAlgm::ConvertToScreenPoint(mean.data(), n, kUpdateBenchBase, false, kUpdateBenchRect);
    const std::vector<int> max_rows(max.begin(), max.end());
    const std::vector<int> mean_rows(mean.begin(), mean.end());
    double ps = 0, ed = 0, md = 0, tamax = 0, tamean = 0, area = 0, squares = 0, mean_squares = 0, at = 0, dt = 0;
    size_t pos = 0;
    for (size_t k = 0; k + 1 < bounds.size(); ++k)
    {
        // Neighbouring cycles share a limit column, which goes to the earlier one. The limits 0,
        // 255, 511, 767 and 1023 thus give four slices of 256, and pos ends at n with no column
        // counted twice.
        const size_t count = size_t(bounds[k + 1] - bounds[k] + (k == 0 ? 1 : 0));
        const PlainCycle a = MeasureCycle(xs, max_rows, pos, count);
        const PlainCycle b = MeasureCycle(xs, mean_rows, pos, count);
        ps += a.peak;
        ed += a.end;
        md += a.second;
        tamax += a.mean;
        tamean += b.mean;
        area += a.area;
        squares += a.squares;
        mean_squares += b.squares;
        at += a.to_peak;
        dt += a.to_end;
        pos += count;
    }
    const double m = kUpdateBenchCycles;
    ps /= m;
    ed /= m;
    md /= m;
    tamax /= m;
    tamean /= m;
    const double ppg = 4 * ps * ps / 10000;
    const double vti = area / m * kUpdateBenchVScale * kUpdateBenchTScale / 1000;
    const double mpg = 4 * squares * kUpdateBenchVScale * kUpdateBenchVScale / n / 10000;
    const double mmpg = 4 * mean_squares * kUpdateBenchVScale * kUpdateBenchVScale / n / 10000;
    const double sd = std::fabs(ed) > 0.01 ? std::fabs(ps / ed) : 1e16;
    const double ri = std::fabs(ps) > 0.01 ? std::fabs((ps - ed) / ps) : 1e16;
    // Adding 0.5 before truncating rounds to the nearest whole rate: 4 * 60000 / (1023 * 4) is
    // about 58.65, which gives 59.
    const double hr = std::trunc(m * 60000.0 / ((xs.back() - xs.front()) * kUpdateBenchTScale) + 0.5);
    // Only the peak and the rate are returned, so the other figures are summed into a value the
    // compiler must keep; otherwise it could drop their work from the timing.
    benchmark::DoNotOptimize(ppg + vti + mpg + mmpg + sd + ri + md + tamax + tamean + at + dt);
    // Both figures are packed into one integer, a peak of 220 and a rate of 59 becoming 220059.
    // The rate must stay below 1000 to keep them apart.
    return int64_t(std::lround(ps)) * 1000 + int64_t(hr);
}

// Hands the ruler one idle tick carrying a whole update's tick count, by a direct call, then reads
// the results it left. An item missing from them leaves its part of the figure at 0.
int64_t Ours(URulerAutoCalc& calc)
{
    UMessage tick = MakeMessage(nullptr, 0, URulerAutoCalc::s_nMsgIdleTick, 0, URulerAutoCalc::s_nTicksPerUpdate);
    calc.HandleSyncMessage(&tick);
    float ps = 0.0F;
    float hr = 0.0F;
    for (const UAutoCalcDataItemDef& item : calc.GetResultItems())
    {
        if (item.nItemId == 100136)
            ps = item.fValue;
        else if (item.nItemId == URulerAutoCalc::s_nHeartRateItem)
            hr = item.fValue;
    }
    return int64_t(std::lround(ps)) * 1000 + int64_t(hr);
}

void BM_AutoCalcUpdateVsPlainLoop(benchmark::State& state)
{
    const uint32_t saved_main = RudevUrudev::GetMainTaskThreadID();
    // The current thread poses as the main task while the objects below live. The inner block
    // destroys them before the saved id is put back.
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    {
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(256);
        meas_test::ScopedImgInterface img;
        meas_test::FakeImg spectrum = meas_test::FakeMeasImgInterface::MakeImg(3, 2);
        spectrum.bAutoCalc = true;
        spectrum.bImgRealTime = true;
        spectrum.bound = kUpdateBenchRect;
        img->vecImgs.push_back(spectrum);
        img->nDBaseLine = kUpdateBenchBase;
        img->fDVelocityScale = kUpdateBenchVScale;
        img->fDTimeScale = kUpdateBenchTScale;
        // Four cycles of 256 columns, each a systolic rise and a decay.
        std::vector<int> bounds;
        for (int k = 0; k <= kUpdateBenchCycles; ++k)
            bounds.push_back(kUpdateBenchFirstX + k * (kUpdateBenchColumns - 1) / kUpdateBenchCycles);
        int n_index = 0;
        for (int k = 0; k < kUpdateBenchCycles; ++k)
        {
            // The index is the cycle's offset from the first column: 0, 255, 511 and 767.
            img->vecPeakPairs.push_back(
                meas_test::FakeMeasImgInterface::MakePeakPair(bounds[size_t(k)], bounds[size_t(k + 1)], n_index));
            n_index += bounds[size_t(k + 1)] - bounds[size_t(k)];
        }
        for (int x = bounds.front(); x <= bounds.back(); ++x)
        {
            // Phase 0 falls on the first column of each slice Plain measures. The level climbs
            // from 40 to 217, peaks at 220 in phase 60, falls by one a column and stays at 40 from
            // phase 240.
            const int phase = (x - bounds.front()) % 256;
            const int level = phase < 60 ? 40 + 3 * phase : std::max(40, 220 - (phase - 60));
            img->mapMaxEdge[x] = int16_t(level);
            img->mapMeanEdge[x] = int16_t(level / 2 + 5);
        }
        UPWAutoTraceParameterData param;
        param.mExamMode = img->examMode;
        // The bound is inclusive, so VolFlowTAMEAN is switched on as well; PV alone is set to 0.
        for (int i = 0; i <= UPWAutoTraceParameterData::VolFlowTAMEAN; ++i)
            param.m_aSwitch[i] = i == UPWAutoTraceParameterData::PV ? 0 : 1;
        UPWAutoCalcParamMng::Instance()->SetPwParam(img->examMode, &param, false);
        meas_test::MeasRecorder manager(URulerAutoCalc::s_nMeasManagerId);
        meas_test::MeasRecorder layer(URulerAutoCalc::s_nLayerId);
        UObject parent(nullptr, 0);
        UMeasView view(&parent, 0, 0, 0, 1100, 500, spectrum.id);
        view.SetImgActive(true);
        URulerAutoCalc* p_calc = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(spectrum.id, &view);
        // A sample that is no peak, changed every iteration on both sides.
        const int n_moved = bounds.front() + 200;
        int n_flip = 0;
        paired_bench::Compare(
            state, "autocalc",
            [&] {
                // Column 200 lies on the decay and alternates between 81 and 80, far below the
                // peak of 220, so the returned figure does not move. Plain reads the same map and
                // sees the change too.
                img->mapMaxEdge[n_moved] = int16_t(img->mapMaxEdge[n_moved] + ((n_flip++ & 1) != 0 ? -1 : 1));
                return Ours(*p_calc);
            },
            "plain", [&] { return Plain(*img, bounds); }, 1.0 / 1.5);
        // The ruler is deleted by hand while its view and the two recorders still exist; they go
        // only at the end of the block.
        delete p_calc;
    }
    RudevUrudev::SetMainTaskThreadID(saved_main);
}
} // namespace

// Each iteration runs both sides, so the library is told to use the time the benchmark reports
// itself, not that of the whole loop.
BENCHMARK(BM_AutoCalcUpdateVsPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
