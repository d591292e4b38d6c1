/*
 * Drives the emulated recorder with raw command blocks, as a host would, and checks the reply
 * bytes, the status and the sense data. The fixture gives each test its own temporary folder with
 * one image file; Open builds a recorder of 1000 blocks over it, and Run, Write, Sense and
 * TrackInfo wrap the commands. Recorder state carries over from one command to the next, so the
 * order of calls within a test matters.
 */
#include "EmulatedRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr uint32_t kBlock = 2048;

// Reads a big-endian word, the byte order of SCSI replies. The top byte is widened before the
// shift, since a value of 0x80 or more shifted by 24 as an int would reach the sign bit. Four
// bytes must exist from the given offset.
uint32_t BE32(const std::vector<uint8_t>& d, size_t at)
{
    return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
           static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
}

// An emulated recorder over an image in a fresh temporary folder.
class EmulatedRecorderTest : public ::testing::Test
{
protected:
    EmulatedRecorderTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrefel_emu_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer.
        m_Dir = ::mkdtemp(pattern.data());
    }
    ~EmulatedRecorderTest() override { std::filesystem::remove_all(m_Dir); }

    std::unique_ptr<EmulatedRecorder> Open(uint16_t profile, uint32_t prerecordedBlocks = 0)
    {
        const std::string image = m_Dir + "/disc.img";
        // With zero blocks nothing is written here, and an image left by an earlier call in the
        // same test stays. Tests that need a fresh disc for each case delete the file first. The
        // inner scope closes the stream, so the blocks are on file before the recorder opens it.
        if (prerecordedBlocks != 0)
        {
            std::ofstream out(image, std::ios::binary);
            std::vector<char> blocks(static_cast<size_t>(prerecordedBlocks) * kBlock, 'P');
            out.write(blocks.data(), static_cast<std::streamsize>(blocks.size()));
        }
        EmulatedRecorder::Config config;
        config.imagePath = image;
        config.profile = profile;
        config.capacityBlocks = 1000;
        auto recorder = std::make_unique<EmulatedRecorder>(config);
        EXPECT_TRUE(recorder->IsOpen());
        return recorder;
    }

    // Runs a command; the reply (or what was sent) is in data.
    static DeviceOutcome Run(EmulatedRecorder& drive, std::vector<uint8_t> cdb, std::vector<uint8_t>& data,
                             uint32_t direction = 1)
    {
        DeviceCommand command;
        command.cdb = cdb.data();
        command.cdbLength = static_cast<uint32_t>(cdb.size());
        command.direction = direction;
        // An empty vector becomes a null pointer with length 0, which is how the tests send a
        // command without a data phase.
        command.data = data.empty() ? nullptr : data.data();
        command.dataLength = static_cast<uint32_t>(data.size());
        return drive.Execute(0, command);
    }

    // Sends WRITE(10): the block address is big-endian in bytes 2 to 5 and the block count in
    // bytes 7 and 8. The data vector must match that count, so it is sized as count times 2048.
    // The final 0 is the direction, host to device.
    static DeviceOutcome Write(EmulatedRecorder& drive, uint32_t address, uint16_t count, uint8_t fill)
    {
        std::vector<uint8_t> data(static_cast<size_t>(count) * kBlock, fill);
        return Run(drive,
                   {0x2A, 0, static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
                    static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), 0,
                    static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count), 0},
                   data, 0);
    }

    // Fetches the sense data and reduces it to sense key, additional code and qualifier. The
    // buffer starts as 0xFF so that bytes the drive leaves unwritten cannot pass for the zeros of
    // "no error".
    static std::vector<uint8_t> Sense(EmulatedRecorder& drive)
    {
        std::vector<uint8_t> sense(18, 0xFF);
        EXPECT_EQ(Run(drive, {0x03, 0, 0, 0, 18, 0}, sense).status, 0);
        return {static_cast<uint8_t>(sense[2] & 0x0F), sense[12], sense[13]};
    }

    // READ TRACK INFORMATION with address type 1, so byte 5 is a track number. 0xFF asks for the
    // invisible track, the one still open for writing.
    static std::vector<uint8_t> TrackInfo(EmulatedRecorder& drive, uint8_t track)
    {
        std::vector<uint8_t> info(48, 0);
        EXPECT_EQ(Run(drive, {0x52, 1, 0, 0, 0, track, 0, 0, 48, 0}, info).status, 0);
        return info;
    }

    std::string m_Dir;
};
} // namespace

