/*
 * Runs the optical disc functions against a simulated drive and checks their result codes, the
 * DiscDeviceInfo they fill and the SCSI commands they send. A command reaches FakeDrive::Answer
 * through the responder of RecordingDrive, which also keeps it for later inspection; the reply is
 * built from fields a test may change first. Tests of opening go through OpenedDisc, while others
 * fill a DiscDeviceInfo by hand and call one function. Pauses are routed to a counter shared by
 * the process, which FakeDrive clears when built, so one fake is alive at a time.
 */
#include "DiscDevice.h"
#include "RecordingDrive.h"
#include "ScsiMMC.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kAdapter = 1;
constexpr int32_t kTarget = 2;

// Counts the pauses between polls instead of sleeping.
int g_Sleeps = 0;
// A pause of another length fails the running test, so the count can be read as time: 301 pauses
// stand for 30.1 seconds.
void CountSleep(uint32_t ms)
{
    EXPECT_EQ(ms, 100u);
    ++g_Sleeps;
}

// SCSI fields are big-endian whatever the host is: 1B90h is stored as 1Bh, 90h. Bits above the low
// 16 are dropped.
void PutBE16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// The bytes are widened to unsigned before shifting. A plain uint8_t would be promoted to signed
// int, and a first byte of 80h or more would be shifted into the sign bit.
uint32_t GetBE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// One entry of the fake's answer to READ TRACK INFORMATION. The drive finds an entry by its
// position, track n at index n - 1, and not by its `number` field, so the two should agree.
// Addresses and sizes are in blocks.
struct Track
{
    uint16_t number;
    uint16_t session;
    uint32_t start;
    uint32_t size;
    uint32_t nextWritable; // FFFFFFFFh: not valid
    uint32_t lastRecorded; // FFFFFFFFh: not valid
};

// A drive with one medium, answering the commands of the device functions
// from its fields through the recording fake's responder.
class FakeDrive
{
public:
    // Starts with a drive that answers successfully, so a test changes just the fields it is
    // about. The responder set at the end captures `this`; the fake therefore has to stay at its
    // address and must not be copied or moved.
    explicit FakeDrive(uint16_t profileReported) : profile(profileReported)
    {
        g_Sleeps = 0;
        discDeviceSetSleepForTesting(&CountSleep);
        // Write parameters page: code 05h, 50 bytes after the length byte.
        std::vector<uint8_t> writePage(52);
        writePage[0] = 0x05;
        writePage[1] = 50;
        pages[0x05] = writePage;
        // Capabilities page with one write speed descriptor.
        std::vector<uint8_t> capabilities(36);
        capabilities[0] = 0x2A;
        capabilities[1] = 34;
        // Bytes 30 and 31 hold the number of speed descriptors. The single 4-byte descriptor
        // starts at 32 and has its speed in bytes 34 and 35, which makes the page 36 bytes long,
        // 34 of them after the length byte.
        PutBE16(&capabilities[30], 1);
        PutBE16(&capabilities[34], 0x1B90);
        pages[0x2A] = capabilities;
        // One performance descriptor: read speed 5540, write speed 11080.
        performance.assign(24, 0);
        // The length leaves out its own four bytes: 24 - 4 = 20. An 8-byte header is followed by
        // one 16-byte descriptor, whose speeds lie at 8 + 8 = 16 and 8 + 12 = 20.
        PutBE32(&performance[0], 20);
        PutBE32(&performance[16], 5540);
        PutBE32(&performance[20], 11080);
        drive.respond = [this](const RecordingDrive::Command& c, void* data, uint32_t* transferred) {
            return Answer(c, static_cast<uint8_t*>(data), transferred);
        };
    }
    ~FakeDrive() { discDeviceSetSleepForTesting(nullptr); }

    // READ DISC INFORMATION byte 2 and the session and track counts.
    void SetDisc(uint8_t byte2, uint16_t sessions, uint16_t firstInLast, uint16_t lastInLast)
    {
        // Bits 0-1 are the disc status, bits 2-3 the state of the last session and bit 4 the
        // erasable flag. For example 1Dh gives status 1, session state 3 and erasable 1.
        discInfo[2] = byte2;
        // The reply has its high bytes elsewhere and they stay zero, so counts up to 255 can be
        // set here.
        discInfo[4] = static_cast<uint8_t>(sessions);
        discInfo[5] = static_cast<uint8_t>(firstInLast);
        discInfo[6] = static_cast<uint8_t>(lastInLast);
    }

    // Failed attempts are counted as well, which is how the tests see retries.
    size_t CountOf(uint8_t opcode) const
    {
        size_t n = 0;
        for (const auto& c : drive.Commands())
            n += c.cdb[0] == opcode;
        return n;
    }

