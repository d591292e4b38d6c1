// The keeper of a program's landing folder and its received folder: the
// storage provider asks it before each object lands and always gets the
// received folder (made again and held when someone removed it), whatever
// becomes of the landing folder's name; the landing folder is looked at on
// the clock: one removed or renamed is made again and held, the folder
// held before let go of; one found under the name (left by a program that
// ended, or put there by a person) taken in as a start takes it in; one
// another program holds named once in the log and never refusing an
// object; and never another program's folder removed. The received
// folder's name, which all of it rests on, depends on the landing folder's
// path alone.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "UReceivedFileKeeper.h"
#include "UReceivedFolder.h"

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

// Every line the log took while `log` captured it.
std::string Said(ScopedCaptureLog& log)
{
    std::string text;
    for (const CapturedLine& line : log.Lines())
        text += line.text + "\n";
    return text;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, bytes);
}

class LandingFolderKeeperTest : public ::testing::Test
{
protected:
    // A keeper of the landing folder and its received folder, both held.
    std::unique_ptr<ULandingFolderKeeper> Keeper()
    {
        auto hold = std::make_unique<ULandingFolderHold>();
        EXPECT_EQ(hold->Take(landing), KeeperOutcome::kHeld);
        auto received = std::make_unique<ULandingFolderHold>();
        EXPECT_EQ(received->Take(receivedFolder), KeeperOutcome::kHeld);
        EXPECT_TRUE(UReceivedFolder::Note(receivedFolder, landing));
        return std::make_unique<ULandingFolderKeeper>(std::move(hold), std::move(received));
    }

    ScopedTempDir root;
    const std::string landing = root.Path() + "/landing";
    const std::string renamed = root.Path() + "/landing.renamed";
    const std::string db = root.Path() + "/db";
    const std::string receivedFolder = UReceivedFolder::For(landing, db);
};
} // namespace

// Objects land in the received folder, held, whatever becomes of the
// landing folder's name before anyone looks at it; a received folder
// removed all the same is made again, held and noted before the next lands.
TEST_F(LandingFolderKeeperTest, ObjectsLandInTheReceivedFolderWhateverTheLandingNameDoes)
{
    auto keeper = Keeper();
    EXPECT_EQ(keeper->ReceivedFolder(), receivedFolder);
    const auto first = keeper->Now();
    ASSERT_GE(first.fd, 0);
    EXPECT_EQ(FolderOf(first.fd), FolderOf(receivedFolder));
    EXPECT_TRUE(first.arrived.empty());

    std::filesystem::rename(landing, renamed);
    std::filesystem::create_directory(landing);
    EXPECT_EQ(keeper->Now().fd, first.fd) << "the landing folder's name is not asked as an object lands";
    std::filesystem::remove_all(landing);
    EXPECT_EQ(keeper->Now().fd, first.fd);
    EXPECT_FALSE(std::filesystem::exists(landing)) << "nothing is made as an object lands";

    std::filesystem::remove_all(receivedFolder);
    const auto made = keeper->Now();
    ASSERT_GE(made.fd, 0);
    EXPECT_TRUE(made.refusal.empty());
    EXPECT_EQ(FolderOf(made.fd), FolderOf(receivedFolder));
    EXPECT_EQ(UReceivedFolder::LandingFolderOf(receivedFolder), landing);
    ULandingFolderHold second;
    EXPECT_EQ(second.Take(receivedFolder), KeeperOutcome::kHeldElsewhere);
}

