// Dictionary writes killed half-way: a child copying a large system
// dictionary to the user path, killed while the temporary copy exists, and
// a child learning words in a burst. Afterwards the user dictionary is
// absent or whole and the next start works.

#include "ImeTestSupport.h"

#include "UImeDbEnglishService.h"
#include "UImeEngDefCustom.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ime_test;

namespace
{
// The longest wait for the child's first file or byte.
constexpr int kStartBoundMs = 120000;

void Spin(long rounds)
{
    volatile long n = 0;
    while (n < rounds)
        n = n + 1;
}

class UserCopyKillTest : public ImeServiceTest
{
protected:
    std::string UserFile() const { return User("english/eng_user.db"); }

    // Kills the child and waits for it.
    static void KillChild(pid_t child)
    {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }

    // A whole English dictionary of the system's version.
    void ExpectWholeCopy()
    {
        EXPECT_EQ(Sqlite(UserFile(), "PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(Sqlite(UserFile(), "PRAGMA user_version;"), "3\n");
    }
};
} // namespace

TEST_F(UserCopyKillTest, ACopyKilledWhileItsTemporaryFileExistsLeavesNoCutDictionary)
{
    ScopedTempDir large;
    ASSERT_TRUE(MakeDicts(large.Path(), {"--large", "48"}));
    std::map<std::string, std::string> keys = AllLocations(m_User.Path());
    keys["ENGLISHDICT_SYS"] = large / "eng_large.db";
    m_pConfig->Bind(keys);
    std::filesystem::create_directories(User("english"));
    for (const long spin : {0L, 20000L, 200000L, 2000000L, 20000000L, 400000000L})
    {
        SCOPED_TRACE(spin);
        std::filesystem::remove(UserFile());
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, User("english").c_str(), IN_CREATE), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            UImeDbEnglishService service;
            service.InitDb();
            _exit(0);
        }
        // The first file made in the folder is the copy's temporary file.
        pollfd ready{watch, POLLIN, 0};
        EXPECT_EQ(poll(&ready, 1, kStartBoundMs), 1);
        Spin(spin);
        KillChild(child);
        close(watch);
        if (std::filesystem::exists(UserFile()))
        {
            ExpectWholeCopy();
            EXPECT_EQ(std::filesystem::file_size(UserFile()), std::filesystem::file_size(large / "eng_large.db"));
        }
        // The next start works on a whole copy.
        UImeDbEnglishService service;
        EXPECT_TRUE(service.InitDb());
        ExpectWholeCopy();
        std::vector<std::string> words;
        std::vector<std::string> codes;
        EXPECT_EQ(service.SearchWords({"hello"}, words, 0, 0, false, codes), Files().Count("eng.hello"));
        EXPECT_EQ(words, Files().Values("eng.hello"));
    }
}

TEST_F(UserCopyKillTest, ALearningBurstKilledKeepsAPrefixOfTheWords)
{
    constexpr int kWords = 400;
    {
        UImeDbEnglishService first;
        ASSERT_TRUE(first.InitDb());
    }
    int round = 0;
    for (const int acknowledged : {1, 20, 150})
    {
        SCOPED_TRACE(acknowledged);
        const std::string prefix = "burst" + std::to_string(round++) + "x";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            UImeDbEnglishService service;
            service.InitDb();
            for (int n = 0; n < kWords; ++n)
            {
                UImeEngDefCustom record(prefix + std::to_string(1000 + n));
                service.Update(&record);
                const char c = 'w';
                if (write(fds[1], &c, 1) != 1)
                    _exit(2);
            }
            _exit(0);
        }
        close(fds[1]);
        char c = 0;
        for (int n = 0; n < acknowledged; ++n)
            ASSERT_EQ(read(fds[0], &c, 1), 1);
        Spin(acknowledged * 1000L);
        KillChild(child);
        close(fds[0]);

        EXPECT_EQ(Sqlite(UserFile(), "PRAGMA integrity_check;"), "ok\n");
        const std::string stored =
            Sqlite(UserFile(), "SELECT WORD FROM SysImeDict_B WHERE WORD LIKE '" + prefix + "%' ORDER BY ID;");
        std::string expected;
        int count = 0;
        for (int n = 0; n < kWords && expected.size() < stored.size(); ++n, ++count)
            expected += prefix + std::to_string(1000 + n) + "\n";
        EXPECT_EQ(stored, expected);
        EXPECT_GE(count, acknowledged) << "every acknowledged word is stored";
    }
    // The next start works and finds the words.
    UImeDbEnglishService service;
    EXPECT_TRUE(service.InitDb());
    std::vector<std::string> words;
    std::vector<std::string> codes;
    EXPECT_GE(service.SearchWords({"burst0x"}, words, 0, 0, true, codes), 1);
}
