// What the DICOM manager gives the library's framework module, which folders
// it makes and removes, and how it copes with a missing setting, MAC
// address, interface factory or framework module.

#include "DicomServiceHarness.h"
#include "IDcmFrameworkModule.h"
#include "MyDcmPALFactory.h"
#include "ScopedAssertRecorder.h"
#include "UNetAdapterSource.h"
#include "UNetController.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dicom_service_test;

namespace
{
// The machine's adapters as a test wants them.
class FixedAdapters : public UNetAdapterSource
{
public:
    explicit FixedAdapters(std::vector<NetAdapterEntry> entries) : m_Entries(std::move(entries)) {}
    std::vector<NetAdapterEntry> List() override { return m_Entries; }

private:
    std::vector<NetAdapterEntry> m_Entries;
};

NetAdapterEntry Ethernet(std::initializer_list<uint8_t> mac)
{
    NetAdapterEntry entry;
    entry.devicePath = "/sys/devices/test/net0";
    entry.ethernet = true;
    entry.operState = "up";
    entry.info.connectionName = "net0";
    entry.info.description = "Test Ethernet Adapter";
    entry.info.physical = true;
    std::copy(mac.begin(), mac.end(), entry.info.permanentMac);
    std::copy(mac.begin(), mac.end(), entry.info.currentMac);
    return entry;
}

class DicomManagerSetupTest : public DicomManagerHarness
{
protected:
    void SetUp() override
    {
        DicomManagerHarness::SetUp();
        module = DcmInterfaceFactory::GetInstance()->GetFrameworkModule();
        // The module is the process's: start each test from a blank one.
        module->SetMacAddress(nullptr);
        module->SetProductName(nullptr);
        module->SetMaxImageBytes(0);
        module->SetOptions(-1);
        module->SetTempFolder(nullptr);
        module->SetLogLevel(-5);
    }
    void TearDown() override
    {
        manager.reset();
        UNetController::ResetForTesting();
        DicomManagerHarness::TearDown();
    }

    void UseAdapters(std::vector<NetAdapterEntry> entries)
    {
        UNetController::ResetForTesting();
        UNetController::SetSourceForTesting(std::make_shared<FixedAdapters>(std::move(entries)));
    }

    IDcmFrameworkModule* module = nullptr;
};

TEST_F(DicomManagerSetupTest, ModuleGetsTheDeviceIdentityItsSettingsAndItsFolders)
{
    UseAdapters({Ethernet({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xFE})});
    WriteEnvConfig({{"DICOMStorageSCPPath", landing},
                    {"DICOMLogPath", logFolder},
                    {"DICOMLogLevel", "2"},
                    {"DcmPatTempDir", patTemp},
                    {"ProductName", "Velmora CEUS"}});
    // What the import keeps in the temporary folder stays; "PixelData" goes,
    // read-only files and all.
    std::filesystem::create_directories(patTemp + "/PixelData/sub");
    WriteFile(patTemp + "/PixelData/sub/frame.raw", "pixels");
    ::chmod((patTemp + "/PixelData/sub/frame.raw").c_str(), 0444);
    WriteFile(patTemp + "/import-copy.dcm", "copy");

    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(module->GetMacAddress(), "000026043060077254");
    EXPECT_EQ(module->GetProductName(), "Velmora CEUS");
    EXPECT_EQ(module->GetMaxImageBytes(), 6220800);
    EXPECT_EQ(module->GetOptions(), 0);
    EXPECT_EQ(module->GetTempFolder(), patTemp);
    EXPECT_EQ(module->GetLogLevel(), 2);
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogLevel(), 2);
    EXPECT_TRUE(module->IsRunning());
    EXPECT_FALSE(std::filesystem::exists(patTemp + "/PixelData"));
    EXPECT_TRUE(std::filesystem::is_directory(landing));
    EXPECT_EQ(UDcmToolKit::GetWLQueryResultCharaset(), "ISO_IR 192");
    EXPECT_EQ(UDcmToolKit::GetQRQueryResultCharaset(), "ISO_IR 192");

    std::string first, second;
    module->GetWorkFolders(first, second);
    EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(patTemp));
    EXPECT_EQ(std::filesystem::path(second).parent_path(), std::filesystem::path(patTemp));
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_TRUE(std::filesystem::is_directory(second));
    WriteFile(first + "/scratch", "x");

    // The held plain socket: made by the installed factory, kept for the
    // manager's life, given back at its end.
    auto factory = std::dynamic_pointer_cast<MyDcmPALFactory>(IDcmPALFactory::m_spPALFactory.load());
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->GetLiveSocketCount(), 1);

    manager.reset();
    EXPECT_FALSE(module->IsRunning());
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_EQ(ReadFile(patTemp + "/import-copy.dcm"), "copy");
    EXPECT_FALSE(std::filesystem::exists(landing)) << "an empty landing folder goes";
    EXPECT_EQ(factory->GetLiveSocketCount(), 0);
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
}

