// Where a received file goes between its answer and its filing: into the
// landing folder's ".filing" while it is filed, into "Rejected" beside the
// landing folder with its reason when it cannot be, and into a new landing
// folder when the landing folder moves. Nothing is replaced or lost on the
// way.

#include "FileTestSupport.h"
#include "StoreSvcTestSupport.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
class ReceivedFileKeeperTest : public ::testing::Test
{
protected:
    ReceivedFileKeeperTest() { std::filesystem::create_directories(m_Landing); }

    void Put(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteWholeFile(path, bytes);
    }

    ScopedTempDir m_Root;
    std::string m_Landing = m_Root / "landing";
    std::string m_Rejected = m_Root / "Rejected";
};

TEST_F(ReceivedFileKeeperTest, FilingMovesTheFileIntoFilingAndAFiledFileGoes)
{
    Put(m_Landing + "/00000001_1.2.dcm", "one");
    const std::string filing = UReceivedFileKeeper::BeginFiling(m_Landing + "/00000001_1.2.dcm");
    EXPECT_EQ(filing, m_Landing + "/.filing/00000001_1.2.dcm");
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{".filing/00000001_1.2.dcm"});
    EXPECT_EQ(ReadWholeFile(filing), "one");
    UReceivedFileKeeper::Filed(filing);
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing"));
    // A file no longer there (filed from an earlier announcement) gives "",
    // and so does one whose landing folder has gone; no folder is made.
    EXPECT_EQ(UReceivedFileKeeper::BeginFiling(m_Landing + "/00000001_1.2.dcm"), "");
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing"));
    EXPECT_EQ(UReceivedFileKeeper::BeginFiling(m_Root / "gone/00000002_1.3.dcm"), "");
    EXPECT_FALSE(std::filesystem::exists(m_Root / "gone"));
}

TEST_F(ReceivedFileKeeperTest, ATakenNameGetsANumberAndNothingIsReplaced)
{
    Put(m_Landing + "/.filing/a.dcm", "being filed");
    Put(m_Landing + "/a.dcm", "new");
    EXPECT_EQ(UReceivedFileKeeper::BeginFiling(m_Landing + "/a.dcm"), m_Landing + "/.filing/a-1.dcm");
    EXPECT_EQ(ReadWholeFile(m_Landing + "/.filing/a.dcm"), "being filed");
    EXPECT_EQ(ReadWholeFile(m_Landing + "/.filing/a-1.dcm"), "new");

    Put(m_Rejected + "/a.dcm", "rejected before");
    ASSERT_TRUE(UReceivedFileKeeper::Reject(m_Landing + "/.filing/a-1.dcm", "why"));
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/a.dcm"), "rejected before");
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/a-1.dcm"), "new");
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/a-1.dcm.txt"), "a-1.dcm: why\n");
}

