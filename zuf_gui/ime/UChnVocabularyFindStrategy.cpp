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

const char* CodeOf(const UFontDescriptor* font)
{
    const UCharsetCodec* codec = font != nullptr && font->CharsetCodec() != nullptr
                                     ? font->CharsetCodec()
                                     : UGlobalCharsetCodec::Instance()->CharsetCodec();
    return codec != nullptr ? codec->CurrentCode() : "GBK";
}
} // namespace

UChnVocabularyFindStrategy::UChnVocabularyFindStrategy() = default;

UChnVocabularyFindStrategy::~UChnVocabularyFindStrategy() = default;

std::map<std::string, bool>& UChnVocabularyFindStrategy::Cache()
{
    static std::map<std::string, bool> s_cache;
    return s_cache;
}

void UChnVocabularyFindStrategy::ResetCacheForTesting()
{
    Cache().clear();
}

size_t UChnVocabularyFindStrategy::CachedAnswers()
{
    return Cache().size();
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
    const char* code = CodeOf(font);
    if (std::strcmp(code, "GBK") != 0 && !UGlobalCharsetCodec::Convert(code, "GBK", gbk, candidate))
        gbk = candidate;
    const auto cached = Cache().find(gbk);
    if (cached != Cache().end())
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
                Cache()[gbk] = true;
                return true;
            }
        }
    }
    Cache()[gbk] = false;
    return false;
}

void UChnVocabularyFindStrategy::CutRun(const UFontDescriptor* font, const char* text, int begin, int end, int index)
{
    const int begin_index = begin;
    const int end_index = end;
    if (!(0 <= begin_index && begin_index < end_index))
    {
        ZUF_ASSERT(0<=begin_index && begin_index < end_index);
        return;
    }
    const std::vector<int> starts = CharStarts(font, text);
    int longest = std::min(MaxWordChars, end - begin);
    int p = begin;
    while (p < end)
    {
        int k = longest;
        for (; k >= 2; --k)
        {
            std::string candidate;
            for (int b = starts[static_cast<size_t>(p)]; b < starts[static_cast<size_t>(p + k)]; ++b)
            {
                if (text[b] != ' ')
                    candidate.push_back(text[b]);
            }
            if (IsDictionaryWord(font, candidate))
                break;
        }
        if (k < 2)
            k = 1;
        mSpans.push_back({p, p + k, kSpanKind});
        p += k;
        longest = std::min(longest, end - p);
        if (index >= mSpans.back().begin && index < mSpans.back().end)
            break;
    }
}

UVocabulary UChnVocabularyFindStrategy::FindVocabulary(const UFontDescriptor* font, const char* text, int index)
{
    mSpans.clear();
    const int begin = GetBeginIndex(font, text, index);
    const int end = GetEndIndex(font, text, index);
    CutRun(font, text, begin, end, index);
    UVocabulary vocabulary;
    for (const Span& span : mSpans)
    {
        if (index >= span.begin && index < span.end)
        {
            vocabulary.begin = span.begin;
            vocabulary.end = span.end;
            vocabulary.byte_num = 2;
        }
    }
    return vocabulary;
}