    RecordingDrive drive;
    uint16_t profile;
    // Peripheral device type 5 is the one for CD and DVD drives.
    uint8_t inquiryType = 5;
    int bookType = -1; // -1: READ DVD STRUCTURE fails
    // The whole reply to READ DISC INFORMATION. Besides the bytes written by SetDisc, tests set
    // byte 3 (first track), byte 7 (background format) and bytes 21 to 23 (last possible lead-out)
    // directly.
    std::array<uint8_t, 32> discInfo{};
    // When set, READ DISC INFORMATION fails with this sense and `discInfo` is not used.
    std::optional<RecordingDrive::Sense> discInfoFailure;
    std::vector<Track> tracks;
    uint32_t blockLength = 2048;
    // Mode pages by page code, each starting with its code and length bytes. A code that is absent
    // makes MODE SENSE fail.
    std::map<uint8_t, std::vector<uint8_t>> pages;
    // Pages answered instead of `pages` to a MODE SENSE asking for more than
    // the mode parameter header: a drive whose answers disagree.
    std::map<uint8_t, std::vector<uint8_t>> secondPages;
    std::vector<uint8_t> performance;
    int notReadyPolls = 0; // TEST UNIT READY polls answered "becoming ready"
    RecordingDrive::Sense pollSense{2, 0x04, 0x01};
    int failingWrites = 0; // WRITE(10) attempts that fail
    RecordingDrive::Sense writeSense{2, 0x04, 0x08};

private:
    // Returns 1 for a command that went through and 0 for one that failed, with the reason in
    // `drive.sense`. A failing branch returns at once and leaves both `data` and `transferred`
    // untouched; the others break out of the switch to the common copy at the end.
    int32_t Answer(const RecordingDrive::Command& c, uint8_t* data, uint32_t* transferred)
    {
        std::vector<uint8_t> reply;
        switch (c.cdb[0])
        {
        case 0x00:
            // A drive that is not ready still completes TEST UNIT READY with 1 and tells its state
            // through the sense alone. A ready answer clears the sense, since otherwise that of an
            // earlier failed write would still be seen.
            if (notReadyPolls > 0)
            {
                --notReadyPolls;
                drive.sense = pollSense;
            }
            else
                drive.sense = {};
            return 1;
        case 0x12: reply = {inquiryType}; break;
        case 0x46:
            reply.assign(8, 0);
            // The current profile sits in the last two bytes of the 8-byte GET CONFIGURATION
            // header.
            PutBE16(&reply[6], profile);
            break;
        case 0xAD:
            if (bookType < 0)
            {
                drive.sense = {5, 0x30, 0x02};
                return 0;
            }
            reply.assign(20, 0);
            // After a 4-byte header the book type takes the high four bits: 3 becomes 30h.
            reply[4] = static_cast<uint8_t>(bookType << 4);
            break;
        case 0x51:
            if (discInfoFailure)
            {
                drive.sense = *discInfoFailure;
                return 0;
            }
            reply.assign(discInfo.begin(), discInfo.end());
            break;
        case 0x52: {
            // The track number is taken from the address field of the command. Zero and numbers
            // past the list fail without a new sense, so the previous one remains.
            const uint32_t number = GetBE32(&c.cdb[2]);
            if (number == 0 || number > tracks.size())
                return 0;
            const Track& t = tracks[number - 1];
            reply.assign(48, 0);
            // The length does not count its own two bytes: 48 - 2 = 46.
            reply[1] = 46;
            reply[2] = static_cast<uint8_t>(t.number);
            reply[3] = static_cast<uint8_t>(t.session);
            // Bit 0 marks the next writable address as valid and bit 1 the last recorded one. The
            // address fields below are filled either way, so an invalid one reads FFFFFFFFh and
            // the caller has to look at the bits.
            reply[7] =
                static_cast<uint8_t>((t.nextWritable != 0xFFFFFFFFu ? 1 : 0) | (t.lastRecorded != 0xFFFFFFFFu ? 2 : 0));
            PutBE32(&reply[8], t.start);
            PutBE32(&reply[12], t.nextWritable);
            PutBE32(&reply[24], t.size);
            PutBE32(&reply[28], t.lastRecorded);
            break;
        }
        case 0x23:
            reply.assign(20, 0);
            // Two descriptors of 8 bytes follow the 4-byte header: the current capacity at 4 and
            // one possible format at 12.
            reply[3] = 16;
            PutBE32(&reply[4], 2295104);
            reply[8] = 0x02;
            PutBE32(&reply[12], 2295104);
            // The format type occupies the upper six bits of its byte, so 26h is stored as 98h.
            reply[16] = 0x26 << 2;
            break;
        case 0x25:
            reply.assign(8, 0);
            // READ CAPACITY gives the address of the last block and not the number of blocks:
            // 359848 means 359849 blocks.
            PutBE32(&reply[0], 359848);
            PutBE32(&reply[4], blockLength);
            break;
        case 0x5A: {
            // The low six bits are the page code; the upper two select which values of the page
            // are wanted and are ignored here.
            auto page = pages.find(c.cdb[2] & 0x3F);
            if (page == pages.end())
            {
                drive.sense = {5, 0x24, 0x00};
                return 0;
            }
            // A request for more than the header may get another page.
            const auto second = secondPages.find(c.cdb[2] & 0x3F);
            // A request for 8 bytes or fewer is answered from `pages`, so a caller that sizes its
            // buffer by such a first request can meet a different page in the second.
            if (c.dataLength > 8 && second != secondPages.end())
                page = second;
            reply.assign(8, 0);
            // The mode data length leaves out its own two bytes. A page of 52 bytes gives 6 + 52 =
            // 58, for 60 bytes in all with the 8-byte header.
            PutBE16(&reply[0], static_cast<uint32_t>(6 + page->second.size()));
            reply.insert(reply.end(), page->second.begin(), page->second.end());
            break;
        }
        case 0xAC: reply = performance; break;
        case 0x2A:
            // A failing WRITE(10) uses up one of the planned failures; once they are gone, writes
            // succeed and clear the sense.
            if (failingWrites > 0)
            {
                --failingWrites;
                drive.sense = writeSense;
                return 0;
            }
            drive.sense = {};
            break;
        // Other commands succeed; those that read data receive zeros.
        default: break;
        }
        // A short reply is padded with zeros and a long one is cut to the caller's buffer. The
        // full requested length is reported as transferred even so, which means a caller can learn
        // the true size from the length fields in the reply alone.
        if (c.direction == SCSI_DIR_IN && data != nullptr)
        {
            std::memset(data, 0, c.dataLength);
            std::memcpy(data, reply.data(), std::min<size_t>(reply.size(), c.dataLength));
        }
        *transferred = c.dataLength;
        return 1;
    }
};

// Opens the fake drive and checks the device functions left it usable.
struct OpenedDisc
{
    // Zeroing up front gives closeDevice defined fields even if Open() is never called.
    OpenedDisc() { std::memset(&info, 0, sizeof(info)); }
    // Closing here also covers a test left early by a failed ASSERT. Declare the object after the
    // FakeDrive: destruction runs in reverse, so the drive is still there while the device is
    // closed.
    ~OpenedDisc() { closeDevice(&info); }
    int32_t Open() { return initDevice(nullptr, 0, 0, kAdapter, kTarget, &info); }
    DiscDeviceInfo info;
};

