// The user copies of the system dictionaries: made on first start in new
// folders, kept while their version equals the system file's (with the
// user's words), replaced when lower, and never made without a location.

#include "ImeTestSupport.h"

#include "UDBSession.h"
#include "UImeDbEnglishService.h"
#include "UImeDbPinYinService.h"
#include "UImeDbWuBiService.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ime_test;

namespace
{
// The base's path rules, reached from a test.
struct PathRules : UImeDbService
{
    using UImeDbService::FileNameOf;
    using UImeDbService::FolderOf;
};

// Each test arranges system and user files, starts a real service and then inspects the user copy
// on disk. Locations come from the bound configuration, so a test that changes one binds the keys
// again before it calls InitDb. The copy is judged by its bytes, its user_version and the words it
// holds.
class UserCopyTest : public ImeServiceTest
{
protected:
    std::string EnglishUser() const { return User("english/eng_user.db"); }
    // Whether the English user copy holds the fixture's user word.
    bool HasUserWord() const
    {
        // Sqlite returns printed text with a line end, so exactly one matching row reads "1\n"; no
        // row or a duplicate gives false.
        return Sqlite(EnglishUser(), "SELECT COUNT(*) FROM SysImeDict_U WHERE WORD = 'userword';") == "1\n";
    }
};
} // namespace

