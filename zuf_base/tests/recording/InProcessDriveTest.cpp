// The emulated recorder installed in the test's own process: its entries
// behave as the driver program's do.

#include "InProcessDrive.h"
#include "OstrefelBackend.h"
#include "ScsiMMC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Answers every command with a fixed outcome and fills the buffer it is
// given; counts what reached it.
class ScriptedBackend : public OstrefelBackend
{
public:
    uint32_t AdapterCount() override { return 2; }
    uint8_t TargetCount(uint8_t adapter) override { return adapter == 1 ? 3 : 0; }
    bool Rescan() override { return true; }
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override
    {
        ++executed;
        lastDevice = deviceId;
        if (command.data != nullptr)
            std::memset(command.data, 0xAB, command.dataLength);
        return outcome;
    }
    DeviceOutcome outcome{true, 0, 0};
    int executed = 0;
    uint32_t lastDevice = 0;
};
} // namespace

class InProcessDriveTest : public ::testing::Test
{
protected:
    void TearDown() override { scsiResetForTesting(); }
};

TEST_F(InProcessDriveTest, EntriesReachTheBackEnd)
{
    ScriptedBackend backend;
    ostrefel::InProcessDrive drive(backend);
    MMCDrvEntry* table = GetMMCDrvEntry();
    uint32_t adapters = 0;
    EXPECT_EQ(table->GetHANum(&adapters), 1);
    EXPECT_EQ(adapters, 2u);
    uint8_t targets = 0;
    EXPECT_EQ(table->GetTargetNum(1, &targets), 1);
    EXPECT_EQ(targets, 3);
    EXPECT_EQ(table->RescanBus(), 1);
    EXPECT_EQ(table->ResetBus(0x00010002), 1);
    EXPECT_EQ(table->Rezero(0x00010002), 1);

    const uint8_t cdb[6] = {0x12, 0, 0, 0, 96, 0};
    std::vector<uint8_t> data(96);
    uint32_t transferred = 7;
    backend.outcome = DeviceOutcome{true, 0, 96};
    EXPECT_EQ(table->ExecCmd(0x00010002, cdb, 6, 0, SCSI_DIR_IN, data.data(), 96, &transferred), 1);
    EXPECT_EQ(backend.lastDevice, 0x00010002u);
    EXPECT_EQ(transferred, 96u);
    EXPECT_EQ(table->GetStatus(), 0);

    backend.outcome = DeviceOutcome{true, 2, 0};
    EXPECT_EQ(table->ExecCmd(0, cdb, 6, 0, SCSI_DIR_IN, data.data(), 96, &transferred), 0);
    EXPECT_EQ(transferred, 0u);
    EXPECT_EQ(table->GetStatus(), 2) << "check condition";
}

TEST_F(InProcessDriveTest, RefusesWhatTheProgramWouldRefuse)
{
    ScriptedBackend backend;
    ostrefel::InProcessDrive drive(backend);
    MMCDrvEntry* table = GetMMCDrvEntry();
    uint8_t cdb[17] = {0x28};
    std::vector<uint8_t> data(2048);
    uint32_t transferred = 7;
    // A CDB over 16 bytes, or a data phase without a buffer, never reaches
    // the back end and leaves the status "busy".
    EXPECT_EQ(table->ExecCmd(0, cdb, 17, 0, SCSI_DIR_IN, data.data(), 2048, &transferred), 0);
    EXPECT_EQ(table->ExecCmd(0, cdb, 10, 0, SCSI_DIR_IN, nullptr, 2048, &transferred), 0);
    EXPECT_EQ(backend.executed, 0);
    EXPECT_EQ(transferred, 0u);
    EXPECT_EQ(table->GetStatus(), 2);

    // A back end that claims more than was asked for is cut to the request.
    backend.outcome = DeviceOutcome{true, 0, 1u << 20};
    EXPECT_EQ(table->ExecCmd(0, cdb, 10, 0, SCSI_DIR_IN, data.data(), 2048, &transferred), 1);
    EXPECT_EQ(transferred, 2048u);
}

TEST_F(InProcessDriveTest, RemovingItLeavesTheIdleTable)
{
    ScriptedBackend backend;
    {
        ostrefel::InProcessDrive drive(backend);
    }
    uint32_t adapters = 0;
    EXPECT_EQ(GetMMCDrvEntry()->GetHANum(&adapters), 0);
    const uint8_t cdb[6] = {0x00};
    uint32_t transferred = 0;
    EXPECT_EQ(GetMMCDrvEntry()->ExecCmd(0, cdb, 6, 0, SCSI_DIR_IN, nullptr, 0, &transferred), 0);
    EXPECT_EQ(backend.executed, 0);
}