// Looked at: held while the name leads to it; removed, or renamed and an
// empty one made in its place, the folder under the name is held (made
// when missing) and the one held before let go of, with nothing of it
// moved; the log says what became of it.
TEST_F(LandingFolderKeeperTest, ALandingFolderRemovedOrRenamedIsTakenAgainUnderItsNameOnALook)
{
    const struct
    {
        const char* name;
        bool renamed;
        bool madeAgainBySomeone;
        const char* said;
    } cases[] = {
        {"removed", false, false, "was removed while the service received into it: it is made again and held"},
        {"renamed", true, false, "was renamed while the service received into it: it is made again and held"},
        {"renamed, an empty one made at once", true, true,
         "was renamed while the service received into it: the folder now under its name is held"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(landing);
        std::filesystem::remove_all(renamed);
        auto keeper = Keeper();
        EXPECT_TRUE(keeper->Look().empty()) << "held, and nothing to do";
        Write(landing + "/notes.txt", "a person's");
        if (c.renamed)
            std::filesystem::rename(landing, renamed);
        else
            std::filesystem::remove_all(landing);
        if (c.madeAgainBySomeone)
            std::filesystem::create_directory(landing);
        ULandingFolderHold probe;
        if (c.renamed)
        {
            EXPECT_EQ(probe.Take(renamed), KeeperOutcome::kHeldElsewhere) << "held until the look";
        }

        ScopedCaptureLog log;
        EXPECT_TRUE(keeper->Look().empty());
        EXPECT_NE(Said(log).find("the landing folder " + landing + " " + c.said), std::string::npos) << Said(log);
        EXPECT_TRUE(keeper->Holds(landing));
        EXPECT_EQ(ULandingFolderHold::HolderPid(landing), ::getpid());
        if (c.renamed)
        {
            EXPECT_EQ(probe.Take(renamed), KeeperOutcome::kHeld) << "the folder held before is let go of";
            EXPECT_EQ(ReadWholeFile(renamed + "/notes.txt"), "a person's");
        }
        EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
        EXPECT_TRUE(keeper->Look().empty());
    }
}

// Found under the name when it is looked at (a folder another program left
// as it ended, or an older build's, nobody holding it): taken in as a
// start takes it in. Its waiting files and those of its ".filing" come into
// the received folder to be announced, those cut short once first; one
// whose name the received folder has already comes in under another name;
// those of its ".filing-again" are set aside beside the landing folder;
// partial files of its receptions go.
TEST_F(LandingFolderKeeperTest, AFolderFoundUnderTheNameIsTakenInAsAStartTakesItIn)
{
    auto keeper = Keeper();
    Write(receivedFolder + "/00000001_1.2.9.dcm", "ours, waiting");
    std::filesystem::rename(landing, renamed);
    Write(landing + "/00000001_1.2.9.dcm", "theirs, waiting");
    Write(landing + "/.filing/00000005_1.2.5.dcm", "theirs, cut short once");
    Write(landing + "/.filing-again/00000006_1.2.6.dcm", "theirs, cut short twice");
    Write(landing + "/.incoming/objectAbCdEf", "theirs, never answered");

    const std::vector<std::string> arrived = keeper->Look();
    EXPECT_EQ(arrived, (std::vector<std::string>{receivedFolder + "/.filing/00000005_1.2.5.dcm",
                                                 receivedFolder + "/00000001_1.2.9-1.dcm"}));
    EXPECT_EQ(ReadWholeFile(receivedFolder + "/00000001_1.2.9.dcm"), "ours, waiting");
    EXPECT_EQ(ReadWholeFile(receivedFolder + "/00000001_1.2.9-1.dcm"), "theirs, waiting");
    EXPECT_EQ(ReadWholeFile(receivedFolder + "/.filing/00000005_1.2.5.dcm"), "theirs, cut short once");
    const std::string rejected = root.Path() + "/Rejected";
    EXPECT_EQ(ReadWholeFile(rejected + "/00000006_1.2.6.dcm"), "theirs, cut short twice");
    EXPECT_EQ(ReadWholeFile(rejected + "/00000006_1.2.6.dcm.txt"),
              "00000006_1.2.6.dcm: Filing did not finish: the launcher or the storage service filing it ended while "
              "filing it, and again when it was filed once more at the next start\n");
    EXPECT_EQ(FilesBelow(landing), std::vector<std::string>{});
    EXPECT_TRUE(keeper->Holds(landing));
    EXPECT_TRUE(keeper->Look().empty()) << "taken in once";
}

// A name another program holds: every object still lands in the received
// folder, the log names the folder and the holder once however often it is
// looked at, the folder, as another's, is never removed; once it is let go
// the next look holds it, and says so.
TEST_F(LandingFolderKeeperTest, ANameAnotherProgramHoldsRefusesNoObjectAndIsTakenOnceLetGo)
{
    auto keeper = Keeper();
    std::filesystem::rename(landing, renamed);
    auto other = std::make_unique<ULandingFolderHold>();
    ASSERT_EQ(other->Take(landing), KeeperOutcome::kHeld);

    ScopedCaptureLog log;
    for (int look = 0; look < 3; ++look)
    {
        EXPECT_TRUE(keeper->Look().empty());
        const auto place = keeper->Now();
        EXPECT_GE(place.fd, 0);
        EXPECT_TRUE(place.refusal.empty());
    }
    const std::string line = "the landing folder " + landing +
                             " is not this program's to use: another service or launcher that runs holds it "
                             "(process " + std::to_string(::getpid()) + ", StoreSvc_business_tests); objects sent "
                             "to the service land in its received folder " + receivedFolder + " all the same";
    const std::string text = Said(log);
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line), text.rfind(line)) << "said once\n" << text;
    keeper->RemoveIfEmpty();
    EXPECT_TRUE(std::filesystem::is_directory(landing)) << "another program's folder";

    other.reset();
    EXPECT_TRUE(keeper->Look().empty());
    EXPECT_TRUE(keeper->Holds(landing));
    EXPECT_NE(Said(log).find("the landing folder " + landing + " is this program's now"), std::string::npos)
        << Said(log);
    keeper->RemoveIfEmpty();
    EXPECT_FALSE(std::filesystem::exists(landing));
}

