// The WuBi dictionary service over its two fixture dictionaries.

#include "ImeTestSupport.h"

#include "UApplicationDict.h"
#include "UImeDbWuBiService.h"
#include "UImePinYinDefCustom.h"
#include "UImeWubiDefCustom.h"

#include <gtest/gtest.h>

using namespace ime_test;

namespace
{
// The service is created after the base fixture is set up and released before it is torn down, so
// it exists only while the base's dictionaries are in place.
class WuBiServiceTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        m_pService = std::make_unique<UImeDbWuBiService>();
        ASSERT_TRUE(m_pService->InitDb());
    }
    void TearDown() override
    {
        m_pService.reset();
        ImeServiceTest::TearDown();
    }
    std::string UserFile() const { return User("wubi/wb_user.db"); }

    std::unique_ptr<UImeDbWuBiService> m_pService;
};
} // namespace

TEST_F(WuBiServiceTest, ExactFuzzyAndPrefixSearchesListEachWordOnceUserFirst)
{
    struct Case
    {
        const char* name;
        bool prefix;
        bool fuzzy;
    };
    // Exact and fuzzy searches share SearchWords and differ only in its flag, while the prefix
    // search has a method of its own. The case name is also the key of the expected words, and
    // with ".codes" added that of their codes.
    for (const Case& c : {Case{"wb.exact", false, false}, Case{"wb.fuzzy", false, true}, Case{"wb.prefix", true, false}})
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words;
        std::vector<std::string> codes;
        const int count = c.prefix ? m_pService->SerachFuzzyWords({"gg", "ll"}, words, 0, 0, codes)
                                   : m_pService->SearchWords({"gg", "ll"}, words, 0, 0, c.fuzzy, codes);
        EXPECT_EQ(words, Files().Values(c.name));
        EXPECT_EQ(codes, Files().Values(std::string(c.name) + ".codes"));
        EXPECT_EQ(count, Files().Count(c.name));
    }
}

TEST_F(WuBiServiceTest, LearningTwiceInsertsOnceThenCountsAndTheLookupIgnoresTheLetters)
{
    UImeWubiDefCustom record("g", "gdgd", "天天");
    m_pService->Update(&record);
    // A newly learned row has no count yet, so the last column prints empty rather than 0. The
    // second Update turns it into 1 and adds no row.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT LETTERS, WUBI, WORDS, COUNT FROM SysChineseImeWords_G WHERE WORDS = '天天';"),
              "g|gdgd|天天|\n");
    m_pService->Update(&record);
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*), MAX(COUNT) FROM SysChineseImeWords_G WHERE WORDS = '天天';"),
              "1|1\n");
    // A stored row with the same code and word under other letters is
    // counted instead of stored again.
    UImeWubiDefCustom same("g", "gdgd", "夫夫");
    m_pService->Update(&same);
    // The matched row keeps its letters x although the record was learned under g.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT LETTERS, COUNT FROM SysChineseImeWords_G WHERE WORDS = '夫夫';"), "x|2\n");

    // Nothing for other records, empty letters or no record.
    const std::string before = Sqlite(UserFile(), "SELECT COUNT(*) FROM SysChineseImeWords_G;");
    UImePinYinDefCustom pinyin("g", "gdgd", "x", 1);
    m_pService->Update(&pinyin);
    UImeWubiDefCustom empty("", "gdgd", "x");
    m_pService->Update(&empty);
    m_pService->Update(nullptr);
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*) FROM SysChineseImeWords_G;"), before);
}

TEST_F(WuBiServiceTest, KeepsNoApplicationDictionariesAndOffersNoContinuations)
{
    UApplicationDict dict;
    dict.SetAppDict({"ggll"});
    m_pService->AddApplicationDict(&dict);
    EXPECT_TRUE(m_pService->GetApplicationDictNames().empty());
    std::vector<std::string> rest;
    std::vector<std::string> phrases;
    // Both lookups write to the same list, so one check for emptiness covers them together.
    m_pService->SearchRemainderWords("ggll", "王王", rest, 0, 0, phrases);
    m_pService->LookUpVocabularies("ggll", rest, 2);
    EXPECT_TRUE(rest.empty());
    EXPECT_TRUE(phrases.empty());
}
