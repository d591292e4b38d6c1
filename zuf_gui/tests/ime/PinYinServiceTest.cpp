// The pinyin dictionary service over the four fixture dictionaries: exact,
// fuzzy and prefix searches, continuations, learning and application
// dictionaries rewritten into pinyin.

#include "ImeTestSupport.h"

#include "UApplicationDict.h"
#include "UApplicationDictBehaviorHead.h"
#include "UApplicationDictBehaviorPinyin.h"
#include "UApplicationDictBehaviorPinyinFuzzy.h"
#include "UImeDbPinYinService.h"
#include "UImePinYinDefCustom.h"
#include "UImeWubiDefCustom.h"

#include <gtest/gtest.h>

using namespace ime_test;

namespace
{
// Runs the service on fresh user dictionaries and compares its answers with recorded ones. Files()
// holds a case's words under its name, its matched codes under the name plus ".codes", and its
// return value as a count. The base fixture is set up before the service and torn down after it,
// so the service lives wholly inside that environment.
class PinYinServiceTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        m_pService = std::make_unique<UImeDbPinYinService>();
        // A fatal failure here makes gtest skip the test body, so the tests may use the service
        // without checking it again.
        ASSERT_TRUE(m_pService->InitDb());
    }
    void TearDown() override
    {
        m_pService.reset();
        ImeServiceTest::TearDown();
    }

    // The count is compared on its own because it need not equal the number of words: application
    // words enter the list without being counted.
    void ExpectCase(const std::vector<std::string>& words, const std::vector<std::string>& codes, int count,
                    const std::string& name)
    {
        EXPECT_EQ(words, Files().Values(name)) << name;
        EXPECT_EQ(codes, Files().Values(name + ".codes")) << name;
        EXPECT_EQ(count, Files().Count(name)) << name;
    }

    std::unique_ptr<UImeDbPinYinService> m_pService;
};
} // namespace

TEST_F(PinYinServiceTest, PhrasesComeFromTheUserDomainAndPhraseDictionariesWordsLast)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        bool fuzzy;
    };
    for (const Case& c : {Case{"py.zhongguo", {"zhong", "guo"}, false}, Case{"py.zhongguo.fuzzy", {"zhong", "guo"}, true},
                          Case{"py.nihao", {"ni", "hao"}, false}})
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        // Limit and offset are the two numbers between the word list and the fuzzy flag. The lists
        // are new for each case, so no result carries over.
        const int count = m_pService->SearchWords(c.keys, words, 0, 0, c.fuzzy, codes);
        ExpectCase(words, codes, count, c.name);
    }
    std::vector<std::string> words;
    std::vector<std::string> codes;
    // The prefix search has no fuzzy flag, and the same keys have their own recorded answer here,
    // apart from the exact and fuzzy ones.
    const int count = m_pService->SerachFuzzyWords({"zhong", "guo"}, words, 0, 0, codes);
    ExpectCase(words, codes, count, "py.zhongguo.prefix");
}

TEST_F(PinYinServiceTest, LimitsAndOffsetsApplyToEveryDictionary)
{
    // Asks for one word at offset 0 and then at offset 1. Each page has its own record, such as
    // py.zhongguo.limit1.offset1.
    for (const int offset : {0, 1})
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        const int count = m_pService->SearchWords({"zhong", "guo"}, words, 1, offset, false, codes);
        ExpectCase(words, codes, count, "py.zhongguo.limit1.offset" + std::to_string(offset));
    }
}

