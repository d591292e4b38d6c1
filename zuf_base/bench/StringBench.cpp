// Copy and assignment of a 1 KiB text: UString shares its body (one atomic
// increment and one decrement) where std::string allocates and copies.
#include "UString.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
std::string Text1K(char seed)
{
    std::string text;
    for (int i = 0; i < 1024; ++i)
        text.push_back(static_cast<char>('a' + (i * 7 + seed) % 26));
    return text;
}

template <class Str>
void CopyOnce(const Str& source)
{
    Str copy(source);
    benchmark::DoNotOptimize(copy);
    benchmark::ClobberMemory();
}

template <class Str>
void AssignOnce(Str& target, const Str& a, const Str& b, int i)
{
    target = (i & 1) ? a : b;
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
}

template <class Str>
void BM_Copy(benchmark::State& state)
{
    const std::string text = Text1K(0);
    const Str source(text.c_str());
    for (auto _ : state)
        CopyOnce(source);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}

template <class Str>
void BM_Assign(benchmark::State& state)
{
    const std::string ta = Text1K(0), tb = Text1K(1);
    const Str a(ta.c_str()), b(tb.c_str());
    Str target(ta.c_str());
    int i = 0;
    for (auto _ : state)
        AssignOnce(target, a, b, i++);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 2000;

template <class Fn>
double TimeBatch(Fn fn)
{
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i)
        fn(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Runs both kinds in the same iterations and reports std::string's time
// over UString's as "ratio" (how many times faster UString is).
void BM_UStringCopyVsStdString(benchmark::State& state)
{
    const std::string text = Text1K(0);
    const UString u(text.c_str());
    const std::string s(text);
    double uNs = 0, sNs = 0;
    for (auto _ : state)
    {
        uNs += TimeBatch([&](int) { CopyOnce(u); });
        sNs += TimeBatch([&](int) { CopyOnce(s); });
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["UString_ns"] = uNs / n;
    state.counters["std_string_ns"] = sNs / n;
    state.counters["ratio"] = sNs / uNs;
    state.counters["goal"] = 5.0;
}

void BM_UStringAssignVsStdString(benchmark::State& state)
{
    const std::string ta = Text1K(0), tb = Text1K(1);
    const UString ua(ta.c_str()), ub(tb.c_str());
    const std::string sa(ta), sb(tb);
    UString ut(ta.c_str());
    std::string st(ta);
    double uNs = 0, sNs = 0;
    for (auto _ : state)
    {
        uNs += TimeBatch([&](int i) { AssignOnce(ut, ua, ub, i); });
        sNs += TimeBatch([&](int i) { AssignOnce(st, sa, sb, i); });
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["UString_ns"] = uNs / n;
    state.counters["std_string_ns"] = sNs / n;
    state.counters["ratio"] = sNs / uNs;
    state.counters["goal"] = 5.0;
}

// Assignment into a string that holds nothing yet, the common case of
// storing a text in a field or a container.
void BM_UStringAssignFreshVsStdString(benchmark::State& state)
{
    const std::string text = Text1K(0);
    const UString u(text.c_str());
    const std::string s(text);
    double uNs = 0, sNs = 0;
    for (auto _ : state)
    {
        uNs += TimeBatch([&](int) {
            UString target;
            target = u;
            benchmark::DoNotOptimize(target);
            benchmark::ClobberMemory();
        });
        sNs += TimeBatch([&](int) {
            std::string target;
            target = s;
            benchmark::DoNotOptimize(target);
            benchmark::ClobberMemory();
        });
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["UString_ns"] = uNs / n;
    state.counters["std_string_ns"] = sNs / n;
    state.counters["ratio"] = sNs / uNs;
}
// Copies of many different 1 KiB texts (8 MiB in all, more than the caches
// hold), as when lists of report texts or file names are copied around: the
// byte copy then has to fetch every text, the shared body only its count.
void BM_UStringCopyManyVsStdString(benchmark::State& state)
{
    constexpr int kTexts = 8192;
    std::vector<UString> us;
    std::vector<std::string> ss;
    for (int i = 0; i < kTexts; ++i)
    {
        const std::string text = Text1K(static_cast<char>(i % 26));
        us.emplace_back(text.c_str());
        ss.emplace_back(text);
    }
    double uNs = 0, sNs = 0;
    int next = 0;
    for (auto _ : state)
    {
        const int base = next;
        next = (next + kBatch) % kTexts;
        uNs += TimeBatch([&](int i) { CopyOnce(us[static_cast<size_t>((base + i * 613) % kTexts)]); });
        sNs += TimeBatch([&](int i) { CopyOnce(ss[static_cast<size_t>((base + i * 613) % kTexts)]); });
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["UString_ns"] = uNs / n;
    state.counters["std_string_ns"] = sNs / n;
    state.counters["ratio"] = sNs / uNs;
}
} // namespace

BENCHMARK_TEMPLATE(BM_Copy, UString)->Name("UString_Copy1K");
BENCHMARK_TEMPLATE(BM_Copy, std::string)->Name("StdString_Copy1K");
BENCHMARK_TEMPLATE(BM_Assign, UString)->Name("UString_Assign1K");
BENCHMARK_TEMPLATE(BM_Assign, std::string)->Name("StdString_Assign1K");
BENCHMARK(BM_UStringCopyVsStdString)->Name("UString_CopyVsStdString");
BENCHMARK(BM_UStringAssignVsStdString)->Name("UString_AssignVsStdString");
BENCHMARK(BM_UStringAssignFreshVsStdString)->Name("UString_AssignFreshVsStdString");
BENCHMARK(BM_UStringCopyManyVsStdString)->Name("UString_CopyManyTextsVsStdString");
