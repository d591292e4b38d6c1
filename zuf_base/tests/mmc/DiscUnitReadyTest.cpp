// Waiting for a drive to become ready: which failures are waited out, how
// often the drive is asked, and the drive the letter stands for.

#include "DiscUnitReady.h"
#include "RecordingDrive.h"
#include "UDrvSymbol.h"

#include <gtest/gtest.h>

namespace
{
// The letter must be mapped to kDriveId in UDrvSymbol before the call under test, because the
// commands are checked for that id and not for the letter.
constexpr char kLetter = 'Q';
constexpr uint32_t kDriveId = 0x00030004;

int g_ReadySleeps = 0;
uint32_t g_SleptMs = 0;

void ReadyCountSleep(uint32_t ms)
{
    ++g_ReadySleeps;
    g_SleptMs += ms;
}

struct ReadyCase
{
    const char* what;
    RecordingDrive::Sense sense; // of each failed TEST UNIT READY
    int32_t status;              // the failed command's status
    int failures;                // TEST UNIT READY fails this often, then succeeds
    int32_t tries;
    bool ready;
    // A sleep falls only between two tries. In "never ready", five failed tries give four sleeps,
    // because nothing follows the last one.
    int sleeps;
    size_t commands;
};

// "no medium" would succeed on its sixth try, but the wait ends after one command, so that sense
// data counts as final. "no tries" sends nothing and reports not ready.
const ReadyCase kCases[] = {
    {"ready at once", {}, 0, 0, 3, true, 0, 1},
    {"becoming ready", {2, 0x04, 0x01}, 2, 2, 3, true, 2, 3},
    {"medium changed", {6, 0x28, 0x00}, 0, 1, 3, true, 1, 2},
    {"reset", {6, 0x29, 0x00}, 0, 1, 3, true, 1, 2},
    {"busy", {0x0B, 0x47, 0x00}, 2, 1, 3, true, 1, 2},
    {"no medium", {2, 0x3A, 0x00}, 0, 5, 3, false, 0, 1},
    {"never ready", {2, 0x04, 0x01}, 2, 100, 5, false, 4, 5},
    {"no tries", {}, 0, 0, 0, false, 0, 0},
};

class DiscUnitReadyTest : public ::testing::TestWithParam<ReadyCase>
{
protected:
    void SetUp() override
    {
        UDrvSymbol::Instance()->GetDiscDrvId(kLetter, &m_SavedId);
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, kDriveId);
        g_ReadySleeps = 0;
        g_SleptMs = 0;
        DiscUnitReadySetSleepForTesting(&ReadyCountSleep);
    }
    void TearDown() override
    {
        DiscUnitReadySetSleepForTesting(nullptr);
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, m_SavedId);
    }

    uint32_t m_SavedId = 0;
};

TEST_P(DiscUnitReadyTest, WaitsOutOnlyADriveOnItsWayToReady)
{
    const ReadyCase& c = GetParam();
    RecordingDrive drive;
    int calls = 0;
    // Sense and status are set before the failure is returned, because they are asked for
    // afterwards. REQUEST SENSE is answered by RecordingDrive itself and does not advance calls.
    // With failures at 2, calls 0 and 1 fail and the third succeeds.
    drive.respond = [&](const RecordingDrive::Command&, void*, uint32_t*) {
        if (calls++ < c.failures)
        {
            drive.sense = c.sense;
            drive.status = c.status;
            return 0;
        }
        drive.sense = {};
        drive.status = 0;
        return 1;
    };
    EXPECT_EQ(c.ready, DiscTestUnitReady(kLetter, c.tries));
    EXPECT_EQ(c.sleeps, g_ReadySleeps);
    // Ties the count to the length of each wait: two sleeps must add up to 2000 ms.
    EXPECT_EQ(1000u * static_cast<uint32_t>(c.sleeps), g_SleptMs);
    const std::vector<RecordingDrive::Command> commands = drive.Commands();
    ASSERT_EQ(c.commands, commands.size());
    for (const RecordingDrive::Command& command : commands)
    {
        EXPECT_EQ(0x00, command.cdb[0]);
        EXPECT_EQ(kDriveId, command.deviceId);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscUnitReadyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadyCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "medium changed" becomes "medium_changed".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });
} // namespace
