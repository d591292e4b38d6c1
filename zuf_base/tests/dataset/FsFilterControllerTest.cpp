// The filter driver's control channel over a fake transport: the device
// path from the settings, the four requests with their codes and inputs, and
// a missing device.

#include "FileTestSupport.h"
#include "UEnvironmentConfigParser.h"
#include "UFsFilterController.h"
#include "UZufBaseConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Request
{
    int device;
    uint32_t code;
    std::string input;
};

class FakeTransport : public UFsFilterTransport
{
public:
    int Open(const char* path) override
    {
        opened.push_back(path);
        return deviceMissing ? -1 : 7;
    }
    bool Send(int device, uint32_t code, const void* input, size_t inputSize) override
    {
        requests.push_back({device, code, std::string(static_cast<const char*>(input), inputSize)});
        return accept;
    }
    void Close(int device) override { closed.push_back(device); }

    bool deviceMissing = false;
    bool accept = true;
    std::vector<std::string> opened;
    std::vector<Request> requests;
    std::vector<int> closed;
};

class FsFilterControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UZufBaseConfigManager::ReleaseResource();
        UFsFilterController::SetTransportForTesting(&m_Fake);
    }
    void TearDown() override
    {
        UFsFilterController::ResetForTesting();
        UFsFilterController::SetTransportForTesting(nullptr);
        UZufBaseConfigManager::ReleaseResource();
    }

    FakeTransport m_Fake;
};

TEST_F(FsFilterControllerTest, RequestsCarryTheirCodesAndInputs)
{
    UFsFilterController* controller = UFsFilterController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(UFsFilterController::Instance(), controller);
    EXPECT_EQ(m_Fake.opened, std::vector<std::string>{"/dev/sflt_smpl_cdo_syb"});

    EXPECT_TRUE(controller->EnableFilter(true));
    EXPECT_TRUE(controller->EnableFilter(false));
    EXPECT_TRUE(controller->RegisterFolder("/data/a"));
    // A GBK folder name (the process code page) reaches the driver as UTF-16.
    EXPECT_TRUE(controller->RegisterProcessByName("\xD6\xD0.exe"));
    EXPECT_TRUE(controller->RegisterProcess());
    EXPECT_TRUE(controller->RegisterFolder(""));

    using namespace std::string_literals;
    const struct
    {
        uint32_t code;
        std::string input;
    } expected[] = {
        {0x222000, "\x01\0\0\0"s},
        {0x222000, "\0\0\0\0"s},
        {0x222004, "/\0d\0a\0t\0a\0/\0a\0\0\0"s},
        {0x22200C, "\x2D\x4E.\0e\0x\0e\0\0\0"s},
        {0x222008, ""s},
        {0x222004, "\0\0"s},
    };
    ASSERT_EQ(m_Fake.requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_Fake.requests[i].device, 7);
        EXPECT_EQ(m_Fake.requests[i].code, expected[i].code);
        EXPECT_EQ(m_Fake.requests[i].input, expected[i].input);
    }

    EXPECT_FALSE(controller->RegisterFolder(nullptr));
    EXPECT_FALSE(controller->RegisterProcessByName(nullptr));
    EXPECT_EQ(m_Fake.requests.size(), std::size(expected));
    m_Fake.accept = false;
    EXPECT_FALSE(controller->EnableFilter(true));

    delete controller;
    EXPECT_EQ(m_Fake.closed, std::vector<int>{7});
    // The next instance opens the device again.
    EXPECT_NE(UFsFilterController::Instance(), nullptr);
    EXPECT_EQ(m_Fake.opened.size(), 2u);
}

TEST_F(FsFilterControllerTest, MissingDeviceMakesEveryOperationFalse)
{
    m_Fake.deviceMissing = true;
    UFsFilterController* controller = UFsFilterController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->EnableFilter(true));
    EXPECT_FALSE(controller->RegisterFolder("/data"));
    EXPECT_FALSE(controller->RegisterProcess());
    EXPECT_FALSE(controller->RegisterProcessByName("a"));
    EXPECT_TRUE(m_Fake.requests.empty());
    UFsFilterController::ResetForTesting();
    EXPECT_TRUE(m_Fake.closed.empty());
}

TEST_F(FsFilterControllerTest, DevicePathIsASettingAndTheDeviceIsShared)
{
    ScopedTempDir dir;
    const std::string ini = dir / "envconfig.ini";
    WriteWholeFile(ini, "[CONFIG]\nFsFilterControlDevice=/dev/other_filter\n");
    UZufBaseConfigManager::GetEnvironmentConfig()->BindProfileFile(ini.c_str());
    UFsFilterController::Instance();
    // A second controller uses the device the first one opened.
    {
        UFsFilterController second;
        EXPECT_EQ(m_Fake.opened, std::vector<std::string>{"/dev/other_filter"});
        EXPECT_TRUE(second.RegisterProcess());
    }
    // Its end closed the shared device.
    EXPECT_EQ(m_Fake.closed, std::vector<int>{7});
    EXPECT_FALSE(UFsFilterController::Instance()->RegisterProcess());
}

TEST_F(FsFilterControllerTest, WithoutTheDriverTheRealDeviceIsMissing)
{
    UFsFilterController::SetTransportForTesting(nullptr);
    ScopedTempDir dir;
    const std::string ini = dir / "envconfig.ini";
    WriteWholeFile(ini, "[CONFIG]\nFsFilterControlDevice=" + (dir / "no_such_device") + "\n");
    UZufBaseConfigManager::GetEnvironmentConfig()->BindProfileFile(ini.c_str());
    UFsFilterController* controller = UFsFilterController::Instance();
    EXPECT_FALSE(controller->EnableFilter(true));
    EXPECT_FALSE(controller->RegisterFolder("/data"));
    EXPECT_FALSE(controller->RegisterProcess());
    EXPECT_FALSE(controller->RegisterProcessByName("a"));
}
} // namespace
