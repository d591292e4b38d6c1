// Resampling 60 s of 16-bit stereo from 22,050 Hz to 44,100 Hz: our
// converter as the WAV mixer sets it up (large filter, interpolated filter
// table) against libsoxr's one-shot conversion at its default quality, on
// the same channel-planar samples and in the same iterations. "ratio" is
// libsoxr's time over ours, our speed as a share of libsoxr's; the goal is
// at least 0.5.

#include "aflibConverter.h"

#include <soxr.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
constexpr int kInRate = 22050, kOutRate = 44100;
constexpr int kFrames = kInRate * 60;
constexpr int kOutFrames = kFrames * (kOutRate / kInRate);
constexpr int kChannels = 2;
// Silence after the end, as the WAV mixer pads a stream's end: the
// converter makes an output only when the filter's whole reach has arrived.
constexpr int kPad = 256;

// Music-like content: a few tones per channel, well inside the pass band,
// with a little noise.
const std::vector<short>& Input()
{
    static const std::vector<short> samples = [] {
        std::vector<short> s(size_t(kFrames + kPad) * kChannels, 0);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> noise(-300.0, 300.0);
        for (int c = 0; c < kChannels; ++c)
            for (int i = 0; i < kFrames; ++i)
            {
                const double t = double(i) / kInRate;
                const double v = 6000.0 * std::sin(2 * M_PI * (220.0 + 110.0 * c) * t) +
                                 4000.0 * std::sin(2 * M_PI * 1760.0 * t + c) +
                                 2000.0 * std::sin(2 * M_PI * 5000.0 * t) + noise(rng);
                s[size_t(c) * (kFrames + kPad) + i] = static_cast<short>(std::lround(v));
            }
        return s;
    }();
    return samples;
}

bool ResampleOurs(std::vector<short>& in, std::vector<short>& out)
{
    aflibConverter converter(true, false, true);
    converter.initialize(double(kOutRate) / kInRate, kChannels);
    int inCount = kFrames + kPad;
    if (converter.outputsFor(inCount) < kOutFrames)
        return false;
    const bool ok = converter.resample(inCount, kOutFrames, in.data(), out.data()) == kOutFrames;
    benchmark::DoNotOptimize(out.data());
    return ok;
}

bool ResampleSoxr(const std::vector<short>& in, std::vector<short>& out)
{
    const void* inPlanes[kChannels];
    void* outPlanes[kChannels];
    for (int c = 0; c < kChannels; ++c)
    {
        inPlanes[c] = in.data() + size_t(c) * (kFrames + kPad);
        outPlanes[c] = out.data() + size_t(c) * kOutFrames;
    }
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_S, SOXR_INT16_S);
    size_t done = 0;
    const soxr_error_t error = soxr_oneshot(kInRate, kOutRate, kChannels, inPlanes, kFrames, nullptr, outPlanes,
                                            kOutFrames, &done, &io, nullptr, nullptr);
    benchmark::DoNotOptimize(out.data());
    return error == nullptr && done == size_t(kOutFrames);
}

// Both convert the same band-limited content without delay, so they should
// agree closely; a large difference means one of them did not do the work.
bool Agree(const std::vector<short>& a, const std::vector<short>& b)
{
    double signal = 0, difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        signal += double(b[i]) * b[i];
        difference += double(a[i] - b[i]) * (a[i] - b[i]);
    }
    return difference < signal * 1e-3;
}

void BM_Resample60sStereoVsSoxr(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::vector<short> in = Input();
    std::vector<short> ours(size_t(kOutFrames) * kChannels);
    std::vector<short> theirs(ours.size());
    double oursNs = 0, peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const bool a = ResampleOurs(in, ours);
        const auto t1 = Clock::now();
        const bool b = ResampleSoxr(in, theirs);
        const auto t2 = Clock::now();
        if (!a || !b)
        {
            state.SkipWithError("resampling failed");
            return;
        }
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    if (!Agree(ours, theirs))
    {
        state.SkipWithError("our converter and libsoxr disagree");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["soxr_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_Resample60sStereoVsSoxr)->Unit(benchmark::kMillisecond);
} // namespace
