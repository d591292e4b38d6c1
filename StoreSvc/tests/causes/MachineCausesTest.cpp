// What the machine refuses is never the object's verdict. The storage
// service's filing worker files received files while calls of the system
// fail as a machine makes them fail (libfiu's wrappers, SQLite's table of
// the system's calls): a start whose listing of the received folder fails,
// an archive whose database cannot be opened, and each call of a filing
// failed in turn. Each time the received file waits in ".filing", said
// with the system's words, nothing of it is set aside, and it is filed
// whole on the worker's back-off once the machine gives what it refused,
// without a restart. The retry clock stands still unless a test moves it.

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CallFaults.h"
#include "CaptureLogOutput.h"
#include "NumberedImages.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UDcmImportQueue.h"
#include "UFilingWaits.h"
#include "UImageFilingLock.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "ULandingFolderRecord.h"
#include "UPatientArchives.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"
#include "URetryClock.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
std::mutex g_Lock;
std::condition_variable g_Changed;
int g_Filed = 0;

void OnFiled(int, int, int, int)
{
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        ++g_Filed;
    }
    g_Changed.notify_all();
}

int Filed()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_Filed;
}

// Waits, bounded, until `count` files were announced filed.
void AwaitFiled(int count, const char* what)
{
    std::unique_lock<std::mutex> lock(g_Lock);
    if (!g_Changed.wait_for(lock, synctest::kMustHappen, [&] { return g_Filed >= count; }))
    {
        std::fprintf(stderr, "FAILED: never happened: %s\n", what);
        std::_Exit(1);
    }
}

constexpr long long kFirstBackOffMs = std::chrono::milliseconds(UFilingWaits::kFirstBackOff).count();

// The storage service's worker on folders of its own, its retry clock held
// still and its lines caught.
class MachineCausesTest : public ::testing::Test
{
protected:
    MachineCausesTest() : m_Worker(&m_Queue)
    {
        {
            std::lock_guard<std::mutex> lock(g_Lock);
            g_Filed = 0;
        }
        URetryClock::FakeForTests();
        m_Queue.SetLocalDbAddedNotify(&OnFiled);
        m_strReceived = received_folder::Made(Landing(), m_Folders.Db());
    }
    ~MachineCausesTest() override
    {
        m_Queue.RequestStop();
        m_Worker.wait();
        URetryClock::RealForTests();
    }

    void SetUp() override
    {
        if (!call_faults::Ready())
            GTEST_SKIP() << "libfiu's wrappers of the system's calls are not installed";
    }

    std::string Landing() const { return m_Folders.Root() + "/landing"; }
    // Where received files wait for their filing, as the service's start
    // makes it.
    const std::string& Received() const { return m_strReceived; }
    std::string Filing() const { return Received() + "/" + UReceivedFileKeeper::kFilingFolder; }
    std::string Rejected() const { return UReceivedFileKeeper::RejectedFolderOf(Received()); }
    std::string Exam() const { return m_Folders.Db() + "/Patient1/Exam1"; }
    std::string Query(const std::string& sql) { return Sql(m_Folders.DbFile(), sql); }

    // The caught lines that hold `text`.
    std::vector<std::string> LinesWith(const std::string& text)
    {
        std::vector<std::string> lines;
        for (const CapturedLine& line : m_Log.Lines())
            if (line.text.find(text) != std::string::npos)
                lines.push_back(line.text);
        return lines;
    }
    std::string AllLines()
    {
        std::string all;
        for (const CapturedLine& line : m_Log.Lines())
            all += line.text + "\n";
        return all;
    }

