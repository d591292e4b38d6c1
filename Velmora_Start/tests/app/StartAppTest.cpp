// The launcher's framework application object, run in a fresh child process
// each time (the framework's services start once per process): it opens the
// host archive in the patient database folder, runs the DICOM manager, which
// announces a file that storescu sends to the launcher's port, and goes with
// its architecture and manager exactly once.

#include "AnnouncedFiling.h"
#include "AppConfigSupport.h"
#include "CStringFunctions.h"
#include "DicomFixture.h"
#include "DicomPeerSupport.h"
#include "IDcmPALFactory.h"
#include "LoopbackConnect.h"
#include "ReceivedFolderSupport.h"
#include "StoreSvcTestSupport.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "UEnvironmentConfig.h"
#include "ULandingFolderHold.h"
#include "ULandingFolderKeeper.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "URetryClock.h"
#include "USysLog.h"
#include "UVelmoraStartApp.h"
#include "UZufMsgLoopTrigger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace dicom_service_test;

namespace
{
// Takes the received-file announcements: the path, freed as a receiver must.
class ReceivedFileWatch : public UObject
{
public:
    ReceivedFileWatch() : UObject(nullptr, 0x7F00A1) { SubscribeMessage(UDicomManager::MSG_FILE_RECEIVED); }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != UDicomManager::MSG_FILE_RECEIVED)
            return;
        char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(msg->LParam));
        if (path != nullptr)
            paths.push_back(path);
        ReleaseStrArr(path);
    }
    std::vector<std::string> paths;
};

class StartAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteAppConfiguration(m_Dir.Path());
        m_nPort = FreeLoopbackPort();
        const std::string root = m_Dir.Path();
        std::string config = ReadWholeFile(root + "/envconfig.ini");
        config += "DICOMStorageSCPPath=%Root%/landing\nDICOMLogPath=%Root%/log/dicom\nDICOMLogLevel=2\n"
                  "DcmPatTempDir=%Root%/pattemp\n";
        WriteWholeFile(root + "/envconfig.ini", config);
        WriteWholeFile(root + "/dicom.ini", "[Local]\r\nPort=" + std::to_string(m_nPort) + "\r\nTimeout=2\r\n[Log]\r\n"
                                                "Folder=" + root + "/log/dicom\r\n");
        ASSERT_TRUE(dicom_fixture::Make(root + "/loop.dcm", {"--rows", "16", "--columns", "16", "--sop-uid",
                                                             "1.2.826.0.1.3680043.10.543.66.1"}));
    }
    void BindConfiguration() const
    {
        ::setenv(UDicomConfigure::kSettingsVariable, (m_Dir.Path() + "/dicom.ini").c_str(), 1);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir.Path() + "/envconfig.ini").c_str());
    }
    // Where the launcher's received files wait for their filing.
    std::string Received() const { return received_folder::Of(m_Dir.Path() + "/landing", m_Dir.Path() + "/db"); }

    ScopedTempDir m_Dir;
    int m_nPort = 0;
};
} // namespace

TEST_F(StartAppTest, OneApplicationWithTheHostArchiveAndTheDicomManagerGoesWhole)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            UVelmoraStartApp* app = g_pVelmoraStartApp;
            CHILD_CHECK(app != nullptr && pZufApp == app);
            CHILD_CHECK(!CreateVelmoraStartApp(&trigger));
            CHILD_CHECK(g_pVelmoraStartApp == app);
            CHILD_CHECK(UObject::IsObjectExistent(UDicomManager::kObjectId));
            CHILD_CHECK(IDcmPALFactory::m_spPALFactory.load() != nullptr);
            CHILD_CHECK(app->GetHostPatientArchive() != nullptr);
            CHILD_CHECK(std::filesystem::exists(m_Dir.Path() + "/db/PatientArchive.db"));
            DestroyVelmoraStartApp();
            CHILD_CHECK(g_pVelmoraStartApp == nullptr && pZufApp == nullptr);
            CHILD_CHECK(!UObject::IsObjectExistent(UDicomManager::kObjectId));
            CHILD_CHECK(IDcmPALFactory::m_spPALFactory.load() == nullptr);
            // Made again after an end, as a restarted launcher's would be.
            UMsgManager::ResetForTesting();
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            CHILD_CHECK(UObject::IsObjectExistent(UDicomManager::kObjectId));
            DestroyVelmoraStartApp();
            std::fprintf(stderr, "app runs done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "app runs done");
}