// ---- Medium class and profile
// ------------------------------------------------

struct ClassCase
{
    uint16_t profile;
    int32_t result;
    int32_t mediumClass;
};

// Goes through the profiles one at a time with a new drive for each. Profiles without a medium
// class give 64 and class 0, yet the state is still DISC_STATE_OPENED, unlike the device that is
// no optical drive in the next test.
TEST(DiscDeviceTest, MediumClassFollowsTheProfile)
{
    const ClassCase cases[] = {
        {0x08, 60, 2}, {0x10, 60, 2}, {0x40, 60, 2}, {0x50, 60, 2}, {0x09, 60, 3}, {0x0A, 60, 3},
        {0x11, 60, 3}, {0x15, 60, 3}, {0x16, 60, 3}, {0x1B, 60, 3}, {0x2B, 60, 3}, {0x41, 60, 3},
        {0x42, 60, 3}, {0x51, 60, 3}, {0x12, 60, 5}, {0x13, 60, 5}, {0x14, 60, 5}, {0x1A, 60, 5},
        {0x2A, 60, 5}, {0x43, 60, 5}, {0x52, 60, 5}, {0x02, 64, 0}, {0x00, 64, 0}, {0xFFFF, 64, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.profile);
        FakeDrive fake(c.profile);
        OpenedDisc disc;
        EXPECT_EQ(disc.Open(), c.result);
        EXPECT_EQ(disc.info.mediumClass, c.mediumClass);
        EXPECT_EQ(disc.info.state, DISC_STATE_OPENED);
        EXPECT_EQ(disc.info.profile, c.profile);
        if (c.result == 60)
        {
            EXPECT_EQ(disc.info.blockLength, 2048u);
            EXPECT_EQ(disc.info.lastBlock, 359848u);
        }
        // Only the formattable media read their format capacities.
        EXPECT_EQ(fake.CountOf(0x23), c.mediumClass == 5 ? 1u : 0u);
    }
}

// The device type is judged before the profile is asked for: no GET CONFIGURATION is sent, and the
// state becomes DISC_STATE_FAILED.
TEST(DiscDeviceTest, NotAnOpticalDeviceFails)
{
    FakeDrive fake(0x08);
    fake.inquiryType = 0;
    OpenedDisc disc;
    EXPECT_EQ(disc.Open(), 64);
    EXPECT_EQ(disc.info.state, DISC_STATE_FAILED);
    EXPECT_EQ(fake.CountOf(0x46), 0u);
}

TEST(DiscDeviceTest, BlockLengthOtherThan2048Fails)
{
    FakeDrive fake(0x08);
    fake.blockLength = 2352;
    // A complete disc with a valid track is offered, so the block length is the one thing left to
    // refuse. The track table must stay null although there was a track to read.
    fake.SetDisc(0x0E, 1, 1, 1);
    fake.tracks = {{1, 1, 0, 1000, 0xFFFFFFFFu, 999}};
    OpenedDisc disc;
    EXPECT_EQ(disc.Open(), 75);
    EXPECT_EQ(disc.info.tracks, nullptr);
}

struct BookCase
{
    int bookType;
    uint16_t profile;
};

// Book types 2, 3, 9 and 10 replace profile 10h by a more exact one. Other values, and a READ DVD
// STRUCTURE that fails (-1), keep 10h and do not make the opening fail.
TEST(DiscDeviceTest, DvdRomIsRefinedByBookType)
{
    const BookCase cases[] = {{2, 0x11}, {3, 0x13}, {9, 0x1A},  {10, 0x1B},
                              {0, 0x10}, {1, 0x10}, {15, 0x10}, {-1, 0x10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bookType);
        FakeDrive fake(0x10);
        fake.bookType = c.bookType;
        OpenedDisc disc;
        EXPECT_EQ(disc.Open(), 60);
        EXPECT_EQ(disc.info.profile, c.profile);
        // Formattable media read their profile again with their capacities.
        EXPECT_EQ(fake.CountOf(0xAD), c.profile == 0x13 || c.profile == 0x1A ? 2u : 1u);
    }
    // Another profile is taken as reported.
    FakeDrive fake(0x11);
    // Book type 3 would turn the profile into 13h if it were consulted here.
    fake.bookType = 3;
    OpenedDisc disc;
    EXPECT_EQ(disc.Open(), 60);
    EXPECT_EQ(disc.info.profile, 0x11);
    EXPECT_EQ(fake.CountOf(0xAD), 0u);
}

