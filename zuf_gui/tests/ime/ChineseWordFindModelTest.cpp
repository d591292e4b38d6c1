// The word finder against its model: the finder as first written, which
// measures the whole text on every call and cuts the run of Chinese
// characters from its start up to the span holding the clicked position.
// Every position of every text must give the model's word, the same checks
// reported and the same dictionary questions in the same order, whatever
// the order of the clicks, the code page, edits made in place and the
// cache being emptied.

#include "InputTestSupport.h"
#include "ReadingDictionary.h"

#include "UCharsetCodec.h"
#include "UChnVocabularyFindStrategy.h"
#include "UFontDescriptor.h"
#include "UGBKCodec.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UPinYinTool.h"
#include "UVocabularyFindTool.h"

#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

using namespace ime_input_test;

// Gives the finder a font with a codec of the test's own.
class UFontDescriptorTestAccess
{
public:
    static void SetCodec(UFontDescriptor& font, const UCharsetCodec* codec) { font.mCodec = codec; }
};

// The model: a plain copy of the first finder, kept apart from the code
// under test (its own answer cache, its own measuring of the text).
namespace old_word_finder
{
struct Word
{
    int begin = 0;
    int end = 0;
    short byte_num = 0;
};

enum class Kind
{
    Number,
    Latin,
    Chinese,
};

class Finder
{
public:
    // The tool: begin and end of the word at index, the checks it reported
    // appended to `reported`.
    std::pair<int, int> FindTool(const char* str, int index)
    {
        if (str == nullptr)
            Report("str");
        if (str == nullptr || *str == '\0')
            return {0, 0};
        const Table t{str, Starts(str)};
        const int char_num = t.Count();
        if (!((index >= 0) && (index <= char_num)))
        {
            Report("(index>=0) && (index<=char_num)");
            return {0, 0};
        }
        if (index == char_num)
            --index;
        const int width = t.Width(index);
        const unsigned code = t.Code(index);
        Word word;
        if (width != 1)
            word = FindChinese(str, index);
        else if ((code >= '0' && code <= '9') || code == '.')
            word = {Begin(Kind::Number, str, index), End(Kind::Number, str, index), 1};
        else
            word = {Begin(Kind::Latin, str, index), End(Kind::Latin, str, index), static_cast<short>(width)};
        if (word.byte_num == 0)
            Report("vocabulary.byte_num != 0");
        return {word.begin, word.end};
    }

    // The Chinese strategy's FindVocabulary.
    Word FindChinese(const char* text, int index)
    {
        const int begin = Begin(Kind::Chinese, text, index);
        const int end = End(Kind::Chinese, text, index);
        Word word;
        if (!(0 <= begin && begin < end))
        {
            Report("0<=begin_index && begin_index < end_index");
            return word;
        }
        const std::vector<int> starts = Starts(text);
        int longest = std::min(10, end - begin);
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
                if (IsWord(candidate))
                    break;
            }
            if (k < 2)
                k = 1;
            const int spanBegin = p;
            p += k;
            longest = std::min(longest, end - p);
            if (index >= spanBegin && index < p)
                return {spanBegin, p, 2};
        }
        return word;
    }

    std::map<std::string, bool> cache;
    std::vector<std::string> reported;

