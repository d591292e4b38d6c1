// The count of the received files that wait to be filed, wherever a
// received file waits: in the received folder, in its ".filing" and in its
// ".filing-again"; a folder that cannot be read is said, never counted as
// empty.

#include "FileTestSupport.h"
#include "ReceivedFolderSupport.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
void PutFile(const std::string& path, std::size_t bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, std::string(bytes, 'd'));
}
} // namespace

TEST(WaitingReceivedFilesTest, EveryFolderAReceivedFileWaitsInIsCountedWithItsLargestFile)
{
    ScopedTempDir root;
    const std::string landing = received_folder::Made(root.Path() + "/landing", root.Path() + "/db");
    PutFile(landing + "/a.dcm", 100);
    PutFile(landing + "/b.dcm", 300);
    // The folder's own entries are none of them: its note of the landing
    // folder it serves among them.
    PutFile(landing + "/.Rejected-reserve", 5000);
    std::filesystem::create_directories(landing + "/sub");
    PutFile(landing + "/.filing/00000001_c.dcm", 700);
    PutFile(landing + "/.filing-again/00000002_d.dcm", 200);
    UReceivedFileKeeper::Waiting waiting;
    std::string why;
    ASSERT_TRUE(UReceivedFileKeeper::CountWaiting(landing, waiting, why)) << why;
    EXPECT_EQ(waiting.count, 4u);
    EXPECT_EQ(waiting.largest, 700u);
    EXPECT_TRUE(why.empty());

    // Folders that are not there hold nothing; no landing folder, nothing.
    std::filesystem::remove_all(landing + "/.filing");
    std::filesystem::remove_all(landing + "/.filing-again");
    ASSERT_TRUE(UReceivedFileKeeper::CountWaiting(landing, waiting, why)) << why;
    EXPECT_EQ(waiting.count, 2u);
    EXPECT_EQ(waiting.largest, 300u);
    ASSERT_TRUE(UReceivedFileKeeper::CountWaiting(root.Path() + "/none", waiting, why)) << why;
    EXPECT_EQ(waiting.count, 0u);
    ASSERT_TRUE(UReceivedFileKeeper::CountWaiting("", waiting, why));
    EXPECT_EQ(waiting.count, 0u);
}

TEST(WaitingReceivedFilesTest, AFolderThatCannotBeReadIsSaidAndNotTakenForEmpty)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    PutFile(landing + "/a.dcm", 100);
    // ".filing" is there, and no folder.
    PutFile(landing + "/.filing", 10);
    UReceivedFileKeeper::Waiting waiting;
    std::string why;
    EXPECT_FALSE(UReceivedFileKeeper::CountWaiting(landing, waiting, why));
    EXPECT_EQ(why, "open of " + landing + "/.filing: Not a directory");
}