TEST_F(PinYinServiceTest, AnEmptyFirstKeyStillYieldsTheApplicationWords)
{
    UApplicationDict dict(new UApplicationDictBehaviorHead, new UApplicationDictBehaviorHead);
    dict.SetAppDict({"guo tai"});
    // The list's own add: this test is not about the pinyin rewrite.
    m_pService->UImeDbService::AddApplicationDict(&dict);
    for (const bool fuzzy : {false, true})
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        // The return value counts database matches only. The empty first key finds none there, so
        // the result is 0 although the application word stands in both lists.
        EXPECT_EQ(m_pService->SearchWords({"", "guo"}, words, 0, 0, fuzzy, codes), 0);
        EXPECT_EQ(words, std::vector<std::string>{"guo tai"});
        // Without the pinyin rewrite, the matched code is the application key itself.
        EXPECT_EQ(codes, std::vector<std::string>{"guo tai"});
        // Both lists are emptied so that the prefix search is judged by its own result, not by
        // what SearchWords left.
        words.clear();
        codes.clear();
        EXPECT_EQ(m_pService->SerachFuzzyWords({"", "guo"}, words, 0, 0, codes), 0);
        EXPECT_EQ(words, std::vector<std::string>{"guo tai"});
    }
    // An empty key list asks nothing at all.
    std::vector<std::string> words;
    std::vector<std::string> codes;
    // The application dictionary is still registered, so the empty list shows that its words are
    // left out too when there is no key.
    EXPECT_EQ(m_pService->SearchWords({}, words, 0, 0, false, codes), 0);
    EXPECT_TRUE(words.empty());
}

TEST_F(PinYinServiceTest, ContinuationsOfATwoCharacterWordAreOfferedOnce)
{
    std::vector<std::string> rest;
    std::vector<std::string> phrases;
    m_pService->SearchRemainderWords("zhongguo", "中国", rest, 0, 0, phrases);
    EXPECT_EQ(rest, Files().Values("py.remainder"));
    EXPECT_EQ(phrases, Files().Values("py.remainder.codes"));
    // Typed in the GBK code page, the chosen word is converted before it is
    // compared with the dictionaries' UTF-8.
    UGlobalCharsetCodec::Instance()->ResetForTesting();
    std::vector<std::string> from_gbk;
    std::vector<std::string> gbk_phrases;
    // The same word in GBK bytes must give the same recorded continuations as its UTF-8 form.
    m_pService->SearchRemainderWords("zhongguo", "\xD6\xD0\xB9\xFA", from_gbk, 0, 0, gbk_phrases);
    EXPECT_EQ(from_gbk, Files().Values("py.remainder"));
    // The codec is one shared instance, so its language is set again before the searches below and
    // the tests that follow.
    UGlobalCharsetCodec::Instance()->SetLanguage(kChinese);
    // Nothing for an empty text or word.
    std::vector<std::string> none;
    // Only the word list is checked here; phrases still holds the codes of the first search.
    m_pService->SearchRemainderWords("", "中国", none, 0, 0, phrases);
    m_pService->SearchRemainderWords("zhongguo", "", none, 0, 0, phrases);
    EXPECT_TRUE(none.empty());
}

TEST_F(PinYinServiceTest, LearningInsertsOnceThenCounts)
{
    const std::string user = User("pinyin/py_user.db");
    UImePinYinDefCustom record("nh", "nihao", "你好", 1);
    m_pService->Update(&record);
    // COUNT is still empty after the insert. The second Update of the same record raises it to 1
    // and adds no row.
    EXPECT_EQ(Sqlite(user, "SELECT LETTERS, PINYIN, WORDS, COUNT FROM SysChineseImeWords_N WHERE LETTERS = 'nh';"),
              "nh|nihao|你好|\n");
    m_pService->Update(&record);
    EXPECT_EQ(Sqlite(user, "SELECT COUNT(*), MAX(COUNT) FROM SysChineseImeWords_N WHERE LETTERS = 'nh';"), "1|1\n");
    // Other records and letters outside A to Z store nothing.
    UImeWubiDefCustom wubi("n", "nnnn", "x");
    m_pService->Update(&wubi);
    UImePinYinDefCustom digits("1", "1", "x", 1);
    m_pService->Update(&digits);
    m_pService->Update(nullptr);
    // The two rows are the learned one and one that the fixture's dictionary already holds.
    EXPECT_EQ(Sqlite(user, "SELECT COUNT(*) FROM SysChineseImeWords_N;"), "2\n");
}

TEST_F(PinYinServiceTest, LookUpSplitsAtBlanksIntoAPrefixSearch)
{
    std::vector<std::string> words;
    // Leading, trailing and repeated blanks make no empty keys: the text becomes "zhong" and
    // "guo", and the answer equals that of SerachFuzzyWords for these two.
    m_pService->LookUpVocabularies("  zhong   guo ", words, 2);
    EXPECT_EQ(words, Files().Values("py.zhongguo.prefix"));
    std::vector<std::string> none;
    // Blanks alone leave no key, and so no words.
    m_pService->LookUpVocabularies("   ", none, 0);
    EXPECT_TRUE(none.empty());
}

