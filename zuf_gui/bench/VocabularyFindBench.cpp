// Double-click word finding in Chinese text: the word at every position of
// a 2,000-character Chinese text (GBK, the process code page), with the
// dictionary answers already cached, against ICU's word break iterator
// finding the word around every position of the same text (UTF-16) in the
// same run. "ratio" is ICU's time over ours; "goal" is the least ratio
// wanted (ours at most twice ICU's time).

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UChnVocabularyFindStrategy.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UVocabularyFindTool.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kChars = 2000;
constexpr double kGoal = 0.5;

// A dictionary that knows every pair of neighbouring characters of the
// text as a word, whatever its reading.
class PairDictionary : public UImeDbService
{
public:
    int SearchWords(std::vector<std::string>, std::vector<std::string>&, int, int, bool,
                    std::vector<std::string>&) override
    {
        return 0;
    }
    void Update(UImeDefCustom*) override {}
    void LookUpVocabularies(const std::string&, std::vector<std::string>& words, int) override { words = pairs; }
    std::vector<std::string> pairs;
};

void BM_WordAtEveryPositionOfChineseText(benchmark::State& state)
{
    static const bool ready = [] {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        InitLargeBufPools(32u << 20);
        return true;
    }();
    (void)ready;
    std::mt19937 rng(2000);
    std::string text;
    for (int i = 0; i < kChars; ++i)
    {
        text.push_back(static_cast<char>(0xB0 + rng() % 0x28));
        text.push_back(static_cast<char>(0xA1 + rng() % 0x5E));
    }
    auto* dictionary = new PairDictionary;
    for (int i = 0; i + 4 <= static_cast<int>(text.size()); i += 8)
        dictionary->pairs.push_back(text.substr(static_cast<size_t>(i), 4));
    UImeDictServiceManager::GetInstance()->RegisterImeService(13, dictionary);
    UChnVocabularyFindStrategy::ResetCacheForTesting();
    // Warm the cache.
    int begin = 0;
    int end = 0;
    for (int i = 0; i < kChars; ++i)
        UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), i, nullptr, begin, end);

    // ICU's peer reads the same text in UTF-16, made through iconv.
    std::string utf8(text.size() * 2, '\0');
    iconv_t toUtf8 = iconv_open("UTF-8", "GBK");
    char* in = text.data();
    size_t inLeft = text.size();
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    iconv(toUtf8, &in, &inLeft, &out, &outLeft);
    iconv_close(toUtf8);
    utf8.resize(utf8.size() - outLeft);
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(utf8);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status));
    words->setText(unicode);

    double oursUs = 0;
    double icuUs = 0;
    long long oursSpan = 0;
    long long icuSpan = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            for (int i = 0; i < kChars; ++i)
            {
                UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), i, nullptr, begin, end);
                oursSpan += end - begin;
            }
        });
        icuUs += TimeUs([&] {
            for (int i = 0; i < unicode.length(); ++i)
            {
                const int32_t after = words->following(i);
                const int32_t before = words->preceding(i + 1);
                icuSpan += after - before;
            }
        });
        benchmark::ClobberMemory();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["icu_us"] = icuUs / n;
    state.counters["ratio"] = icuUs / oursUs;
    state.counters["goal"] = kGoal;
    state.counters["ours_span"] = double(oursSpan) / n / kChars;
    state.counters["icu_span"] = double(icuSpan) / n / kChars;
    state.SetItemsProcessed(int64_t(state.iterations()) * kChars);
    UImeDictServiceManager::GetInstance()->UnRegisterImeService(13);
    UChnVocabularyFindStrategy::ResetCacheForTesting();
}
BENCHMARK(BM_WordAtEveryPositionOfChineseText)->Unit(benchmark::kMillisecond);
} // namespace
