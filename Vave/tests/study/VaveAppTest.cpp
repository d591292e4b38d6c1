// The contrast program's framework application and its measurement entry,
// each run in a fresh child process (the framework's services start once
// per process), and the region records the measurement package is given.

#include "AppConfigSupport.h"
#include "UEnvironmentConfig.h"
#include "UMsgManager.h"
#include "URegionDcmFormat.h"
#include "UVelmoraMachine.h"
#include "UVelmoraVaveApp.h"
#include "UVelmoraVaveApplication.h"
#include "UZufMsgLoopTrigger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Counts what reaches object 2471.
class ManagerStandIn : public UObject
{
public:
    ManagerStandIn() : UObject(nullptr, 2471) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 26114 && msg->WParam == 1 && msg->LParam == 0)
            ++entries;
    }
    int entries = 0;
};

class VaveAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WriteAppConfiguration(m_Dir.Path());
    }
    void BindConfiguration() const
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Dir.Path() + "/envconfig.ini").c_str());
    }
    ScopedTempDir m_Dir;
};
} // namespace

// A second creation is refused; the application is the platform's too; a
// destruction clears both, and one without an application still shuts the
// services down, after which the program could start again.
TEST_F(VaveAppTest, CreateAndDestroy)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            DestroyVelmoraVaveApp();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraVaveApp(&trigger));
            UVelmoraVaveApp* app = g_pVelmoraVaveApp;
            CHILD_CHECK(app != nullptr);
            CHILD_CHECK(pZufApp == app);
            CHILD_CHECK(app->GetSysState() == 1);
            CHILD_CHECK(app->GetVelmoraMachine() != nullptr);
            CHILD_CHECK(!CreateVelmoraVaveApp(&trigger));
            CHILD_CHECK(g_pVelmoraVaveApp == app);
            DestroyVelmoraVaveApp();
            CHILD_CHECK(g_pVelmoraVaveApp == nullptr);
            CHILD_CHECK(pZufApp == nullptr);
            UMsgManager::ResetForTesting();
            CHILD_CHECK(CreateVelmoraVaveApp(&trigger));
            DestroyVelmoraVaveApp();
            // Ends without the process's destructors: the Qt application of
            // the test program is not this child's to end.
            std::fprintf(stderr, "app runs done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "app runs done");
}

// The first entry makes the one measurement application (the measurement
// manager, object 2471, under it); every entry sends 26114 with wParam 1
// to object 2471.
TEST_F(VaveAppTest, EnteringMeasurement)
{
    EXPECT_EXIT(
        {
            BindConfiguration();
            UZufMsgLoopTrigger trigger;
            CHILD_CHECK(CreateVelmoraVaveApp(&trigger));
            UVelmoraMachine* machine = g_pVelmoraVaveApp->GetVelmoraMachine();
            EnterVaveMeasurement(g_pVelmoraVaveApp);
            auto* application = dynamic_cast<UVelmoraVaveApplication*>(machine->GetVelmoraApplication());
            CHILD_CHECK(application != nullptr);
            CHILD_CHECK(application->ChildWithId(2471) != nullptr);
            EnterVaveMeasurement(g_pVelmoraVaveApp);
            CHILD_CHECK(machine->GetVelmoraApplication() == application);
            DestroyVelmoraVaveApp();
            CHILD_CHECK(!UObject::IsObjectExistent(2471));

            // With an application in place only the entry is sent.
            UMsgManager::ResetForTesting();
            CHILD_CHECK(CreateVelmoraVaveApp(&trigger));
            machine = g_pVelmoraVaveApp->GetVelmoraMachine();
            auto* placed = new UVelmoraApplicationBase(nullptr);
            machine->SetVelmoraApplication(placed);
            ManagerStandIn manager;
            EnterVaveMeasurement(g_pVelmoraVaveApp);
            EnterVaveMeasurement(g_pVelmoraVaveApp);
            CHILD_CHECK(manager.entries == 2);
            CHILD_CHECK(machine->GetVelmoraApplication() == placed);
            DestroyVelmoraVaveApp();
            // Ends without the process's destructors: the Qt application of
            // the test program is not this child's to end.
            std::fprintf(stderr, "entries done\n");
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "entries done");
}

// Two regions give two records identified by 1 and 2 (little-endian, then
// eight zero bytes), of type 0, with their rectangles and both scales
// (Physical Delta X along a row, Physical Delta Y down a column).
TEST(VaveAppRegions, RecordsOfTheRegions)
{
    URegionDcmFormat first;
    first.RegionLocationMinX0 = 0;
    first.RegionLocationMinY0 = 0;
    first.RegionLocationMaxX1 = 511;
    first.RegionLocationMaxY1 = 599;
    first.PhysicalDeltaX = 0.015;
    first.PhysicalDeltaY = 0.04;
    URegionDcmFormat second = first;
    second.RegionLocationMinX0 = 512;
    second.RegionLocationMaxX1 = 1023;
    second.PhysicalDeltaX = 0.02;
    second.PhysicalDeltaY = 0.02;
    const std::vector<UImgRegionInfo> records = UVelmoraVaveApplication::MakeRegionRecords({first, second});
    ASSERT_EQ(records.size(), 2U);
    for (size_t i = 0; i < 2; ++i)
    {
        unsigned char expected[16] = {};
        expected[0] = static_cast<unsigned char>(i + 1);
        EXPECT_EQ(std::memcmp(records[i].m_ImgId.BytePointer(), expected, 16), 0) << i;
        EXPECT_EQ(records[i].m_nImgType, 0);
    }
    EXPECT_EQ(records[0].m_BoundRect, URect(0, 0, 511, 599));
    EXPECT_EQ(records[1].m_BoundRect, URect(512, 0, 1023, 599));
    EXPECT_FLOAT_EQ(records[0].m_fDistanceScale, 0.015F);
    EXPECT_FLOAT_EQ(records[1].m_fDistanceScale, 0.02F);
    EXPECT_EQ(records[0].m_DistanceScaleY, 0.04F);
    EXPECT_EQ(records[1].m_DistanceScaleY, 0.02F);
    EXPECT_TRUE(UVelmoraVaveApplication::MakeRegionRecords({}).empty());
}

