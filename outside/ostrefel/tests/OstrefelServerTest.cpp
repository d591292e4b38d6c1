/*
 * Tests HandleRequest on a block held in an ordinary vector, so neither shared memory nor
 * semaphores are involved. Put and ExecuteRequest lay out a request, a scripted back end notes
 * what reaches it and returns a chosen outcome, and Get reads the reply from the same block. The
 * status variable is passed to successive calls because it carries the last command's status to a
 * later status request.
 */
#include "OstrefelServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A back end that records what reaches it and answers as scripted.
class ScriptedBackend : public OstrefelBackend
{
public:
    uint32_t AdapterCount() override { return 3; }
    // Adding 4 makes the reply depend on the adapter asked for, so a wrong index shows up as a
    // wrong count.
    uint8_t TargetCount(uint8_t adapter) override { return static_cast<uint8_t>(adapter + 4); }
    bool Rescan() override { return true; }
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override
    {
        ++calls;
        lastDevice = deviceId;
        lastCdb.assign(command.cdb, command.cdb + command.cdbLength);
        // Filling the whole data phase touches each byte the request claims, up to the end of the
        // block for the largest one.
        if (command.dataLength != 0)
            std::memset(command.data, 0x5A, command.dataLength);
        return outcome;
    }

    int calls = 0;
    uint32_t lastDevice = 0;
    std::vector<uint8_t> lastCdb;
    DeviceOutcome outcome{true, 0, 0};
};

void Put(std::vector<uint8_t>& block, uint32_t offset, uint32_t value)
{
    // memcpy uses the machine's own byte order, which matches the block's layout on a
    // little-endian host, and puts no alignment demand on the offset.
    std::memcpy(block.data() + offset, &value, 4);
}

uint32_t Get(const std::vector<uint8_t>& block, uint32_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, block.data() + offset, 4);
    return value;
}

std::vector<uint8_t> ExecuteRequest(uint32_t cdbLength, uint32_t dataLength, uint32_t direction = 1)
{
    std::vector<uint8_t> block(ostrefel::kMappingSize, 0);
    Put(block, 0, 4);
    Put(block, 4, 1u << 16 | 2);
    block[8] = 0x12;
    Put(block, 24, cdbLength);
    Put(block, 28, direction);
    Put(block, 32, dataLength);
    // A leftover value in the transferred field shows whether the handler really overwrites it,
    // even when the request fails.
    Put(block, 36, 0xDEAD);
    return block;
}
} // namespace

TEST(OstrefelServerTest, BusCommandsAnswerInTheirPlaces)
{
    ScriptedBackend backend;
    uint8_t status = 0;
    std::vector<uint8_t> block(ostrefel::kMappingSize, 0);

    Put(block, 0, 2);
    ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
    EXPECT_EQ(Get(block, 4), 3u);
    EXPECT_EQ(Get(block, 40), 1u);

    Put(block, 0, 1);
    block[4] = 2;
    ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
    // The adapter number goes in at byte 4 and its target count comes back in byte 5: adapter 2
    // gives 2 + 4 = 6.
    EXPECT_EQ(block[5], 6);
    EXPECT_EQ(Get(block, 40), 1u);

    Put(block, 0, 0);
    EXPECT_FALSE(ostrefel::HandleRequest(block.data(), backend, status)) << "quit needs no reply";

    Put(block, 0, 77);
    ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
    // An unknown command still gets a reply, with result 0, so the other side is not left waiting.
    EXPECT_EQ(Get(block, 40), 0u);
}

TEST(OstrefelServerTest, ExecuteReachesTheDeviceAndStatusFollows)
{
    struct Case
    {
        DeviceOutcome outcome;
        uint32_t result;
        uint32_t transferred;
        uint32_t status;
    };
    const Case cases[] = {
        {{true, 0, 96}, 1, 96, 0},
        {{true, 0, 70000}, 1, 96, 0}, // a back end over-reporting is clamped to the request
        {{true, 2, 0}, 0, 0, 2},      // check condition
        {{false, 0, 0}, 0, 0, 2},     // never reached the device
    };
    for (const Case& c : cases)
    {
        ScriptedBackend backend;
        backend.outcome = c.outcome;
        uint8_t status = 0;
        std::vector<uint8_t> block = ExecuteRequest(6, 96);
        ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
        EXPECT_EQ(backend.calls, 1);
        EXPECT_EQ(backend.lastDevice, 1u << 16 | 2);
        ASSERT_EQ(backend.lastCdb.size(), 6u);
        EXPECT_EQ(backend.lastCdb[0], 0x12);
        EXPECT_EQ(Get(block, 40), c.result);
        EXPECT_EQ(Get(block, 36), c.transferred);

        // Command 5 asks for the status kept from the command just run. A command that was never
        // delivered reads as 2, like a check condition.
        Put(block, 0, 5);
        ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
        EXPECT_EQ(Get(block, 40), c.status);
    }
}

TEST(OstrefelServerTest, RequestsBeyondTheBlockNeverReachTheDevice)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {17, 0}, {0, 0}, {0xFFFFFFFF, 8}, {6, ostrefel::kDataMax + 1}, {6, 0xFFFFFFFF},
    };
    for (const auto& [cdbLength, dataLength] : cases)
    {
        ScriptedBackend backend;
        uint8_t status = 0;
        std::vector<uint8_t> block = ExecuteRequest(cdbLength, dataLength);
        ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
        EXPECT_EQ(backend.calls, 0) << cdbLength << " " << dataLength;
        EXPECT_EQ(Get(block, 40), 0u);
        EXPECT_EQ(Get(block, 36), 0u);
        EXPECT_EQ(status, 2);
    }
    ScriptedBackend backend;
    uint8_t status = 0;
    // Both limits at once: 16 CDB bytes and 66581 data bytes, which end exactly at 44 + 66581 =
    // 66625.
    std::vector<uint8_t> block = ExecuteRequest(16, ostrefel::kDataMax);
    ASSERT_TRUE(ostrefel::HandleRequest(block.data(), backend, status));
    EXPECT_EQ(backend.calls, 1) << "the largest request that fits is served";
}