TEST(DiscDeviceTest, OpeningReadsDiscAndTracks)
{
    FakeDrive fake(0x1B);
    fake.SetDisc(0x1D, 2, 2, 3); // erasable, incomplete, last session incomplete
    fake.discInfo[3] = 1;
    fake.discInfo[7] = 0x02;
    // Session 1 holds track 1; session 2 holds tracks 2 and 3. Track 3 is still open: it has a
    // next writable address but no last recorded one, the reverse of the other two.
    fake.tracks = {{1, 1, 0, 1000, 0xFFFFFFFFu, 999},
                   {2, 2, 12000, 500, 0xFFFFFFFFu, 12499},
                   {3, 2, 12500, 200000, 12600, 0xFFFFFFFFu}};
    OpenedDisc disc;
    ASSERT_EQ(disc.Open(), 60);
    const DiscDeviceInfo& info = disc.info;
    EXPECT_EQ(info.erasable, 1);
    EXPECT_EQ(info.discStatus, 1);
    EXPECT_EQ(info.lastSessionState, 3);
    EXPECT_EQ(info.backgroundFormat, 2);
    EXPECT_EQ(info.firstTrack, 1);
    EXPECT_EQ(info.sessionCount, 2);
    EXPECT_EQ(info.lastSessionFirstTrack, 2);
    EXPECT_EQ(info.trackCount, 3);
    EXPECT_EQ(info.reserved1, 32);
    EXPECT_EQ(info.reserved2, 32);
    ASSERT_NE(info.tracks, nullptr);
    EXPECT_EQ(info.tracks[2].trackStart, 12500u);
    EXPECT_EQ(info.tracks[2].nwaValid, 1u);
    EXPECT_EQ(info.tracks[2].nextWritable, 12600u);
    EXPECT_EQ(info.tracks[1].lraValid, 1u);

    // The session queries over that table.
    DiscDeviceInfo* d = &disc.info;
    EXPECT_EQ(getSessionFirstTrackNum(d, 2), 2);
    EXPECT_EQ(getSessionEndTrackNum(d, 2), 3);
    EXPECT_EQ(getSessionStart(d, 2), 12000u);
    // The session's size adds up its tracks: 500 + 200000.
    EXPECT_EQ(getSessionSize(d, 2), 200500u);
    // Track 3 has no valid last recorded address, so the answer comes from track 2 of the same
    // session.
    EXPECT_EQ(getLastRecordeAddress(d, 2), 12499u);
    EXPECT_EQ(getLastRecordeAddress(d, 1), 999u);
    // Sessions count from 1. For one that does not exist, each query has its own "none" value:
    // FFFFFFFFh for the start, FFFFh for the track number and 0 for the size. A null device gives
    // the same start value.
    EXPECT_EQ(getSessionStart(d, 0), 0xFFFFFFFFu);
    EXPECT_EQ(getSessionFirstTrackNum(d, 3), 0xFFFF);
    EXPECT_EQ(getSessionSize(d, 3), 0u);
    EXPECT_EQ(getSessionStart(nullptr, 1), 0xFFFFFFFFu);

    int32_t code = 0;
    // The address is the return value and the result code comes through the pointer, so a caller
    // has to look at both.
    EXPECT_EQ(getNWA(d, &code), 12600u);
    EXPECT_EQ(code, 60);
}

// ---- Lead-out of a blank CD
// ---------------------------------------------------

struct LeadOutCase
{
    const char* name;
    uint16_t profile;
    uint8_t discByte2;
    // What the drive reports for the track; the two `want` fields are what the table must hold
    // after opening.
    uint32_t trackStart;
    uint32_t trackSize;
    uint32_t wantStart;
    uint32_t wantSize; // also the free blocks when corrected
    bool corrected;
};

