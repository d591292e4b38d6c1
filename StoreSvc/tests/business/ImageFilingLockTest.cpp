// The lock of one image's filings: taken by one holder at a time, in one
// process or across processes; let go however its holder ends (a killed
// process included); its file gone once its holder settled or made
// nothing; a claimant that holds a lock told busy instead of waiting; the
// notes of a holder that did not settle handed to the next one. And every
// way the archive tool's filing of an image ends lets its lock go.

#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "KilledChild.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UImageFilingLock.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
using Outcome = UImageFilingLock::Outcome;

class ImageFilingLockTest : public ::testing::Test
{
protected:
    std::string LockFolder() const { return m_Root.Path() + "/" + UImageFilingLock::kFolder; }
    std::string LockFile(const std::string& uid) const { return LockFolder() + "/" + uid + ".lock"; }

    Outcome Take(const std::string& uid, UImageFilingLock::Claimant& claimant, bool wait,
                 std::unique_ptr<UImageFilingLock>& lock)
    {
        return UImageFilingLock::Take(m_Root.Path(), uid, claimant, wait, lock);
    }

    ScopedTempDir m_Root;
};

// One holder at a time: a second claimant, in this process, is told busy
// while the first holds the lock, and takes it once the first let go; the
// lock of another image is free all along. The lock file is owner-only and
// goes with a holder that made nothing.
TEST_F(ImageFilingLockTest, OneHolderAtATimeAndOtherImagesAreFree)
{
    UImageFilingLock::Claimant first;
    UImageFilingLock::Claimant second;
    std::unique_ptr<UImageFilingLock> held;
    std::unique_ptr<UImageFilingLock> other;
    ASSERT_EQ(Take("1.2.3", first, true, held), Outcome::kTaken);
    EXPECT_EQ(first.Held(), 1);
    struct stat st = {};
    ASSERT_EQ(::stat(LockFile("1.2.3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(LockFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(Take("1.2.3", second, false, other), Outcome::kBusy);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(second.Held(), 0);
    EXPECT_EQ(Take("1.2.4", second, false, other), Outcome::kTaken);
    EXPECT_EQ(UImageFilingLock::UidsIn(m_Root.Path()), (std::vector<std::string>{"1.2.3", "1.2.4"}));
    other.reset();
    held.reset();
    EXPECT_EQ(first.Held(), 0);
    EXPECT_EQ(UImageFilingLock::UidsIn(m_Root.Path()), std::vector<std::string>{});
    EXPECT_EQ(Take("1.2.3", second, false, other), Outcome::kTaken);
}

// A claimant that holds a lock waits for no other: told busy at once, even
// when asked to wait, so that two claimants never wait for each other.
TEST_F(ImageFilingLockTest, AClaimantHoldingALockIsToldBusyInsteadOfWaiting)
{
    ScopedCaptureLog log;
    UImageFilingLock::Claimant worker;
    UImageFilingLock::Claimant other;
    std::unique_ptr<UImageFilingLock> mine;
    std::unique_ptr<UImageFilingLock> theirs;
    std::unique_ptr<UImageFilingLock> wanted;
    ASSERT_EQ(Take("1.2.3", worker, true, mine), Outcome::kTaken);
    ASSERT_EQ(Take("1.2.4", other, true, theirs), Outcome::kTaken);
    EXPECT_EQ(Take("1.2.4", worker, true, wanted), Outcome::kBusy);
    EXPECT_EQ(Take("1.2.3", worker, true, wanted), Outcome::kBusy);
    EXPECT_TRUE(log.LinesOf("velmora.StoreSvc").empty());
}

// A claimant made never to wait is told busy at once while another filing
// holds the image, though it holds no lock itself, and logs no wait; it
// takes the lock once the image is free.
TEST_F(ImageFilingLockTest, AClaimantThatNeverWaitsIsToldBusyHoldingNothing)
{
    ScopedCaptureLog log;
    UImageFilingLock::Claimant other;
    UImageFilingLock::Claimant worker(UImageFilingLock::Claimant::kNeverWaits);
    std::unique_ptr<UImageFilingLock> theirs;
    std::unique_ptr<UImageFilingLock> wanted;
    ASSERT_EQ(Take("1.2.3", other, true, theirs), Outcome::kTaken);
    EXPECT_EQ(Take("1.2.3", worker, true, wanted), Outcome::kBusy);
    EXPECT_EQ(worker.Held(), 0);
    EXPECT_TRUE(log.LinesOf("velmora.StoreSvc").empty());
    theirs.reset();
    EXPECT_EQ(Take("1.2.3", worker, true, wanted), Outcome::kTaken);
}

// A look at whether a filing holds an image takes nothing and makes no
// file: held by a claimant of this process or by another process (until it
// is killed), free once let go, settled, or never taken.
TEST_F(ImageFilingLockTest, ALookAtAnImagesLockTakesNothingAndMakesNoFile)
{
    EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.3"));
    EXPECT_FALSE(std::filesystem::exists(LockFolder())) << "a look makes nothing";
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> lock;
    ASSERT_EQ(Take("1.2.3", claimant, false, lock), Outcome::kTaken);
    ASSERT_TRUE(lock->Note("1\t1.2.3\t1.2.3.DCM"));
    EXPECT_TRUE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.3"));
    EXPECT_TRUE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.3")) << "a look took nothing";
    EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.4"));
    lock.reset();
    // Let go without settling: its notes stay, and the image is free.
    EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.3"));
    EXPECT_EQ(ReadWholeFile(LockFile("1.2.3")), "1\t1.2.3\t1.2.3.DCM\n");
    ASSERT_EQ(Take("1.2.3", claimant, false, lock), Outcome::kTaken);
    ASSERT_TRUE(lock->ForgetLeftBehind());
    lock->Settle();
    EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.3")) << "settled: free at once";
    EXPECT_FALSE(std::filesystem::exists(LockFile("1.2.3")));
    lock.reset();
    for (const std::string uid : {"", "..", "a/b"})
        EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), uid)) << uid;

    // Another process holds it until it is killed.
    kill_test::RunAndKill(
        {},
        [&] {
            UImageFilingLock::Claimant holder;
            std::unique_ptr<UImageFilingLock> held;
            if (Take("1.2.5", holder, true, held) != Outcome::kTaken)
                return false;
            held.release();
            return true;
        },
        2, 0, [&] { EXPECT_TRUE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.5")); });
    EXPECT_FALSE(UImageFilingLock::IsHeld(m_Root.Path(), "1.2.5"));
}

// The notes of a holder that ended before it settled (its process killed)
// go to the next holder, who takes the lock at once: the lock went with the
// process. A holder that settles leaves no file, and its notes go with it.
TEST_F(ImageFilingLockTest, AKilledHolderLetsGoAndLeavesItsNotesToTheNext)
{
    const struct
    {
        const char* name;
        bool settle;
        std::string left;
    } cases[] = {
        {"killed after its notes", false, "7\t1.2.3\t1.2.3.DCM\n8\t1.2.3\t1.2.3.DCM\n"},
        {"killed once settled", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kill_test::RunAndKill(
            {},
            [&] {
                UImageFilingLock::Claimant claimant;
                std::unique_ptr<UImageFilingLock> lock;
                if (Take("1.2.3", claimant, true, lock) != Outcome::kTaken || !lock->Note("7\t1.2.3\t1.2.3.DCM") ||
                    !lock->Note("8\t1.2.3\t1.2.3.DCM"))
                    return false;
                if (c.settle)
                    lock->Settle();
                // Held until the child is killed.
                lock.release();
                return true;
            },
            2, 0);
        UImageFilingLock::Claimant next;
        std::unique_ptr<UImageFilingLock> lock;
        ASSERT_EQ(Take("1.2.3", next, false, lock), Outcome::kTaken);
        EXPECT_EQ(lock->LeftBehind(), c.left);
        EXPECT_TRUE(lock->ForgetLeftBehind());
        EXPECT_EQ(lock->LeftBehind(), "");
        lock.reset();
        EXPECT_EQ(UImageFilingLock::UidsIn(m_Root.Path()), std::vector<std::string>{});
    }
}

// A holder that noted what it makes and did not settle leaves its notes; one
// that found notes it did not deal with leaves them too, with its own.
TEST_F(ImageFilingLockTest, NotesStayUntilTheyAreDealtWith)
{
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> lock;
    ASSERT_EQ(Take("1.2.3", claimant, true, lock), Outcome::kTaken);
    ASSERT_TRUE(lock->Note("1\t1.2.3\t1.2.3.DCM"));
    lock.reset();
    EXPECT_EQ(ReadWholeFile(LockFile("1.2.3")), "1\t1.2.3\t1.2.3.DCM\n");
    ASSERT_EQ(Take("1.2.3", claimant, true, lock), Outcome::kTaken);
    EXPECT_EQ(lock->LeftBehind(), "1\t1.2.3\t1.2.3.DCM\n");
    ASSERT_TRUE(lock->Note("2\t1.2.3\t1.2.3.DCM"));
    lock->Settle();
    lock.reset();
    EXPECT_EQ(ReadWholeFile(LockFile("1.2.3")), "1\t1.2.3\t1.2.3.DCM\n2\t1.2.3\t1.2.3.DCM\n");
    ASSERT_EQ(Take("1.2.3", claimant, true, lock), Outcome::kTaken);
    ASSERT_TRUE(lock->ForgetLeftBehind());
    ASSERT_TRUE(lock->Note("3\t1.2.3\t1.2.3.DCM"));
    lock->Settle();
    EXPECT_FALSE(std::filesystem::exists(LockFile("1.2.3"))) << "settled: the image is free at once";
    EXPECT_FALSE(lock->Note("4\t1.2.3\t1.2.3.DCM"));
}

// Names that are no plain file name lock nothing; a lock file that is a
// link is not followed.
TEST_F(ImageFilingLockTest, NamesThatCannotNameALockFail)
{
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> lock;
    for (const std::string uid : {"", ".", "..", "a/b", "../x"})
    {
        SCOPED_TRACE(uid);
        std::string why;
        EXPECT_EQ(UImageFilingLock::Take(m_Root.Path(), uid, claimant, true, lock, &why), Outcome::kFailed);
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(UImageFilingLock::Take("", "1.2.3", claimant, true, lock), Outcome::kFailed);
    std::filesystem::create_directories(LockFolder());
    const std::string target = m_Root.Path() + "/target";
    WriteWholeFile(target, "not a lock");
    std::filesystem::create_symlink(target, LockFile("1.2.5"));
    EXPECT_EQ(Take("1.2.5", claimant, true, lock), Outcome::kFailed);
    EXPECT_EQ(ReadWholeFile(target), "not a lock");
    EXPECT_EQ(UImageFilingLock::UidsIn(m_Root.Path()), std::vector<std::string>{});
    EXPECT_EQ(claimant.Held(), 0);
}

class FilingEndsTest : public ::testing::Test
{
protected:
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    ScopedCaptureLog m_Log;
};

// Every way a filing of an image ends lets its lock go and leaves no lock
// file: filed, found filed before, its frame refused, its copy refused (a
// folder in its way), its patient not stored (an archive that is not open).
// The next filing of the image takes the lock without waiting.
TEST_F(FilingEndsTest, EveryWayAFilingEndsLetsItsLockGo)
{
    const std::string sop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const struct
    {
        const char* name;
        const char* fixture;
        bool inTheWay;
        bool openArchive;
        bool filed;
    } cases[] = {
        {"its copy refused", "rgb.dcm", true, true, false},
        {"its frame refused", "rgb_refused_twin.dcm", false, true, false},
        {"filed", "rgb.dcm", false, true, true},
        {"filed before", "rgb.dcm", false, true, true},
        {"an archive that is not open", "rgb.dcm", false, false, false},
    };
    UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
    const std::string tooLong = m_Folders.Root() + "/" + std::string(250 - m_Folders.Root().size() - 1, 'd');
    UPatientArchives closed(tooLong.c_str(), true, nullptr);
    ASSERT_FALSE(closed.IsOpen());
    const std::string inTheWay = m_Folders.Db() + "/Patient1/Exam1/" + sop + ".DCM";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.inTheWay)
            std::filesystem::create_directories(inTheWay);
        EXPECT_EQ(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(c.fixture).c_str(), nullptr,
                                              c.openArchive ? &archive : &closed),
                  c.filed);
        if (c.inTheWay)
            std::filesystem::remove(inTheWay);
        EXPECT_EQ(UImageFilingLock::UidsIn(m_Folders.Db()), std::vector<std::string>{});
        UImageFilingLock::Claimant claimant;
        std::unique_ptr<UImageFilingLock> lock;
        EXPECT_EQ(UImageFilingLock::Take(m_Folders.Db(), sop, claimant, false, lock), Outcome::kTaken);
    }
    EXPECT_EQ(Sql(m_Folders.DbFile(), "SELECT TAG_FileName FROM ExamFilesTable;"), sop + ".DCM\n");
    for (const CapturedLine& line : m_Log.LinesOf("velmora.StoreSvc"))
        EXPECT_EQ(line.text.find("waits for another filing"), std::string::npos) << line.text;
}
} // namespace