private:
    struct Table
    {
        const char* text;
        std::vector<int> starts;

        int Count() const { return static_cast<int>(starts.size()) - 1; }
        int Width(int i) const
        {
            return i < 0 || i >= Count() ? 0 : starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)];
        }
        unsigned Code(int i) const
        {
            const int width = Width(i);
            if (width == 0)
                return 0;
            const auto* p = reinterpret_cast<const unsigned char*>(text + starts[static_cast<size_t>(i)]);
            return width == 1 ? p[0] : p[0] * 256u + p[1];
        }
    };

    void Report(const char* condition) { reported.emplace_back(condition); }

    static const UCharsetCodec* Codec() { return UGlobalCharsetCodec::Instance()->CharsetCodec(); }

    static std::vector<int> Starts(const char* text)
    {
        std::vector<int> starts{0};
        const int size = static_cast<int>(std::strlen(text));
        int at = 0;
        while (at < size)
        {
            const int step = Codec() != nullptr ? Codec()->CharSize(text + at) : 1;
            at += std::clamp(step, 1, size - at);
            starts.push_back(at);
        }
        return starts;
    }

    bool IsSeparator(Kind kind, unsigned code)
    {
        switch (kind)
        {
        case Kind::Number:
            return !((code >= '0' && code <= '9') || code == '.' || code == ':');
        case Kind::Latin:
            if (code >= '0' && code <= '9')
                return true;
            return code != 0 && code < 0x80 && std::strchr("[];',./-=~!@#$%&*()+|{}:\"<>?", static_cast<int>(code)) != nullptr;
        case Kind::Chinese:
            if (code == 0)
            {
                Report("char_content");
                return true;
            }
            if (code < 256)
                return true;
            return (code >> 8) >= 0xA1 && (code >> 8) <= 0xA9 && (code & 0xFFu) >= 0x40 && (code & 0xFFu) <= 0xFE;
        }
        return true;
    }

    int Begin(Kind kind, const char* text, int index)
    {
        const Table t{text, Starts(text)};
        const int n = t.Count();
        if (index >= n || index < 0)
            return 0;
        const int w = t.Width(index);
        auto word = [&](int i) {
            const unsigned code = t.Code(i);
            return t.Width(i) == w && code != 32 && !IsSeparator(kind, code);
        };
        const unsigned code = t.Code(index);
        if (code != 32)
        {
            if (IsSeparator(kind, code))
                return index;
            int i = index;
            while (i > 0 && word(i - 1))
                --i;
            return i;
        }
        int i = index;
        while (i > 0 && t.Code(i - 1) == 32)
        {
            if (t.Width(i - 1) != w)
                return i;
            --i;
        }
        if (i == 0)
            return 0;
        const int left = i - 1;
        if (t.Width(left) != w)
            return i;
        if (IsSeparator(kind, t.Code(left)))
            return left;
        i = left;
        while (i > 0 && word(i - 1))
            --i;
        return i;
    }

    int End(Kind kind, const char* text, int index)
    {
        const Table t{text, Starts(text)};
        const int n = t.Count();
        if (index >= n)
            return n;
        if (index < 0)
            return 0;
        const int w = t.Width(index);
        auto blank = [&](int i) { return t.Width(i) == w && t.Code(i) == 32; };
        const unsigned code = t.Code(index);
        int i = index;
        if (code == 32)
        {
            while (i < n && blank(i))
                ++i;
            return i;
        }
        if (IsSeparator(kind, code))
            return index + 1;
        while (i < n && t.Width(i) == w && t.Code(i) != 32 && !IsSeparator(kind, t.Code(i)))
            ++i;
        while (i < n && blank(i))
            ++i;
        return i;
    }

    bool IsWord(const std::string& candidate)
    {
        std::string gbk = candidate;
        const char* code = Codec() != nullptr ? Codec()->CurrentCode() : "GBK";
        if (std::strcmp(code, "GBK") != 0 && !UGlobalCharsetCodec::Convert(code, "GBK", gbk, candidate))
            gbk = candidate;
        const auto cached = cache.find(gbk);
        if (cached != cache.end())
            return cached->second;
        std::vector<std::string> readings;
        UPinYinTool::Instance()->ConvertHzToPy(gbk.c_str(), readings, " ");
        UImeDbService* service = UImeDictServiceManager::GetInstance()->GetImeDbService(13);
        if (service != nullptr)
        {
            for (const std::string& reading : readings)
            {
                std::vector<std::string> words;
                service->LookUpVocabularies(reading, words, 1);
                if (std::find(words.begin(), words.end(), candidate) != words.end())
                    return cache[gbk] = true;
            }
        }
        return cache[gbk] = false;
    }
};
} // namespace old_word_finder

namespace
{
// Files the word (GBK) under the last of its readings, so that the
// readings before it are asked in vain; the UTF-8 form beside it serves the
// UTF-8 code page.
void AddUnderLastReading(ReadingDictionary& dictionary, const std::string& gbkWord)
{
    std::vector<std::string> readings;
    UPinYinTool::Instance()->ConvertHzToPy(gbkWord.c_str(), readings, " ");
    ASSERT_FALSE(readings.empty()) << gbkWord;
    std::string utf8;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("GBK", "UTF-8", utf8, gbkWord));
    dictionary.byReading[readings.back()].push_back(gbkWord);
    dictionary.byReading[readings.back()].push_back(utf8);
}

std::string Gbk(const std::string& utf8)
{
    std::string gbk;
    EXPECT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", "GBK", gbk, utf8)) << utf8;
    return gbk;
}

