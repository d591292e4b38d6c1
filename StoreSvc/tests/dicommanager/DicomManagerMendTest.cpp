// No received object is lost: files left in the landing folder are
// announced by the next manager (or, where it had no thread to announce
// them, by its own later try), the folder goes only when empty, a full pipe
// makes the notifies wait instead of dropping messages, and a manager taken
// down while a notify waits still ends.

#include "BoundedWait.h"
#include "DcmAssociationJob.h"
#include "DicomServiceHarness.h"
#include "URetryClock.h"
#include "UThreadStarts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace dicom_service_test;

namespace
{
// Ends the test process when a step that must finish does not.
class Watchdog
{
public:
    explicit Watchdog(const char* what)
        : m_Thread([this, what] {
              std::unique_lock<std::mutex> lock(m_Lock);
              if (!m_Done.wait_for(lock, kMustHappen, [this] { return m_bDone; }))
              {
                  std::fprintf(stderr, "FAILED: did not finish: %s\n", what);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_bDone = true;
        }
        m_Done.notify_all();
        m_Thread.join();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    bool m_bDone = false;
    std::thread m_Thread;
};

// No start a test asked to fail outlives it.
struct ThreadStartsClearedAtEnd
{
    ~ThreadStartsClearedAtEnd() { UThreadStarts::ClearForTests(); }
};

class DicomManagerMendTest : public DicomManagerHarness
{
protected:
    // Stores one object through the hand-made peer; its landed path.
    std::string StoreOne(const std::string& uid)
    {
        const size_t before = received->paths.size();
        std::string output;
        EXPECT_EQ(RunPeer(Hostile("store", {uid}), &output), 0) << output;
        EXPECT_EQ(output, "associate 2\nstatus 0x0000\nreleased\n");
        PumpUntil([&] { return received->paths.size() == before + 1; }, "the object announced");
        return received->paths.size() > before ? received->paths.back() : std::string();
    }

    // Many small objects, each with an instance UID of its own.
    std::vector<std::string> MakeObjects(int count)
    {
        std::vector<std::vector<std::string>> list;
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i)
        {
            files.push_back(temp / ("object" + std::to_string(i) + ".dcm"));
            list.push_back({"--out", files.back(), "--sop-uid", "1.2.826.0.1.3680043.2.7." + std::to_string(i + 1)});
        }
        EXPECT_TRUE(MakeDicoms(list));
        return files;
    }

    // storescu sends `files` while the main task stops draining the pipe as
    // soon as the association is served: the storage notify then fills the
    // pipe's 80 slots and must wait. Returns once the landing folder holds
    // at least 80 files and storescu stays blocked.
    void StallWithAFullPipe(PeerProcess& storescu)
    {
        ASSERT_TRUE(storescu.Started());
        PumpUntil([&] { return manager->GetConnectionCount() == 1; }, "the association served");
        synctest::WaitUntil([&] { return FilesIn(landing).size() >= 80; }, "80 objects landed");
        // A notify that dropped messages would let storescu go on.
        std::this_thread::sleep_for(synctest::kStaysBlocked * 10);
        EXPECT_LE(FilesIn(landing).size(), 81u);
        EXPECT_FALSE(storescu.Ended());
    }
};

TEST_F(DicomManagerMendTest, AFileLeftInTheLandingFolderIsAnnouncedByTheNextManager)
{
    manager = std::make_unique<UDicomManager>();
    const std::string left = StoreOne("1.2.3.1");
    ASSERT_FALSE(left.empty());
    manager.reset();
    // Not filed yet: the file and its folder stay.
    EXPECT_EQ(FilesIn(landing), std::vector<std::string>{left});
    DrainPipe();
    received->paths.clear();

    Configure();
    manager = std::make_unique<UDicomManager>();
    PumpUntil([&] { return received->paths.size() == 1; }, "the left file announced");
    EXPECT_EQ(received->paths, std::vector<std::string>{left});
    EXPECT_NE(LogText().find("a received file left to be filed:" + left), std::string::npos);

    // The next object takes a name of its own; the left one is untouched.
    const std::string next = StoreOne("1.2.3.2");
    EXPECT_NE(next, left);
    EXPECT_EQ(FilesIn(landing).size(), 2u);
    EXPECT_NE(next.find("_1.2.3.2.dcm"), std::string::npos) << next;
}

// A manager that gets no thread to announce the files left in its landing
// folder says so and serves on; the files stay, and its own loop tries the
// thread again on the back-off (2 s, on the retry clock the test moves),
// which announces them without another manager or arrival.
TEST_F(DicomManagerMendTest, FilesLeftWhenNoThreadCanAnnounceThemAreAnnouncedOnTheBackOff)
{
    ThreadStartsClearedAtEnd cleared;
    URetryClock::FakeForTests();
    struct RealClockAfter
    {
        ~RealClockAfter() { URetryClock::RealForTests(); }
    } realAfter;
    manager = std::make_unique<UDicomManager>();
    const std::string left = StoreOne("1.2.3.11");
    ASSERT_FALSE(left.empty());
    manager.reset();
    DrainPipe();
    received->paths.clear();

    Configure();
    UThreadStarts::FailNextForTests(UDicomManager::kLeftFilesThreadPlace);
    manager = std::make_unique<UDicomManager>();
    EXPECT_NE(LogText().find("UDcmMng has no thread to announce the files left in " + landing +
                             " (no thread for landing folder announcer: Resource temporarily unavailable): they "
                             "wait there, and a thread is tried again in 2 s"),
              std::string::npos)
        << LogText();
    const std::string next = StoreOne("1.2.3.12");
    EXPECT_EQ(received->paths, std::vector<std::string>{next}) << "the left file was announced before its time";

    URetryClock::AdvanceForTests(2000);
    PumpUntil([&] { return received->paths.size() == 2; }, "the left file announced");
    EXPECT_EQ(received->paths, (std::vector<std::string>{next, left}));
}

// An association that gets no thread is refused and its transaction ended:
// nothing of it lands or is announced, and the next association's object
// is.
TEST_F(DicomManagerMendTest, AnAssociationThatGetsNoThreadIsRefusedAndTheNextStores)
{
    ThreadStartsClearedAtEnd cleared;
    manager = std::make_unique<UDicomManager>();
    const std::vector<std::string> files = MakeObjects(1);
    UThreadStarts::FailNextForTests(DcmAssociationJob::kThreadPlace);
    std::string output;
    EXPECT_NE(RunPeer(Peer("storescu", {}, files), &output), 0) << output;
    EXPECT_NE(output.find("Association Rejected"), std::string::npos) << output;
    PumpUntil([&] { return manager->GetConnectionCount() == 0; }, "the refused connection's transaction ended");
    EXPECT_TRUE(received->paths.empty());
    EXPECT_TRUE(FilesIn(landing).empty());
    EXPECT_NE(LogText().find("no thread for association: Resource temporarily unavailable"), std::string::npos)
        << LogText();

    EXPECT_EQ(RunPeer(Peer("storescu", {}, files), &output), 0) << output;
    PumpUntil([&] { return received->paths.size() == 1; }, "the object announced");
    EXPECT_EQ(FilesIn(landing), received->paths);
}

TEST_F(DicomManagerMendTest, ARestartWithAnotherLandingFolderRemovesTheOldOneOnceEmpty)
{
    manager = std::make_unique<UDicomManager>();
    const std::string first = StoreOne("1.2.3.3");
    // The archive files it and removes it.
    std::filesystem::remove(first);
    manager.reset();
    EXPECT_FALSE(std::filesystem::exists(landing));

    const std::string moved = temp / "landing2";
    WriteEnvConfig({{"DICOMStorageSCPPath", moved}, {"DICOMLogPath", logFolder}, {"DICOMLogLevel", "2"},
                    {"DcmPatTempDir", patTemp}});
    Configure();
    manager = std::make_unique<UDicomManager>();
    const std::string second = StoreOne("1.2.3.4");
    EXPECT_EQ(std::filesystem::path(second).parent_path(), std::filesystem::path(moved));
    EXPECT_FALSE(std::filesystem::exists(landing));
}

TEST_F(DicomManagerMendTest, WithThePipeUndrainedTheNotifiesWaitAndDropNothing)
{
    const std::vector<std::string> files = MakeObjects(100);
    manager = std::make_unique<UDicomManager>();
    PeerProcess storescu(Peer("storescu", {}, files), temp / "storescu.txt");
    StallWithAFullPipe(storescu);

    PumpUntil([&] { return storescu.Ended(); }, "storescu finished");
    EXPECT_EQ(storescu.Code(), 0) << storescu.Output();
    PumpUntil([&] { return received->paths.size() == files.size(); }, "every object announced");
    const std::set<std::string> announced(received->paths.begin(), received->paths.end());
    EXPECT_EQ(announced.size(), files.size()) << "each object once";
    const std::vector<std::string> landed = FilesIn(landing);
    EXPECT_EQ(std::vector<std::string>(announced.begin(), announced.end()), landed);
    EXPECT_NE(LogText().find("UDcmSCPNotify, receive<order:100> dcm img:"), std::string::npos);
}

TEST_F(DicomManagerMendTest, TeardownWithANotifyWaitingEndsAndKeepsTheFiles)
{
    const std::vector<std::string> files = MakeObjects(100);
    manager = std::make_unique<UDicomManager>();
    PeerProcess storescu(Peer("storescu", {}, files), temp / "storescu.txt");
    StallWithAFullPipe(storescu);
    {
        Watchdog watchdog("taking the manager down");
        manager.reset();
    }
    // The association was aborted; storescu ends without the main task.
    synctest::WaitUntil([&] { return storescu.Ended(); }, "storescu ended");
    EXPECT_NE(storescu.Code(), 0);
    const std::vector<std::string> landed = FilesIn(landing);
    EXPECT_GE(landed.size(), 80u);
    EXPECT_LT(landed.size(), files.size());
    EXPECT_TRUE(FilesIn(landing + "/.incoming").empty());

    // Every landed file reaches the next manager's receiver, announced then
    // or found in the folder now.
    Configure();
    manager = std::make_unique<UDicomManager>();
    PumpUntil(
        [&] {
            const std::set<std::string> announced(received->paths.begin(), received->paths.end());
            return announced.size() == landed.size();
        },
        "every landed file announced");
    const std::set<std::string> announced(received->paths.begin(), received->paths.end());
    EXPECT_EQ(std::vector<std::string>(announced.begin(), announced.end()), landed);
}
} // namespace
