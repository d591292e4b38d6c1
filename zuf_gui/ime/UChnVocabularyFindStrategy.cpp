#include "UChnVocabularyFindStrategy.h"

#include "UCharsetCodec.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UPinYinTool.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kChinese = 13;
constexpr int kSpanKind = 2;

} // namespace

UChnVocabularyFindStrategy::UChnVocabularyFindStrategy() = default;

UChnVocabularyFindStrategy::~UChnVocabularyFindStrategy() = default;

UChnVocabularyFindStrategy::Recent UChnVocabularyFindStrategy::s_recent;

UChnVocabularyFindStrategy::WordCache& UChnVocabularyFindStrategy::Cache()
{
    static WordCache s_cache;
    return s_cache;
}

void UChnVocabularyFindStrategy::ResetCacheForTesting()
{
    Cache().answers.clear();
    Cache().texts.clear();
    s_recent = {};
}

size_t UChnVocabularyFindStrategy::CachedAnswers()
{
    return Cache().answers.size();
}

bool UChnVocabularyFindStrategy::IsSeparator(unsigned code)
{
    const unsigned char_content = code;
    if (char_content == 0)
    {
        ZUF_ASSERT(char_content);
        return true;
    }
    if (code < 256)
        return true;
    const unsigned first = code >> 8;
    const unsigned second = code & 0xFFu;
    return first >= 0xA1 && first <= 0xA9 && second >= 0x40 && second <= 0xFE;
}

bool UChnVocabularyFindStrategy::IsDictionaryWord(const UFontDescriptor* font, const std::string& candidate)
{
    std::string gbk = candidate;
    const UCharsetCodec* codec = CodecFor(font);
    const char* code = codec != nullptr ? codec->CurrentCode() : "GBK";
    if (std::strcmp(code, "GBK") != 0 && !UGlobalCharsetCodec::Convert(code, "GBK", gbk, candidate))
        gbk = candidate;
    std::map<std::string, bool>& answers = Cache().answers;
    const auto cached = answers.find(gbk);
    if (cached != answers.end())
        return cached->second;
    std::vector<std::string> readings;
    UPinYinTool::Instance()->ConvertHzToPy(gbk.c_str(), readings, " ");
    UImeDbService* service = UImeDictServiceManager::GetInstance()->GetImeDbService(kChinese);
    if (service != nullptr)
    {
        for (const std::string& reading : readings)
        {
            mWords.clear();
            service->LookUpVocabularies(reading, mWords, 1);
            if (std::find(mWords.begin(), mWords.end(), candidate) != mWords.end())
            {
                answers[gbk] = true;
                return true;
            }
        }
    }
    answers[gbk] = false;
    return false;
}

int UChnVocabularyFindStrategy::SpanLength(const UFontDescriptor* font, const CharTable& t, int p, int end)
{
    const std::vector<int>& starts = t.starts;
    for (int k = std::min(MaxWordChars, end - p); k >= 2; --k)
    {
        std::string candidate;
        for (int b = starts[static_cast<size_t>(p)]; b < starts[static_cast<size_t>(p + k)]; ++b)
        {
            if (t.bytes[static_cast<size_t>(b)] != ' ')
                candidate.push_back(t.bytes[static_cast<size_t>(b)]);
        }
        if (IsDictionaryWord(font, candidate))
            return k;
    }
    return 1;
}

void UChnVocabularyFindStrategy::CutRun(const UFontDescriptor* font, const CharTable& t, int begin, int end, int index)
{
    const int begin_index = begin;
    const int end_index = end;
    if (!(0 <= begin_index && begin_index < end_index))
    {
        ZUF_ASSERT(0<=begin_index && begin_index < end_index);
        return;
    }
    int p = begin;
    while (p < end)
    {
        const int k = SpanLength(font, t, p, end);
        mSpans.push_back({p, p + k, kSpanKind});
        p += k;
        if (index >= mSpans.back().begin && index < mSpans.back().end)
            break;
    }
}

bool UChnVocabularyFindStrategy::IsRunCharacter(const CharTable& t, int index)
{
    if (index < 0 || index >= t.Count())
        return false;
    const unsigned code = t.Code(index);
    return code != ' ' && !IsSeparator(code);
}