// The fixture pinyin dictionaries' words (every dictionary), two names,
// one reading with four combinations, ten characters (the longest
// candidate) and eleven (never reached).
const char* const kModelWords[] = {
    "中国", "种果", "你好", "中锅", "钟阿国", "众国", "中国人", "中国人民", "中国线", "中共", "你好吗", "中國",
    "中", "种", "国", "你", "好", "张三", "张三李", "长行", "中国人民你好吗中国线", "中国人民你好吗中国人民",
};

// Texts written in UTF-8: the dictionary's words, characters no word holds,
// full-width punctuation and GBK symbols, Latin text, digits and blanks
// between Chinese runs, runs at both ends, and broken double-byte codes.
const char* const kModelTexts[] = {
    "中国人民你好吗中国线中共众国钟阿国中國种果",
    "中国人民你好吗中国线中国人民你好吗中国人民中国",
    "和差着无丰中国和着差丰",
    "中国，你好。中国人！张三、李①长行",
    "ab 中国 12.5 你好, x中共y  张三李 :w",
    "中",
    "中国",
    " 中国人 ",
    "你好吗",
    "a中",
    "中a",
    "   ",
    "  中 国  ",
    "长行长行张三李行",
};

// A code page of one-byte characters that bears the name "GBK".
class OneByteCodec : public UCharsetCodec
{
public:
    const char* CurrentCode() const override { return "GBK"; }
    int CharSize(const char*) const override { return 1; }
    bool IsLeftPunct(const char*) const override { return false; }
    bool IsRightPunct(const char*) const override { return false; }

protected:
    char16_t NormalToUnicode(unsigned int code) const override { return static_cast<char16_t>(code); }
    unsigned int UnicodeToNormal(char16_t ch) const override { return ch; }
};

// The characters the random texts are made of.
const char* const kModelPieces[] = {"中", "国", "人", "民", "你", "好", "吗", "张", "三", "李", "长", "行",
                                    "和", "丰", "，", "。", "①", " ", "a", "1", ".", ",", "x"};

class ChineseWordFindModelTest : public CodeInputTest
{
protected:
    void SetUp() override
    {
        CodeInputTest::SetUp();
        m_pCodePage = std::make_unique<ScopedGbkCodePage>();
        // Readings for the fixture words' characters beyond the shared table.
        ASSERT_EQ(RunProgram({"sqlite3", m_pInstallation->DatabaseFile(),
                              "INSERT INTO Uni2Pinyin VALUES(20154,'ren','r'),(27665,'min','m'),(20320,'ni','n'),"
                              "(22909,'hao','h'),(21527,'ma','m'),(20849,'gong','g'),(31181,'zhong chong','z c'),"
                              "(26524,'guo','g'),(38149,'guo','g'),(38047,'zhong','z'),(38463,'a e','a e'),"
                              "(20247,'zhong','z'),(32447,'xian','x'),(22283,'guo','g');"}),
                  0);
        UPinYinTool::ResetForTesting();
        UChnVocabularyFindStrategy::ResetCacheForTesting();
        m_pDictionary = new ReadingDictionary;
        for (const char* word : kModelWords)
            AddUnderLastReading(*m_pDictionary, Gbk(word));
        UImeDictServiceManager::GetInstance()->RegisterImeService(kChineseLanguage, m_pDictionary);
    }
    void TearDown() override
    {
        UChnVocabularyFindStrategy::ResetCacheForTesting();
        m_pCodePage.reset();
        CodeInputTest::TearDown();
    }

    enum class Order
    {
        Forward,
        Backward,
        Shuffled,
        // Forward over the characters only, so that the first click is the
        // first character's.
        Inside,
    };

    static std::vector<int> Positions(int from, int to, Order order, std::mt19937& rng)
    {
        std::vector<int> positions;
        if (order == Order::Inside)
        {
            ++from;
            to -= 2;
        }
        for (int i = from; i <= to; ++i)
            positions.push_back(i);
        if (order == Order::Backward)
            std::reverse(positions.begin(), positions.end());
        if (order == Order::Shuffled)
            std::shuffle(positions.begin(), positions.end(), rng);
        return positions;
    }

