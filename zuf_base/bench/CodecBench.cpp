// GBK to UTF-8 conversion of 1 MiB through the process code page's
// converter, against one raw iconv call on the same text.
#include "UGlobalCharsetCodec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iconv.h>
#include <string>

namespace
{
// Mostly Chinese text with some ASCII, as in patient names and reports.
std::string GbkText1M()
{
    std::string text;
    const char* pieces[] = {"\xD6\xD0\xCE\xC4", "\xB3\xAC\xC9\xF9\xBC\xEC\xB2\xE9", " 36 ", "\xD5\xC5\xC8\xFD",
                            "Patient ", "\xA3\xAC"};
    for (int i = 0; text.size() < (1u << 20); ++i)
        text += pieces[i % 6];
    text.resize(1u << 20);
    // Do not end inside a double-byte character.
    if (static_cast<unsigned char>(text.back()) > 0x80)
        text.back() = ' ';
    return text;
}

bool RawIconv(const std::string& in, std::string& out)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    out.resize(in.size() * 2);
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1);
    out.resize(out.size() - ol);
    iconv_close(cd);
    return ok;
}

void BM_CodecGbkToUtf8(benchmark::State& state)
{
    const std::string gbk = GbkText1M();
    std::string out;
    for (auto _ : state)
    {
        if (!UGlobalCharsetCodec::Convert("GBK", "UTF-8", out, gbk))
            state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gbk.size()));
}

void BM_RawIconvGbkToUtf8(benchmark::State& state)
{
    const std::string gbk = GbkText1M();
    std::string out;
    for (auto _ : state)
    {
        if (!RawIconv(gbk, out))
            state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gbk.size()));
}

// Both in the same iterations; "ratio" is raw iconv's time over the codec's,
// the codec's speed as a share of iconv's (1.0 means no overhead).
void BM_CodecVsRawIconv(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string gbk = GbkText1M();
    std::string ours, raw;
    double codecNs = 0, rawNs = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        UGlobalCharsetCodec::Convert("GBK", "UTF-8", ours, gbk);
        auto t1 = Clock::now();
        RawIconv(gbk, raw);
        auto t2 = Clock::now();
        codecNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(raw.data());
    }
    if (ours != raw)
        state.SkipWithError("the codec and iconv disagree");
    const double n = static_cast<double>(state.iterations());
    state.counters["codec_ms"] = codecNs / n / 1e6;
    state.counters["iconv_ms"] = rawNs / n / 1e6;
    state.counters["ratio"] = rawNs / codecNs;
    state.counters["goal"] = 0.9;
}
} // namespace

BENCHMARK(BM_CodecGbkToUtf8)->Name("Codec_GbkToUtf8_1MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawIconvGbkToUtf8)->Name("RawIconv_GbkToUtf8_1MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecVsRawIconv)->Name("Codec_VsRawIconv_1MiB")->Unit(benchmark::kMillisecond);