    // A file left in ".filing" as a host killed while filing it leaves it.
    void LeftByAKilledFiling(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(Filing());
        WriteWholeFile(Filing() + "/" + name, bytes);
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    ScopedCaptureLog m_Log;
    std::string m_strReceived;
    UDcmImportQueue m_Queue;
    // Last: taken down (and waited for) before everything it uses.
    UPatientArchiveToolForDcmThread m_Worker;
};

// A start whose listings fail (getdents: EIO) takes no folder for an empty
// one: the file a killed host left in the received folder's ".filing" and
// the one a person put into the landing folder are neither set aside nor
// forgotten, the recovery is done again on the worker's back-off while the
// listing still fails, and once it lists, the landing folder (held by this
// process, as the service's start holds it) is taken into the received
// folder and both files are filed, without a restart.
TEST_F(MachineCausesTest, AStartWhoseListingFailsFilesWhatALaterListingFinds)
{
    ULandingFolderHold hold;
    ASSERT_EQ(hold.Take(Landing()), ULandingFolderHold::Outcome::kHeld);
    const std::string bytes = ReadWholeFile(fx::Path("rgb.dcm"));
    LeftByAKilledFiling("b.dcm", bytes);
    const std::string put = numbered_images::SecondImage(0);
    WriteWholeFile(Landing() + "/a.dcm", put);

    call_faults::Failing listing("posix/io/dir/readdir", EIO);
    UCallFailure incomplete;
    const std::vector<std::string> found =
        UPatientArchiveToolForDcmThread::RecoverReceived(Landing(), Received(), &incomplete);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(listing.Met());
    EXPECT_EQ(incomplete.call, "readdir");
    EXPECT_EQ(incomplete.error, EIO);
    EXPECT_NE(incomplete.Text().find(std::strerror(EIO)), std::string::npos) << incomplete.Text();
    EXPECT_EQ(LinesWith("the start found"), std::vector<std::string>{}) << "a count read short is no answer";
    // As the service's start does.
    m_Queue.RecoverLater(Received(), incomplete.Text());
    m_Worker.start();
    synctest::WaitUntil([&] { return !LinesWith("could not be done whole").empty(); },
                        "the worker said that the recovery is done again");

    // The back-off's first step: the listing fails again, and nothing moves.
    const int before = listing.Calls();
    URetryClock::AdvanceForTests(kFirstBackOffMs);
    synctest::WaitUntil([&] { return listing.Calls() > before; }, "the recovery done again while it fails");
    EXPECT_EQ(Filed(), 0);
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
    EXPECT_TRUE(ReadWholeFile(Filing() + "/b.dcm") == bytes) << "the file does not wait whole in .filing";
    EXPECT_TRUE(ReadWholeFile(Landing() + "/a.dcm") == put) << "the file put there is not kept whole";
    listing.Lift();

    // The next step, twice as long: it lists, takes the landing folder in,
    // and both files are filed.
    URetryClock::AdvanceForTests(2 * kFirstBackOffMs);
    AwaitFiled(2, "the files left filed once the folders could be listed");
    EXPECT_TRUE(ReadWholeFile(Exam() + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM") == bytes)
        << "the stored copy is not the file";
    EXPECT_TRUE(ReadWholeFile(Exam() + "/" + numbered_images::Uid(0) + ".DCM") == put)
        << "the stored copy is not the file put into the landing folder";
    EXPECT_EQ(received_folder::ReceivedFilesBelow(Received()), std::vector<std::string>{});
    EXPECT_EQ(received_folder::RegularFilesBelow(Landing()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
    // The listing that went through last may be the try's that began while
    // it failed: the recovery is said done once its own next try is.
    synctest::WaitUntil([&] { return !LinesWith("is done whole after it waited").empty(); },
                        "the recovery said done whole");
    EXPECT_EQ(LinesWith("is done whole after it waited").size(), 1u) << AllLines();
    EXPECT_EQ(LinesWith("could not be done whole").size(), 1u) << AllLines();
    EXPECT_EQ(LinesWith("set aside"), std::vector<std::string>{});
}

// An archive whose database cannot be opened (each open of
// PatientArchive.db refused: EIO) is the machine's want: the file the
// start found in ".filing" waits with the open's words, SQLite's and the
// system's, the worker opens the archive again on its back-off, and the
// file is filed once it opens; the start's recovery, which could not open
// the archive for a lock left behind, is done again then and clears it.
TEST_F(MachineCausesTest, AnArchiveThatCannotBeOpenedMakesTheFileWaitUntilItOpens)
{
    const std::string bytes = ReadWholeFile(fx::Path("rgb.dcm"));
    LeftByAKilledFiling("b.dcm", bytes);
    const std::string locks = m_Folders.Db() + "/" + UImageFilingLock::kFolder;
    std::filesystem::create_directories(locks);
    WriteWholeFile(locks + "/1.2.3.lock", "");

    call_faults::FailingDatabaseOpen opens("/PatientArchive.db", EIO);
    UCallFailure incomplete;
    std::vector<std::string> found = UPatientArchiveToolForDcmThread::RecoverReceived(Landing(), Received(), &incomplete);
    ASSERT_EQ(found, std::vector<std::string>{Filing() + "/b.dcm"});
    EXPECT_EQ(incomplete.call, "SQLite open");
    EXPECT_EQ(incomplete.error, EIO);
    EXPECT_NE(incomplete.words.find("unable to open database file"), std::string::npos) << incomplete.Text();
    m_Queue.AddReceivedFile(found.front());
    m_Queue.RecoverLater(Received(), incomplete.Text());
    m_Worker.start();
    const std::string waits = Filing() + "/b.dcm could not be filed now for want of";
    synctest::WaitUntil([&] { return !LinesWith(waits).empty(); }, "the file said to wait for its archive");
    const std::string said = LinesWith(waits).front();
    for (const std::string& words : {std::string("unable to open database file"), std::string(std::strerror(EIO)),
                                    m_Folders.DbFile()})
        EXPECT_NE(said.find(words), std::string::npos) << words << " in " << said;
    EXPECT_TRUE(ReadWholeFile(Filing() + "/b.dcm") == bytes) << "the file does not wait whole in .filing";
    EXPECT_FALSE(std::filesystem::exists(Rejected()));

    // Opened again at the back-off's first step, and refused again: the
    // file is tried (from ".filing-again", as a filing that did not finish
    // once) and waits again.
    const int before = opens.Opens();
    URetryClock::AdvanceForTests(kFirstBackOffMs);
    synctest::WaitUntil([&] { return opens.Opens() > before; }, "the archive opened again while it fails");
    EXPECT_EQ(Filed(), 0);
    EXPECT_TRUE(std::filesystem::exists(Filing() + "/b.dcm") ||
                std::filesystem::exists(Received() + "/" + UReceivedFileKeeper::kFilingAgainFolder + "/b.dcm"));
    opens.Lift();

    // The clock moves on until its next try, whenever that try set it.
    synctest::WaitUntil(
        [&] {
            URetryClock::AdvanceForTests(kFirstBackOffMs);
            return Filed() >= 1;
        },
        "the file filed once its archive opens");
    EXPECT_TRUE(ReadWholeFile(Exam() + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM") == bytes)
        << "the stored copy is not the file";
    EXPECT_FALSE(std::filesystem::exists(Filing() + "/b.dcm"));
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
    EXPECT_EQ(LinesWith("is filed after it waited").size(), 1u) << AllLines();
    synctest::WaitUntil([&] { return !std::filesystem::exists(locks + "/1.2.3.lock"); },
                        "the lock left behind cleared by the recovery done again");
    EXPECT_EQ(LinesWith("set aside"), std::vector<std::string>{});
    EXPECT_EQ(LinesWith("fail to save patient information"), std::vector<std::string>{});
}

// An archive whose database the system opens for reading only (its open
// for writing refused: descriptors short) is no open archive: the file
// waits with the refusal's words, and is filed once the archive opens for
// writing again; never "a readonly database" set aside.
TEST_F(MachineCausesTest, AnArchiveOpenedForReadingOnlyIsNoOpenArchive)
{
    std::filesystem::copy_file(fx::Path("rgb.dcm"), Received() + "/a.dcm");
    m_Worker.start();
    call_faults::FailingDatabaseOpen opens("/PatientArchive.db", EMFILE, true);
    m_Queue.AddReceivedFile(Received() + "/a.dcm");
    const std::string waits = Filing() + "/a.dcm could not be filed now for want of";
    synctest::WaitUntil([&] { return !LinesWith(waits).empty(); }, "the file said to wait for its archive");
    const std::string said = LinesWith(waits).front();
    for (const std::string& words :
         {std::string("it could be opened for reading only"), std::string(std::strerror(EMFILE))})
        EXPECT_NE(said.find(words), std::string::npos) << words << " in " << said;
    EXPECT_EQ(Filed(), 0);
    opens.Lift();
    URetryClock::AdvanceForTests(kFirstBackOffMs);
    AwaitFiled(1, "the file filed once its archive opens for writing");
    EXPECT_FALSE(std::filesystem::exists(Rejected()));
    EXPECT_EQ(LinesWith("readonly database"), std::vector<std::string>{});
}

// A start that takes over the landing folder used before, and its received
// folder, while the folders' listing fails, or the record of them cannot be
// read, keeps the record as it was: the files stay where they are, and a
// later start that can list them takes them over into the received folder
// of now.
TEST_F(MachineCausesTest, ALandingFolderWhoseTakeOverFailsStaysRecordedForTheNextStart)
{
    const std::string record = m_Folders.Root() + "/" + ULandingFolderRecord::kFileName;
    const std::string old = m_Folders.Root() + "/old";
    const std::string oldReceived = received_folder::Made(old, m_Folders.Db());
    WriteWholeFile(old + "/a.dcm", "put there");
    WriteWholeFile(oldReceived + "/b.dcm", "waiting");
    const ULandingFolderRecord landingRecord(record);
    ASSERT_TRUE(landingRecord.Write(old, oldReceived));
    const std::string recorded = ReadWholeFile(record);
    {
        call_faults::Failing listing("posix/io/dir/readdir", EIO);
        EXPECT_EQ(landingRecord.TakeOver(Landing(), Received()), 0);
        EXPECT_TRUE(listing.Met());
    }
    EXPECT_EQ(ReadWholeFile(record), recorded);
    EXPECT_EQ(ReadWholeFile(old + "/a.dcm"), "put there");
    EXPECT_EQ(ReadWholeFile(oldReceived + "/b.dcm"), "waiting");
    EXPECT_EQ(LinesWith("could not all be taken over").size(), 2u) << AllLines();
    {
        call_faults::Failing reading("posix/io/rw/pread", EIO);
        EXPECT_EQ(landingRecord.TakeOver(Landing(), Received()), 0);
        EXPECT_TRUE(reading.Met());
    }
    EXPECT_EQ(ReadWholeFile(record), recorded);
    EXPECT_EQ(LinesWith("could not be read (read of " + record + ": " + std::strerror(EIO)).size(), 1u)
        << AllLines();
    // With the machine's calls back, the next start takes both over.
    EXPECT_EQ(landingRecord.TakeOver(Landing(), Received()), 2);
    EXPECT_EQ(ReadWholeFile(Received() + "/a.dcm"), "put there");
    EXPECT_EQ(ReadWholeFile(Received() + "/b.dcm"), "waiting");
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(oldReceived));
    const ULandingFolderRecord::Recorded now = landingRecord.ReadAll();
    EXPECT_EQ(now.landing, Landing());
    EXPECT_EQ(now.received, Received());
    EXPECT_EQ(now.former, std::vector<std::string>{});
}

// A folder found under the landing folder's name at a look (the one held
// renamed away, a person's folder in its place) whose take-in the machine
// cuts short (getdents: EIO) keeps its file, says so with the call and the
// system's words, and is taken in at the next look once it can be listed.
TEST_F(MachineCausesTest, ALookWhoseTakeInFailsTakesTheFolderInAtTheNextLook)
{
    auto hold = std::make_unique<ULandingFolderHold>();
    ASSERT_EQ(hold->Take(Landing()), ULandingFolderHold::Outcome::kHeld);
    auto received = std::make_unique<ULandingFolderHold>();
    ASSERT_EQ(received->Take(Received()), ULandingFolderHold::Outcome::kHeld);
    ULandingFolderKeeper keeper(std::move(hold), std::move(received));
    std::filesystem::rename(Landing(), Landing() + ".renamed");
    std::filesystem::create_directory(Landing());
    WriteWholeFile(Landing() + "/a.dcm", "put there");
    {
        call_faults::Failing listing("posix/io/dir/readdir", EIO);
        EXPECT_EQ(keeper.Look(), std::vector<std::string>{});
        EXPECT_TRUE(listing.Met());
    }
    EXPECT_EQ(ReadWholeFile(Landing() + "/a.dcm"), "put there");
    const std::vector<std::string> said = LinesWith("could not all be taken into its received folder");
    ASSERT_EQ(said.size(), 1u) << AllLines();
    EXPECT_NE(said[0].find("readdir of " + Landing() + ": " + std::strerror(EIO)), std::string::npos) << said[0];
    EXPECT_EQ(keeper.Look(), std::vector<std::string>{Received() + "/a.dcm"});
    EXPECT_EQ(ReadWholeFile(Received() + "/a.dcm"), "put there");
    EXPECT_FALSE(std::filesystem::exists(Landing() + "/a.dcm"));
    // Taken in once: the next look has nothing more to take.
    EXPECT_EQ(keeper.Look(), std::vector<std::string>{});
    EXPECT_EQ(LinesWith("could not all be taken into its received folder").size(), 1u) << AllLines();
}

// One call of the system that a filing makes, failed as the machine fails
// it: at its n-th call, once, or from then on until the machine gives it
// again (reads: a read that fails once is the reader's to tell from an end
// of file, which is not this filing's part). A removal that fails is no
// failure of the filing: what it leaves is said and goes at a later filing.
struct FailedCall
{
    const char* point;
    int error;
    bool once;
    bool removal = false;
};

// Each call of a received file's filing that the wrappers reach (its open,
// its reads, the writes of its side files, its copy and the archive's
// records, the syncs, the renames into place, the removals) failed in
// turn: the file is filed at once or waits, said with the system's words,
// never goes aside, and is filed whole on the back-off's next step, nothing
// of a try left behind.
TEST_F(MachineCausesTest, EachCallOfAFilingFailedInTurnMakesTheFileWaitAndNeverGoesAside)
{
    const std::vector<FailedCall> calls = {
        {"posix/io/oc/open", EIO, true},       {"posix/io/oc/open", EMFILE, true},
        {"posix/io/rw/write", ENOSPC, true},   {"posix/io/rw/write", EIO, true},
        {"posix/io/rw/pwrite", ENOSPC, true},  {"posix/io/rw/pwrite", EIO, true},
        {"posix/io/sync/fsync", EIO, true},    {"posix/io/sync/fdatasync", EIO, true},
        {"posix/io/dir/rename", EIO, true},    {"posix/io/dir/unlink", EIO, true, true},
        {"posix/io/rw/pread", EIO, false},
    };
    m_Worker.start();
    std::filesystem::copy_file(fx::Path("rgb.dcm"), Received() + "/a.dcm");
    m_Queue.AddReceivedFile(Received() + "/a.dcm");
    AwaitFiled(1, "the first image of the series filed");

    int number = 0;
    for (const FailedCall& c : calls)
    {
        // Tries of this call that made the file wait (or, for a removal,
        // that left it where it was filed from): a filing that never made
        // the call, or met none of its failures, shows nothing.
        int waitedTries = 0;
        int leftTries = 0;
        for (int nth = 1;; ++nth)
        {
            SCOPED_TRACE(std::string(c.point) + " " + std::strerror(c.error) + ", call " + std::to_string(nth));
            const int filedBefore = Filed();
            const std::string name = "n" + std::to_string(number) + ".dcm";
            const std::string uid = numbered_images::Uid(number++);
            const std::string bytes = numbered_images::SecondImage(number - 1);
            WriteWholeFile(Received() + "/" + name, bytes);
            int seen = 0;
            bool waited = false;
            {
                call_faults::Failing failing(c.point, c.error, nth, c.once);
                m_Queue.AddReceivedFile(Received() + "/" + name);
                const std::string waitsFor = name + " could not be filed now";
                synctest::WaitUntil(
                    [&] {
                        return Filed() > filedBefore || !LinesWith(waitsFor).empty() ||
                               std::filesystem::exists(Rejected() + "/" + name);
                    },
                    "the file filed, waiting or set aside");
                failing.Lift();
                seen = failing.Calls();
                waited = Filed() == filedBefore;
            }
            if (waited)
            {
                URetryClock::AdvanceForTests(std::chrono::milliseconds(UFilingWaits::kLongestBackOff).count());
                synctest::WaitUntil([&] { return Filed() > filedBefore || std::filesystem::exists(Rejected() + "/" + name); },
                                    "the waiting file filed or set aside");
            }
            ASSERT_FALSE(std::filesystem::exists(Rejected() + "/" + name))
                << ReadWholeFile(Rejected() + "/" + name + ".txt");
            ASSERT_EQ(Filed(), filedBefore + 1) << AllLines();
            EXPECT_TRUE(ReadWholeFile(Exam() + "/" + uid + ".DCM") == bytes) << "the stored copy is not the file";
            for (const char* side : {"/0.jpg", "/BasicInfo.txt", "/DcmRegionPara.xml"})
                EXPECT_FALSE(ReadWholeFile(Exam() + "/" + uid + side).empty()) << side;
            EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + uid + ".DCM';"), "1\n");
            // Nothing staged by a try is left; a received file whose removal
            // failed stays in ".filing", said, for its next filing to find
            // filed.
            for (const std::string& file : FilesBelow(m_Folders.Db()))
                EXPECT_TRUE(UStagedFiles::TargetNameOf(std::filesystem::path(file).filename().string()).empty())
                    << file;
            if (std::filesystem::exists(Filing() + "/" + name))
            {
                // Removed again on the back-off.
                ++leftTries;
                EXPECT_EQ(LinesWith(name + " is filed and could not be removed").size(), 1u) << AllLines();
                URetryClock::AdvanceForTests(std::chrono::milliseconds(UFilingWaits::kFirstBackOff).count());
                synctest::WaitUntil([&] { return !std::filesystem::exists(Filing() + "/" + name); },
                                    "the filed file removed again on the back-off");
            }
            if (waited)
            {
                ++waitedTries;
                const std::vector<std::string> waits = LinesWith(name + " could not be filed now");
                ASSERT_EQ(waits.size(), 1u) << AllLines();
                EXPECT_NE(waits[0].find(std::strerror(c.error)), std::string::npos) << waits[0];
                EXPECT_EQ(waits[0].find("the disk is full") != std::string::npos, c.error == ENOSPC) << waits[0];
            }
            // The call was made fewer times than it was counted to: every
            // call of it was failed once.
            if (seen < nth)
                break;
        }
        EXPECT_GT(c.removal ? leftTries : waitedTries, 0) << c.point << " " << std::strerror(c.error);
    }
    EXPECT_EQ(LinesWith("set aside"), std::vector<std::string>{});
}
// Each call of an import's filing (its copy into the temporary folder, its
// load, its side files, its copy into the exam folder, its record) failed in
// turn: it is filed, or refused for the machine's want, never for its own
// bytes; nothing of a refused try is left in the temporary folder or the
// archive, and the same import files it once the call goes through.
TEST_F(MachineCausesTest, EachCallOfAnImportFailedInTurnRefusesItForNowAndLeavesNothing)
{
    const std::vector<FailedCall> calls = {
        {"posix/io/oc/open", EIO, true},     {"posix/io/rw/write", ENOSPC, true},
        {"posix/io/rw/pwrite", EIO, true},   {"posix/io/sync/fsync", EIO, true},
        {"posix/io/dir/rename", EIO, true},  {"posix/io/dir/unlink", EIO, true, true},
        {"posix/io/rw/pread", EIO, false},
    };
    UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb.dcm").c_str(), nullptr, &archive));
    int number = 0;
    for (const FailedCall& c : calls)
    {
        int refusedTries = 0;
        for (int nth = 1;; ++nth)
        {
            SCOPED_TRACE(std::string(c.point) + " " + std::strerror(c.error) + ", call " + std::to_string(nth));
            const std::string uid = numbered_images::Uid(number);
            const std::string source = m_Folders.Sources() + "/i" + std::to_string(number) + ".dcm";
            const std::string bytes = numbered_images::SecondImage(number++);
            WriteWholeFile(source, bytes);
            const std::vector<std::string> before = FilesBelow(m_Folders.Db());
            bool filed = false;
            int seen = 0;
            {
                UArchiveToolLog::Recorder why;
                {
                    call_faults::Failing failing(c.point, c.error, nth, c.once);
                    filed = UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), nullptr, &archive);
                    failing.Lift();
                    seen = failing.Calls();
                }
                if (!filed)
                {
                    ++refusedTries;
                    EXPECT_FALSE(why.SetsAside()) << why.Text();
                    EXPECT_TRUE(why.ShortOfResources()) << why.Text();
                    EXPECT_NE(why.MachineCause().find(std::strerror(c.error)), std::string::npos)
                        << why.MachineCause();
                    // Nothing of the try is left behind.
                    EXPECT_EQ(FilesBelow(m_Folders.Db()), before);
                    EXPECT_EQ(FilesBelow(m_Folders.Temp()), std::vector<std::string>{});
                }
            }
            if (!filed)
            {
                ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), nullptr, &archive));
            }
            EXPECT_TRUE(ReadWholeFile(Exam() + "/" + uid + ".DCM") == bytes) << "the stored copy is not the file";
            EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + uid + ".DCM';"), "1\n");
            EXPECT_TRUE(ReadWholeFile(source) == bytes) << "the source changed";
            // Nothing else is left: a temporary copy whose removal failed
            // is removed again (ATemporaryCopyWhoseRemovalFailedIsRemoved
            // Again), and the lock of its name, whose removal failed, is
            // all that may be left.
            const std::string copy = "i" + std::to_string(number - 1) + ".dcm";
            if (UArchiveToolForDcm::CopiesLeft())
            {
                EXPECT_FALSE(UArchiveToolForDcm::RemoveCopiesLeft());
            }
            for (const std::string& file : FilesBelow(m_Folders.Temp()))
                EXPECT_TRUE(c.removal && file == std::string(UImageFilingLock::kFolder) + "/" + copy +
                                                     UImageFilingLock::kExtension)
                    << file;
            for (const std::string& file : FilesBelow(m_Folders.Db()))
                EXPECT_TRUE(UStagedFiles::TargetNameOf(std::filesystem::path(file).filename().string()).empty())
                    << file;
            std::filesystem::remove_all(m_Folders.Temp());
            if (seen < nth)
                break;
        }
        EXPECT_TRUE(refusedTries > 0 || c.removal) << c.point << " " << std::strerror(c.error);
    }
}
} // namespace