// The correction applies to a CD whose disc status is 0 or 1 and whose last session is empty. The
// size then becomes the lead-out less the start: 359849 - 20000 = 339849. A track starting past
// the lead-out, at 400000, is moved to 359849 with size 0. A track that ends exactly at the
// lead-out is left alone.
TEST(DiscDeviceTest, BlankCdTakesTheLastPossibleLeadOut)
{
    // Lead-out 79:59:74 is block 359849.
    const LeadOutCase cases[] = {
        {"CD-R beyond the track", 0x09, 0x00, 0, 1000, 0, 359849, true},
        {"CD-RW incomplete", 0x0A, 0x01, 20000, 5, 20000, 339849, true},
        {"CD-R before the track", 0x09, 0x00, 400000, 100, 359849, 0, true},
        {"CD-R inside the track", 0x09, 0x00, 0, 359849, 0, 359849, false},
        {"CD-R complete", 0x09, 0x02, 0, 1000, 0, 1000, false},
        {"CD-R last session not empty", 0x09, 0x05, 0, 1000, 0, 1000, false},
        {"DVD-R", 0x11, 0x00, 0, 1000, 0, 1000, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(c.profile);
        fake.SetDisc(c.discByte2, 1, 1, 1);
        // Minutes, seconds and frames as plain binary numbers. At 75 frames a second, with block 0
        // at 150 frames, 79:59:74 gives (79 * 60 + 59) * 75 + 74 - 150 = 359849.
        fake.discInfo[21] = 79;
        fake.discInfo[22] = 59;
        fake.discInfo[23] = 74;
        fake.tracks = {{1, 1, c.trackStart, c.trackSize, c.trackStart, 0xFFFFFFFFu}};
        OpenedDisc disc;
        ASSERT_EQ(disc.Open(), 60);
        ASSERT_NE(disc.info.tracks, nullptr);
        EXPECT_EQ(disc.info.tracks[0].trackStart, c.wantStart);
        EXPECT_EQ(disc.info.tracks[0].trackSize, c.wantSize);
        // The fake's reply leaves the free blocks at zero, so a value other than zero can come
        // from the correction alone.
        EXPECT_EQ(disc.info.tracks[0].freeBlocks, c.corrected ? c.wantSize : 0u);
    }
}

TEST(DiscDeviceTest, ALeadOutBeforeTheDiscIsNoLeadOut)
{
    // 00:00:00 is block -150: a drive that reports no last possible lead-out
    // leaves the track as READ TRACK INFORMATION gave it.
    FakeDrive fake(0x09);
    // A blank CD-R would otherwise qualify for the correction. Taken as an unsigned number, -150
    // would be FFFFFF6Ah, a lead-out far beyond any track.
    fake.SetDisc(0x00, 1, 1, 1);
    fake.tracks = {{1, 1, 40, 1000, 40, 0xFFFFFFFFu}};
    OpenedDisc disc;
    ASSERT_EQ(disc.Open(), 60);
    ASSERT_NE(disc.info.tracks, nullptr);
    EXPECT_EQ(disc.info.tracks[0].trackStart, 40u);
    EXPECT_EQ(disc.info.tracks[0].trackSize, 1000u);
}

// ---- Speed
// ----------------------------------------------------------------------

struct CdSpeedPage
{
    // A capabilities page whose length byte, real size and descriptor count can be made to
    // disagree.
    const char* name;
    uint8_t pageLengthByte; // page byte 1
    size_t pageBytes;       // bytes the mode data holds
    uint16_t descriptors;
    // The second MODE SENSE answer, by which the callers read the page,
    // holds the drive's full page: more than the first answer sized.
    bool fullPageInSecondAnswer = false;
};

// The count needs the page to reach byte 32 and one descriptor needs it to reach byte 36. With
// length byte 20 the page ends at 22, before the count; with 30 it ends at 32, so the count of 1
// is there but its descriptor is not. FEh claims 256 bytes where the mode data holds 32.
TEST(DiscDeviceTest, CdSpeedNeedsTheSpeedDescriptorsInThePage)
{
    const CdSpeedPage refused[] = {
        {"page ends before the count", 20, 22, 0},
        {"page ends before the first descriptor", 30, 32, 1},
        {"no descriptors", 34, 36, 0},
        {"page length claims more than the mode data holds", 0xFE, 32, 1},
        {"second answer claims more than the first", 20, 22, 0, true},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(0x09);
        std::vector<uint8_t> page(c.pageBytes);
        page[0] = 0x2A;
        page[1] = c.pageLengthByte;
        if (c.pageBytes >= 32)
            PutBE16(&page[30], c.descriptors);
        // The drive's full page has to be copied before the next statement replaces it with the
        // short one.
        if (c.fullPageInSecondAnswer)
            fake.secondPages[0x2A] = fake.pages[0x2A];
        fake.pages[0x2A] = page;
        DiscDeviceInfo info{};
        info.profile = 0x09;
        info.device = {kAdapter, kTarget};
        EXPECT_EQ(SetSpeed(&info), 35);
        // Refusing means that no speed command is sent at all, not even with a default value.
        EXPECT_EQ(fake.CountOf(0xBB), 0u);
    }

    FakeDrive fake(0x0A);
    DiscDeviceInfo info{};
    info.profile = 0x0A;
    EXPECT_EQ(SetSpeed(&info), 60);
    const auto commands = fake.drive.Commands();
    ASSERT_FALSE(commands.empty());
    // The speed 1B90h from the page's descriptor goes into bytes 4 and 5; the read speed in bytes
    // 2 and 3 is FFFFh, the maximum.
    EXPECT_EQ(commands.back().cdb, (std::vector<uint8_t>{0xBB, 0, 0xFF, 0xFF, 0x1B, 0x90, 0, 0, 0, 0, 0, 0}));
}

// A drive whose second MODE SENSE answer claims a longer write parameters
// page than its first answer, by which the buffer was sized: the change
// neither writes past the buffer nor sends it, and fails.
TEST(DiscDeviceTest, WritePageThatGrowsInTheSecondAnswerIsRefused)
{
    for (uint16_t profile : {uint16_t{0x09}, uint16_t{0x11}})
    {
        SCOPED_TRACE("write parameters page of profile " + std::to_string(profile));
        FakeDrive fake(profile);
        // The full page becomes the second answer before the first is cut down to code and length
        // byte. The first answer then measures 8 + 2 = 10 bytes, the second 8 + 52 = 60.
        fake.secondPages[0x05] = fake.pages[0x05];
        fake.pages[0x05] = {0x05, 0x00};
        DiscDeviceInfo info{};
        info.profile = profile;
        info.device = {kAdapter, kTarget};
        EXPECT_EQ(setupPacketWriting(&info), 35);
        // No MODE SELECT may go out, since it would carry a page that was not read whole.
        EXPECT_EQ(fake.CountOf(0x55), 0u);
    }
}

TEST(DiscDeviceTest, DvdSpeedComesFromGetPerformance)
{
    {
        SCOPED_TRACE("DVD-R streams two ninths of the write speed");
        FakeDrive fake(0x11);
        DiscDeviceInfo info{};
        info.profile = 0x11;
        EXPECT_EQ(SetSpeed(&info), 60);
        const auto commands = fake.drive.Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back().cdb[0], 0xB6);
        ASSERT_EQ(commands.back().dataOut.size(), 28u);
        EXPECT_EQ(commands.back().dataOut[12] << 8 | commands.back().dataOut[13], 5540);
        // Two ninths of 11080 is 2462.2, cut to 2462. The read speed above is passed on unchanged.
        EXPECT_EQ(commands.back().dataOut[20] << 8 | commands.back().dataOut[21], 2462);
    }
    {
        SCOPED_TRACE("DVD+R sets the write speed");
        FakeDrive fake(0x1B);
        DiscDeviceInfo info{};
        info.profile = 0x1B;
        EXPECT_EQ(SetSpeed(&info), 60);
        // The write speed is sent as it was reported: 11080 is 2B48h.
        EXPECT_EQ(fake.drive.Commands().back().cdb,
                  (std::vector<uint8_t>{0xBB, 0, 0xFF, 0xFF, 0x2B, 0x48, 0, 0, 0, 0, 0, 0}));
    }
    {
        SCOPED_TRACE("no performance descriptor");
        FakeDrive fake(0x1B);
        // Just the 8-byte header is left, and its length of 4 covers the rest of that header, so
        // there is no descriptor to take a speed from.
        fake.performance.assign(8, 0);
        PutBE32(&fake.performance[0], 4);
        DiscDeviceInfo info{};
        info.profile = 0x1B;
        EXPECT_EQ(SetSpeed(&info), 35);
        EXPECT_EQ(fake.CountOf(0xBB), 0u);
    }
    EXPECT_EQ(SetSpeed(nullptr), 46);
}

// ---- Erase
// -----------------------------------------------------------------------

DiscDeviceInfo ErasableDisc(uint16_t profile)
{
    // Filled by hand, without initDevice, so the drive records no opening commands and a test can
    // check what one call sends. The track table is null and the counts are zero; tests that need
    // them set them afterwards.
    DiscDeviceInfo info{};
    info.state = DISC_STATE_OPENED;
    info.profile = profile;
    info.erasable = 1;
    info.blockLength = 2048;
    info.device = {kAdapter, kTarget};
    return info;
}