TEST_F(StartAppTest, AFileSentToTheLaunchersPortIsAnnouncedWithItsLandedPath)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            ReceivedFileWatch watch;
            PeerProcess peer({"storescu", "-aec", "Velmora", "127.0.0.1", std::to_string(m_nPort),
                              m_Dir.Path() + "/loop.dcm"},
                             m_Dir.Path() + "/storescu.txt");
            CHILD_CHECK(peer.Started());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while ((watch.paths.empty() || !peer.Ended()) && std::chrono::steady_clock::now() < deadline)
            {
                g_pVelmoraStartApp->Run();
                std::this_thread::yield();
            }
            CHILD_CHECK(peer.Ended() && peer.Code() == 0);
            CHILD_CHECK(watch.paths.size() == 1);
            const std::filesystem::path landed = watch.paths.front();
            // In the received folder, which the landing folder's name has no
            // say in.
            CHILD_CHECK(landed.parent_path() == std::filesystem::path(Received()));
            CHILD_CHECK(std::filesystem::exists(landed));
            CHILD_CHECK(DatasetDump(landed.string()).find("1.2.826.0.1.3680043.10.543.66.1") != std::string::npos);
            DestroyVelmoraStartApp();
            std::fprintf(stderr, "received done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "received done");
}

namespace
{
// The names and sizes of the files in a folder, and the folder's time: what a
// program that touched it would change.
std::string FolderState(const std::string& folder)
{
    std::string state = std::to_string(std::filesystem::last_write_time(folder).time_since_epoch().count());
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        state += "\n" + entry.path().filename().string() + " " +
                 (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("folder"));
    return state;
}

// Every log file of the folder, one after another.
std::string LogsIn(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            all += ReadWholeFile(entry.path().string());
    return all;
}
} // namespace