// Received objects and the import's copies are patient data: the folders
// made for them are the owner's alone, whatever the umask.
TEST_F(DicomManagerSetupTest, FoldersMadeForPatientDataAreTheOwnersAlone)
{
    ScopedUmask openMask(0);
    const std::string copies = temp / "copies";
    WriteEnvConfig({{"DICOMStorageSCPPath", landing}, {"DICOMLogPath", logFolder}, {"DcmPatTempDir", copies}});
    ASSERT_FALSE(std::filesystem::exists(landing));
    ASSERT_FALSE(std::filesystem::exists(copies));
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(ModeOf(landing), "0700");
    EXPECT_EQ(ModeOf(copies), "0700");
}

TEST_F(DicomManagerSetupTest, WithoutAnAdapterTheModuleGetsNoMacAndTheServiceStarts)
{
    UseAdapters({});
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(module->GetMacAddress(), "");
    EXPECT_TRUE(module->IsRunning());
    std::string output;
    EXPECT_EQ(RunPeer(Peer("echoscu"), &output), 0) << output;
}

TEST_F(DicomManagerSetupTest, AnEmptyLogPathLeavesTheLogAlone)
{
    WriteEnvConfig({{"DICOMStorageSCPPath", landing},
                    {"DICOMLogPath", ""},
                    {"DICOMLogLevel", "2"},
                    {"DcmPatTempDir", patTemp}});
    std::filesystem::create_directories(logFolder);
    const std::string oldLog = logFolder + "/DcmLog_20000101.log";
    WriteFile(oldLog, "old day\n");
    UDcmAppLog::GetInstance()->SetLogLevel(0);
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogLevel(), 0);
    EXPECT_EQ(module->GetLogLevel(), -5);
    EXPECT_TRUE(std::filesystem::exists(oldLog));
    EXPECT_EQ(LogText().find("UDcmMng::DelayInit"), std::string::npos) << "level 1 lines stay out at level 0";
}

TEST_F(DicomManagerSetupTest, ALogPathClearsEarlierDaysAndSetsTheLevel)
{
    std::filesystem::create_directories(logFolder);
    const std::string oldLog = logFolder + "/DcmLog_20000101.log";
    const std::string other = logFolder + "/notes.txt";
    WriteFile(oldLog, "old day\n");
    WriteFile(other, "kept\n");
    manager = std::make_unique<UDicomManager>();
    EXPECT_FALSE(std::filesystem::exists(oldLog));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(UDcmAppLog::GetInstance()->GetLogLevel(), 2);
    const std::string log = LogText();
    const size_t start = log.find("UDcmMng::DelayInit start");
    const size_t tlsStart = log.find("UDcmMng::AfterTLSInitFinished start");
    const size_t tlsEnd = log.find("UDcmMng::AfterTLSInitFinished end");
    const size_t end = log.find("UDcmMng::DelayInit end");
    ASSERT_NE(start, std::string::npos) << log;
    EXPECT_LT(start, tlsStart);
    EXPECT_LT(tlsStart, tlsEnd);
    EXPECT_LT(tlsEnd, end);
    EXPECT_NE(end, std::string::npos);
}

TEST_F(DicomManagerSetupTest, WithoutTempFolderNothingCrashesAndObjectsStillLand)
{
    WriteEnvConfig({{"DICOMStorageSCPPath", landing}, {"DICOMLogPath", logFolder}, {"DICOMLogLevel", "2"}});
    ScopedAssertRecorder asserts;
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(module->GetTempFolder(), "");
    std::string first, second;
    module->GetWorkFolders(first, second);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    std::string output;
    EXPECT_EQ(RunPeer(Hostile("store", {"1.2.3.4"}), &output), 0) << output;
    EXPECT_EQ(output, "associate 2\nstatus 0x0000\nreleased\n");
    PumpUntil([&] { return received->paths.size() == 1; }, "the object announced");
}

struct MissingCase
{
    const char* name;
    bool factory;
    bool module;
    std::vector<std::string> reported;
    bool serves;
};

class DicomManagerMissingTest : public DicomManagerHarness, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(DicomManagerMissingTest, IsReportedAndNothingCrashes)
{
    const MissingCase& c = GetParam();
    ScopedAssertRecorder asserts;
    DcmInterfaceFactory::WithholdForTesting(c.factory, c.module);
    manager = std::make_unique<UDicomManager>();
    EXPECT_EQ(asserts.Reported(), c.reported);
    std::string output;
    const int code = RunPeer(Peer("echoscu"), &output);
    EXPECT_EQ(code == 0, c.serves) << output;
    manager.reset();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Missing, DicomManagerMissingTest,
                         ::testing::Values(MissingCase{"factory", true, false, {"pFty", "pFrameworkModule"}, false},
                                           MissingCase{"module", false, true, {"pFrameworkModule"}, true}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });
} // namespace

// A factory installed before the manager (the storage service keeps one for
// its import worker) is in place again once the manager has gone, and the
// manager's own was in place meanwhile.
TEST_F(DicomManagerSetupTest, AFactoryInstalledBeforeTheManagerIsBackAfterIt)
{
    const auto before = std::make_shared<MyDcmPALFactory>();
    IDcmPALFactory::m_spPALFactory.store(before);
    manager = std::make_unique<UDicomManager>();
    const auto during = IDcmPALFactory::m_spPALFactory.load();
    EXPECT_TRUE(during);
    EXPECT_NE(during, before);
    manager.reset();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), before);
}