// The 1024 blocks go out as 32 writes of 32 blocks. Two failed attempts raise that to 34 writes,
// with one pause for each. In DISC_STATE_SKIP the writes are still sent, but the SYNCHRONIZE CACHE
// at the end is not.
TEST(DiscDeviceTest, EraseOfDvdPlusRwWrites1024Blocks)
{
    for (const int32_t state : {DISC_STATE_OPENED, DISC_STATE_SKIP})
    {
        SCOPED_TRACE(state);
        FakeDrive fake(0x1A);
        fake.failingWrites = 2; // the drive settles twice on the way
        DiscDeviceInfo info = ErasableDisc(0x1A);
        info.state = state;
        EXPECT_EQ(eraseDisc(&info), 60);
        uint32_t blocks = 0;
        uint32_t nextAddress = 0;
        size_t writes = 0;
        bool opcSeen = false;
        for (const auto& c : fake.drive.Commands())
        {
            // The power calibration must come before the first write, with the bit set that asks
            // the drive to carry it out.
            if (c.cdb[0] == 0x54)
            {
                opcSeen = true;
                EXPECT_EQ(c.cdb[1] & 1, 1);
            }
            if (c.cdb[0] != 0x2A)
                continue;
            EXPECT_TRUE(opcSeen);
            ++writes;
            const uint32_t address = GetBE32(&c.cdb[2]);
            const uint32_t count = static_cast<uint32_t>(c.cdb[7] << 8 | c.cdb[8]);
            EXPECT_EQ(count, 32u);
            EXPECT_EQ(c.dataLength, 32u * 2048u);
            EXPECT_EQ(c.dataOut, std::vector<uint8_t>(32 * 2048, 0));
            // Both failures fall on address 0. The first attempt there counts its 32 blocks and
            // moves the expected address to 32, so the two repeats at 0 no longer match and are
            // not counted twice.
            if (address == nextAddress) // a retried chunk repeats its address
            {
                blocks += count;
                nextAddress += 32;
            }
        }
        EXPECT_EQ(blocks, 1024u);
        EXPECT_EQ(writes, 34u);
        EXPECT_EQ(g_Sleeps, 2);
        EXPECT_EQ(fake.CountOf(0x35), state == DISC_STATE_SKIP ? 0u : 1u);
    }
}

TEST(DiscDeviceTest, EraseRefusals)
{
    {
        FakeDrive fake(0x1B);
        DiscDeviceInfo info = ErasableDisc(0x1B);
        info.erasable = 0;
        // The erasable flag is looked at before the drive is touched, so no command is recorded.
        EXPECT_EQ(eraseDisc(&info), 51);
        EXPECT_TRUE(fake.drive.Commands().empty());
    }
    {
        SCOPED_TRACE("a write failing with a medium error ends the erase");
        FakeDrive fake(0x1A);
        fake.failingWrites = 1;
        // Sense key 3 does not mean a drive that is still settling, so the write is not repeated
        // and the cache is not flushed.
        fake.writeSense = {3, 0x0C, 0x00};
        DiscDeviceInfo info = ErasableDisc(0x1A);
        EXPECT_EQ(eraseDisc(&info), 35);
        EXPECT_EQ(fake.CountOf(0x2A), 1u);
        EXPECT_EQ(fake.CountOf(0x35), 0u);
    }
    {
        SCOPED_TRACE("CD-RW is blanked");
        FakeDrive fake(0x0A);
        DiscDeviceInfo info = ErasableDisc(0x0A);
        EXPECT_EQ(eraseDisc(&info), 60);
        // The drive's own BLANK command does the work, and no zero blocks are written.
        EXPECT_EQ(fake.CountOf(0xA1), 1u);
        EXPECT_EQ(fake.CountOf(0x2A), 0u);
    }
}

// ---- Waiting and retrying
// -----------------------------------------------------

struct WaitCase
{
    const char* name;
    // A value of 1000 is more than the wait will poll, so in those cases the drive never becomes
    // ready.
    int notReadyPolls;
    RecordingDrive::Sense sense;
    // The SCSI status that goes with the sense. The "busy" case has the same sense as "never
    // ready", and the status alone changes its result from 84 to 83.
    int32_t status;
    int32_t result;
    int sleeps;
    int32_t state;
};

// A drive that is becoming ready is polled with a pause after each refusal: three refusals cost
// three pauses, and a drive that never gets there is given up after 301. Formatting, a missing
// medium, a unit attention or an unknown sense end the wait at the first poll, without a pause.
TEST(DiscDeviceTest, OpeningWaitsForTheDrive)
{
    const WaitCase cases[] = {
        {"ready after three polls", 3, {2, 0x04, 0x01}, 0, 60, 3, DISC_STATE_OPENED},
        {"never ready", 1000, {2, 0x04, 0x01}, 0, 84, 301, DISC_STATE_NOT_READY},
        {"unit attention", 1000, {6, 0x28, 0x01}, 0, 35, 0, DISC_STATE_NOT_READY},
        {"busy", 1000, {2, 0x04, 0x01}, 2, 83, 301, DISC_STATE_NOT_READY},
        {"formatting", 1000, {2, 0x04, 0x04}, 0, 70, 0, DISC_STATE_NOT_READY},
        {"no medium", 1000, {2, 0x3A, 0x01}, 0, 49, 0, DISC_STATE_NOT_READY},
        {"unknown sense", 1000, {3, 0x11, 0x05}, 0, 35, 0, DISC_STATE_NOT_READY},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(0x08);
        fake.notReadyPolls = c.notReadyPolls;
        fake.pollSense = c.sense;
        fake.drive.status = c.status;
        OpenedDisc disc;
        EXPECT_EQ(disc.Open(), c.result);
        EXPECT_EQ(g_Sleeps, c.sleeps);
        EXPECT_EQ(disc.info.state, c.state);
        // INQUIRY follows only once the wait has succeeded.
        EXPECT_EQ(fake.CountOf(0x12), c.result == 60 ? 1u : 0u);
    }
}