// The landing folder's hold is given up to whoever receives into it under
// another name; the keeper takes that name no more.
TEST_F(LandingFolderKeeperTest, TheLandingFoldersHoldIsGivenUpAndNotTakenAgain)
{
    auto keeper = Keeper();
    const std::string link = root.Path() + "/link";
    std::filesystem::create_directory_symlink(landing, link);
    EXPECT_EQ(keeper->GiveUpLanding(root.Path() + "/elsewhere"), nullptr);
    std::unique_ptr<ULandingFolderHold> hold = keeper->GiveUpLanding(link);
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(hold->Holds(landing));
    EXPECT_FALSE(keeper->Holds(landing));
    hold.reset();
    std::filesystem::remove(link);
    std::filesystem::remove_all(landing);
    keeper->Look();
    EXPECT_FALSE(std::filesystem::exists(landing)) << "a keeper that gave its hold up takes the name no more";
    EXPECT_GE(keeper->Now().fd, 0) << "its received folder is still its own";
}

// The received folder's name is the landing folder's path's alone: the
// same for every spelling of one path, another for another path, inside
// ".received" of the archive folder, its last name a safe one.
TEST(ReceivedFolderNameTest, FollowsTheLandingFoldersPathAloneWhateverItsSpelling)
{
    const std::string db = "/data/archive";
    const std::string named = UReceivedFolder::For("/srv/UserData/DcmStorage", db);
    EXPECT_EQ(named.rfind(db + "/.received/DcmStorage-", 0), 0u) << named;
    EXPECT_EQ(named.size(), (db + "/.received/DcmStorage-").size() + 16) << named;
    for (const char* same : {"/srv/UserData/DcmStorage/", "/srv//UserData/./DcmStorage", "/srv/x/../UserData/DcmStorage"})
        EXPECT_EQ(UReceivedFolder::For(same, db), named) << same;
    EXPECT_EQ(UReceivedFolder::For("/srv/UserData/DcmStorage", db + "/"), named);
    for (const char* other : {"/srv/UserData/dcmstorage", "/srv/Other/DcmStorage", "/srv/UserData/DcmStorage2"})
        EXPECT_NE(UReceivedFolder::For(other, db), named) << other;
    const std::string odd = UReceivedFolder::For("/srv/a b;$(x)\n..", db);
    const std::string name = std::filesystem::path(odd).filename().string();
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
              std::string::npos)
        << name;
    EXPECT_EQ(UReceivedFolder::For("", db), "");
    EXPECT_EQ(UReceivedFolder::For("/srv/x", ""), "");
}