    // Clicks every position of the text (and one past each end) through the
    // tool and straight at the Chinese strategy, first on the model, then
    // on the finder; the words, the checks and the questions must agree.
    // Both keep their caches from the texts before.
    void ExpectModelAnswers(const char* text, Order order, unsigned seed)
    {
        const int count = static_cast<int>(UGlobalCharsetCodec::Instance()->CharsCount(text));
        std::mt19937 rng(seed);
        const std::vector<int> positions = Positions(-1, count + 1, order, rng);

        std::vector<std::pair<int, int>> expected;
        m_Model.reported.clear();
        m_pDictionary->asked.clear();
        for (const int i : positions)
            expected.push_back(m_Model.FindTool(text, i));
        for (const int i : positions)
        {
            const old_word_finder::Word word = m_Model.FindChinese(text, i);
            expected.emplace_back(word.begin, word.end);
        }
        const std::vector<std::string> expectedAsked = m_pDictionary->asked;

        std::vector<std::pair<int, int>> found;
        m_pDictionary->asked.clear();
        ScopedAssertRecorder asserts;
        for (const int i : positions)
        {
            int begin = -1;
            int end = -1;
            UVocabularyFindTool::Instance()->FindVocabularyTool(text, i, nullptr, begin, end);
            found.emplace_back(begin, end);
        }
        UChnVocabularyFindStrategy strategy;
        for (const int i : positions)
        {
            const UVocabulary word = strategy.FindVocabulary(nullptr, text, i);
            found.emplace_back(word.begin, word.end);
        }
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], expected[i]) << "\"" << text << "\" at " << positions[i % positions.size()]
                                             << (i < positions.size() ? " (tool)" : " (strategy)");
        EXPECT_EQ(asserts.Reported(), m_Model.reported) << text;
        EXPECT_EQ(m_pDictionary->asked, expectedAsked) << text;
        EXPECT_EQ(UChnVocabularyFindStrategy::CachedAnswers(), m_Model.cache.size()) << text;
    }

    void ExpectModelAnswersForAll(const std::vector<std::string>& texts)
    {
        unsigned seed = 1;
        for (const Order order : {Order::Forward, Order::Backward, Order::Shuffled})
        {
            UChnVocabularyFindStrategy::ResetCacheForTesting();
            m_Model.cache.clear();
            for (const std::string& text : texts)
                ExpectModelAnswers(text.c_str(), order, ++seed);
        }
    }

    // The model texts and random ones, in the current code page.
    std::vector<std::string> Texts(bool gbk) const
    {
        std::vector<std::string> texts;
        for (const char* text : kModelTexts)
            texts.push_back(gbk ? Gbk(text) : text);
        std::mt19937 rng(125);
        for (int t = 0; t < 12; ++t)
        {
            std::string text;
            const int length = 1 + static_cast<int>(rng() % 40);
            for (int i = 0; i < length; ++i)
            {
                const char* piece = kModelPieces[rng() % std::size(kModelPieces)];
                text += gbk ? Gbk(piece) : piece;
            }
            texts.push_back(text);
        }
        return texts;
    }

    old_word_finder::Finder m_Model;
    ReadingDictionary* m_pDictionary = nullptr; // the service manager's
    std::unique_ptr<ScopedGbkCodePage> m_pCodePage;
};
} // namespace

TEST_F(ChineseWordFindModelTest, GbkTextsGiveTheModelsWordsInEveryClickOrder)
{
    std::vector<std::string> texts = Texts(true);
    // A double-byte code cut off at the end and a lead byte alone.
    texts.push_back(Gbk("中国") + "\xD6");
    texts.push_back("\xA3" + Gbk("你好"));
    ExpectModelAnswersForAll(texts);
    // The model does find words: the longest candidate, a name read with
    // its second reading, a lone character between symbols.
    const std::string text = Gbk(kModelTexts[3]);
    int begin = -1;
    int end = -1;
    UVocabularyFindTool::Instance()->FindVocabularyTool(texts[0].c_str(), 3, nullptr, begin, end);
    EXPECT_EQ(std::make_pair(begin, end), std::make_pair(0, 10));
    UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), 16, nullptr, begin, end);
    EXPECT_EQ(std::make_pair(begin, end), std::make_pair(15, 17));
    UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), 13, nullptr, begin, end);
    EXPECT_EQ(std::make_pair(begin, end), std::make_pair(13, 14));
}

TEST_F(ChineseWordFindModelTest, Utf8TextsGiveTheModelsWords)
{
    UGlobalCharsetCodec::Instance()->SetLanguage(kChineseLanguage);
    ExpectModelAnswersForAll(Texts(false));
}

