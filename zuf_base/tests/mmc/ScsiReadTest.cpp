/*
 * Checks how the read functions go on after short transfers and temporary failures, and how
 * scsiRead chooses between READ(10) and READ CD. Each case scripts a new RecordingDrive with one
 * reply per expected attempt, makes the calls, and then compares the commands sent with the
 * attempts listed. The data of the replies is joined on the way, so the caller's buffer can be
 * checked against it.
 */
#include "RecordingDrive.h"
#include "ScsiMMC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr ScsiImpUse kReadDevice{0, 3};
// Small blocks keep the numbers easy to follow: four of them are 64 bytes.
constexpr uint32_t kBlock = 16;

// Consecutive values, so the parts of a split transfer can be written as one run: Bytes(16, 1)
// followed by Bytes(48, 17) equals Bytes(64, 1).
std::vector<uint8_t> Bytes(size_t size, uint8_t first)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Bytes 2 to 5, highest first. The casts keep the shift by 24 out of the sign bit of an int.
uint32_t Address(const RecordingDrive::Command& c)
{
    return (uint32_t(c.cdb[2]) << 24) | (uint32_t(c.cdb[3]) << 16) | (uint32_t(c.cdb[4]) << 8) | c.cdb[5];
}

// Fits READ(10) alone, with its count in bytes 7 and 8; READ CD has a three-byte count that starts
// at byte 6.
uint32_t Count10(const RecordingDrive::Command& c)
{
    return (uint32_t(c.cdb[7]) << 8) | c.cdb[8];
}

// One scripted reply and the command that must have fetched it. The number of attempts in a case
// is also the exact number of commands expected.
struct Attempt
{
    bool ok;
    int64_t transferred;               // of a successful attempt
    RecordingDrive::Sense sense;       // of a failed attempt
    uint32_t expectedAddress;          // asked for by this attempt
    uint32_t expectedCount;
    uint32_t expectedLength;
};

struct ReadCase
{
    const char* name;
    std::vector<Attempt> attempts;
    int32_t result;
};

// Reads of 4 blocks of 16 bytes at block 100.
TEST(ScsiReadTest, Read10TriesAgainForWhatIsMissingAndWhileNotReady)
{
    // After 32 of 64 bytes the next request is for block 102, 2 blocks and 32 bytes. Sense key 2
    // with code 0x04 and key 4 with code 0x3E lead to another try, while key 6 with code 0x04 does
    // not. Four attempts in a row without progress end the read with 0. A count of 1000 for 64
    // bytes asked is taken as complete.
    const std::vector<ReadCase> cases = {
        {"whole at once", {{true, 64, {}, 100, 4, 64}}, 1},
        {"one block, then the rest", {{true, 16, {}, 100, 4, 64}, {true, 48, {}, 101, 3, 48}}, 1},
        // Whole blocks move the address; the bytes of a part block are
        // asked for again with the rest.
        {"part of a block is asked for again",
         {{true, 10, {}, 100, 4, 64}, {true, 30, {}, 100, 4, 54}, {true, 24, {}, 101, 3, 24}},
         1},
        {"nothing moved four times", {{true, 0, {}, 100, 4, 64}, {true, 0, {}, 100, 4, 64},
                                      {true, 0, {}, 100, 4, 64}, {true, 0, {}, 100, 4, 64}},
         0},
        {"not ready, then ready", {{false, 0, {2, 0x04, 0x01}, 100, 4, 64}, {true, 64, {}, 100, 4, 64}}, 1},
        {"not configured yet, then ready", {{false, 0, {4, 0x3E, 0x00}, 100, 4, 64}, {true, 64, {}, 100, 4, 64}},
         1},
        {"partly, not ready, the rest",
         {{true, 32, {}, 100, 4, 64}, {false, 0, {2, 0x04, 0x07}, 102, 2, 32}, {true, 32, {}, 102, 2, 32}},
         1},
        {"not ready four times",
         {{false, 0, {2, 0x04, 0x01}, 100, 4, 64}, {false, 0, {2, 0x04, 0x01}, 100, 4, 64},
          {false, 0, {2, 0x04, 0x01}, 100, 4, 64}, {false, 0, {2, 0x04, 0x01}, 100, 4, 64}},
         0},
        {"a read error ends at once", {{false, 0, {3, 0x11, 0x00}, 100, 4, 64}}, 0},
        {"not ready with another key ends at once", {{false, 0, {6, 0x04, 0x01}, 100, 4, 64}}, 0},
        {"a driver counting more than asked ends the read", {{true, 1000, {}, 100, 4, 64}}, 1},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingDrive drive;
        uint8_t first = 1;
        std::vector<uint8_t> expected;
        for (const Attempt& a : c.attempts)
        {
            // A failed attempt moves no data, so it adds nothing to the expected bytes.
            if (!a.ok)
            {
                drive.QueueFailure(a.sense);
                continue;
            }
            const std::vector<uint8_t> data = Bytes(a.transferred > 0 ? size_t(a.transferred) : 0, first);
            // Gives each reply a different start value, so data stored at the wrong place or taken
            // from the wrong reply does not match by chance.
            first = static_cast<uint8_t>(first + 100);
            drive.Queue({1, data, a.transferred});
            expected.insert(expected.end(), data.begin(), data.end());
        }
        // Four blocks and a guard area that must stay untouched.
        std::vector<uint8_t> buffer(64 + 32, 0xEE);
        EXPECT_EQ(scsiRead10(kReadDevice, 100, 4, kBlock, buffer.data()), c.result);

        const std::vector<RecordingDrive::Command> sent = drive.Commands();
        // Stops here on a wrong count, because the loop uses the same index for both lists.
        ASSERT_EQ(sent.size(), c.attempts.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(sent[i].cdb[0], 0x28);
            EXPECT_EQ(Address(sent[i]), c.attempts[i].expectedAddress);
            EXPECT_EQ(Count10(sent[i]), c.attempts[i].expectedCount);
            EXPECT_EQ(sent[i].dataLength, c.attempts[i].expectedLength);
        }
        if (c.result == 1)
        {
            // Cuts the reply of 1000 bytes to the four blocks asked for; the other successful
            // cases add up to 64 anyway.
            expected.resize(64);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
        }
        EXPECT_TRUE(std::all_of(buffer.begin() + 64, buffer.end(), [](uint8_t b) { return b == 0xEE; }));
    }
}

