// GetAnsiFullName over 10,000 definition names, half ASCII and half
// Chinese, from the framework's code page (UTF-8, as in a running program)
// to a user's GBK locale, against one glibc iconv call per name between the
// same code pages, in the same run. The definition lists call it once per
// line. The counter `ratio` is iconv's time over ours; the goal, ours
// within three times iconv's, is a ratio of at least 1/3.

#include "PairedBench.h"
#include "SqliteFileTestSupport.h"
#include "UGlobalCharsetCodec.h"
#include "UMeasDefStringTypeConvertFacade.h"
#include "UserLocaleSupport.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kNames = 10000;

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i)
    {
        if (i % 2 == 0)
            names.push_back("OB.Item" + std::to_string(i) + " Hadlock");
        else
            names.push_back("\xE8\x83\x8E\xE5\x84\xBF\xE5\x8F\x8C\xE9\xA1\xB6\xE5\xBE\x84 " + std::to_string(i));
    }
    return names;
}

// A checksum of a converted text: its length and bytes.
int64_t Sum(const std::string& text)
{
    int64_t sum = static_cast<int64_t>(text.size());
    for (unsigned char c : text)
        sum = sum * 31 + c;
    return sum;
}

void BM_AnsiFullNameAgainstIconv(benchmark::State& state)
{
    TempFolder locales;
    if (!meas_test::BuildGbkLocale(locales.Path()))
    {
        state.SkipWithError("localedef cannot make zh_CN.GBK");
        return;
    }
    const meas_test::ScopedUserDefaultLocale user("zh_CN.GBK", locales.Path());
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::C);
    const std::vector<std::string> names = Names();

    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
    {
        state.SkipWithError("iconv has no GBK");
        return;
    }
    std::vector<char> buffer(256);
    auto ours = [&] {
        int64_t sum = 0;
        for (const std::string& name : names)
            sum += Sum(UMeasDefStringTypeConvertFacade::GetAnsiFullName(name));
        return sum;
    };
    auto peer = [&] {
        int64_t sum = 0;
        for (const std::string& name : names)
        {
            char* in = const_cast<char*>(name.data());
            size_t in_left = name.size();
            char* out = buffer.data();
            size_t out_left = buffer.size();
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1))
                continue;
            sum += Sum(std::string(buffer.data(), buffer.size() - out_left));
        }
        return sum;
    };
    paired_bench::Compare(state, "ours", ours, "iconv", peer, 1.0 / 3.0);
    iconv_close(cd);
    UGlobalCharsetCodec::Instance()->ResetForTesting();
}
} // namespace

BENCHMARK(BM_AnsiFullNameAgainstIconv)->UseManualTime()->Unit(benchmark::kMillisecond);
