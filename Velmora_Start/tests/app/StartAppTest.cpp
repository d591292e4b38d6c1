// The launcher's framework application object, run in a fresh child process
// each time (the framework's services start once per process): it opens the
// host archive in the patient database folder, runs the DICOM manager, which
// announces a file that storescu sends to the launcher's port, and goes with
// its architecture and manager exactly once.

#include "AppConfigSupport.h"
#include "CStringFunctions.h"
#include "DicomFixture.h"
#include "DicomPeerSupport.h"
#include "IDcmPALFactory.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "UEnvironmentConfig.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UObject.h"
#include "UVelmoraStartApp.h"
#include "UZufMsgLoopTrigger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
            CHILD_CHECK(landed.parent_path() == std::filesystem::path(m_Dir.Path() + "/landing"));
            CHILD_CHECK(std::filesystem::exists(landed));
            CHILD_CHECK(DatasetDump(landed.string()).find("1.2.826.0.1.3680043.10.543.66.1") != std::string::npos);
            DestroyVelmoraStartApp();
            std::fprintf(stderr, "received done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "received done");
}
