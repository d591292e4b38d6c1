// The English dictionary service over the fixture dictionary: ordering and
// grouping, Caps Lock, limits and offsets, learning, and keys that hold
// quotes or GBK bytes.

#include "ImeTestSupport.h"

#include "UApplicationDict.h"
#include "UApplicationDictBehaviorHead.h"
#include "UImeDbEnglishService.h"
#include "UImeEngDefCustom.h"

#include <gtest/gtest.h>

using namespace ime_test;

namespace
{
// Drives UImeDbEnglishService from both ends: what SearchWords returns is compared with named
// expectations from Files(), and what Update writes is read back with SQL from the user's database
// file. The service asks for Caps Lock, learning and intelligent input by message. Recording
// objects of the base fixture answer, so a test first sets the answer, then acts, and can count
// the questions afterwards. Learned words and application words are also searched for again, which
// ties the storing side to the finding side.
class EnglishServiceTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        m_pService = std::make_unique<UImeDbEnglishService>();
        // Fatal on purpose: gtest skips the test body when SetUp fails this way, so no test works
        // on a database that did not open.
        ASSERT_TRUE(m_pService->InitDb());
    }
    void TearDown() override
    {
        // The service goes before the base fixture is torn down, in the reverse order of SetUp.
        m_pService.reset();
        ImeServiceTest::TearDown();
    }

    struct Found
    {
        std::vector<std::string> words;
        std::vector<std::string> codes;
        int count;
    };
    // Starts from empty lists each time. Tests about lists that already hold something call
    // SearchWords directly.
    Found Search(const std::vector<std::string>& keys, bool fuzzy, int limit = 0, int offset = 0)
    {
        Found found;
        found.count = m_pService->SearchWords(keys, found.words, limit, offset, fuzzy, found.codes);
        return found;
    }
    // One case name leads to three expectations: the words, their codes under the name with
    // ".codes" added, and the count.
    void ExpectCase(const Found& found, const std::string& name)
    {
        EXPECT_EQ(found.words, Files().Values(name)) << name;
        EXPECT_EQ(found.codes, Files().Values(name + ".codes")) << name;
        EXPECT_EQ(found.count, Files().Count(name)) << name;
    }
    std::string UserFile() const { return User("english/eng_user.db"); }

    std::unique_ptr<UImeDbEnglishService> m_pService;
};

// One search and the name its expectations are stored under. Two rows may share a name when they
// must give the same result. A limit of 0 means no limit.
struct EnglishCase
{
    const char* name;
    std::vector<std::string> keys;
    bool fuzzy;
    int limit;
    int offset;
};
} // namespace

TEST_F(EnglishServiceTest, CandidatesFollowTypeClicksAndCountsOncePerContentWithCapsLock)
{
    const std::vector<EnglishCase> cases = {
        {"eng.hello", {"hello"}, false, 0, 0},
        {"eng.he", {"he"}, true, 0, 0},
        {"eng.hw", {"hello", "world"}, false, 0, 0},
        {"eng.z", {"z"}, true, 0, 0},
        // An offset without a limit is ignored.
        {"eng.z", {"z"}, true, 0, 20},
        {"eng.z.first", {"z"}, true, 10, 0},
        {"eng.z.page", {"z"}, true, 10, 20},
    };
    for (const bool caps : {false, true})
    {
        m_pKeyboard->Answer(kMsgKeyState, caps ? 1 : 0);
        for (const EnglishCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (caps ? " caps" : ""));
            const std::string name = std::string(c.name) + (caps && c.limit == 0 ? ".caps" : "");
            // Only the cases without a limit have a ".caps" variant. Five of the seven rows
            // therefore run twice and the two limited ones once, which makes twelve searches.
            if (caps && c.limit != 0)
                continue;
            // Cleared before each search, so the single question counted below belongs to this
            // one.
            m_pKeyboard->m_Received.clear();
            ExpectCase(Search(c.keys, c.fuzzy, c.limit, c.offset), name);
            // Caps Lock is asked once per search that found rows, with the
            // key 9.
            ASSERT_EQ(m_pKeyboard->Count(kMsgKeyState), 1);
            EXPECT_EQ(m_pKeyboard->m_WParams[0], 9);
        }
    }
}

TEST_F(EnglishServiceTest, KeysThatSelectNoTableFindNothingAndTouchNothing)
{
    // The first key alone must begin with a letter: {"", "hello"} finds nothing although its
    // second key would match on its own.
    for (const std::vector<std::string>& keys : std::vector<std::vector<std::string>>{
             {}, {""}, {"1abc"}, {"'quote"}, {"\xC4\xE3"}, {"", "hello"}})
    {
        // Filled beforehand to show that a search without a table leaves the lists as they are
        // instead of clearing them.
        std::vector<std::string> words = {"kept"};
        std::vector<std::string> codes = {"kept"};
        EXPECT_EQ(m_pService->SearchWords(keys, words, 0, 0, true, codes), 0);
        EXPECT_EQ(words, std::vector<std::string>{"kept"});
        EXPECT_EQ(codes, std::vector<std::string>{"kept"});
    }
    // Not even the application dictionaries were asked.
    EXPECT_EQ(m_pCentre->Count(kMsgIntelligent), 0);
    EXPECT_EQ(m_pKeyboard->Count(kMsgKeyState), 0);
}