namespace
{
std::atomic<int> g_TasksEnded{0};

// The temporary copy of an import whose removal the machine refused
// (unlink: EIO) is said with the call, its path and the system's words, and
// removed again: by the next import, of any file, before it makes its own
// copy; and by the worker on the back-off of the files that wait, without
// another import, once the retry clock has passed it. It stayed in the
// temporary folder before, for a later import of its name to find.
TEST_F(MachineCausesTest, ATemporaryCopyWhoseRemovalFailedIsRemovedAgain)
{
    UPatientArchives archive(m_Folders.Db().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    // A file whose own bytes refuse it: its copy is removed as its import
    // ends, an unlink among the few its import makes.
    const std::string broken = m_Folders.Sources() + "/broken.dcm";
    WriteWholeFile(broken, "not a DICOM file");
    const std::string copy = m_Folders.Temp() + "/broken.dcm";
    const auto leaveTheCopy = [&](const std::function<void()>& import) {
        for (int nth = 1; nth <= 8; ++nth)
        {
            {
                call_faults::Failing failing("posix/io/dir/unlink", EIO, nth, true);
                import();
                failing.Lift();
            }
            if (std::filesystem::exists(copy))
                return true;
            EXPECT_FALSE(UArchiveToolForDcm::CopiesLeft()) << nth;
        }
        return false;
    };
    const std::string notRemoved = "temporary copy " + copy + " could not be removed (unlink of " + copy + ": " +
                                   std::strerror(EIO) + ")";
    const std::string removed = "temporary copy " + copy + " is removed after it waited";

    // The next import removes it.
    ASSERT_TRUE(leaveTheCopy([&] { EXPECT_FALSE(UArchiveToolForDcm::SaveDcm(nullptr, broken.c_str(), nullptr, &archive)); }))
        << AllLines();
    EXPECT_EQ(LinesWith(notRemoved).size(), 1u) << AllLines();
    EXPECT_TRUE(UArchiveToolForDcm::CopiesLeft());
    const std::string other = m_Folders.Sources() + "/other.dcm";
    std::filesystem::copy_file(fx::Path("rgb.dcm"), other);
    ASSERT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, other.c_str(), nullptr, &archive));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(UArchiveToolForDcm::CopiesLeft());
    EXPECT_EQ(LinesWith(removed).size(), 1u) << AllLines();

    // The worker removes it on its back-off, with no import to come.
    m_Worker.start();
    ASSERT_TRUE(leaveTheCopy([&] {
        // Each task of the import ends (its file failed) before the next.
        const int before = g_TasksEnded.load();
        ASSERT_TRUE(m_Queue.StartTaskWithFiles({broken}, [](int) { ++g_TasksEnded; }, nullptr));
        synctest::WaitUntil([&] { return g_TasksEnded.load() > before; }, "the import's task ended");
    })) << AllLines();
    EXPECT_EQ(LinesWith(notRemoved).size(), 2u) << AllLines();
    // Short of the back-off it is still there; past it, it goes.
    URetryClock::AdvanceForTests(kFirstBackOffMs - 1);
    EXPECT_TRUE(std::filesystem::exists(copy));
    URetryClock::AdvanceForTests(1);
    synctest::WaitUntil([&] { return !std::filesystem::exists(copy); }, "the copy removed on the back-off");
    EXPECT_FALSE(UArchiveToolForDcm::CopiesLeft());
    synctest::WaitUntil([&] { return LinesWith(removed).size() == 2u; }, "its removal said");
}
} // namespace