TEST(ScsiReadTest, ReadCdAsksForUserDataAndRetriesLikeRead10)
{
    RecordingDrive drive;
    drive.Queue({1, Bytes(16, 1), 16});
    drive.Queue({1, Bytes(48, 17), 48});
    std::vector<uint8_t> buffer(64);
    EXPECT_EQ(scsiReadCD(kReadDevice, 0x00ABCDEF, 4, kBlock, buffer.data()), 1);
    const std::vector<RecordingDrive::Command> sent = drive.Commands();
    ASSERT_EQ(sent.size(), 2u);
    // One block arrived, so the address goes from 0xABCDEF to 0xABCDF0, with a carry into the
    // upper digit, and the count from 4 to 3.
    const std::vector<uint8_t> second{0xBE, 0x00, 0x00, 0xAB, 0xCD, 0xF0, 0x00, 0x00, 0x03, 0x10, 0x00, 0x00};
    EXPECT_EQ(sent[1].cdb, second);
    EXPECT_EQ(sent[1].dataLength, 48u);
    EXPECT_EQ(buffer, Bytes(64, 1));
}

// Which commands scsiRead sends over several calls, and which method it then
// keeps for the rest of the process.
TEST(ScsiReadTest, TheFirstMethodThatWorksIsRemembered)
{
    // One scsiRead call with its scripted replies and the operation codes it may send, in order.
    struct Call
    {
        std::vector<RecordingDrive::Reply> replies;
        int32_t result;
        std::vector<uint8_t> opsSent;
    };
    struct Case
    {
        const char* name;
        std::vector<Call> calls;
    };
    const RecordingDrive::Reply ok{1, {}, -1};
    const RecordingDrive::Reply fail{0, {}, -1};
    // After READ(10) has failed and READ CD has worked, later calls send 0xBE alone, and a later
    // failure does not bring the other method back. If both fail, nothing is remembered and the
    // next call starts with 0x28 again.
    const std::vector<Case> cases = {
        {"READ(10) works", {{{ok}, 1, {0x28}}, {{ok}, 1, {0x28}}, {{fail}, 0, {0x28}}}},
        {"READ CD works", {{{fail, ok}, 1, {0x28, 0xBE}}, {{ok}, 1, {0xBE}}, {{fail}, 0, {0xBE}}}},
        {"nothing works yet", {{{fail, fail}, 0, {0x28, 0xBE}}, {{ok}, 1, {0x28}}, {{ok}, 1, {0x28}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingDrive drive; // also forgets the method of the case before
        for (const Call& call : c.calls)
        {
            // Keeps the remembered method but drops the commands of the previous call, so that
            // opsSent covers a single call.
            drive.ClearLog();
            drive.sense = {3, 0x11, 0x00}; // a failure that is not tried again
            for (const RecordingDrive::Reply& reply : call.replies)
                drive.Queue(reply);
            std::vector<uint8_t> buffer(2 * kBlock);
            EXPECT_EQ(scsiRead(kReadDevice, 7, 2, kBlock, buffer.data()), call.result);
            std::vector<uint8_t> ops;
            for (const RecordingDrive::Command& sent : drive.Commands())
                ops.push_back(sent.cdb[0]);
            EXPECT_EQ(ops, call.opsSent);
        }
    }
}
} // namespace