// The launcher receives into the landing folder that the storage service
// uses with the same settings: it holds the folder for its life, as the
// service does. While another program holds it (a running service, another
// launcher) the launcher makes no DICOM manager, listens on no port, leaves
// the folder and its waiting file as they are, and says so in its log; once
// the folder is free the next launcher holds it until its end.
TEST_F(StartAppTest, TheLandingFolderIsHeldForTheLaunchersLifeAndOneHeldElsewhereGetsNoManager)
{
    const std::string landing = m_Dir.Path() + "/landing";
    std::filesystem::create_directories(landing);
    WriteWholeFile(landing + "/00000001_waiting.dcm", ReadWholeFile(m_Dir.Path() + "/loop.dcm"));
    // The system log writes its files once configured.
    WriteWholeFile(m_Dir.Path() + "/envconfig.ini",
                   ReadWholeFile(m_Dir.Path() + "/envconfig.ini") + "LOG_Config_Zuvavir=%Root%/log\n");
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            {
                ULandingFolderHold other;
                CHILD_CHECK(other.Take(landing) == ULandingFolderHold::Outcome::kHeld);
                const std::string before = FolderState(landing);
                CHILD_CHECK(CreateVelmoraStartApp(&trigger));
                CHILD_CHECK(!UObject::IsObjectExistent(UDicomManager::kObjectId));
                const int connected = ConnectToLoopback(m_nPort);
                CHILD_CHECK(connected < 0);
                for (int pass = 0; pass < 20; ++pass)
                    g_pVelmoraStartApp->Run();
                CHILD_CHECK(FolderState(landing) == before);
                DestroyVelmoraStartApp();
            }
            UMsgManager::ResetForTesting();
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            CHILD_CHECK(UObject::IsObjectExistent(UDicomManager::kObjectId));
            for (const std::string& folder : {landing, Received()})
            {
                ULandingFolderHold probe;
                CHILD_CHECK(probe.Take(folder) == ULandingFolderHold::Outcome::kHeldElsewhere);
            }
            DestroyVelmoraStartApp();
            for (const std::string& folder : {landing, Received()})
            {
                ULandingFolderHold probe;
                CHILD_CHECK(probe.Take(folder) == ULandingFolderHold::Outcome::kHeld);
            }
            // The log is whole once it is shut down.
            USysLog::Instance()->ShutDown();
            CHILD_CHECK(LogsIn(m_Dir.Path() + "/log")
                            .find("the landing folder " + landing +
                                  " is not this program's to use: another service or launcher that runs holds it; "
                                  "the launcher receives nothing over the network") != std::string::npos);
            std::fprintf(stderr, "hold done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "hold done");
}

namespace
{
// Where a received file lies at the launcher's start, and what the start is
// to do with it.
enum class LeftBy
{
    // Its filing was cut short once (".filing"): filed again, announced
    // before the files that wait in the landing folder.
    kOneEnd,
    // Its second filing was cut short too (".filing-again"): set aside with
    // a note that says so, never filed a third time.
    kTwoEnds,
};

struct StartRecoveryCase
{
    const char* name;
    LeftBy leftBy;
    // Another program holds the landing folder: the start touches nothing.
    bool heldElsewhere;
};

class StartRecoveryTest : public StartAppTest, public ::testing::WithParamInterface<StartRecoveryCase>
{
};
} // namespace

// The launcher's start, under its holds of the landing folder and its
// received folder and only then, recovers as the storage service's start
// does: what the landing folder holds (as a launcher or service of a build
// before received folders left it) comes into the received folder; a
// received file whose filing a launcher (or service) that ended cut short
// is filed again first, once, by the launcher's worker; one whose second
// filing was cut short too is set aside with a note that says so; the file
// that waited is filed after it. A start whose folder another program holds
// touches none of them, and makes no received folder.
TEST_P(StartRecoveryTest, TheStartFilesAgainWhatAFilingCutShortLeftUnderItsHold)
{
    const StartRecoveryCase& c = GetParam();
    const std::string landing = m_Dir.Path() + "/landing";
    const std::string cutSop = "1.2.826.0.1.3680043.10.543.66.2";
    const std::string cut = std::string(c.leftBy == LeftBy::kOneEnd ? ".filing" : ".filing-again") + "/00000001_" +
                            cutSop + ".dcm";
    const std::string waiting = "00000002_1.2.826.0.1.3680043.10.543.66.1.dcm";
    std::filesystem::create_directories(std::filesystem::path(landing + "/" + cut).parent_path());
    ASSERT_TRUE(dicom_fixture::Make(landing + "/" + cut, {"--rows", "16", "--columns", "16", "--patient-id", "CUT",
                                                          "--sop-uid", cutSop}));
    WriteWholeFile(landing + "/" + waiting, ReadWholeFile(m_Dir.Path() + "/loop.dcm"));
    const std::string cutBytes = ReadWholeFile(landing + "/" + cut);
    const std::string rejected = m_Dir.Path() + "/Rejected";
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            ULandingFolderHold other;
            if (c.heldElsewhere)
            {
                CHILD_CHECK(other.Take(landing) == ULandingFolderHold::Outcome::kHeld);
                const auto before = store_test::TreeState(m_Dir.Path());
                CHILD_CHECK(CreateVelmoraStartApp(&trigger));
                CHILD_CHECK(!UObject::IsObjectExistent(UDicomManager::kObjectId));
                for (int pass = 0; pass < 20; ++pass)
                    g_pVelmoraStartApp->Run();
                const auto after = store_test::TreeState(m_Dir.Path());
                // Only the log and the archive's files may have changed.
                for (const auto& [path, state] : before)
                    if (path.rfind(landing, 0) == 0)
                        CHILD_CHECK(after.count(path) == 1 && after.at(path) == state);
                CHILD_CHECK(!std::filesystem::exists(rejected));
                CHILD_CHECK(!std::filesystem::exists(Received()));
                CHILD_CHECK(ReadWholeFile(landing + "/" + cut) == cutBytes);
                CHILD_CHECK(std::filesystem::exists(landing + "/" + waiting));
                DestroyVelmoraStartApp();
                std::fprintf(stderr, "start done\n");
                std::fflush(stderr);
                std::_Exit(0);
            }
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            AnnouncedFiling filing;
            const int filings = c.leftBy == LeftBy::kOneEnd ? 2 : 1;
            // What the landing folder held came into the received folder.
            CHILD_CHECK(filing.RunUntilFiled(Received(), filings));
            if (c.leftBy == LeftBy::kOneEnd)
                CHILD_CHECK((filing.announced ==
                             std::vector<std::string>{Received() + "/.filing/00000001_" + cutSop + ".dcm",
                                                      Received() + "/" + waiting}));
            else
                CHILD_CHECK(filing.announced == std::vector<std::string>{Received() + "/" + waiting});
            CHILD_CHECK(filing.filed.load() == filings);
            CHILD_CHECK(filing.notFiled.load() == 0);
            DestroyVelmoraStartApp();
            CHILD_CHECK(store_test::FilesBelow(landing).empty());
            CHILD_CHECK(received_folder::ReceivedFilesBelow(Received()).empty());
            const std::string rows = store_test::Sql(m_Dir.Path() + "/db/PatientArchive.db",
                                                     "SELECT TAG_FileName FROM ExamFilesTable ORDER BY 1;");
            const std::string name = "00000001_" + cutSop + ".dcm";
            if (c.leftBy == LeftBy::kOneEnd)
            {
                CHILD_CHECK(rows == "1.2.826.0.1.3680043.10.543.66.1.DCM\n" + cutSop + ".DCM\n");
                CHILD_CHECK(!std::filesystem::exists(rejected));
            }
            else
            {
                CHILD_CHECK(rows == "1.2.826.0.1.3680043.10.543.66.1.DCM\n");
                CHILD_CHECK((store_test::FilesBelow(rejected) == std::vector<std::string>{name, name + ".txt"}));
                CHILD_CHECK(ReadWholeFile(rejected + "/" + name) == cutBytes);
                CHILD_CHECK(ReadWholeFile(rejected + "/" + name + ".txt") ==
                            name + ": Filing did not finish: the launcher or the storage service filing it ended "
                                   "while filing it, and again when it was filed once more at the next start\n");
            }
            std::fprintf(stderr, "start done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "start done");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRecoveryTest,
                         ::testing::Values(StartRecoveryCase{"cut_short_once", LeftBy::kOneEnd, false},
                                           StartRecoveryCase{"cut_short_twice", LeftBy::kTwoEnds, false},
                                           StartRecoveryCase{"cut_short_once_held_elsewhere", LeftBy::kOneEnd, true},
                                           StartRecoveryCase{"cut_short_twice_held_elsewhere", LeftBy::kTwoEnds,
                                                             true}),
                         [](const ::testing::TestParamInfo<StartRecoveryCase>& info) { return info.param.name; });

namespace
{
// What becomes of the launcher's landing folder while it runs.
enum class FolderFate
{
    kRemoved,
    kRenamed,
};

class LauncherFolderGoneTest : public StartAppTest, public ::testing::WithParamInterface<FolderFate>
{
protected:
    // Sends the file with storescu to the launcher while its loop runs,
    // until the peer ended, the worker filed `filings` files and nothing is
    // left below the received folder `received`; whether the peer heard
    // "stored" (a minute, far more than any of it takes, bounds the wait).
    bool SendAndFile(AnnouncedFiling& filing, const std::string& path, int filings, const std::string& received)
    {
        const std::string output = m_Dir.Path() + "/storescu-" + std::to_string(++m_nSent) + ".txt";
        PeerProcess peer({"storescu", "-v", "-aec", "Velmora", "127.0.0.1", std::to_string(m_nPort), path}, output);
        if (!peer.Started())
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(peer.Ended() && filing.filed.load() >= filings && AnnouncedFiling::NoFileBelow(received)))
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            g_pVelmoraStartApp->Run();
            std::this_thread::yield();
        }
        return peer.Code() == 0 && ReadWholeFile(output).find("Received Store Response (Success)") != std::string::npos;
    }

    int m_nSent = 0;
};
} // namespace

