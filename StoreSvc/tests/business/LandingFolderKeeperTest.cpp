// The keeper of a landing folder, as the storage provider asks it before
// each object lands: the folder held while its name leads to it; one
// removed made again and held; one renamed made again, with what it held
// brought along under the names the filing worker knows; one found under
// the name (left by a program that ended) taken over as a start takes it
// over; a folder held back when it comes back under its name; one another
// program holds refused with the comment its sender hears and the holder
// named; and never another program's folder removed.

#include "FileTestSupport.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolLog.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
using KeeperOutcome = ULandingFolderHold::Outcome;

// A keeper of `folder`, held.
std::unique_ptr<ULandingFolderKeeper> KeeperOf(const std::string& folder)
{
    auto hold = std::make_unique<ULandingFolderHold>();
    EXPECT_EQ(hold->Take(folder), KeeperOutcome::kHeld);
    return std::make_unique<ULandingFolderKeeper>(std::move(hold));
}

// The folder `fd` is open on, as (device, inode); and the one a path names.
std::pair<dev_t, ino_t> FolderOf(int fd)
{
    struct stat st = {};
    ::fstat(fd, &st);
    return {st.st_dev, st.st_ino};
}
std::pair<dev_t, ino_t> FolderOf(const std::string& path)
{
    struct stat st = {};
    ::stat(path.c_str(), &st);
    return {st.st_dev, st.st_ino};
}

void Write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, bytes);
}
} // namespace

// Held while the name leads to it; removed, made again and held (a second
// hold of the name is refused then), with nothing brought along.
TEST(LandingFolderKeeperTest, AFolderRemovedIsMadeAgainAndHeld)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    auto keeper = KeeperOf(landing);
    const auto first = keeper->Now();
    ASSERT_GE(first.fd, 0);
    EXPECT_TRUE(first.arrived.empty());
    EXPECT_EQ(keeper->Now().fd, first.fd) << "the same folder, asked again";

    std::filesystem::remove_all(landing);
    const auto made = keeper->Now();
    ASSERT_GE(made.fd, 0);
    EXPECT_TRUE(made.refusal.empty());
    EXPECT_TRUE(made.arrived.empty());
    EXPECT_EQ(FolderOf(made.fd), FolderOf(landing));
    EXPECT_TRUE(keeper->Holds(landing));
    ULandingFolderHold second;
    EXPECT_EQ(second.Take(landing), KeeperOutcome::kHeldElsewhere);
}

// Renamed: made again under its name, and what it held comes along: the
// waiting files (to be announced again), ".filing" and ".filing-again"
// whole under the names the worker filed them by; ".incoming" stays, and
// the renamed folder keeps no received file. Back under its name later, the
// folder renamed is held again as it is.
TEST(LandingFolderKeeperTest, AFolderRenamedIsMadeAgainWithWhatItHeldAndHeldAgainWhenItComesBack)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    auto keeper = KeeperOf(landing);
    const int held = keeper->Now().fd;
    Write(landing + "/00000003_1.2.3.dcm", "waiting");
    Write(landing + "/.filing/00000002_1.2.2.dcm", "being filed");
    Write(landing + "/.filing-again/00000001_1.2.1.dcm", "filed again");
    std::filesystem::create_directories(landing + "/.incoming");
    std::filesystem::rename(landing, renamed);

    const auto made = keeper->Now();
    ASSERT_GE(made.fd, 0);
    EXPECT_NE(made.fd, held);
    EXPECT_EQ(made.arrived, std::vector<std::string>{landing + "/00000003_1.2.3.dcm"});
    EXPECT_EQ(ReadWholeFile(landing + "/00000003_1.2.3.dcm"), "waiting");
    EXPECT_EQ(ReadWholeFile(landing + "/.filing/00000002_1.2.2.dcm"), "being filed");
    EXPECT_EQ(ReadWholeFile(landing + "/.filing-again/00000001_1.2.1.dcm"), "filed again");
    EXPECT_EQ(FilesBelow(renamed), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(renamed + "/.incoming"));
    EXPECT_FALSE(std::filesystem::exists(root.Path() + "/Rejected"));

    // The folder made again goes; the renamed one comes back under the
    // name, and is held as it is, with what the other held.
    Write(landing + "/00000004_1.2.4.dcm", "received meanwhile");
    std::filesystem::rename(landing, root.Path() + "/made-again");
    std::filesystem::rename(renamed, landing);
    const auto back = keeper->Now();
    EXPECT_EQ(back.fd, held);
    EXPECT_EQ(back.arrived, (std::vector<std::string>{landing + "/00000003_1.2.3.dcm",
                                                      landing + "/00000004_1.2.4.dcm"}));
    EXPECT_TRUE(keeper->Holds(landing));
}

