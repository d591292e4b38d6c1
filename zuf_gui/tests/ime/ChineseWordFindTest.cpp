// Double-click word finding in Chinese text: runs of Chinese characters cut
// into dictionary words longest first over a dictionary that answers by
// reading, the separators, and the cache that spares repeated questions.

#include "InputTestSupport.h"
#include "ReadingDictionary.h"

#include "VocabularyFindFuzz.h"

#include "UChnVocabularyFindStrategy.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UVocabularyFindTool.h"

#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <vector>

using namespace ime_input_test;

namespace
{
// Asks UVocabularyFindTool for the word around an index in GBK text and compares the range it
// returns, whose end is one past the last character. Indexes count characters, not bytes, so a
// two-byte character advances them by one. SetUp resets the strategy's shared cache and registers
// a new ReadingDictionary, which lets a test count the questions that reach the dictionary. The
// last test goes past Find and hands raw bytes to the fuzz target's own checks.
class ChineseWordFindTest : public CodeInputTest
{
protected:
    void SetUp() override
    {
        CodeInputTest::SetUp();
        m_pCodePage = std::make_unique<ScopedGbkCodePage>();
        UChnVocabularyFindStrategy::ResetCacheForTesting();
        // Not deleted here: registration hands it to the service manager, and the raw pointer
        // stays so that tests can read what was asked.
        m_pDictionary = new ReadingDictionary;
        m_pDictionary->byReading["zhong guo"] = {std::string(gbk::kZhong) + gbk::kGuo};
        m_pDictionary->byReading["zhang san"] = {std::string(gbk::kZhang) + gbk::kSan};
        m_pDictionary->byReading["zhang san li"] = {std::string(gbk::kZhang) + gbk::kSan + gbk::kLi};
        UImeDictServiceManager::GetInstance()->RegisterImeService(kChineseLanguage, m_pDictionary);
    }
    void TearDown() override
    {
        // The cache belongs to the class, not to one strategy object, so answers from this
        // dictionary would otherwise reach whatever runs next.
        UChnVocabularyFindStrategy::ResetCacheForTesting();
        m_pCodePage.reset();
        CodeInputTest::TearDown();
    }
    static std::pair<int, int> Find(const std::string& text, int index)
    {
        // No expected range holds -1, so a call that leaves the outputs unset fails the
        // comparison.
        int begin = -1;
        int end = -1;
        UVocabularyFindTool::Instance()->FindVocabularyTool(text.c_str(), index, nullptr, begin, end);
        return {begin, end};
    }
    ReadingDictionary* m_pDictionary = nullptr; // the service manager's
    std::unique_ptr<ScopedGbkCodePage> m_pCodePage;
};
} // namespace

TEST_F(ChineseWordFindTest, RunsAreCutIntoTheLongestDictionaryWords)
{
    // 中国张三李和: "zhang san li" wins over "zhang san"; 和 stands alone.
    const std::string text = std::string(gbk::kZhong) + gbk::kGuo + gbk::kZhang + gbk::kSan + gbk::kLi + gbk::kHe;
    const struct
    {
        // Index 4 is 李, inside the three-character word at 2 to 5. Index 6 is one past the last of
        // the six characters and still gives the last word, 5 to 6.
        int index;
        int begin, end;
    } rows[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 5}, {4, 2, 5}, {5, 5, 6}, {6, 5, 6}};
    for (const auto& row : rows)
        EXPECT_EQ(Find(text, row.index), std::make_pair(row.begin, row.end)) << row.index;
    // A run without dictionary words gives one character at a time; one
    // character gives itself.
    const std::string plain = std::string(gbk::kHe) + gbk::kCha + gbk::kZhe;
    EXPECT_EQ(Find(plain, 1), std::make_pair(1, 2));
    EXPECT_EQ(Find(gbk::kLi, 0), std::make_pair(0, 1));
}