UChnVocabularyFindStrategy::RunCut* UChnVocabularyFindStrategy::RunOf(const CharTable* table, int index)
{
    std::vector<TextCuts>& texts = Cache().texts;
    // The texts and runs may move.
    s_recent = {};
    auto kept =
        std::find_if(texts.begin(), texts.end(), [&](const TextCuts& cuts) { return cuts.table.get() == table; });
    if (kept == texts.end())
    {
        std::shared_ptr<const CharTable> owner = KeptTable(table);
        if (owner == nullptr)
            return nullptr;
        if (texts.size() == KeptCutTexts)
            texts.pop_back();
        texts.insert(texts.begin(), TextCuts{std::move(owner), {}});
    }
    else
    {
        std::rotate(texts.begin(), kept, kept + 1);
    }
    std::vector<RunCut>& runs = texts.front().runs;
    auto after = std::upper_bound(runs.begin(), runs.end(), index,
                                  [](int i, const RunCut& run) { return i < run.begin; });
    if (after != runs.begin() && index < (after - 1)->end)
        return &*(after - 1);
    // Every character of a run has the same run, so one walk serves them all.
    return &*runs.insert(after, RunCut{BeginIn(*table, index), EndIn(*table, index), {}});
}

void UChnVocabularyFindStrategy::CutTo(const UFontDescriptor* font, const CharTable& t, RunCut& run, int index,
                                       UVocabulary& vocabulary)
{
    static_assert(MaxWordChars < 256, "a place holds a span's length in a byte");
    std::vector<Place>& places = run.places;
    int p = run.begin + static_cast<int>(places.size());
    while (p <= index)
    {
        const int k = SpanLength(font, t, p, run.end);
        for (int i = 0; i < k; ++i)
            places.push_back({static_cast<unsigned char>(i), static_cast<unsigned char>(k)});
        p += k;
    }
    const Place place = places[static_cast<size_t>(index - run.begin)];
    vocabulary.begin = index - place.before;
    vocabulary.end = vocabulary.begin + place.length;
    vocabulary.byte_num = 2;
    // The places stay where they are until the cuts change.
    s_recent = {&t, run.begin, run.end, static_cast<int>(places.size()), places.data()};
}

UVocabulary UChnVocabularyFindStrategy::FindVocabulary(const UFontDescriptor* font, const char* text, int index)
{
    UVocabulary vocabulary;
    FindAgreed(font, text, index, Agree(font, text, index, MaxWordChars - 1), vocabulary);
    return vocabulary;
}

void UChnVocabularyFindStrategy::FindAgreed(const UFontDescriptor* font, const char* text, int index,
                                            Agreement agreement, UVocabulary& vocabulary)
{
    vocabulary = UVocabulary{};
    if (IsRunCharacter(*agreement.table, index))
    {
        // The spans up to the one holding index look at most MaxWordChars
        // characters from their start, and at the run's end only when it
        // is that near; the text must agree that far before the dictionary
        // is asked anything, or be measured whole.
        RunCut* run = RunOf(agreement.table, index);
        if (run != nullptr)
        {
            const int last = std::min(run->end, index + MaxWordChars - 1);
            if (agreement.Extend(text, DecidingBytes(*agreement.table, last)))
                return CutTo(font, *agreement.table, *run, index, vocabulary);
            agreement = Exact(font, text);
            run = IsRunCharacter(*agreement.table, index) ? RunOf(agreement.table, index) : nullptr;
            if (run != nullptr)
                return CutTo(font, *agreement.table, *run, index, vocabulary);
        }
    }
    // A separator, a blank or a position off the text: cut as it comes.
    const std::shared_ptr<const CharTable> table = Table(font, text);
    mSpans.clear();
    CutRun(font, *table, BeginIn(*table, index), EndIn(*table, index), index);
    for (const Span& span : mSpans)
    {
        if (index >= span.begin && index < span.end)
        {
            vocabulary.begin = span.begin;
            vocabulary.end = span.end;
            vocabulary.byte_num = 2;
        }
    }
}