// The landing folder removed or renamed under the running launcher: the
// object sent next lands in the received folder all the same and is filed;
// the launcher's next look on its clock makes the folder again under its
// hold; the file that waited is filed once, nothing of the launcher's ever
// lay in the folder that went; and a second program's start, again and
// again while the launcher receives and files, finds both folders held: it
// recovers nothing of the launcher's (as a second service or launcher
// would, taking the files the launcher has in hand for ones whose filing
// was cut short), and nothing is set aside.
TEST_P(LauncherFolderGoneTest, TheClockMakesItAgainUnderTheHoldAndNoSecondStartTakesIt)
{
    const FolderFate fate = GetParam();
    const std::string landing = m_Dir.Path() + "/landing";
    const std::string renamed = landing + ".renamed";
    constexpr int kSecondStarts = 12;
    for (int i = 0; i <= kSecondStarts; ++i)
        ASSERT_TRUE(dicom_fixture::Make(m_Dir.Path() + "/sent" + std::to_string(i) + ".dcm",
                                        {"--rows", "64", "--columns", "64", "--patient-id", "SENT",
                                         "--sop-uid", "1.2.826.0.1.3680043.10.543.67.2" + std::to_string(100 + i)}));
    ASSERT_TRUE(dicom_fixture::Make(m_Dir.Path() + "/waiting.dcm",
                                    {"--rows", "16", "--columns", "16", "--patient-id", "WAITING", "--sop-uid",
                                     "1.2.826.0.1.3680043.10.543.67.1"}));
    EXPECT_EXIT(
        {
            BindConfiguration();
            URetryClock::FakeForTests();
            UZufMsgLoopTrigger trigger;
            // A received file that waits, as the launcher's last run left it.
            std::filesystem::create_directories(Received());
            std::filesystem::copy_file(m_Dir.Path() + "/waiting.dcm",
                                       Received() + "/00000001_1.2.826.0.1.3680043.10.543.67.1.dcm");
            CHILD_CHECK(CreateVelmoraStartApp(&trigger));
            AnnouncedFiling filing;
            // The start announced the waiting file; it is still on its way
            // to the worker as the folder goes.
            if (fate == FolderFate::kRemoved)
                std::filesystem::remove_all(landing);
            else
                std::filesystem::rename(landing, renamed);
            CHILD_CHECK(SendAndFile(filing, m_Dir.Path() + "/sent0.dcm", 2, Received()));
            // Not made again before the clock says so.
            CHILD_CHECK(!std::filesystem::exists(landing));
            URetryClock::AdvanceForTests(ULandingFolderKeeper::kLookEvery.count() * 1000);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ULandingFolderHold::HolderPid(landing) != ::getpid() && std::chrono::steady_clock::now() < deadline)
                g_pVelmoraStartApp->Run();
            CHILD_CHECK(ULandingFolderHold::HolderPid(landing) == ::getpid());
            for (int start = 1; start <= kSecondStarts; ++start)
            {
                // A second service's or launcher's start: its holds, and
                // under them, its recovery.
                {
                    ULandingFolderHold second;
                    ULandingFolderHold secondReceived;
                    const ULandingFolderHold::Outcome outcome = second.Take(landing);
                    const ULandingFolderHold::Outcome received = secondReceived.Take(Received());
                    CHILD_CHECK(outcome == ULandingFolderHold::Outcome::kHeldElsewhere);
                    CHILD_CHECK(received == ULandingFolderHold::Outcome::kHeldElsewhere);
                    if (outcome == ULandingFolderHold::Outcome::kHeld ||
                        received == ULandingFolderHold::Outcome::kHeld)
                        UPatientArchiveToolForDcmThread::RecoverReceived(landing, Received());
                }
                CHILD_CHECK(SendAndFile(filing, m_Dir.Path() + "/sent" + std::to_string(start) + ".dcm", start + 2,
                                        Received()));
            }
            CHILD_CHECK(filing.filed.load() == kSecondStarts + 2);
            CHILD_CHECK(filing.notFiled.load() == 0);
            DestroyVelmoraStartApp();
            URetryClock::RealForTests();
            CHILD_CHECK(store_test::FilesBelow(landing).empty());
            CHILD_CHECK(received_folder::ReceivedFilesBelow(Received()).empty());
            CHILD_CHECK(!std::filesystem::exists(renamed) || store_test::FilesBelow(renamed).empty());
            CHILD_CHECK(!std::filesystem::exists(m_Dir.Path() + "/Rejected"));
            CHILD_CHECK(store_test::Sql(m_Dir.Path() + "/db/PatientArchive.db",
                                        "SELECT COUNT(*), COUNT(DISTINCT TAG_FileName) FROM ExamFilesTable;") ==
                        std::to_string(kSecondStarts + 2) + "|" + std::to_string(kSecondStarts + 2) + "\n");
            std::fprintf(stderr, "folder gone done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "folder gone done");
}

INSTANTIATE_TEST_SUITE_P(Fates, LauncherFolderGoneTest, ::testing::Values(FolderFate::kRemoved, FolderFate::kRenamed),
                         [](const ::testing::TestParamInfo<FolderFate>& info) {
                             return std::string(info.param == FolderFate::kRemoved ? "Removed" : "Renamed");
                         });