TEST_F(ChineseWordFindModelTest, TheSameBytesReadInAnotherCodePageAreMeasuredAgain)
{
    // Each text's GBK bytes clicked as GBK, read as UTF-8 (broken one-byte
    // characters) and as GBK again; the cache is kept throughout.
    unsigned seed = 7;
    for (const std::string& text : Texts(true))
    {
        ExpectModelAnswers(text.c_str(), Order::Forward, ++seed);
        UGlobalCharsetCodec::Instance()->SetLanguage(kChineseLanguage);
        ExpectModelAnswers(text.c_str(), Order::Shuffled, ++seed);
        UGlobalCharsetCodec::Instance()->ResetForTesting();
        ExpectModelAnswers(text.c_str(), Order::Backward, ++seed);
    }
}

TEST_F(ChineseWordFindModelTest, ATextEditedInPlaceIsCutAgain)
{
    // One buffer: a character replaced, the text cut short, then grown back.
    char buffer[64] = {};
    const std::string first = Gbk("中国人民你好吗中国线");
    std::memcpy(buffer, first.data(), first.size());
    ExpectModelAnswers(buffer, Order::Forward, 10);
    const std::string he = Gbk("和");
    std::memcpy(buffer + 4, he.data(), he.size()); // 人 -> 和
    ExpectModelAnswers(buffer, Order::Shuffled, 11);
    buffer[8] = '\0';
    ExpectModelAnswers(buffer, Order::Forward, 12);
    const std::string rest = Gbk("你好吗中国人民");
    std::memcpy(buffer + 8, rest.data(), rest.size());
    ExpectModelAnswers(buffer, Order::Backward, 13);

    // A long run changed only far from its start: the clicks near the start
    // need not read the change, those near it must. A character becomes
    // two Latin letters, a character changes, the run is cut short, a
    // lead byte is left alone at the end.
    char run[128] = {};
    const std::string words = Gbk("中国人民你好吗中国线张三中国人民你好吗中国线中共你好中国张三李中国人民");
    ASSERT_LT(words.size(), sizeof(run));
    std::memcpy(run, words.data(), words.size());
    ExpectModelAnswers(run, Order::Forward, 16);
    std::memcpy(run + 18, he.data(), he.size()); // the tenth character, beyond what the first click reads
    ExpectModelAnswers(run, Order::Inside, 17);
    std::memcpy(run + 18, words.data() + 18, 2);
    ExpectModelAnswers(run, Order::Inside, 18);
    std::memcpy(run + 60, "ab", 2);
    ExpectModelAnswers(run, Order::Inside, 19);
    std::memcpy(run + 48, he.data(), he.size());
    ExpectModelAnswers(run, Order::Shuffled, 20);
    run[56] = '\0';
    ExpectModelAnswers(run, Order::Inside, 21);
    run[55] = '\0';
    ExpectModelAnswers(run, Order::Shuffled, 22);
}

TEST_F(ChineseWordFindModelTest, AnEmptiedCacheFollowsTheDictionaryAgain)
{
    const std::string text = Gbk("你好吗中国线和差");
    const auto wordAt = [&](int index) {
        int begin = -1;
        int end = -1;
        UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), index, nullptr, begin, end);
        return std::make_pair(begin, end);
    };
    ExpectModelAnswers(text.c_str(), Order::Forward, 14);
    EXPECT_EQ(wordAt(6), std::make_pair(6, 7));
    // A new word is found once the cached answers are forgotten.
    AddUnderLastReading(*m_pDictionary, Gbk("和差"));
    EXPECT_EQ(wordAt(6), std::make_pair(6, 7));
    UChnVocabularyFindStrategy::ResetCacheForTesting();
    m_Model.cache.clear();
    ExpectModelAnswers(text.c_str(), Order::Shuffled, 15);
    EXPECT_EQ(wordAt(6), std::make_pair(6, 8));
}