TEST_F(UserCopyTest, FirstStartMakesTheFoldersAndACopyOfTheSystemFile)
{
    UImeDbEnglishService service;
    // The folder must be absent at first, or the test would not show that InitDb creates it.
    ASSERT_FALSE(std::filesystem::exists(User("english")));
    EXPECT_TRUE(service.InitDb());
    ASSERT_NE(service.GetUserSession(), nullptr);
    // Compares whole contents, so the copy must match the system file byte for byte.
    EXPECT_EQ(ReadWholeFile(EnglishUser()), ReadWholeFile(Files().Path("eng_sys.db")));
    EXPECT_EQ(Sqlite(EnglishUser(), "PRAGMA user_version;"), "3\n");
    // Nothing but the copy is left in the folder.
    EXPECT_EQ(FileCountIn(User("english")), 1);
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(UserCopyTest, AnEqualVersionKeepsTheUserWordsALowerOneIsReplaced)
{
    struct Case
    {
        const char* user_file;
        bool keeps_user_word;
    };
    // The first file has the system's version 3 and is kept with its user word. The second has a
    // lower one and is replaced as a whole, so its word goes too.
    for (const Case& c : {Case{"eng_user_same.db", true}, Case{"eng_user_old.db", false}})
    {
        SCOPED_TRACE(c.user_file);
        std::filesystem::create_directories(User("english"));
        // The second pass finds the copy left by the first, hence the overwrite option. The
        // service of the first pass is already destroyed by then.
        std::filesystem::copy_file(Files().Path(c.user_file), EnglishUser(),
                                   std::filesystem::copy_options::overwrite_existing);
        UImeDbEnglishService service;
        EXPECT_TRUE(service.InitDb());
        EXPECT_EQ(HasUserWord(), c.keeps_user_word);
        EXPECT_EQ(Sqlite(EnglishUser(), "PRAGMA user_version;"), "3\n");
        // The session in use sees the same file.
        std::vector<std::string> words;
        std::vector<std::string> codes;
        EXPECT_EQ(service.SearchWords({"userword"}, words, 0, 0, false, codes), c.keeps_user_word ? 1 : 0);
    }
}

TEST_F(UserCopyTest, WithoutASystemLocationNoSessionIsOpened)
{
    // Each location is emptied alone, since lacking either one is enough to stop the copy and the
    // session.
    for (const char* missing : {"ENGLISHDICT_SYS", "ENGLISHDICT_USER"})
    {
        SCOPED_TRACE(missing);
        std::map<std::string, std::string> keys = AllLocations(m_User.Path());
        keys[missing] = "";
        m_pConfig->Bind(keys);
        UImeDbEnglishService service;
        EXPECT_FALSE(service.InitDb());
        EXPECT_EQ(service.GetUserSession(), nullptr);
        std::vector<std::string> words;
        std::vector<std::string> codes;
        // A search without a session is allowed and finds nothing.
        EXPECT_EQ(service.SearchWords({"hello"}, words, 0, 0, false, codes), 0);
        EXPECT_FALSE(std::filesystem::exists(User("english")));
    }
}

TEST_F(UserCopyTest, AMissingSystemFileIsReportedAndTheUserPathStillOpened)
{
    std::map<std::string, std::string> keys = AllLocations(m_User.Path());
    // Neither the file nor its folder exists, which differs from an empty location: InitDb fails
    // here too, but a user session is opened.
    keys["ENGLISHDICT_SYS"] = m_User / "absent/eng_sys.db";
    m_pConfig->Bind(keys);
    UImeDbEnglishService service;
    EXPECT_FALSE(service.InitDb());
    // The report holds the text of the failed condition.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"isSuccess"});
    // This report was expected, so it is removed from the record.
    m_pAsserts->Clear();
    EXPECT_NE(service.GetUserSession(), nullptr);
    // The system side was only looked at, never created.
    EXPECT_FALSE(std::filesystem::exists(m_User / "absent"));
}

TEST_F(UserCopyTest, ChineseCopiesGoIntoTheUserFolderUnderTheSystemFilesNames)
{
    // The WuBi folder without its closing separator still receives the
    // copies inside it.
    std::map<std::string, std::string> keys = AllLocations(m_User.Path());
    keys["CHINESEWUBIDICT_WUBI_USER_DIR"] = m_User / "wubi";
    // An empty location leaves out this one dictionary; InitDb still succeeds and copies the other
    // three.
    keys["CHINESEPINYINDICT_PINYIN_DOMAIN"] = "";
    m_pConfig->Bind(keys);
    {
        UImeDbPinYinService pinyin;
        EXPECT_TRUE(pinyin.InitDb());
        UImeDbWuBiService wubi;
        EXPECT_TRUE(wubi.InitDb());
    }
    // The copies take their names from the system files, as the configuration gives only a folder
    // for them.
    for (const char* name : {"py_user.db", "py_word.db", "py_words.db"})
        EXPECT_EQ(ReadWholeFile(User(std::string("pinyin/") + name)), ReadWholeFile(Files().Path(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(User("pinyin/py_domain.db")));
    for (const char* name : {"wb_user.db", "wb_word.db"})
        EXPECT_EQ(ReadWholeFile(User(std::string("wubi/") + name)), ReadWholeFile(Files().Path(name))) << name;

    // Learned words survive a restart at the same version and are dropped
    // when the system file is newer.
    Sqlite(User("pinyin/py_user.db"), "INSERT INTO SysChineseImeWords_X (LETTERS, PINYIN, WORDS, COUNT) "
                                      "VALUES ('x', 'xi', 'mark', 1);");
    // Runs the query anew at each call, so it can be asked before and after the upgrade.
    const auto marks = [&] { return Sqlite(User("pinyin/py_user.db"), "SELECT COUNT(*) FROM SysChineseImeWords_X;"); };
    {
        UImeDbPinYinService again;
        again.InitDb();
    }
    // The row was written straight into the user copy, so finding it shows that the restart did
    // not copy the file again.
    EXPECT_EQ(marks(), "1\n");
    const std::string newer = m_User / "py_user_v2.db";
    std::filesystem::copy_file(Files().Path("py_user.db"), newer);
    Sqlite(newer, "PRAGMA user_version = 2;");
    keys["CHINESEPINYINDICT_SYS_PINYIN_USER"] = m_User / "py_user.db";
    // The newer file must be called py_user.db, because the user copy is found by the system
    // file's name. As py_user_v2.db it would get a copy of its own beside the old one.
    std::filesystem::rename(newer, m_User / "py_user.db");
    // The changed location counts only from this call, when the file is already in its place.
    m_pConfig->Bind(keys);
    {
        UImeDbPinYinService upgraded;
        upgraded.InitDb();
    }
    // The newer file replaces the copy without merging, so the learned row is gone.
    EXPECT_EQ(marks(), "0\n");
    EXPECT_EQ(Sqlite(User("pinyin/py_user.db"), "PRAGMA user_version;"), "2\n");
}

TEST_F(UserCopyTest, WithoutAUserFolderNoChineseDictionaryIsOpened)
{
    std::map<std::string, std::string> keys = AllLocations(m_User.Path());
    keys["CHINESEWUBIDICT_WUBI_USER_DIR"] = "";
    m_pConfig->Bind(keys);
    UImeDbWuBiService wubi;
    // Unlike the English service without a location, this one reports success; the missing
    // dictionaries show only in the empty search.
    EXPECT_TRUE(wubi.InitDb());
    std::vector<std::string> words;
    std::vector<std::string> codes;
    EXPECT_EQ(wubi.SearchWords({"ggll"}, words, 0, 0, false, codes), 0);
    EXPECT_TRUE(words.empty());
}

TEST(UserCopyPathTest, TheFileNameIsSplitOffAtThePathsOwnSeparator)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
    };
    // A path that starts with "/" is split at its last "/", so the backslash in "/a\b/py_user.db"
    // stays in the folder. Other paths are split at a backslash, so "dicts/py_user.db" is all name
    // and has no folder. A file in the root keeps "/" as its folder, and a closing separator
    // leaves an empty name.
    for (const Case& c : {Case{"/a/b/py_user.db", "/a/b", "py_user.db"}, Case{"/py_user.db", "/", "py_user.db"},
                          Case{"py_user.db", "", "py_user.db"}, Case{"C:\\dicts\\py_user.db", "C:\\dicts", "py_user.db"},
                          Case{"/a\\b/py_user.db", "/a\\b", "py_user.db"}, Case{"dicts/py_user.db", "", "dicts/py_user.db"},
                          Case{"/a/b/", "/a/b", ""}})
    {
        EXPECT_EQ(PathRules::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(PathRules::FileNameOf(c.path), c.name) << c.path;
    }
}