namespace
{
// The start's clean-up after filings cut short: for each lock no filing
// holds, what its notes name goes unless a record names it (then only its
// staged files go), and the lock with it; a lock a filing holds, notes that
// were cut short or name no plain file, the files of other images and what
// lies behind a link stay.
TEST_F(FilingEndsTest, TheCleanUpRemovesOnlyWhatUnrecordedNotesName)
{
    UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive));
    const std::string exam = m_Folders.Db() + "/Patient1/Exam1";
    const std::string recorded = "1.2.826.0.1.3680043.10.543.7.1.1.1";
    const std::string locks = m_Folders.Db() + "/" + UImageFilingLock::kFolder;
    std::filesystem::create_directories(locks);
    const auto put = [](const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteWholeFile(path, text);
    };
    const auto image = [&](const std::string& uid) {
        const std::vector<std::string> names = {uid + ".DCM", uid + "/0.jpg", uid + "/BasicInfo.txt",
                                                uid + "/DcmRegionPara.xml"};
        for (const std::string& name : names)
            put(exam + "/" + name, "made by a filing of " + uid);
        return names;
    };
    const std::vector<std::string> recordedFiles = {recorded + ".DCM", recorded + "/0.jpg",
                                                    recorded + "/BasicInfo.txt", recorded + "/DcmRegionPara.xml"};
    const struct
    {
        const char* name;
        std::string uid;
        std::string notes;
        bool held;
        bool removed;
    } cases[] = {
        {"not recorded", "1.2.9.1", "1\t1.2.9.1\t1.2.9.1.DCM\n", false, true},
        {"a note cut short", "1.2.9.2", "1\t1.2.9.2\t1.2.9.2.DC", false, false},
        {"a note that names no plain file", "1.2.9.3", "1\t..\t../1.2.9.3.DCM\n", false, false},
        {"a series that is not stored", "1.2.9.4", "77\t1.2.9.4\t1.2.9.4.DCM\n", false, false},
        {"held by a filing", "1.2.9.5", "1\t1.2.9.5\t1.2.9.5.DCM\n", true, false},
    };
    std::vector<std::string> kept = recordedFiles;
    for (const auto& c : cases)
    {
        const std::vector<std::string> files = image(c.uid);
        if (!c.removed)
            kept.insert(kept.end(), files.begin(), files.end());
        put(locks + "/" + c.uid + ".lock", c.notes);
    }
    // The recorded image: its lock's notes name it (and once as a report,
    // which no record names: its side files are the recorded image's), and
    // a filing of it cut short left a staged file.
    put(locks + "/" + recorded + ".lock",
        "1\t" + recorded + "\t" + recorded + ".DCM\n1\t" + recorded + "\t" + recorded + ".SR\n");
    put(exam + "/" + recorded + ".SR", "made by a filing of it as a report");
    put(exam + "/" + recorded + "/0.jpg~Ab12Cd", "staged");
    // A link in place of an unrecorded image's folder is not followed.
    const std::string outside = m_Folders.Root() + "/outside";
    put(outside + "/0.jpg", "outside");
    std::filesystem::create_directory_symlink(outside, exam + "/1.2.9.6");
    put(locks + "/1.2.9.6.lock", "1\t1.2.9.6\t1.2.9.6.DCM\n");
    UImageFilingLock::Claimant holder;
    std::unique_ptr<UImageFilingLock> held;
    ASSERT_EQ(UImageFilingLock::Take(m_Folders.Db(), "1.2.9.5", holder, false, held), Outcome::kTaken);

    // Cleared: the recorded image's, the unrecorded one's, the one whose
    // notes name nothing to remove, and the link's.
    EXPECT_EQ(UArchiveToolForDcm::RemoveUnfinishedFilings(&archive), 6);
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> left = FilesBelow(exam);
    EXPECT_EQ(left, kept);
    EXPECT_FALSE(std::filesystem::exists(exam + "/1.2.9.1"));
    EXPECT_EQ(ReadWholeFile(exam + "/" + recorded + ".DCM"), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_EQ(ReadWholeFile(outside + "/0.jpg"), "outside");
    EXPECT_TRUE(std::filesystem::is_symlink(exam + "/1.2.9.6"));
    EXPECT_EQ(UImageFilingLock::UidsIn(m_Folders.Db()), std::vector<std::string>{"1.2.9.5"});
    held.reset();
    EXPECT_EQ(Sql(m_Folders.DbFile(), "SELECT TAG_FileName FROM ExamFilesTable;"), recorded + ".DCM\n");
}
} // namespace