TEST_F(EnglishServiceTest, LearningStoresLowerCaseThenCountsAClick)
{
    UImeEngDefCustom record("Zebra");
    m_pService->Update(&record);
    EXPECT_EQ(record.GetType(), 1);
    // Nothing follows the last bar because a newly learned word has no click value yet. The second
    // Update makes it 1 and the third 2, so the clicks stay one behind the number of updates.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT LETTERS, WORD, CONTENT, TYPE, CLICK FROM SysImeDict_Z WHERE WORD = 'zebra';"),
              "z|zebra|zebra|1|\n");
    UImeEngDefCustom again("ZEBRA");
    m_pService->Update(&again);
    // The count of 1 shows that "Zebra" and "ZEBRA" share one lower-case row.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*), CLICK FROM SysImeDict_Z WHERE WORD = 'zebra';"), "1|1\n");
    UImeEngDefCustom third("zebra");
    m_pService->Update(&third);
    EXPECT_EQ(Sqlite(UserFile(), "SELECT CLICK FROM SysImeDict_Z WHERE WORD = 'zebra';"), "2\n");

    // The learned word is offered, first letter by Caps Lock.
    m_pKeyboard->Answer(kMsgKeyState, 1);
    std::vector<std::string> words;
    std::vector<std::string> codes;
    m_pService->SearchWords({"zeb"}, words, 0, 0, true, codes);
    EXPECT_EQ(words, std::vector<std::string>{"Zebra"});
}

TEST_F(EnglishServiceTest, NothingIsStoredWithLearningOffOrForOtherRecords)
{
    // The table may already hold rows, so the test compares with this count and not with zero.
    const std::string before = Sqlite(UserFile(), "SELECT COUNT(*) FROM SysImeDict_Z;");
    m_pIme->Answer(kMsgLearning, 0);
    UImeEngDefCustom record("zebra");
    m_pService->Update(&record);
    // Shows that the setting was really asked for; the unchanged row count alone could have
    // another cause.
    EXPECT_EQ(m_pIme->Count(kMsgLearning), 1);
    // Learning is switched back on so that each record below is turned away for what it is, not
    // because of the setting.
    m_pIme->Answer(kMsgLearning, 1);
    UImeDefCustom plain;
    m_pService->Update(&plain);
    m_pService->Update(nullptr);
    UImeEngDefCustom empty("");
    m_pService->Update(&empty);
    UImeEngDefCustom digits("42");
    m_pService->Update(&digits);
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*) FROM SysImeDict_Z;"), before);
    // Learned rows carry type 1, so the filter leaves the dictionary's own words out of the count.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*) FROM SysImeDict_A WHERE TYPE = 1;"), "0\n");
}

TEST_F(EnglishServiceTest, QuotesAndGbkBytesAreStoredAndFoundAsTyped)
{
    const std::vector<std::string> words = {"o'neil", "it's'; drop table sysimedict_o; --", "o\xC4\xE3\xBA\xC3",
                                            "o\"quoted\"", "o%_wild"};
    for (const std::string& word : words)
    {
        UImeEngDefCustom record(word);
        m_pService->Update(&record);
    }
    // The first letter chooses the table: four of the words begin with o and one with i. The word
    // that contains an SQL statement is kept as plain text, and the o table still answers.
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*) FROM SysImeDict_O WHERE TYPE = 1;"), "4\n");
    EXPECT_EQ(Sqlite(UserFile(), "SELECT COUNT(*) FROM SysImeDict_I WHERE TYPE = 1;"), "1\n");
    for (const std::string& word : words)
    {
        SCOPED_TRACE(word);
        std::vector<std::string> found;
        std::vector<std::string> codes;
        // Not fuzzy, so each word must find exactly its own row, and the code equals the word byte
        // for byte.
        EXPECT_EQ(m_pService->SearchWords({word}, found, 0, 0, false, codes), 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], word);
        EXPECT_EQ(codes[0], word);
    }
}

TEST_F(EnglishServiceTest, ApplicationWordsComeFirstAndAreNotCounted)
{
    UApplicationDict dict(new UApplicationDictBehaviorHead);
    // The leading blanks stay in the word that is offered but are missing from its search key and
    // its code, so "he" finds "  Heart rate". Upper and lower case do not matter for the match
    // either.
    dict.SetAppDict({"  Heart rate", "Hello"});
    m_pService->AddApplicationDict(&dict);
    // The caller's keys became one-alternative keys.
    ASSERT_EQ(dict.GetAppDict().size(), 2u);
    EXPECT_EQ(dict.GetAppDict()[0].m_strSearch, "Heart rate@");
    EXPECT_EQ(dict.GetAppDict()[1].m_strSearch, "Hello@");

    std::vector<std::string> words;
    std::vector<std::string> codes;
    const int count = m_pService->SearchWords({"he"}, words, 0, 0, true, codes);
    std::vector<std::string> expected = {"  Heart rate", "Hello"};
    for (const std::string& word : Files().Values("eng.he"))
        expected.push_back(word);
    EXPECT_EQ(words, expected);
    // The count is the same as without application words, so it cannot serve as the length of the
    // word list, which here holds two more.
    EXPECT_EQ(count, Files().Count("eng.he"));
    EXPECT_EQ(codes[0], "Heart rate");

    // Intelligent input off: the application dictionaries are left out.
    m_pCentre->Answer(kMsgIntelligent, 0);
    // The lists still hold the first search's results; emptied, they show only what the second one
    // gives.
    words.clear();
    codes.clear();
    m_pService->SearchWords({"he"}, words, 0, 0, true, codes);
    EXPECT_EQ(words, Files().Values("eng.he"));
}
