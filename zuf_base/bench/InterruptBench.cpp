// Timer jitter of a 10 ms periodic interrupt over 1,000 periods on the real
// clock, against the kernel's own periodic timer (timerfd) as the peer in the
// same run. The interrupt is served as the message loop serves it: one check
// per pass, and between passes the thread sleeps for the smallest time left
// until an interrupt is due. Counters give the spread of the measured period
// in microseconds (min, max, mean, standard deviation).

#include "UIntChecker.h"
#include "UInterrupt.h"

#include <benchmark/benchmark.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kPeriods = 1000;
constexpr unsigned kPeriodUs = 10000;

using Clock = std::chrono::steady_clock;

struct Spread
{
    double min = 0, max = 0, mean = 0, stddev = 0;
};

Spread SpreadOf(const std::vector<Clock::time_point>& stamps)
{
    Spread out;
    std::vector<double> periods;
    for (size_t i = 1; i < stamps.size(); ++i)
        periods.push_back(std::chrono::duration<double, std::micro>(stamps[i] - stamps[i - 1]).count());
    if (periods.empty())
        return out;
    double sum = 0;
    for (double p : periods)
        sum += p;
    out.mean = sum / static_cast<double>(periods.size());
    double sq = 0;
    for (double p : periods)
        sq += (p - out.mean) * (p - out.mean);
    out.min = *std::min_element(periods.begin(), periods.end());
    out.max = *std::max_element(periods.begin(), periods.end());
    out.stddev = std::sqrt(sq / static_cast<double>(periods.size()));
    return out;
}

void Report(benchmark::State& state, const char* prefix, const Spread& s)
{
    const std::string p(prefix);
    state.counters[p + "_min_us"] = s.min;
    state.counters[p + "_max_us"] = s.max;
    state.counters[p + "_mean_us"] = s.mean;
    state.counters[p + "_stddev_us"] = s.stddev;
}

class StampingInterrupt : public UInterrupt
{
public:
    StampingInterrupt() : UInterrupt("BenchTick") { stamps.reserve(kPeriods + 1); }
    void Response() override { stamps.push_back(Clock::now()); }
    std::vector<Clock::time_point> stamps;
};

std::vector<Clock::time_point> RunInterrupt()
{
    UIntChecker::Reset();
    StampingInterrupt tick;
    tick.Register(kPeriodUs, false);
    while (tick.stamps.size() < static_cast<size_t>(kPeriods + 1))
    {
        if (UIntChecker::Execute())
            continue;
        UTimeRep left;
        if (UIntChecker::GetMinIntTime(left) && left.ToMillisecond() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left.ToMillisecond()));
    }
    tick.Unregister();
    return tick.stamps;
}

// The peer: a periodic timerfd read by a blocked thread.
std::vector<Clock::time_point> RunTimerfd()
{
    std::vector<Clock::time_point> stamps;
    const int fd = timerfd_create(CLOCK_MONOTONIC, 0);
    if (fd < 0)
        return stamps;
    itimerspec spec{};
    spec.it_interval.tv_nsec = kPeriodUs * 1000L;
    spec.it_value.tv_nsec = kPeriodUs * 1000L;
    timerfd_settime(fd, 0, &spec, nullptr);
    stamps.reserve(kPeriods + 1);
    while (stamps.size() < static_cast<size_t>(kPeriods + 1))
    {
        uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) == static_cast<ssize_t>(sizeof expirations))
            stamps.push_back(Clock::now());
    }
    close(fd);
    return stamps;
}

// Both in one run, so the ratio compares like with like on the same machine
// load.
void BM_Interrupt_vs_Timerfd_10msPeriodJitter(benchmark::State& state)
{
    for (auto _ : state)
    {
        const Spread interrupt = SpreadOf(RunInterrupt());
        const Spread timerfd = SpreadOf(RunTimerfd());
        if (timerfd.mean == 0)
        {
            state.SkipWithError("timerfd_create failed");
            return;
        }
        Report(state, "interrupt", interrupt);
        Report(state, "timerfd", timerfd);
        state.counters["stddev_ratio_interrupt_to_timerfd"] =
            timerfd.stddev > 0 ? interrupt.stddev / timerfd.stddev : 0.0;
    }
}
BENCHMARK(BM_Interrupt_vs_Timerfd_10msPeriodJitter)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
