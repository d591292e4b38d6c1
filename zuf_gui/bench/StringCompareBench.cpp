// Sorting list captions: 10,000 captions, half Latin words and half GBK
// Chinese texts, sorted with StringCompare (case-blind Latin, one-byte
// before two-byte characters, Chinese by pinyin through the pinyin
// database). The peer is QCollator for zh_CN (ICU's pinyin order) sorting
// the same captions as Unicode, in the same program. The Chinese texts are
// made of the characters of the pinyin test database, which the tests'
// helpers write. "ratio" is Qt's time over ours; "goal" is the least ratio
// wanted.
//
// Figures (Release, pinned to one core of the shared machine, each sort
// from cold): 14-19 ms against Qt's 10-12.5 ms, ratio 0.61-0.73 (0.40-0.46
// while every pinyin string of a text was made to take the last one).

#include "GuiBenchSupport.h"
#include "StringCompare.h"

#include "../../zuf_base/tests/pinyin/PinyinTestSupport.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kGoal = 0.5;
constexpr int kCaptions = 10000;

// GBK bytes to UTF-8 with glibc's converter.
std::string GbkToUtf8(const std::string& gbk)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string out(gbk.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    char* to = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> Captions()
{
    const char* hanzi[] = {gbk::kZhong, gbk::kGuo, gbk::kChang, gbk::kXing, gbk::kZhang,
                           gbk::kSan,   gbk::kLi,  gbk::kHe,    gbk::kZhe,  gbk::kCha};
    std::mt19937 random(1217);
    std::vector<std::string> out;
    for (int i = 0; i < kCaptions; ++i)
    {
        std::string text;
        const int length = 2 + static_cast<int>(random() % 5);
        for (int k = 0; k < length; ++k)
        {
            if (i % 2 == 0)
            {
                const char c = static_cast<char>('a' + random() % 26);
                text += k == 0 && random() % 2 == 0 ? static_cast<char>(c - 'a' + 'A') : c;
            }
            else
            {
                text += hanzi[random() % 10];
            }
        }
        out.push_back(text);
    }
    return out;
}

void BM_SortTenThousandCaptions(benchmark::State& state)
{
    StartBenchProgram<QCoreApplication>("StringCompareBench");
    ScopedGbkCodePage codePage;
    PinyinInstallation installation;
    UPinYinTool::ResetForTesting();
    const std::vector<std::string> captions = Captions();
    std::vector<QString> unicode;
    for (const std::string& c : captions)
    {
        unicode.push_back(QString::fromUtf8(GbkToUtf8(c).c_str()));
    }
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    double oursUs = 0, qtUs = 0;
    bool sorted = true;
    for (auto _ : state)
    {
        std::vector<std::string> ours = captions;
        std::vector<QString> qt = unicode;
        // Every sort starts cold: a new pinyin tool, whose readings (and
        // those the comparison keeps of it) are still to be read.
        UPinYinTool::ResetForTesting();
        oursUs += TimeUs([&] {
            std::sort(ours.begin(), ours.end(), [](const std::string& a, const std::string& b) {
                return StringCompare(a.c_str(), b.c_str(), nullptr) < 0;
            });
        });
        qtUs += TimeUs([&] {
            std::sort(qt.begin(), qt.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        });
        sorted = sorted && std::is_sorted(ours.begin(), ours.end(), [](const std::string& a, const std::string& b) {
                     return StringCompare(a.c_str(), b.c_str(), nullptr) < 0;
                 });
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(qt.data());
    }
    UPinYinTool::ResetForTesting();
    if (!sorted)
    {
        state.SkipWithError("the captions did not end up in order");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = kGoal;
}
} // namespace

BENCHMARK(BM_SortTenThousandCaptions)->Unit(benchmark::kMillisecond)->Iterations(3);