TEST_F(ChineseWordFindTest, SymbolsAndLatinTextBoundTheRun)
{
    // A full-width comma (A3 AC) is a word of its own.
    const std::string text = std::string(gbk::kZhong) + gbk::kGuo + "\xA3\xAC" + gbk::kZhang + gbk::kSan + "ab";
    // The text has seven characters in twelve bytes: the comma is character 2, 张 is 3, and "ab"
    // covers 5 and 6, which come back together as one range.
    EXPECT_EQ(Find(text, 2), std::make_pair(2, 3));
    EXPECT_EQ(Find(text, 1), std::make_pair(0, 2));
    EXPECT_EQ(Find(text, 3), std::make_pair(3, 5));
    EXPECT_EQ(Find(text, 5), std::make_pair(5, 7));
    UChnVocabularyFindStrategy strategy;
    EXPECT_TRUE(strategy.IsSeparator('a'));
    EXPECT_TRUE(strategy.IsSeparator(0xA3AC));
    // A140 and A13F are neighbours on the two sides of a boundary: the first separates, the second
    // does not.
    EXPECT_TRUE(strategy.IsSeparator(0xA140));
    EXPECT_FALSE(strategy.IsSeparator(0xA13F));
    EXPECT_FALSE(strategy.IsSeparator(0xAA40));
    EXPECT_FALSE(strategy.IsSeparator(0xD6D0));
    // Created only now, so the list holds just the report for code 0, which is asserted on and
    // still counts as a separator.
    ScopedAssertRecorder asserts;
    EXPECT_TRUE(strategy.IsSeparator(0));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"char_content"});
}

TEST_F(ChineseWordFindTest, TheCacheSparesRepeatedQuestions)
{
    const std::string text = std::string(gbk::kZhong) + gbk::kGuo + gbk::kZhang + gbk::kSan;
    EXPECT_EQ(Find(text, 3), std::make_pair(2, 4));
    const size_t asked = m_pDictionary->asked.size();
    EXPECT_GT(asked, 0);
    const size_t cached = UChnVocabularyFindStrategy::CachedAnswers();
    // Indexes 3 and 2 lie in the same word, so both must be answered from the cache: no new
    // question, and no new entry either.
    EXPECT_EQ(Find(text, 3), std::make_pair(2, 4));
    EXPECT_EQ(Find(text, 2), std::make_pair(2, 4));
    EXPECT_EQ(m_pDictionary->asked.size(), asked);
    EXPECT_EQ(UChnVocabularyFindStrategy::CachedAnswers(), cached);
}

TEST_F(ChineseWordFindTest, TheFuzzTargetsSeedsAndRandomBytesKeepTheFinderSound)
{
    ScopedAssertRecorder asserts;
    const std::filesystem::path seeds =
        std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" / "VocabularyFindFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        vocabularyfind_fuzz::CheckOneInput(bytes.data(), bytes.size());
        ++run;
    }
    // Without a lower bound, an empty seed folder would let the loop pass with nothing checked.
    EXPECT_GE(run, 6);
    std::mt19937 rng(1250);
    // Bytes are drawn one at a time, so two-byte characters come out whole, mispaired or cut off
    // at the end.
    const unsigned char pieces[] = {' ', 'a', '1', '.', ',', 0xA3, 0xAC, 0xD6, 0xD0, 0xB9, 0xFA, 0xD5, 0xC5, 0xC8, 0xFD};
    for (int i = 0; i < 400; ++i)
    {
        // The length runs from 2 to 25. The first two bytes are set apart from the pieces, so the
        // shortest input carries no text at all.
        std::vector<std::uint8_t> bytes(2 + rng() % 24);
        bytes[0] = static_cast<std::uint8_t>(rng() % 30);
        bytes[1] = rng() % 10 == 0 ? 0xFF : 0;
        for (size_t j = 2; j < bytes.size(); ++j)
            bytes[j] = pieces[rng() % std::size(pieces)];
        vocabularyfind_fuzz::CheckOneInput(bytes.data(), bytes.size());
    }
}