// Found under the name when the folder is made again (a folder another
// program left as it ended, nobody holding it): taken over as a start takes
// it over. A waiting file whose name the folder has already comes along
// under another name, announced under it.
TEST(LandingFolderKeeperTest, AFolderFoundUnderTheNameIsTakenOverAsAStartTakesItOver)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    auto keeper = KeeperOf(landing);
    keeper->Now();
    Write(landing + "/00000001_1.2.9.dcm", "ours, waiting");
    std::filesystem::rename(landing, renamed);
    // Another program's landing folder there, left as it ended.
    Write(landing + "/00000001_1.2.9.dcm", "theirs, waiting");
    Write(landing + "/.filing/00000005_1.2.5.dcm", "theirs, cut short once");
    Write(landing + "/.filing-again/00000006_1.2.6.dcm", "theirs, cut short twice");

    const auto taken = keeper->Now();
    ASSERT_GE(taken.fd, 0);
    EXPECT_EQ(taken.arrived, (std::vector<std::string>{landing + "/.filing/00000005_1.2.5.dcm",
                                                       landing + "/00000001_1.2.9.dcm",
                                                       landing + "/00000001_1.2.9-1.dcm"}));
    EXPECT_EQ(ReadWholeFile(landing + "/00000001_1.2.9.dcm"), "theirs, waiting");
    EXPECT_EQ(ReadWholeFile(landing + "/00000001_1.2.9-1.dcm"), "ours, waiting");
    const std::string rejected = root.Path() + "/Rejected";
    EXPECT_EQ(ReadWholeFile(rejected + "/00000006_1.2.6.dcm"), "theirs, cut short twice");
    EXPECT_EQ(ReadWholeFile(rejected + "/00000006_1.2.6.dcm.txt"),
              "00000006_1.2.6.dcm: Filing did not finish: the launcher or the storage service filing it ended while "
              "filing it, and again when it was filed once more at the next start\n");
    EXPECT_EQ(FilesBelow(renamed), std::vector<std::string>{});
}