namespace
{
// Puts a pinyin installation around the service for keys that are rewritten into readings. The
// pinyin state is restored before and after each test, so none passes it on to the next.
class PinYinAppDictTest : public PinYinServiceTest
{
protected:
    void SetUp() override
    {
        RestorePinyinState();
        m_pInstallation = std::make_unique<PinyinInstallation>();
        // The service is opened last, when the installation is already in place.
        PinYinServiceTest::SetUp();
    }
    void TearDown() override
    {
        // The service goes first and the installation last, so the state is restored while the
        // installation still exists.
        PinYinServiceTest::TearDown();
        RestorePinyinState();
        m_pInstallation.reset();
    }

    std::unique_ptr<PinyinInstallation> m_pInstallation;
};

// The character constants are GBK bytes, while the dictionary keys and search results compared
// here are UTF-8.
std::string Utf8Of(const char* gbk)
{
    std::string utf8;
    UGlobalCharsetCodec::Convert("GBK", "UTF-8", utf8, gbk);
    return utf8;
}
} // namespace

TEST_F(PinYinAppDictTest, KeysBecomeEveryReadingOfTheirCharacters)
{
    UApplicationDict dict(new UApplicationDictBehaviorPinyin, new UApplicationDictBehaviorPinyinFuzzy);
    const std::string chang_guo = Utf8Of(gbk::kChang) + Utf8Of(gbk::kGuo);
    dict.SetAppDict({chang_guo, Utf8Of(gbk::kZhong), "LV EF"});
    // This override rewrites the entries of the dictionary passed in, which is why the test can
    // read the readings back from dict itself.
    m_pService->AddApplicationDict(&dict);
    // Fatal, because the next checks index entries 0 to 2. Two readings of one word share an
    // entry, so three keys stay three entries.
    ASSERT_EQ(dict.GetAppDict().size(), 3u);
    // A polyphonic character gives both readings.
    EXPECT_EQ(dict.GetAppDict()[0].m_strSearch, "chang guo@zhang guo@");
    EXPECT_EQ(dict.GetAppDict()[1].m_strSearch, "zhong@");
    // Latin text stays as it is, including its case and blank, and gets the same closing mark as a
    // reading.
    EXPECT_EQ(dict.GetAppDict()[2].m_strSearch, "LV EF@");

    // Either reading finds the word, by whole syllables or (fuzzy) their
    // beginnings.
    struct Case
    {
        std::vector<std::string> keys;
        bool fuzzy;
        std::vector<std::string> words;
        std::vector<std::string> matched;
    };
    // With the keys "zh" and "g", the exact search fails because "zh" is not a whole syllable. The
    // fuzzy search accepts "zhang guo" but not "chang guo", and reports the reading that matched.
    const std::vector<Case> cases = {
        {{"zhang", "guo"}, false, {chang_guo}, {"zhang guo"}},
        {{"chang", "guo"}, false, {chang_guo}, {"chang guo"}},
        {{"zh", "g"}, false, {}, {}},
        {{"zh", "g"}, true, {chang_guo}, {"zhang guo"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        m_pService->SearchWords(c.keys, words, 0, 0, c.fuzzy, codes);
        // The database's words follow the application's.
        ASSERT_GE(words.size(), c.words.size());
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + c.words.size()), c.words);
        ASSERT_GE(codes.size(), c.matched.size());
        EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + c.matched.size()), c.matched);
        // Comparing an empty expected list with the first zero words always succeeds, so the
        // absence of the word needs its own check.
        if (c.words.empty())
        {
            EXPECT_EQ(std::find(words.begin(), words.end(), chang_guo), words.end());
        }
    }
    // The prefix search uses the prefix rule.
    std::vector<std::string> words;
    std::vector<std::string> codes;
    m_pService->SerachFuzzyWords({"zhong"}, words, 0, 0, codes);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], Utf8Of(gbk::kZhong));
}