TEST(DiscDeviceTest, OpeningWithTheIdleTableFailsAtTheFirstPoll)
{
    // There is no FakeDrive in this test, so the pause hook and the counter are set by hand and
    // the hook is taken out again below.
    discDeviceSetSleepForTesting(&CountSleep);
    g_Sleeps = 0;
    InitMMC();
    DiscDeviceInfo info{};
    // A state from an earlier use shows that a failed opening overwrites it.
    info.state = DISC_STATE_OPENED;
    EXPECT_EQ(initDevice(nullptr, 0, 0, kAdapter, kTarget, &info), 35);
    EXPECT_EQ(info.state, DISC_STATE_NOT_READY);
    EXPECT_EQ(g_Sleeps, 0);
    scsiResetForTesting();
    discDeviceSetSleepForTesting(nullptr);

    int dummy = 0;
    // A first argument that is not null and a missing info structure are told apart by their
    // results, 37 and 46.
    EXPECT_EQ(initDevice(&dummy, 0, 0, kAdapter, kTarget, &info), 37);
    EXPECT_EQ(initDevice(nullptr, 0, 0, kAdapter, kTarget, nullptr), 46);
}

struct WriteCase
{
    const char* name;
    int failingWrites;
    RecordingDrive::Sense writeSense;
    int notReadyPolls;
    int32_t result;
    size_t writes;
    // Also the expected number of pauses, because each ready poll after a failed write goes with
    // one.
    size_t polls;
};

// A write is repeated only for the not-ready sense 2/04/08; other senses end it after one attempt,
// with a result of their own. Two failures cost three writes and two polls. A drive that never
// accepts the data gets 100 attempts with 99 polls between them.
TEST(DiscDeviceTest, WriteRetriesWhileTheDriveSettles)
{
    const WriteCase cases[] = {
        {"succeeds at once", 0, {}, 0, 60, 1, 0},
        {"two not-ready failures", 2, {2, 0x04, 0x08}, 0, 60, 3, 2},
        // The first failure waits for the drive (five not-ready polls at
        // most), after which the write goes on.
        {"drive slow to settle", 1, {2, 0x04, 0x08}, 7, 60, 2, 5},
        {"medium error", 1, {3, 0x0C, 0x00}, 0, 35, 1, 0},
        {"not ready with another ASC", 1, {2, 0x3A, 0x01}, 0, 49, 1, 0},
        // No pause after the last attempt; the result is the write's own
        // sense, not the ready poll's.
        {"never writes", 1000, {2, 0x04, 0x08}, 0, 84, 100, 99},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(0x11);
        fake.failingWrites = c.failingWrites;
        fake.writeSense = c.writeSense;
        fake.notReadyPolls = c.notReadyPolls;
        DiscDeviceInfo info = ErasableDisc(0x11);
        std::vector<uint8_t> data(4 * 2048, 0x5A);
        EXPECT_EQ(writeDisk(&info, 100, 4, data.data()), c.result);
        EXPECT_EQ(fake.CountOf(0x2A), c.writes);
        EXPECT_EQ(fake.CountOf(0x00), c.polls);
        // Polls and pauses must match even when the poll finds the drive ready at once.
        EXPECT_EQ(static_cast<size_t>(g_Sleeps), c.polls);
    }
    EXPECT_EQ(writeDisk(nullptr, 0, 1, "x"), 46);
}

// ---- Skipped commands, formatting and closing
// ----------------------------------

TEST(DiscDeviceTest, StateTwoSkipsDeviceCommands)
{
    FakeDrive fake(0x1B);
    DiscDeviceInfo info = ErasableDisc(0x1B);
    // In this state the calls below report success without sending anything. eraseDisc is not
    // among them, because it still writes its blocks.
    info.state = DISC_STATE_SKIP;
    int32_t formatting = 5;
    EXPECT_EQ(SynchronizeCache(&info), 60);
    EXPECT_EQ(closeSession(&info), 60);
    EXPECT_EQ(closeTrack(&info, 1), 60);
    EXPECT_EQ(finalizeDisc(&info), 60);
    EXPECT_EQ(formatDisc(&info, 1), 60);
    EXPECT_EQ(isFormatting(&info, &formatting), 60);
    EXPECT_EQ(stopFormat(&info, 1), 60);
    EXPECT_EQ(setStrictRead(&info, 1), 60);
    EXPECT_EQ(opencloseTray(&info, 0), 60);
    EXPECT_TRUE(fake.drive.Commands().empty());
}

TEST(DiscDeviceTest, FormatAndCloseByProfile)
{
    {
        SCOPED_TRACE("formatting a write-once disc");
        for (const uint16_t profile : {uint16_t{0x1B}, uint16_t{0x09}})
        {
            FakeDrive fake(profile);
            DiscDeviceInfo info = ErasableDisc(profile);
            // This overrides what ErasableDisc set. The refusal has to come from the flag, before
            // a command goes out.
            info.erasable = 0;
            EXPECT_EQ(formatDisc(&info, 0), 64);
            EXPECT_TRUE(fake.drive.Commands().empty());
        }
    }
    {
        SCOPED_TRACE("closing a DVD-RW sequential session only flushes");
        FakeDrive fake(0x14);
        DiscDeviceInfo info = ErasableDisc(0x14);
        EXPECT_EQ(closeSession(&info), 60);
        EXPECT_EQ(fake.CountOf(0x35), 1u);
        // The close command itself must not be sent for this profile.
        EXPECT_EQ(fake.CountOf(0x5B), 0u);
    }
    {
        SCOPED_TRACE("closing a DVD+R session closes its tracks, then the session");
        FakeDrive fake(0x1B);
        DiscDeviceInfo info = ErasableDisc(0x1B);
        // A hand-made table with track 1 in the first session and tracks 2 and 3 in the second,
        // which is the last and thus the one to close.
        TrackInfo tracks[3] = {};
        tracks[0].trackNumber = 1;
        tracks[0].sessionNumber = 1;
        tracks[1].trackNumber = 2;
        tracks[1].sessionNumber = 2;
        tracks[2].trackNumber = 3;
        tracks[2].sessionNumber = 2;
        info.tracks = tracks;
        info.trackCount = 3;
        info.sessionCount = 2;
        EXPECT_EQ(closeSession(&info), 60);
        std::vector<std::pair<int, int>> closes;
        for (const auto& c : fake.drive.Commands())
            if (c.cdb[0] == 0x5B)
                closes.emplace_back(c.cdb[2] & 7, c.cdb[4] << 8 | c.cdb[5]);
        // Pairs of close function and track number. Function 1 closes tracks 2 and 3, then
        // function 2 closes the session and carries no track number. Track 1 belongs to the
        // earlier session and is left alone.
        EXPECT_EQ(closes, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 0}}));
        // The table lives on the stack and was declared after `info`, so the pointer is cleared
        // before the array goes away.
        info.tracks = nullptr;
    }
}