TEST_F(EmulatedRecorderTest, IdentifiesAsAnMmcDeviceWithItsProfile)
{
    for (uint16_t profile : {0x08, 0x09, 0x0A, 0x10, 0x11, 0x13, 0x14, 0x1A, 0x1B, 0x00})
    {
        auto drive = Open(static_cast<uint16_t>(profile));
        std::vector<uint8_t> inquiry(96, 0);
        ASSERT_EQ(Run(*drive, {0x12, 0, 0, 0, 96, 0}, inquiry).transferred, 96u);
        // The low five bits of the first INQUIRY byte are the device type; the bits above are
        // masked off.
        EXPECT_EQ(inquiry[0] & 0x1F, 5);
        std::vector<uint8_t> config(8, 0);
        ASSERT_EQ(Run(*drive, {0x46, 0, 0, 0, 0, 0, 0, 0, 8, 0}, config).status, 0);
        // The 8-byte GET CONFIGURATION header ends with the current profile, high byte first. An
        // empty drive reports 0.
        EXPECT_EQ(config[6] << 8 | config[7], profile);
    }
}

TEST_F(EmulatedRecorderTest, ReportsItsStateThroughSense)
{
    struct Case
    {
        uint16_t profile;
        uint32_t notReadyPolls;
        std::vector<uint8_t> cdb;
        std::vector<uint8_t> sense; // empty: the command succeeds
    };
    const Case cases[] = {
        {0x1A, 0, {0x00, 0, 0, 0, 0, 0}, {}},
        {0x00, 0, {0x00, 0, 0, 0, 0, 0}, {0x02, 0x3A, 0x00}},           // no medium
        {0x1A, 1, {0x00, 0, 0, 0, 0, 0}, {0x02, 0x04, 0x01}},           // becoming ready
        {0x1A, 0, {0xA3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x05, 0x20, 0x00}}, // unknown command
        {0x1A, 0, {0xA1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x05, 0x30, 0x05}}, // BLANK of a DVD+RW
        {0x0A, 0, {0xA1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},                 // BLANK of a CD-RW
        {0x11, 0, {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0x05, 0x21, 0x00}},      // read of a blank disc
        {0x10, 0, {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0x05, 0x30, 0x05}},      // write to a pressed disc
    };
    for (const Case& c : cases)
    {
        auto drive = Open(c.profile);
        drive->InjectNotReady(c.notReadyPolls);
        // READ(10) and WRITE(10) ask for one block and get a buffer of that size. The other
        // commands here carry no data.
        std::vector<uint8_t> data(c.cdb[0] == 0x28 || c.cdb[0] == 0x2A ? kBlock : 0);
        const DeviceOutcome outcome = Run(*drive, c.cdb, data, c.cdb[0] == 0x2A ? 0 : 1);
        EXPECT_TRUE(outcome.delivered);
        // Status 2 is CHECK CONDITION. The command still counts as delivered, because the drive
        // received it and refused it.
        EXPECT_EQ(outcome.status, c.sense.empty() ? 0 : 2) << std::hex << int(c.cdb[0]);
        const std::vector<uint8_t> clear{0, 0, 0};
        // Read straight after the command, since sense data describes the latest failure. A
        // command that succeeded must leave three zeros.
        EXPECT_EQ(Sense(*drive), c.sense.empty() ? clear : c.sense);
        if (c.notReadyPolls != 0)
        {
            // The single injected poll was used up by the first TEST UNIT READY, so the same
            // command now succeeds.
            EXPECT_EQ(Run(*drive, c.cdb, data).status, 0) << "ready after the injected polls";
        }
    }
}

TEST_F(EmulatedRecorderTest, RecordsTracksAndSessionsOnASequentialDisc)
{
    auto drive = Open(0x11);
    std::vector<uint8_t> info(32, 0);
    ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
    EXPECT_EQ(info[2] & 0x03, 0) << "blank";

    // Nothing is recorded yet, so the next writable address is 0 and block 5 would leave a gap.
    EXPECT_EQ(Write(*drive, 5, 1, 1).status, 2) << "a sequential disc is written at its next writable address";
    // The two writes join at block 20 and make one track of 30 blocks, filled with 1 and then with
    // 2. The fill values are checked at the end of the test.
    ASSERT_EQ(Write(*drive, 0, 20, 1).status, 0);
    ASSERT_EQ(Write(*drive, 20, 10, 2).status, 0);
    std::vector<uint8_t> none;
    ASSERT_EQ(Run(*drive, {0x35, 0, 0, 0, 0, 0, 0, 0, 0, 0}, none).status, 0);
    // Byte 2 of CLOSE TRACK/SESSION selects what is closed: 1 for the track, 2 for the session.
    // The track goes first.
    ASSERT_EQ(Run(*drive, {0x5B, 0, 1, 0, 0, 0, 0, 0, 0, 0}, none).status, 0); // close the track
    ASSERT_EQ(Run(*drive, {0x5B, 0, 2, 0, 0, 0, 0, 0, 0, 0}, none).status, 0); // close the session

    std::vector<uint8_t> first = TrackInfo(*drive, 1);
    // Bytes 8 to 11 hold the track's start address and bytes 24 to 27 its size in blocks.
    EXPECT_EQ(BE32(first, 8), 0u);
    EXPECT_EQ(BE32(first, 24), 30u);
    std::vector<uint8_t> open = TrackInfo(*drive, 0xFF);
    EXPECT_EQ(open[2], 2) << "the invisible track follows";
    EXPECT_EQ(open[3], 2) << "in the second session";
    EXPECT_EQ(BE32(open, 12), 30u) << "next writable address";
    // The capacity of 1000 less the 30 recorded blocks.
    EXPECT_EQ(BE32(open, 16), 970u) << "free blocks";

    ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
    EXPECT_EQ(info[2] & 0x03, 1) << "incomplete: another session may follow";
    EXPECT_EQ(info[4], 2);
    // Track numbers in the disc information are split: the low byte is in the first part of the
    // reply and the high byte several bytes later.
    EXPECT_EQ(info[10] << 8 | info[5], 2) << "the last session begins with the invisible track";
    EXPECT_EQ(info[11] << 8 | info[6], 2);

    // A second session of one track: the last session's first track is 2,
    // and the next session would begin with track 3.
    ASSERT_EQ(Write(*drive, 30, 5, 3).status, 0);
    ASSERT_EQ(Run(*drive, {0x5B, 0, 1, 0, 0, 0, 0, 0, 0, 0}, none).status, 0);
    ASSERT_EQ(Run(*drive, {0x5B, 0, 2, 0, 0, 0, 0, 0, 0, 0}, none).status, 0);
    ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
    EXPECT_EQ(info[4], 3);
    EXPECT_EQ(info[5], 3);
    EXPECT_EQ(BE32(TrackInfo(*drive, 2), 8), 30u);
    EXPECT_EQ(TrackInfo(*drive, 2)[3], 2) << "track 2 lies in session 2";

    std::vector<uint8_t> capacity(8, 0);
    ASSERT_EQ(Run(*drive, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, capacity).status, 0);
    // READ CAPACITY returns the address of the last block, not a count: 30 + 5 blocks are
    // recorded, so the last one is 34.
    EXPECT_EQ(BE32(capacity, 0), 34u) << "the last recorded block";
    EXPECT_EQ(BE32(capacity, 4), kBlock);

    std::vector<uint8_t> blocks(2 * kBlock, 0);
    // Blocks 19 and 20 lie on either side of the seam between the first two writes, so one read
    // must return both fill values.
    ASSERT_EQ(Run(*drive, {0x28, 0, 0, 0, 0, 19, 0, 0, 2, 0}, blocks).transferred, 2 * kBlock);
    EXPECT_EQ(blocks[0], 1);
    EXPECT_EQ(blocks[kBlock], 2);
}

TEST_F(EmulatedRecorderTest, RewritableDiscsWriteAnywhereAndInjectedFailuresStopWrites)
{
    auto drive = Open(0x1A);
    ASSERT_EQ(Write(*drive, 100, 4, 7).status, 0);
    ASSERT_EQ(Write(*drive, 16, 1, 8).status, 0) << "a rewritable disc takes any address";
    drive->InjectWriteFailureFrom(200);
    // The range 198 to 201 begins below the failure point but crosses it at 200, and the whole
    // command is reported as failed. Sense key 3 with code 0x0C is a write error.
    EXPECT_EQ(Write(*drive, 198, 4, 9).status, 2);
    EXPECT_EQ(Sense(*drive), (std::vector<uint8_t>{0x03, 0x0C, 0x00}));
    EXPECT_EQ(Write(*drive, 1000, 1, 9).status, 2) << "past the capacity";
}

TEST_F(EmulatedRecorderTest, APrerecordedImageIsOneClosedSession)
{
    auto drive = Open(0x08, 40);
    // Room for the 4-byte header and two 8-byte descriptors: track 1 and the lead-out, which goes
    // by track number 0xAA.
    std::vector<uint8_t> toc(4 + 2 * 8, 0);
    ASSERT_EQ(Run(*drive, {0x43, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(toc.size()), 0}, toc).status, 0);
    EXPECT_EQ(toc[3], 1);
    EXPECT_EQ(toc[6], 1);
    EXPECT_EQ(toc[4 + 8 + 2], 0xAA);
    EXPECT_EQ(BE32(toc, 4 + 8 + 4), 40u) << "lead-out after the recorded blocks";
    std::vector<uint8_t> block(kBlock, 0);
    // Forty blocks are numbered 0 to 39, so 39 is the last that can be read and 40 must fail.
    ASSERT_EQ(Run(*drive, {0x28, 0, 0, 0, 0, 39, 0, 0, 1, 0}, block).status, 0);
    EXPECT_EQ(block[0], 'P');
    EXPECT_EQ(Run(*drive, {0x28, 0, 0, 0, 0, 40, 0, 0, 1, 0}, block).status, 2);
}

TEST_F(EmulatedRecorderTest, ModePagesHoldTheirDescriptors)
{
    auto drive = Open(0x11);
    std::vector<uint8_t> header(8, 0);
    ASSERT_EQ(Run(*drive, {0x5A, 0, 0x2A, 0, 0, 0, 0, 0, 8, 0}, header).status, 0);
    // The first request takes only the 8-byte header to learn the full size. The length field does
    // not count its own two bytes, hence the 2 added before asking again.
    const uint32_t total = (header[0] << 8 | header[1]) + 2u;
    std::vector<uint8_t> page(total, 0);
    ASSERT_EQ(Run(*drive, {0x5A, 0, 0x2A, 0, 0, 0, 0, static_cast<uint8_t>(total >> 8), static_cast<uint8_t>(total), 0},
                  page).transferred,
              total);
    EXPECT_EQ(page[8] & 0x3F, 0x2A);
    // The page's length byte leaves out the two bytes before its contents, and the mode header
    // takes 8 more. The three must add up to the size announced in the header.
    EXPECT_EQ(page[9] + 2u + 8u, total);
    EXPECT_EQ(page[8 + 30] << 8 | page[8 + 31], 1) << "one speed descriptor";
    EXPECT_GE(total, 8u + 32u + 4u) << "and the page holds it";
    std::vector<uint8_t> missing(8, 0);
    // The expression comes to 0x0E, a page the drive does not have, so the request is refused.
    EXPECT_EQ(Run(*drive, {0x5A, 0, 0x3F & 0x0E, 0, 0, 0, 0, 0, 8, 0}, missing).status, 2);
}

TEST_F(EmulatedRecorderTest, FormattingOverwritableMedia)
{
    struct Case
    {
        uint16_t profile;
        uint8_t formatType;
        uint16_t profileAfter;
        std::vector<uint8_t> formattableTypes; // after the current/maximum descriptor
    };
    const Case cases[] = {
        {0x1A, 0x26, 0x1A, {0x00, 0x26}},       // DVD+RW
        {0x14, 0x15, 0x13, {0x00, 0x10, 0x15}}, // DVD-RW sequential, quick format
        {0x13, 0x13, 0x13, {0x00, 0x10, 0x15}}, // DVD-RW restricted overwrite
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(m_Dir + "/disc.img");
        EmulatedRecorder::Config config;
        config.imagePath = m_Dir + "/disc.img";
        config.profile = c.profile;
        config.capacityBlocks = 1000;
        // Open leaves this setting at its default, which is why the recorder is configured by hand
        // here.
        config.formatted = false;
        EmulatedRecorder drive(config);
        if (c.profile != 0x14)
        {
            EXPECT_EQ(Write(drive, 0, 1, 1).status, 2) << "an unformatted disc takes no writes";
        }

        std::vector<uint8_t> capacities(252, 0);
        ASSERT_EQ(Run(drive, {0x23, 0, 0, 0, 0, 0, 0, 0, 252, 0}, capacities).status, 0);
        // Byte 3 is the length of the descriptor list: one current/maximum descriptor and one for
        // each format type, 8 bytes apiece. Two types give 24 and three give 32.
        ASSERT_EQ(capacities[3], 8 * (1 + c.formattableTypes.size()));
        EXPECT_EQ(BE32(capacities, 4), 1000u);
        EXPECT_EQ(capacities[8] & 0x03, 1) << "unformatted";
        // The format type fills the upper six bits of its byte, so it is shifted down by two. The
        // descriptors start at 12, after the 4-byte header and the current/maximum one.
        for (size_t i = 0; i < c.formattableTypes.size(); ++i)
            EXPECT_EQ(capacities[12 + 8 * i + 4] >> 2, c.formattableTypes[i]);

        // A 4-byte header, whose last byte gives the descriptor length of 8, then one format
        // descriptor. The type is shifted up by two to leave the low bits clear: 0x26 is sent as
        // 0x98.
        std::vector<uint8_t> list = {0, 0x02, 0, 8, 0, 0, 0, 0, static_cast<uint8_t>(c.formatType << 2), 0, 0, 16};
        ASSERT_EQ(Run(drive, {0x04, 0x11, 0, 0, 0, 0}, list, 0).status, 0);
        EXPECT_TRUE(drive.Formatted());
        EXPECT_EQ(drive.Profile(), c.profileAfter);
        ASSERT_EQ(Run(drive, {0x23, 0, 0, 0, 0, 0, 0, 0, 252, 0}, capacities).status, 0);
        EXPECT_EQ(capacities[8] & 0x03, 2) << "formatted";
        // Block 500 is far from the start, so success shows that the disc now takes writes at a
        // free address. For the disc that began as 0x14 this follows from its change to 0x13.
        EXPECT_EQ(Write(drive, 500, 1, 1).status, 0);
    }
}

TEST_F(EmulatedRecorderTest, OneWriteSpeedInThePerformanceList)
{
    auto drive = Open(0x11);
    std::vector<uint8_t> header(8, 0);
    ASSERT_EQ(Run(*drive, {0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}, header).status, 0);
    // With room for no descriptors, only the header comes back, but its length still tells of the
    // full list: 4 more header bytes and one 16-byte descriptor.
    EXPECT_EQ(BE32(header, 0), 20u);
    std::vector<uint8_t> whole(24, 0);
    ASSERT_EQ(Run(*drive, {0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0}, whole).status, 0);
    // The descriptor starts at 8 and ends with the read and write speeds, so these lie at 8 + 8
    // and 8 + 12.
    EXPECT_EQ(BE32(whole, 16), 11080u) << "read speed";
    EXPECT_EQ(BE32(whole, 20), 11080u) << "write speed";
    EXPECT_EQ(Run(*drive, {0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, whole).status, 2) << "only type 3";
}

TEST_F(EmulatedRecorderTest, ACdTellsItsLastPossibleLeadOut)
{
    // Capacity 1000 blocks: frame 1150 is 00:15:25.
    for (uint16_t profile : {0x09, 0x0A, 0x11})
    {
        SCOPED_TRACE(profile);
        std::filesystem::remove(m_Dir + "/disc.img");
        auto drive = Open(profile);
        std::vector<uint8_t> info(32, 0);
        ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
        const bool cd = profile != 0x11;
        EXPECT_EQ(info[21], 0);
        // Frame addresses start 150 frames before block 0, at 75 frames a second: 1000 + 150 =
        // 1150 is 15 seconds (1125 frames) and 25 frames. The DVD profile must leave the three
        // bytes zero.
        EXPECT_EQ(info[22], cd ? 15 : 0);
        EXPECT_EQ(info[23], cd ? 25 : 0);
    }
}

TEST_F(EmulatedRecorderTest, BlankEmptiesACdRw)
{
    auto drive = Open(0x0A, 40);
    std::vector<uint8_t> info(32, 0);
    ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
    EXPECT_EQ(info[2] & 0x10, 0x10) << "erasable";
    EXPECT_EQ(info[2] & 0x03, 1);
    std::vector<uint8_t> none;
    ASSERT_EQ(Run(*drive, {0xA1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, none).status, 0);
    ASSERT_EQ(Run(*drive, {0x51, 0, 0, 0, 0, 0, 0, 0, 32, 0}, info).status, 0);
    EXPECT_EQ(info[2] & 0x03, 0) << "blank";
    EXPECT_TRUE(drive->Tracks().empty());
    // Blanking must also cut the image file, from 40 * 2048 = 81920 bytes to none, beyond
    // resetting the track list.
    EXPECT_EQ(std::filesystem::file_size(m_Dir + "/disc.img"), 0u);
}