TEST_F(ReceivedFileKeeperTest, ARejectedFileKeepsItsBytesBesideItsOwnerOnlyReason)
{
    Put(m_Landing + "/b.dcm", "bytes");
    const std::string filing = UReceivedFileKeeper::BeginFiling(m_Landing + "/b.dcm");
    ASSERT_TRUE(UReceivedFileKeeper::Reject(filing, "line one\nline two"));
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing"));
    EXPECT_EQ(FilesBelow(m_Rejected), (std::vector<std::string>{"b.dcm", "b.dcm.txt"}));
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/b.dcm"), "bytes");
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/b.dcm.txt"), "b.dcm: line one\nline two\n");
    struct stat st;
    ASSERT_EQ(::stat((m_Rejected + "/b.dcm.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(m_Rejected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A file filed in place (its filing folder could not be made) is set
    // aside from the landing folder itself.
    Put(m_Landing + "/c.dcm", "in place");
    ASSERT_TRUE(UReceivedFileKeeper::Reject(m_Landing + "/c.dcm", "why"));
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/c.dcm"), "in place");
}

// A file left in ".filing" was being filed when a process ended: it is
// filed once more, and its second filing moves it into ".filing-again"
// first (where a file stays as it is: it is filed again already). One still
// there at a start is set aside, once; the files of ".filing" and those
// waiting in the landing folder stay.
TEST_F(ReceivedFileKeeperTest, FilesLeftInFilingAreFiledAgainOnceAndThenSetAside)
{
    Put(m_Landing + "/.filing/00000003_1.3.dcm", "crashed the filing");
    Put(m_Landing + "/.filing/00000004_1.4.dcm", "was being filed at a kill");
    Put(m_Landing + "/00000005_1.5.dcm", "waits");
    EXPECT_TRUE(UReceivedFileKeeper::FilingInterrupted(m_Landing));
    EXPECT_EQ(UReceivedFileKeeper::InterruptedOnce(m_Landing),
              (std::vector<std::string>{m_Landing + "/.filing/00000003_1.3.dcm",
                                        m_Landing + "/.filing/00000004_1.4.dcm"}));
    EXPECT_EQ(UReceivedFileKeeper::SetAsideInterrupted(m_Landing), 0);

    // Their second filings begin; the second of them ends before it is done.
    const std::string again = UReceivedFileKeeper::BeginFiling(m_Landing + "/.filing/00000003_1.3.dcm");
    EXPECT_EQ(again, m_Landing + "/.filing-again/00000003_1.3.dcm");
    EXPECT_EQ(UReceivedFileKeeper::BeginFiling(again), again);
    EXPECT_EQ(UReceivedFileKeeper::FilingFoldersOf(again),
              (std::vector<std::string>{m_Landing + "/.filing-again", m_Landing + "/.filing", m_Landing}));
    UReceivedFileKeeper::Filed(again);
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing-again"));
    const std::string cut = UReceivedFileKeeper::BeginFiling(m_Landing + "/.filing/00000004_1.4.dcm");
    EXPECT_EQ(cut, m_Landing + "/.filing-again/00000004_1.4.dcm");
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing"));
    EXPECT_TRUE(UReceivedFileKeeper::FilingInterrupted(m_Landing));
    EXPECT_EQ(UReceivedFileKeeper::InterruptedOnce(m_Landing), std::vector<std::string>{});

    EXPECT_EQ(UReceivedFileKeeper::SetAsideInterrupted(m_Landing), 1);
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{"00000005_1.5.dcm"});
    EXPECT_EQ(FilesBelow(m_Rejected), (std::vector<std::string>{"00000004_1.4.dcm", "00000004_1.4.dcm.txt"}));
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/00000004_1.4.dcm"), "was being filed at a kill");
    EXPECT_EQ(ReadWholeFile(m_Rejected + "/00000004_1.4.dcm.txt"),
              "00000004_1.4.dcm: Filing did not finish: the launcher or the storage service filing it"
              " ended while filing it, and again when it was filed once more at the next start\n");
    EXPECT_FALSE(UReceivedFileKeeper::FilingInterrupted(m_Landing));
    EXPECT_EQ(UReceivedFileKeeper::SetAsideInterrupted(m_Landing), 0);
    EXPECT_EQ(UReceivedFileKeeper::SetAsideInterrupted(""), 0);
    EXPECT_EQ(UReceivedFileKeeper::InterruptedOnce(""), std::vector<std::string>{});
}

// A file whose filing waits (for its image, or a resource) is put back: one
// of ".filing-again", whose second filing is not under way after all, goes
// back to ".filing", where a start takes it for a filing that did not
// finish once and files it again, never setting it aside; a name taken there
// gets a number; a file elsewhere stays where it is, and one that is gone
// gives "". Its next try marks it as a second filing again.
TEST_F(ReceivedFileKeeperTest, AFileWhoseFilingWaitsIsPutBackWhereAStartFilesItAgain)
{
    const struct
    {
        const char* name;
        std::string path;
        std::string taken;
        std::string back;
    } cases[] = {
        {"filed again", m_Landing + "/.filing-again/00000007_1.7.dcm", "", m_Landing + "/.filing/00000007_1.7.dcm"},
        {"filed again, its name taken", m_Landing + "/.filing-again/00000008_1.8.dcm",
         m_Landing + "/.filing/00000008_1.8.dcm", m_Landing + "/.filing/00000008_1.8-1.dcm"},
        {"filed the first time", m_Landing + "/.filing/00000009_1.9.dcm", "", m_Landing + "/.filing/00000009_1.9.dcm"},
        {"filed where it landed", m_Landing + "/00000010_1.10.dcm", "", m_Landing + "/00000010_1.10.dcm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Put(c.path, c.name);
        if (!c.taken.empty())
            Put(c.taken, "another file");
        EXPECT_EQ(UReceivedFileKeeper::IsFiledAgain(c.path), c.path.find("/.filing-again/") != std::string::npos);
        EXPECT_EQ(UReceivedFileKeeper::PutBack(c.path), c.back);
        EXPECT_EQ(ReadWholeFile(c.back), c.name);
        EXPECT_FALSE(UReceivedFileKeeper::IsFiledAgain(c.back));
        if (!c.taken.empty())
        {
            EXPECT_EQ(ReadWholeFile(c.taken), "another file");
        }
        EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing-again")) << "an empty .filing-again goes";
        // A start finds nothing filed twice to set aside, and files it again.
        EXPECT_EQ(UReceivedFileKeeper::SetAsideInterrupted(m_Landing), 0);
        if (c.back.find("/.filing/") != std::string::npos)
        {
            const std::vector<std::string> again = UReceivedFileKeeper::InterruptedOnce(m_Landing);
            EXPECT_NE(std::find(again.begin(), again.end(), c.back), again.end());
            // Its next try is a second filing again.
            const std::string next = UReceivedFileKeeper::BeginFiling(c.back);
            EXPECT_TRUE(UReceivedFileKeeper::IsFiledAgain(next)) << next;
            UReceivedFileKeeper::Filed(next);
        }
        else
            UReceivedFileKeeper::Filed(c.back);
        if (!c.taken.empty())
            UReceivedFileKeeper::Filed(c.taken);
    }
    EXPECT_FALSE(std::filesystem::exists(m_Rejected));
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{});
    EXPECT_EQ(UReceivedFileKeeper::PutBack(m_Landing + "/.filing-again/gone.dcm"), "");
}

// A landing folder that moved while the service was stopped gives the files
// of its ".filing" to the new folder's, where they are filed again.
TEST_F(ReceivedFileKeeperTest, FilesLeftInFilingMoveToTheNewLandingFoldersFiling)
{
    const std::string next = m_Root / "next";
    Put(m_Landing + "/.filing/a.dcm", "cut short");
    Put(next + "/.filing/a.dcm", "cut short in the new folder");
    EXPECT_EQ(UReceivedFileKeeper::MoveInterruptedOnce(m_Landing, next), 1);
    EXPECT_EQ(FilesBelow(next), (std::vector<std::string>{".filing/a-1.dcm", ".filing/a.dcm"}));
    EXPECT_EQ(ReadWholeFile(next + "/.filing/a-1.dcm"), "cut short");
    EXPECT_FALSE(std::filesystem::exists(m_Landing + "/.filing"));
    EXPECT_EQ(UReceivedFileKeeper::MoveInterruptedOnce(m_Landing, next), 0);
    EXPECT_EQ(UReceivedFileKeeper::MoveInterruptedOnce(next, next), 0);
    EXPECT_EQ(FilesBelow(next).size(), 2u);
}

// A file that begins its filing makes the room kept for notes beside
// "Rejected" (owner-only), once; a file that cannot be set aside for
// another reason than a full disk (it is gone) leaves the room whole.
TEST_F(ReceivedFileKeeperTest, TheRoomForNotesIsKeptAndGivenUpOnlyForAFullDisk)
{
    const std::string room = m_Root / ".Rejected-reserve";
    EXPECT_FALSE(std::filesystem::exists(room));
    Put(m_Landing + "/a.dcm", "a");
    const std::string filing = UReceivedFileKeeper::BeginFiling(m_Landing + "/a.dcm");
    ASSERT_TRUE(std::filesystem::is_regular_file(room));
    const auto whole = std::filesystem::file_size(room);
    EXPECT_GE(whole, 256u << 10);
    struct stat st = {};
    ASSERT_EQ(::stat(room.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_GE(static_cast<std::uintmax_t>(st.st_blocks) * 512, whole) << "the room is not allocated";

    EXPECT_FALSE(UReceivedFileKeeper::Reject(m_Landing + "/.filing/gone.dcm", "why"));
    EXPECT_EQ(std::filesystem::file_size(room), whole);
    EXPECT_TRUE(UReceivedFileKeeper::Reject(filing, "why"));
    EXPECT_EQ(std::filesystem::file_size(room), whole);
    EXPECT_EQ(FilesBelow(m_Rejected), (std::vector<std::string>{"a.dcm", "a.dcm.txt"}));
}

TEST_F(ReceivedFileKeeperTest, RejectedFolderLiesBesideTheLandingFolder)
{
    EXPECT_EQ(UReceivedFileKeeper::RejectedFolderOf("/data/in"), "/data/Rejected");
    EXPECT_EQ(UReceivedFileKeeper::RejectedFolderOf("/data/in/"), "/data/Rejected");
    EXPECT_EQ(UReceivedFileKeeper::RejectedFolderOf("/in"), "/Rejected");
}

// The files waiting in a landing folder that moves go to the new one (made
// when missing) under their names; the old one goes once empty. A file
// being filed stays where its filing is.
TEST_F(ReceivedFileKeeperTest, LeftFilesMoveWithTheLandingFolder)
{
    struct Case
    {
        const char* name;
        bool otherDevice;
    };
    const Case cases[] = {{"same file system", false}, {"memory file system", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedMemoryTempDir memory;
        const std::string from = m_Root / (std::string("old-") + (c.otherDevice ? "b" : "a"));
        const std::string to = (c.otherDevice ? memory.Path() : m_Root.Path()) + "/new/landing";
        Put(from + "/00000001_1.1.dcm", "first");
        Put(from + "/00000002_1.2.dcm", "second");
        std::filesystem::create_directories(from + "/.incoming");
        Put(to + "/00000002_1.2.dcm", "already there");
        EXPECT_EQ(UReceivedFileKeeper::MoveLeftFiles(from, to), 2);
        EXPECT_FALSE(std::filesystem::exists(from));
        EXPECT_EQ(FilesBelow(to), (std::vector<std::string>{"00000001_1.1.dcm", "00000002_1.2-1.dcm",
                                                             "00000002_1.2.dcm"}));
        EXPECT_EQ(ReadWholeFile(to + "/00000001_1.1.dcm"), "first");
        EXPECT_EQ(ReadWholeFile(to + "/00000002_1.2-1.dcm"), "second");
        EXPECT_EQ(ReadWholeFile(to + "/00000002_1.2.dcm"), "already there");
    }

    Put(m_Landing + "/.filing/being.dcm", "being filed");
    Put(m_Landing + "/left.dcm", "left");
    EXPECT_EQ(UReceivedFileKeeper::MoveLeftFiles(m_Landing, m_Root / "next"), 1);
    EXPECT_EQ(FilesBelow(m_Landing), std::vector<std::string>{".filing/being.dcm"});
    EXPECT_EQ(FilesBelow(m_Root / "next"), std::vector<std::string>{"left.dcm"});
    // The same folder, however spelled, moves nothing.
    EXPECT_EQ(UReceivedFileKeeper::MoveLeftFiles(m_Root / "next", m_Root / "next/."), 0);
    EXPECT_EQ(FilesBelow(m_Root / "next"), std::vector<std::string>{"left.dcm"});
}
} // namespace