struct FormatCase
{
    const char* name;
    uint16_t profile;
    int32_t closeAfter;
    // FORMAT UNIT's descriptor: blocks, format type, type parameter; an
    // empty type sends no FORMAT UNIT.
    uint32_t blocks;
    // A value of -1 goes with an opcode list that has no FORMAT UNIT in it; the three descriptor
    // fields are then not compared.
    int formatType;
    uint32_t parameter;
    std::vector<uint8_t> opcodes; // the commands in order, polls left out
};

// DVD-RAM succeeds without a command. CD-RW takes the longest way: it is blanked, its format
// capacities and write parameters are read, the parameters are set, and then it is formatted with
// the 2295104 blocks that the fake reported as its capacity.
TEST(DiscDeviceTest, FormatSendsTheProfilesFormat)
{
    const FormatCase cases[] = {
        {"DVD+RW", 0x1A, 0, 0, 0x26, 0, {0x04}},
        {"DVD+RW closed after", 0x1A, 1, 0, 0x26, 0, {0x04, 0x5B}},
        {"DVD-RW restricted overwrite", 0x13, 0, 30000, 0x13, 16, {0x04}},
        {"DVD-RW sequential", 0x14, 0, 30000, 0x15, 16, {0x04}},
        {"CD-RW", 0x0A, 0, 2295104, 0x10, 32, {0xA1, 0x23, 0x5A, 0x5A, 0x55, 0x04}},
        {"DVD-RAM", 0x12, 0, 0, -1, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(c.profile);
        DiscDeviceInfo info = ErasableDisc(c.profile);
        EXPECT_EQ(formatDisc(&info, c.closeAfter), 60);
        std::vector<uint8_t> opcodes;
        for (const auto& command : fake.drive.Commands())
        {
            // TEST UNIT READY depends on the waiting and not on the format, so it is kept out of
            // the order check.
            if (command.cdb[0] == 0x00)
                continue;
            opcodes.push_back(command.cdb[0]);
            if (command.cdb[0] == 0x04)
            {
                // A 4-byte header and one 8-byte descriptor.
                ASSERT_EQ(command.dataOut.size(), 12u);
                EXPECT_EQ(GetBE32(&command.dataOut[4]), c.blocks);
                // The type shares its byte with two lower bits: 98h >> 2 = 26h. The remaining
                // three bytes of the descriptor are the parameter.
                EXPECT_EQ(command.dataOut[8] >> 2, c.formatType);
                EXPECT_EQ(GetBE32(&command.dataOut[8]) & 0xFFFFFF, c.parameter);
            }
            if (command.cdb[0] == 0x5B)
            {
                EXPECT_EQ(command.cdb[2] & 7, 3);
            }
        }
        EXPECT_EQ(opcodes, c.opcodes);
    }
}

struct FormattingCase
{
    const char* name;
    uint8_t erasable;
    uint8_t backgroundFormat;
    std::optional<RecordingDrive::Sense> failure;
    int32_t result;
    // Expected even when the call fails: the flag must then read 0.
    int32_t flag;
};

// Background format 2 means running and 3 finished. A drive that refuses READ DISC INFORMATION
// because it is formatting (2/04/04) has answered the question too, so the call succeeds with flag
// 1. Another failure, or a disc that is not erasable, gives an error and flag 0.
TEST(DiscDeviceTest, IsFormattingReadsTheBackgroundFormat)
{
    const FormattingCase cases[] = {
        {"in progress", 1, 2, std::nullopt, 60, 1},
        {"complete", 1, 3, std::nullopt, 60, 0},
        {"drive reports formatting", 1, 0, RecordingDrive::Sense{2, 0x04, 0x04}, 60, 1},
        {"no medium", 1, 0, RecordingDrive::Sense{2, 0x3A, 0x01}, 49, 0},
        {"not erasable", 0, 2, std::nullopt, 64, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeDrive fake(0x1A);
        fake.discInfo[7] = c.backgroundFormat;
        fake.discInfoFailure = c.failure;
        DiscDeviceInfo info = ErasableDisc(0x1A);
        info.erasable = c.erasable;
        // Neither 0 nor 1, so a call that left the flag unwritten would be noticed.
        int32_t flag = 7;
        EXPECT_EQ(isFormatting(&info, &flag), c.result);
        EXPECT_EQ(flag, c.flag);
    }
}

TEST(DiscDeviceTest, NextWritableAddressNeedsAValidOne)
{
    FakeDrive fake(0x11);
    DiscDeviceInfo info = ErasableDisc(0x11);
    info.trackCount = 1;
    // The track can be read, but its next writable address is marked invalid, which counts as a
    // failure just like a track that cannot be read.
    fake.tracks = {{1, 1, 0, 1000, 0xFFFFFFFFu, 999}};
    int32_t code = 0;
    EXPECT_EQ(getNWA(&info, &code), 0xFFFFFFFFu);
    EXPECT_EQ(code, 35);

    info.trackCount = 2; // a track the drive does not know
    EXPECT_EQ(getNWA(&info, &code), 0xFFFFFFFFu);
    EXPECT_EQ(code, 35);
    // One track and then two would account for three requests at most, so six show that requests
    // are repeated before the call gives up.
    EXPECT_EQ(fake.CountOf(0x52), 6u);

    EXPECT_EQ(getNWA(nullptr, &code), 0xFFFFFFFFu);
    EXPECT_EQ(code, 46);
}
} // namespace