// Made again by another program that holds it: nothing lands, the sender
// hears why (a comment of at most 64 characters), the holder is named, and
// the folder, as another's, is never removed; once it is let go, the keeper
// holds it. What the renamed folder held waits in it meanwhile, and comes
// along then.
TEST(LandingFolderKeeperTest, AFolderAnotherProgramHoldsGetsNothingUntilItIsLetGo)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    auto keeper = KeeperOf(landing);
    keeper->Now();
    Write(landing + "/00000001_1.2.1.dcm", "ours, waiting");
    std::filesystem::rename(landing, renamed);
    auto other = std::make_unique<ULandingFolderHold>();
    ASSERT_EQ(other->Take(landing), KeeperOutcome::kHeld);

    for (int look = 0; look < 2; ++look)
    {
        const auto refused = keeper->Now();
        EXPECT_EQ(refused.fd, -1);
        EXPECT_EQ(refused.refusal, ULandingFolderKeeper::kHeldElsewhereComment);
        EXPECT_LE(refused.refusal.size(), 64u);
        EXPECT_TRUE(refused.arrived.empty());
    }
    EXPECT_EQ(ULandingFolderHold::HolderOf(landing),
              "process " + std::to_string(::getpid()) + ", StoreSvc_business_tests");
    EXPECT_EQ(ReadWholeFile(renamed + "/00000001_1.2.1.dcm"), "ours, waiting");
    keeper->RemoveIfEmpty();
    EXPECT_TRUE(std::filesystem::is_directory(landing)) << "another program's folder";

    other.reset();
    const auto taken = keeper->Now();
    ASSERT_GE(taken.fd, 0);
    EXPECT_TRUE(taken.refusal.empty());
    EXPECT_EQ(taken.arrived, std::vector<std::string>{landing + "/00000001_1.2.1.dcm"});
    keeper->RemoveIfEmpty();
    EXPECT_TRUE(std::filesystem::is_directory(landing)) << "it holds a received file";
    std::filesystem::remove(landing + "/00000001_1.2.1.dcm");
    keeper->RemoveIfEmpty();
    EXPECT_FALSE(std::filesystem::exists(landing));
}

// A folder held before under the name, now under another, is given up with
// its hold to whoever receives into it now; nobody else can have it.
TEST(LandingFolderKeeperTest, AFormerFolderIsGivenUpWithItsHold)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    auto keeper = KeeperOf(landing);
    keeper->Now();
    std::filesystem::rename(landing, renamed);
    keeper->Now();
    ULandingFolderHold probe;
    EXPECT_EQ(probe.Take(renamed), KeeperOutcome::kHeldElsewhere);
    EXPECT_EQ(keeper->GiveUpFormer(landing), nullptr) << "the folder kept now";
    std::unique_ptr<ULandingFolderHold> former = keeper->GiveUpFormer(renamed);
    ASSERT_NE(former, nullptr);
    EXPECT_TRUE(former->Holds(renamed));
    EXPECT_EQ(keeper->GiveUpFormer(renamed), nullptr);
    former.reset();
    EXPECT_EQ(probe.Take(renamed), KeeperOutcome::kHeld);
}

// A keeper that goes while received files wait in a folder it held (renamed,
// and another program holds the name, or no object came since) says where
// they wait, for its user to move them; one whose files all came along, or
// whose folder was removed, says nothing.
TEST(LandingFolderKeeperTest, ItsEndSaysWhereReceivedFilesWaitInAFolderRenamedAway)
{
    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    struct Case
    {
        const char* name;
        // Asked once more after the rename, with the name held elsewhere.
        bool askedWhileHeldElsewhere;
        // The files come along before the keeper goes.
        bool broughtAlong;
    };
    for (const Case& c : {Case{"not asked since the rename", false, false},
                          Case{"asked while the name was another's", true, false},
                          Case{"everything brought along", false, true}})
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(landing);
        std::filesystem::remove_all(renamed);
        auto keeper = KeeperOf(landing);
        keeper->Now();
        Write(landing + "/00000001_1.2.1.dcm", "waiting");
        Write(landing + "/.filing/00000002_1.2.2.dcm", "waiting for its image");
        std::filesystem::rename(landing, renamed);
        if (c.askedWhileHeldElsewhere)
        {
            ULandingFolderHold other;
            ASSERT_EQ(other.Take(landing), KeeperOutcome::kHeld);
            EXPECT_EQ(keeper->Now().fd, -1);
        }
        if (c.broughtAlong)
        {
            EXPECT_GE(keeper->Now().fd, 0);
        }
        UArchiveToolLog::Recorder said;
        keeper.reset();
        const std::string line = "2 received files wait in " + renamed + ", the landing folder " + landing +
                                 " before it was renamed: move them into the landing folder to have them filed";
        EXPECT_EQ(said.Text().find(line) != std::string::npos, !c.broughtAlong) << said.Text();
    }
}
