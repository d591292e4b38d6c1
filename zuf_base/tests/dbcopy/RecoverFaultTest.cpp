#include "DBCopyTestSupport.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// The database to recover holds a few small rows; the source many large
// ones, so that the refill needs far more room than the emptying.
class RecoverFaultTest : public ::testing::Test
{
protected:
    RecoverFaultTest() : m_path(m_dir.File("main.db")), m_source(m_dir.File("source.db")) {}
    void SetUp() override
    {
        MakeDb(m_path, "CREATE TABLE Image(Id INTEGER PRIMARY KEY, Name TEXT, Pixels BLOB);\n"
                       "INSERT INTO Image VALUES(1, 'one', randomblob(1000)), (2, 'two', randomblob(1000));\n"
                       "CREATE TABLE Note(Line TEXT);\nINSERT INTO Note VALUES('kept');\n");
        MakeDb(m_source, "CREATE TABLE Image(Id INTEGER PRIMARY KEY, Name TEXT, Pixels BLOB);\n"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)\n"
                         "INSERT INTO Image SELECT i, 'img' || i, randomblob(8000) FROM n;\n"
                         "CREATE TABLE Note(Line TEXT);\nINSERT INTO Note VALUES('from source');\n");
        m_before = Dump(m_path);
        ASSERT_NE(m_before.find("kept"), std::string::npos);
    }
    // Recovers in the child process; 1 when the recovery reported success.
    int RecoverInChild() const
    {
        UDBSession session(m_path.c_str());
        if (!session.IsDBOpenSuccess())
            return 2;
        return session.RecoverDB(m_source.c_str()) ? 1 : 0;
    }
    void ExpectUnchanged()
    {
        EXPECT_EQ(Dump(m_path), m_before);
        EXPECT_EQ(Cli(m_path, "PRAGMA integrity_check;"), "ok\n");
    }

    TempFolder m_dir;
    std::string m_path;
    std::string m_source;
    std::string m_before;
};

TEST_F(RecoverFaultTest, ARefillStoppedByTheFileSizeLimitLeavesTheDatabaseAsItWas)
{
    struct stat st{};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    // Room for the emptying and its journal, not for the source's 3 MB.
    const rlim_t limit = static_cast<rlim_t>(st.st_size) + 256 * 1024;
    const int result = RunInChild(
        [&] {
            // The write past the limit then fails with an error instead of
            // ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
                return 3;
            return RecoverInChild();
        },
        false);
    EXPECT_EQ(result, 0);
    ExpectUnchanged();

    // Without the limit the same recovery succeeds: the limit was what
    // stopped it.
    EXPECT_EQ(RunInChild([&] { return RecoverInChild(); }, false), 1);
    EXPECT_EQ(Cli(m_path, "SELECT count(*), max(Id) FROM Image;"), "400|400\n");
    EXPECT_EQ(Cli(m_path, "SELECT Line FROM Note;"), "from source\n");
}

TEST_F(RecoverFaultTest, ARecoveryOfAReadOnlyDatabaseChangesNothing)
{
    // The child gives up root, so that the file's mode holds; the folder lets
    // it read the files but not create a journal.
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(m_source.c_str(), 0444), 0);
    EXPECT_EQ(RunUnprivileged([&] { return RecoverInChild(); }), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0644), 0);
    ExpectUnchanged();
}
} // namespace