TEST_F(ChineseWordFindModelTest, ClicksHoppingBetweenTextsRunsEditsAndCodePagesGiveTheModelsWords)
{
    // More texts than the finder keeps, each with several Chinese runs, and
    // a buffer edited in place now and then; the clicks hop between texts,
    // runs and positions, so that the run clicked last is clicked again,
    // left, cut further, evicted with its text or edited under it. Each
    // click must give the model's word, checks and dictionary questions.
    std::vector<std::string> texts;
    for (const char* text : {"中国人民你好吗中国线中共众国钟阿国中國种果", "中国，你好。中国人！张三、李①长行",
                             "ab 中国 12.5 你好, x中共y  张三李 :w", "长行长行张三李行 中国人民你好吗中国人民",
                             "你好吗", "和差着无丰中国和着差丰，中国人民你好吗中国线"})
        texts.push_back(Gbk(text));
    char buffer[96] = {};
    const std::string start = Gbk("中国人民你好吗中国线张三中国人民你好吗中国线");
    std::memcpy(buffer, start.data(), start.size());
    std::vector<std::string> pieces;
    for (const char* piece : kModelPieces)
        pieces.push_back(Gbk(piece));
    pieces.push_back(Gbk("中"));

    std::mt19937 rng(206);
    bool utf8 = false;
    size_t which = 0;
    int index = 0;
    for (int click = 0; click < 4000; ++click)
    {
        // The same bytes read in the other code page, clicked where the
        // click before was.
        const bool again = rng() % 100 == 0;
        if (again)
        {
            if (utf8)
                UGlobalCharsetCodec::Instance()->ResetForTesting();
            else
                UGlobalCharsetCodec::Instance()->SetLanguage(kChineseLanguage);
            utf8 = !utf8;
        }
        else
        {
            which = rng() % (texts.size() + 1);
        }
        if (!again && which == texts.size() && rng() % 8 == 0)
        {
            // A character of the buffer replaced, or the buffer cut short
            // and grown back.
            const size_t at = 2 * (rng() % 20);
            const std::string& piece = pieces[rng() % pieces.size()];
            if (rng() % 4 == 0)
                std::memset(buffer + at, 0, sizeof(buffer) - at);
            if (buffer[at] == '\0')
                std::memcpy(buffer + at, start.data() + at, start.size() - at);
            std::memcpy(buffer + at, piece.data(), piece.size());
        }
        const char* text = which == texts.size() ? buffer : texts[which].c_str();
        const int count = static_cast<int>(UGlobalCharsetCodec::Instance()->CharsCount(text));
        if (!again)
            index = static_cast<int>(rng() % static_cast<unsigned>(count + 2)) - 1;

        m_Model.reported.clear();
        m_pDictionary->asked.clear();
        const std::pair<int, int> expected = m_Model.FindTool(text, index);
        const std::vector<std::string> expectedAsked = m_pDictionary->asked;
        m_pDictionary->asked.clear();
        ScopedAssertRecorder asserts;
        int begin = -1;
        int end = -1;
        UVocabularyFindTool::Instance()->FindVocabularyTool(text, index, nullptr, begin, end);
        ASSERT_EQ(std::make_pair(begin, end), expected) << "click " << click << " at " << index << " of \"" << text << "\"";
        ASSERT_EQ(asserts.Reported(), m_Model.reported) << "click " << click;
        ASSERT_EQ(m_pDictionary->asked, expectedAsked) << "click " << click;
    }
    EXPECT_EQ(UChnVocabularyFindStrategy::CachedAnswers(), m_Model.cache.size());
}

TEST_F(ChineseWordFindModelTest, ACodecOfAnotherClassMadeAtAFreedOnesAddressMeasuresTheTextAgain)
{
    // A font's GBK codec gives way to a one-byte codec of the same name at
    // the same address: the text clicked again is read as one-byte
    // characters, as it is with that codec anywhere else.
    const std::string text = Gbk("中国人民你好吗");
    alignas(std::max_align_t) unsigned char storage[std::max(sizeof(UGBKCodec), sizeof(OneByteCodec))];
    UFontDescriptor font;
    const auto wordAt = [&](const UCharsetCodec* codec) {
        UFontDescriptorTestAccess::SetCodec(font, codec);
        int begin = -1;
        int end = -1;
        UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), 3, &font, begin, end);
        return std::make_pair(begin, end);
    };
    auto* gbk = new (storage) UGBKCodec;
    const std::pair<int, int> asGbk = wordAt(gbk);
    EXPECT_EQ(asGbk, wordAt(gbk)); // the run clicked last, again
    gbk->~UGBKCodec();
    auto* oneByte = new (storage) OneByteCodec;
    const std::pair<int, int> again = wordAt(oneByte);
    oneByte->~OneByteCodec();
    const OneByteCodec elsewhere;
    const std::pair<int, int> fresh = wordAt(&elsewhere);
    UFontDescriptorTestAccess::SetCodec(font, nullptr);
    EXPECT_NE(fresh, asGbk); // the codecs read the text apart
    EXPECT_EQ(again, fresh);
}
