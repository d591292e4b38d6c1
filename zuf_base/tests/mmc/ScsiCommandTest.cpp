/*
 * Drives the SCSI command functions against a scripted drive and checks what they send and what
 * they hand back. A table of calls with expected command blocks serves the byte comparison and is
 * run again where each command has to fail. The other tests queue replies first, make the call,
 * then look at the drive's log, the output arguments and the last-error record. That record, the
 * installed driver table and the two global pointers are shared state, so a test has to read or
 * reset them before its next call. The address conversions at the end need no drive.
 */
#include "RecordingDrive.h"
#include "ScsiMMC.h"
#include "UException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Adapter 12h, target 34h; the high bits of the target must not reach the
// driver's device id.
constexpr ScsiImpUse kDevice{0x12, 0x10034};
// The adapter fills the upper 16 bits and the low 16 bits of the target the lower ones, so target
// 0x10034 contributes 0x0034. In decimal this is 1179700, the number that the entry call strings
// further down contain.
constexpr uint32_t kDeviceId = 0x00120034;

// Turns blank-separated hex pairs into bytes. Text without any pair gives an empty vector, which
// is how a row states that no data goes out. A token that is not hex makes std::stoul throw, and
// one above FF is cut to its low byte.
std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

// The step of 7 shares no factor with 256, so the values repeat after 256 bytes and not sooner. A
// copy that starts at a wrong offset below that distance therefore shows up as a mismatch.
std::vector<uint8_t> Pattern(size_t size, uint8_t first)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(first + i * 7);
    return bytes;
}

// Data the write commands send; big enough for every case below.
const std::vector<uint8_t>& WriteData()
{
    // Built on the first call and kept, so pointers into it stay valid for the rest of the run.
    // The longest write that is compared is Write12 with 0x00010203 = 66051 bytes, which 70000
    // covers; a longer row needs a larger size here.
    static const std::vector<uint8_t> data = Pattern(70000, 3);
    return data;
}

// Target of the reads in the command table. The largest request is ReadCD with 0x050607 blocks of
// one byte, 329223 bytes, so the size must not drop below that.
uint8_t g_Reply[400000];
// Takes the block that scsiModeSense10 or scsiGetPerformance allocates. The test owns it
// afterwards and has to release it with std::free.
uint8_t* g_Buffer = nullptr;
// Points into the block held by g_Buffer, so it is cleared together with it and not freed on its
// own.
uint8_t* g_Page = nullptr;

// One call together with the first command it must put on the wire. Calls may send further
// commands, which the other tests check.
struct CdbCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; this is why
    // the buffers they use are globals or statics.
    int32_t (*call)();
    const char* cdb;
    uint32_t timeout;
    // Rows without data expect SCSI_DIR_IN, also for commands that otherwise write, such as
    // SendOPCInformationEmpty.
    uint32_t direction;
    // Bytes, not blocks: Read10 with 5 blocks of 2048 gives 10240.
    uint32_t dataLength;
    const char* dataOut; // null: compare against WriteData(); "" : no data
};

// Arguments have a different value in each byte where possible, so swapped bytes are noticed.
// Several rows also check how arguments are packed: ModeSense10 with page 0xEA and control 1 sends
// 0x6A, which is 1 << 6 plus the low six bits 0x2A. Format turns type 0x26 into 0x98 by shifting
// it left by two, and BlankDisc reduces 0xF9 to its low bits and sends 0x11.
const CdbCase kCdbCases[] = {
    {"TestUnitReady", [] { return scsiTestUnitReady(kDevice); }, "00 00 00 00 00 00", 0, SCSI_DIR_IN, 0, ""},
    {"RequestSense", [] { GetError(kDevice); return 1; }, "03 00 00 00 12 00", 0, SCSI_DIR_IN, 18, ""},
    {"Format", [] { return scsiFormat(kDevice, 0x26, 0x00123456, 0xABCDEF); }, "04 11 00 00 00 00", 9600,
     SCSI_DIR_OUT, 12, "00 00 00 08 00 12 34 56 98 AB CD EF"},
    {"Inquiry", [] { return scsiInquiry(kDevice, g_Reply); }, "12 00 00 00 60 00", 0, SCSI_DIR_IN, 96, ""},
    {"StartStopUnit", [] { return scsiStartStopUnit(kDevice, 1); }, "1B 00 00 00 01 00", 0, SCSI_DIR_IN, 0, ""},
    {"Load", [] { return scsiLoadUnload(kDevice, 5); }, "1B 00 00 00 03 00", 0, SCSI_DIR_IN, 0, ""},
    {"Eject", [] { return scsiLoadUnload(kDevice, 0); }, "1B 00 00 00 02 00", 0, SCSI_DIR_IN, 0, ""},
    {"PreventAllowRemove", [] { return scsiPreventAllowRemove(kDevice, 1); }, "1E 00 00 00 01 00", 0,
     SCSI_DIR_IN, 0, ""},
    {"ReadFormatCapacity", [] { return scsiReadFormatCapacity(kDevice, g_Reply); },
     "23 00 00 00 00 00 00 00 FC 00", 0, SCSI_DIR_IN, 252, ""},
    {"ReadCapacity", [] { return scsiReadCapacity(kDevice, g_Reply); }, "25 00 00 00 00 00 00 00 00 00", 0,
     SCSI_DIR_IN, 8, ""},
    {"Read10", [] { return scsiRead10(kDevice, 0x01020304, 5, 2048, g_Reply); }, "28 00 01 02 03 04 00 00 05 00",
     0, SCSI_DIR_IN, 10240, ""},
    {"Write10", [] { return scsiWrite10(kDevice, 0x01020304, 0x0102, 16, WriteData().data()); },
     "2A 00 01 02 03 04 00 01 02 00", 0, SCSI_DIR_OUT, 0x0102 * 16, nullptr},
    {"WriteAndVerify10", [] { return scsiWriteAndVerify10(kDevice, 0xF0E0D0C0, 0xFFFF, 1, WriteData().data()); },
     "2E 00 F0 E0 D0 C0 00 FF FF 00", 0, SCSI_DIR_OUT, 0xFFFF, nullptr},
    {"Verify10", [] { return scsiVerify10(kDevice, 0xA0B0C0D0, 0x1234); }, "2F 00 A0 B0 C0 D0 00 12 34 00", 0,
     SCSI_DIR_IN, 0, ""},
    {"SynchronizeCache", [] { return scsiSynchronizeCache(kDevice); }, "35 02 00 00 00 00 00 00 00 00", 120,
     SCSI_DIR_IN, 0, ""},
    {"GetConfiguration",
     [] {
         // The function refuses a null output, so the row needs a real variable although its value
         // is not looked at here.
         uint16_t profile = 0;
         return scsiGetConfiguration(kDevice, &profile);
     },
     "46 00 00 00 00 00 00 00 08 00", 0, SCSI_DIR_IN, 8, ""},
    {"ReadDiscInformation", [] { return scsiReadDiscInformation(kDevice, g_Reply); },
     "51 00 00 00 00 00 00 00 20 00", 240, SCSI_DIR_IN, 32, ""},
    {"ReadTrackInformation", [] { return scsiReadTrackInformation(kDevice, 0x0102, g_Reply); },
     "52 01 00 00 01 02 00 00 30 00", 240, SCSI_DIR_IN, 48, ""},
    {"ReadTrackInformationInvisible", [] { return scsiReadTrackInformation(kDevice, 255, g_Reply); },
     "52 01 00 00 00 FF 00 00 30 00", 240, SCSI_DIR_IN, 48, ""},
    {"ReserveTrack", [] { return scsiReserveTrack(kDevice, 0x01020304); }, "53 00 00 00 00 01 02 03 04 00", 0,
     SCSI_DIR_IN, 0, ""},
    {"SendOPCInformation", [] { return scsiSendOPCInformation(kDevice, 1, WriteData().data(), 8); },
     "54 01 00 00 00 00 00 00 08 00", 60, SCSI_DIR_OUT, 8, nullptr},
    {"SendOPCInformationEmpty", [] { return scsiSendOPCInformation(kDevice, 1, nullptr, 0); },
     "54 01 00 00 00 00 00 00 00 00", 60, SCSI_DIR_IN, 0, ""},
    {"ModeSelect10",
     [] {
         // The first two bytes give the length of what follows them: 0x000E + 2 = 16. That sum has
         // to appear as 00 10 in the command block, and all 16 bytes go out unchanged.
         static const std::vector<uint8_t> mode = Hex("00 0E 00 00 00 00 00 00 05 06 01 02 03 04 05 06");
         return scsiModeSelect10(kDevice, mode.data());
     },
     "55 10 00 00 00 00 00 00 10 00", 0, SCSI_DIR_OUT, 16, "00 0E 00 00 00 00 00 00 05 06 01 02 03 04 05 06"},
    {"ModeSelect10LengthWrapsToZero",
     [] {
         // 0xFFFE + 2 is 0x10000, which leaves 0 in 16 bits. The command then goes out with length
         // zero and without a buffer, so two bytes of mode data are enough for this row.
         static const std::vector<uint8_t> mode = Hex("FF FE");
         return scsiModeSelect10(kDevice, mode.data());
     },
     "55 10 00 00 00 00 00 00 00 00", 0, SCSI_DIR_IN, 0, ""},
    {"ModeSense10", [] { return scsiModeSense10(kDevice, &g_Buffer, &g_Page, 0xEA, 1); },
     "5A 00 6A 00 00 00 00 00 08 00", 0, SCSI_DIR_IN, 8, ""},
    {"CloseTrackSession", [] { return scsiCloseTrackSession(kDevice, 2, 0x0102); },
     "5B 00 02 00 01 02 00 00 00 00", 480, SCSI_DIR_IN, 0, ""},
    {"ReadBuffCapacity", [] { return scsiReadBuffCapacity(kDevice, g_Reply); }, "5C 00 00 00 00 00 00 00 0C 00", 0,
     SCSI_DIR_IN, 12, ""},
    {"BlankDisc", [] { return scsiBlankDisc(kDevice, 0xF9, 0x01020304); }, "A1 11 01 02 03 04 00 00 00 00 00 00",
     9600, SCSI_DIR_IN, 0, ""},
    {"Write12", [] { return scsiWrite12(kDevice, 0x01020304, 0x00010203, 1, WriteData().data()); },
     "AA 00 01 02 03 04 00 01 02 03 00 00", 0, SCSI_DIR_OUT, 0x00010203, nullptr},
    {"GetPerformance", [] { return scsiGetPerformance(kDevice, 3, &g_Buffer); }, "AC 00 00 00 00 00 00 00 00 00 03 00",
     0, SCSI_DIR_IN, 8, ""},
    {"ReadDvdStructure", [] { return scsiReadDvdStructure(kDevice, g_Reply); }, "AD 00 00 00 00 00 00 00 00 14 00 00",
     240, SCSI_DIR_IN, 20, ""},
    {"SetStreaming", [] { return scsiSetSreaming(kDevice, 99, 0x1234, 0x5678); },
     "B6 00 00 00 00 00 00 00 00 00 1C 00", 0, SCSI_DIR_OUT, 28,
     "00 00 00 00 00 00 00 00 FF FF 00 00 12 34 00 00 03 E8 00 00 56 78 00 00 03 E8 00 00"},
    {"SetCDSpeed", [] { return scsiSetCDSpeed(kDevice, 1, 0xFFFF, 0x1234); }, "BB 01 FF FF 12 34 00 00 00 00 00 00",
     0, SCSI_DIR_IN, 0, ""},
    {"ReadCD", [] { return scsiReadCD(kDevice, 0x01020304, 0x050607, 1, g_Reply); },
     "BE 00 01 02 03 04 05 06 07 10 00 00", 0, SCSI_DIR_IN, 0x050607, ""},
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own drive, log
// and script.
class ScsiCommandTest : public ::testing::Test
{
protected:
    // Static because the assert hook is a plain function pointer without an object. It only
    // counts, so the function under test carries on and its return value can be checked.
    static bool CountAssert(const char*, const char*, const char*, int)
    {
        ++s_Asserts;
        return false;
    }
    // Shared by the whole class and not reset by the fixture; whoever counts has to set it to zero
    // first.
    static inline int s_Asserts = 0;

    // Runs after a failed ASSERT as well, so a block left in g_Buffer by an aborted test is
    // released too. Freeing a null pointer does nothing, which covers the tests that never filled
    // it.
    void TearDown() override
    {
        std::free(g_Buffer);
        g_Buffer = nullptr;
        g_Page = nullptr;
    }

    RecordingDrive m_Drive;
};

// Compares just the first command of each row. Return values are left to the other tests, because
// no replies are queued here.
TEST_F(ScsiCommandTest, EveryCommandSendsItsBlockByteForByte)
{
    for (const CdbCase& c : kCdbCases)
    {
        SCOPED_TRACE(c.name);
        // Without this, the first log entry would still be the command of the first row.
        m_Drive.ClearLog();
        c.call();
        // The ModeSense10 and GetPerformance rows may have stored a block here. It has to go
        // before another row overwrites the pointer, and clearing the pointer keeps TearDown from
        // freeing it twice.
        std::free(g_Buffer);
        g_Buffer = nullptr;
        // Taking the front of an empty log is undefined, so the test stops here instead of going
        // on to the comparisons.
        ASSERT_FALSE(m_Drive.Log().empty());
        // The first entry is the command itself; TestUnitReady, for example, is followed by a
        // sense request in the same log.
        const RecordingDrive::Command& sent = m_Drive.Log().front();
        EXPECT_EQ(sent.cdb, Hex(c.cdb));
        EXPECT_EQ(sent.deviceId, kDeviceId);
        EXPECT_EQ(sent.timeout, c.timeout);
        EXPECT_EQ(sent.direction, c.direction);
        EXPECT_EQ(sent.dataLength, c.dataLength);
        // A command without data must pass no buffer at all, not just a length of zero.
        EXPECT_EQ(sent.hasBuffer, c.dataLength != 0);
        if (c.dataOut == nullptr)
        {
            // The write rows send the start of the common data. Write10 with 0x0102 blocks of 16
            // bytes, for instance, has to send its first 4128 bytes. A length above the size of
            // WriteData() would run past its end.
            const std::vector<uint8_t> expected(WriteData().begin(), WriteData().begin() + c.dataLength);
            EXPECT_EQ(sent.dataOut, expected);
        }
        else
        {
            EXPECT_EQ(sent.dataOut, Hex(c.dataOut));
        }
    }
}

// Every command but RequestSense gives 0 and leaves the flags and status in
// the last error; withoutSense also wants no sense data and no description.
void ExpectEveryCommandFails(int flags, int status, bool withoutSense)
{
    for (const CdbCase& c : kCdbCases)
    {
        SCOPED_TRACE(c.name);
        // This row's lambda returns a constant 1 whatever the drive does, so it cannot show a
        // failure.
        if (std::string(c.name) == "RequestSense")
            continue;
        EXPECT_EQ(c.call(), 0);
        // Read straight after the call, since the next row's command replaces the record.
        ScsiLastError error;
        scsiGetLastError(&error);
        EXPECT_EQ(error.flags, flags);
        EXPECT_EQ(error.status, status);
        if (!withoutSense)
            continue;
        EXPECT_EQ(error.senseKey, 0);
        EXPECT_EQ(error.asc, 0);
        EXPECT_EQ(error.ascq, 0);
        EXPECT_EQ(error.desc, nullptr);
    }
}

// Without a usable table the entries that are not commands all give 0.
void ExpectEverySingleEntryFails()
{
    // These start at zero and are not checked afterwards; here just the return values count.
    uint32_t count = 0;
    uint8_t targets = 0;
    char path[8];
    EXPECT_EQ(scsiGetDevPath(kDevice, path, sizeof(path)), 0);
    EXPECT_EQ(scsiRescanBus(0, 0), 0);
    EXPECT_EQ(scsiResetBus(kDevice), 0);
    EXPECT_EQ(scsiRezero(kDevice), 0);
    EXPECT_EQ(scsiGetHANum(&count), 0);
    EXPECT_EQ(scsiGetTargetNum(0, &targets), 0);
}

TEST_F(ScsiCommandTest, WithoutAnyTableEveryCommandFailsWithoutSenseData)
{
    // Takes away the table that the fixture's drive had installed, so no call can reach the drive
    // and both its logs stay empty.
    scsiResetForTesting();
    ExpectEveryCommandFails(0, 0, false);
    EXPECT_TRUE(m_Drive.Log().empty());
    ExpectEverySingleEntryFails();
    EXPECT_TRUE(m_Drive.entryCalls.empty());
}

TEST_F(ScsiCommandTest, IdleTableFailsEveryCommandAndReportsStatusOneWithoutSense)
{
    // Replaces the drive's table by the idle one. Unlike the state without any table, a failure is
    // now recorded, with three flags and the status 1 that the idle GetStatus returns.
    InitMMC();
    ExpectEveryCommandFails(SCSI_ERR_FAILED | SCSI_ERR_NO_DESC | SCSI_ERR_NO_SENSE, 1, true);
    ExpectEverySingleEntryFails();
    EXPECT_EQ(GetMMCDrvEntry()->GetStatus(), 1);
    EXPECT_TRUE(m_Drive.Log().empty());

    // The second name installs the same table.
    GetMMCDrvEntry()->GetStatus = nullptr;
    // The entry was set to null through the installed table just before, so finding it filled
    // again proves that this call really wrote the table anew.
    UnregistMMCDrvEntry();
    // An ASSERT, because the next line calls through this pointer.
    ASSERT_NE(GetMMCDrvEntry()->GetStatus, nullptr);
    EXPECT_EQ(GetMMCDrvEntry()->GetStatus(), 1);
}

// Each entry of the recording drive returns a different number, 7 to 12, so a function that called
// the wrong entry or dropped the result would be noticed.
TEST_F(ScsiCommandTest, SingleEntriesPassTheDeviceIdAndAreZeroWhenEmpty)
{
    uint32_t adapters = 0;
    uint8_t targets = 0;
    char path[64];
    EXPECT_EQ(scsiGetDevPath(kDevice, path, sizeof(path)), 7);
    EXPECT_EQ(scsiRescanBus(5, 6), 8);
    EXPECT_EQ(scsiResetBus(kDevice), 9);
    EXPECT_EQ(scsiRezero(kDevice), 10);
    EXPECT_EQ(scsiGetHANum(&adapters), 11);
    EXPECT_EQ(adapters, 3u);
    // The adapter number is cut to one byte: 0x1FF reaches the drive as 255, as the expected call
    // list shows.
    EXPECT_EQ(scsiGetTargetNum(0x1FF, &targets), 12);
    EXPECT_EQ(targets, 4);
    const std::vector<std::string> expected{"GetDevPath 1179700 64", "RescanBus", "ResetBus 1179700",
                                            "Rezero 1179700", "GetHANum", "GetTargetNum 255"};
    EXPECT_EQ(m_Drive.entryCalls, expected);

    // The table is copied: changing the caller's table later changes nothing.
    MMCDrvEntry table = *GetMMCDrvEntry();
    // The null entry is registered first and the local table filled afterwards. If the layer kept
    // a pointer to the local table, the lambda would be found and the call would return 1 instead
    // of 0.
    table.GetDevPath = nullptr;
    RegistMMCDrvEntry(&table);
    table.GetDevPath = [](uint32_t, char*, int32_t) { return 1; };
    EXPECT_EQ(GetMMCDrvEntry()->GetDevPath, nullptr);
    EXPECT_EQ(scsiGetDevPath(kDevice, path, sizeof(path)), 0);
}

// Commands whose reply has a fixed size hand exactly that many bytes to the
// caller, and nothing when they fail.
struct FixedReplyCase
{
    const char* name;
    // Takes the output as an argument, unlike the command table, so that one row can run once into
    // a buffer for the success and once into a fresh one for the failure.
    int32_t (*call)(uint8_t* out);
    size_t size;
};

// The sizes match the data lengths in the command table. A row larger than the 300-byte reply or
// the 400-byte output would break the comparisons below.
const FixedReplyCase kFixedReplyCases[] = {
    {"Inquiry", [](uint8_t* out) { return scsiInquiry(kDevice, out); }, 96},
    {"ReadFormatCapacity", [](uint8_t* out) { return scsiReadFormatCapacity(kDevice, out); }, 252},
    {"ReadCapacity", [](uint8_t* out) { return scsiReadCapacity(kDevice, out); }, 8},
    {"ReadDiscInformation", [](uint8_t* out) { return scsiReadDiscInformation(kDevice, out); }, 32},
    {"ReadTrackInformation", [](uint8_t* out) { return scsiReadTrackInformation(kDevice, 1, out); }, 48},
    {"ReadBuffCapacity", [](uint8_t* out) { return scsiReadBuffCapacity(kDevice, out); }, 12},
    {"ReadDvdStructure", [](uint8_t* out) { return scsiReadDvdStructure(kDevice, out); }, 20},
};

TEST_F(ScsiCommandTest, FixedSizeRepliesReachTheCallerOnlyOnSuccess)
{
    for (const FixedReplyCase& c : kFixedReplyCases)
    {
        SCOPED_TRACE(c.name);
        // A reply longer than asked for: the layer copies its own size only.
        std::vector<uint8_t> reply = Pattern(300, 1);
        // ReadTrackInformation trims its result to the length in these two bytes: 0x002E + 2 = 48,
        // its full size. With pattern bytes here it could return something else; the other
        // commands pass them on as they are.
        reply[0] = 0x00;
        reply[1] = 0x2E; // a full track information record
        m_Drive.Queue({1, reply, -1});
        // The filler makes a write past the expected size visible, since the bytes from c.size to
        // the end must still be 0xEE.
        std::vector<uint8_t> out(400, 0xEE);
        EXPECT_EQ(c.call(out.data()), 1);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.size, reply.begin()));
        EXPECT_TRUE(std::all_of(out.begin() + c.size, out.end(), [](uint8_t b) { return b == 0xEE; }));

        std::vector<uint8_t> untouched(400, 0xEE);
        // The failure carries sense data, which must arrive in the last-error record while the
        // output stays untouched.
        m_Drive.QueueFailure({3, 0x11, 0x00});
        EXPECT_EQ(c.call(untouched.data()), 0);
        EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t b) { return b == 0xEE; }));
        ScsiLastError error;
        scsiGetLastError(&error);
        EXPECT_EQ(error.senseKey, 3);
        EXPECT_EQ(error.asc, 0x11);
    }
}

TEST_F(ScsiCommandTest, GetConfigurationReturnsTheCurrentProfile)
{
    // The profile is the big-endian number in the last two of the eight bytes, here 00 1A. The
    // 0x30 in the length field is there to be told apart from it.
    m_Drive.Queue({1, Hex("00 00 00 30 00 00 00 1A"), -1});
    uint16_t profile = 0;
    EXPECT_EQ(scsiGetConfiguration(kDevice, &profile), 1);
    EXPECT_EQ(profile, 0x1A);

    m_Drive.QueueFailure({2, 0x3A, 0});
    // A value that no reply contains, so it shows that a failed command does not write the output.
    profile = 0x77;
    EXPECT_EQ(scsiGetConfiguration(kDevice, &profile), 0);
    EXPECT_EQ(profile, 0x77);
}

struct TrackLengthCase
{
    const char* dataLength;
    int32_t result;
    size_t validBytes; // bytes of the reply the caller sees; the rest is zero
};

TEST_F(ScsiCommandTest, TrackInformationKeepsOnlyTheReportedLength)
{
    // The length counts the bytes after its own two, so 0x000A leaves 12 valid bytes and 0x0001
    // leaves 3. 0x7FFF is capped at the 48 bytes asked for. Zero and values with the top bit set
    // are refused.
    const TrackLengthCase cases[] = {
        {"00 2E", 1, 48}, {"7F FF", 1, 48}, {"00 0A", 1, 12}, {"00 01", 1, 3},
        {"00 00", 0, 0},  {"80 00", 0, 0},  {"FF FF", 0, 0},
    };
    for (const TrackLengthCase& c : cases)
    {
        SCOPED_TRACE(c.dataLength);
        std::vector<uint8_t> reply(48, 0xAB);
        const std::vector<uint8_t> length = Hex(c.dataLength);
        reply[0] = length[0];
        reply[1] = length[1];
        m_Drive.Queue({1, reply, -1});
        std::vector<uint8_t> out(48, 0xEE);
        EXPECT_EQ(scsiReadTrackInformation(kDevice, 1, out.data()), c.result);
        if (c.result == 0)
        {
            // A refused length leaves the caller's buffer as it was, although the drive did
            // deliver a reply.
            EXPECT_EQ(out, std::vector<uint8_t>(48, 0xEE));
            ScsiLastError error;
            scsiGetLastError(&error);
            // The command itself succeeded, so the 0 result comes without error flags; a caller
            // cannot rely on the last error to explain it.
            EXPECT_EQ(error.flags, 0);
            continue;
        }
        // Bytes beyond the valid part must be zero, not the 0xEE filler: the function writes all
        // 48 bytes on success.
        for (size_t i = 0; i < 48; ++i)
            EXPECT_EQ(out[i], i < c.validBytes ? reply[i] : 0) << "byte " << i;
    }
}

// A 16-bit count that does not fit refuses the command before the last-error
// record is cleared, so the previous failure stays readable.
TEST_F(ScsiCommandTest, CountsBeyondTheirFieldAreRefusedWithoutTouchingTheLastError)
{
    struct Case
    {
        const char* name;
        int32_t (*call)();
    };
    // Each count is the first one too large. 65536 needs 17 bits, and 0x1000000 exceeds the 24-bit
    // count of READ CD. For Write12 the count fits its field, but 0x200000 * 2048 is 2^32 bytes,
    // one more than a 32-bit length can hold.
    const Case cases[] = {
        {"Write10", [] { return scsiWrite10(kDevice, 0, 65536, 2048, WriteData().data()); }},
        {"WriteAndVerify10", [] { return scsiWriteAndVerify10(kDevice, 0, 65536, 2048, WriteData().data()); }},
        {"Verify10", [] { return scsiVerify10(kDevice, 0, 65536); }},
        {"Read10", [] { return scsiRead10(kDevice, 0, 65536, 2048, g_Reply); }},
        {"ReadCD", [] { return scsiReadCD(kDevice, 0, 0x1000000, 1, g_Reply); }},
        {"Write12 over 4 GiB", [] { return scsiWrite12(kDevice, 0, 0x200000, 2048, WriteData().data()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leaves a known failure in the last-error record by way of another command; the refused
        // call must not replace it.
        m_Drive.QueueFailure({3, 0x11, 0x06});
        EXPECT_EQ(scsiSynchronizeCache(kDevice), 0);
        // Drops the entries of that first command, so an empty log below speaks for the refused
        // call alone.
        m_Drive.ClearLog();

        EXPECT_EQ(c.call(), 0);
        EXPECT_TRUE(m_Drive.Log().empty());
        ScsiLastError error;
        scsiGetLastError(&error);
        EXPECT_EQ(error.senseKey, 3);
        EXPECT_EQ(error.asc, 0x11);
        EXPECT_EQ(error.ascq, 0x06);
    }
}

TEST_F(ScsiCommandTest, ModeSenseAsksForTheWholeModeDataInItsSecondRequest)
{
    // Mode data length 00FEh: 256 bytes with the length field itself; eight
    // bytes of block descriptors before the page.
    const std::vector<uint8_t> header = Hex("00 FE 00 00 00 00 00 08");
    m_Drive.Queue({1, header, -1});
    std::vector<uint8_t> modeData = Pattern(256, 9);
    // The second answer has to repeat the lengths of the first, otherwise it would be refused.
    std::copy(header.begin(), header.end(), modeData.begin());
    m_Drive.Queue({1, modeData, -1});
    ASSERT_EQ(scsiModeSense10(kDevice, &g_Buffer, &g_Page, 0x05, 0), 1);

    const std::vector<RecordingDrive::Command> sent = m_Drive.Commands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cdb, Hex("5A 00 05 00 00 00 00 00 08 00"));
    // The length field now holds 0x0100 = 0x00FE + 2, where the first request asked for the eight
    // header bytes alone.
    EXPECT_EQ(sent[1].cdb, Hex("5A 00 05 00 00 00 00 01 00 00"));
    EXPECT_EQ(sent[1].dataLength, 256u);
    ASSERT_NE(g_Buffer, nullptr);
    EXPECT_TRUE(std::equal(modeData.begin(), modeData.end(), g_Buffer));
    // The page follows the 8-byte header and the 8 bytes of block descriptors, hence offset 16.
    EXPECT_EQ(g_Page, g_Buffer + 16);
}

TEST_F(ScsiCommandTest, ModeSenseFailuresLeaveNoBuffer)
{
    // Its address marks pointers that were not written, which a null start value could not tell
    // from cleared ones.
    uint8_t sentinel = 0;
    struct Case
    {
        const char* name;
        std::vector<RecordingDrive::Reply> replies;
        // False just when the first request fails: the outputs are then left alone. Later failures
        // set both to null.
        bool outputsCleared;
        size_t commands;
    };
    // 0x0010 means 18 bytes in all, too few for 8 + 0x0100 bytes of header and descriptors. 0x0006
    // means 8 bytes, which the header uses up. 0xFFFE + 2 no longer fits the 16-bit length of the
    // command. These three are found from the first answer, so no second request goes out.
    const std::vector<Case> cases = {
        {"first request fails", {{0, {}, -1}}, false, 1},
        {"second request fails", {{1, Hex("00 10 00 00 00 00 00 00"), -1}, {0, {}, -1}}, true, 2},
        {"block descriptors run past the data", {{1, Hex("00 10 00 00 00 00 01 00"), -1}}, true, 1},
        {"no room for a page", {{1, Hex("00 06 00 00 00 00 00 00"), -1}}, true, 1},
        {"length beyond the 16-bit field", {{1, Hex("FF FE 00 00 00 00 00 00"), -1}}, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Drive.ClearLog();
        for (const RecordingDrive::Reply& reply : c.replies)
            m_Drive.Queue(reply);
        uint8_t* buffer = &sentinel;
        uint8_t* page = &sentinel;
        EXPECT_EQ(scsiModeSense10(kDevice, &buffer, &page, 0x2A, 0), 0);
        EXPECT_EQ(buffer, c.outputsCleared ? nullptr : &sentinel);
        EXPECT_EQ(page, c.outputsCleared ? nullptr : &sentinel);
        EXPECT_EQ(m_Drive.Commands().size(), c.commands);
    }
}

// The buffer is sized by the first answer's header, while the callers read
// the page's extent (and MODE SELECT its length) from the header the second
// answer put in it: a second answer whose lengths differ is refused, so that
// no caller reads or sends past the buffer. Other header bytes may change.
TEST_F(ScsiCommandTest, ModeSenseRefusesASecondAnswerOfOtherLengths)
{
    // Gives a buffer of 0x2A + 2 = 44 bytes and puts the page at 8 + 8 = 16.
    const std::vector<uint8_t> first = Hex("00 2A 00 00 00 00 00 08");
    struct Case
    {
        const char* name;
        const char* secondHeader;
        bool accepted;
    };
    // Bytes 0 and 1 (mode data length) and 6 and 7 (descriptor length) must repeat exactly, and
    // even a shorter length is refused. Bytes 2 and 3 may differ, as the second row shows.
    const Case cases[] = {
        {"same header", "00 2A 00 00 00 00 00 08", true},
        {"other medium type and device bytes", "00 2A 11 80 00 00 00 08", true},
        {"more mode data", "00 FE 00 00 00 00 00 08", false},
        {"one byte more", "00 2B 00 00 00 00 00 08", false},
        {"less mode data", "00 20 00 00 00 00 00 08", false},
        {"no block descriptors", "00 2A 00 00 00 00 00 00", false},
        {"more block descriptors", "00 2A 00 00 00 00 00 10", false},
        {"nothing filled in", "00 00 00 00 00 00 00 00", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Drive.ClearLog();
        m_Drive.Queue({1, first, -1});
        std::vector<uint8_t> second = Hex(c.secondHeader);
        const std::vector<uint8_t> rest = Pattern(300, 1);
        // Makes the answer far longer than the 44 bytes asked for, so an accepted case also shows
        // that the copy stops at the buffer's size.
        second.insert(second.end(), rest.begin(), rest.end());
        m_Drive.Queue({1, second, -1});
        uint8_t* buffer = nullptr;
        uint8_t* page = nullptr;
        EXPECT_EQ(scsiModeSense10(kDevice, &buffer, &page, 0x2A, 0), c.accepted ? 1 : 0);
        EXPECT_EQ(m_Drive.Commands().size(), 2u);
        EXPECT_EQ(m_Drive.Commands()[1].dataLength, 44u);
        if (c.accepted)
        {
            ASSERT_NE(buffer, nullptr);
            EXPECT_TRUE(std::equal(second.begin(), second.begin() + 44, buffer));
            EXPECT_EQ(page, buffer + 16);
        }
        else
        {
            EXPECT_EQ(buffer, nullptr);
            EXPECT_EQ(page, nullptr);
        }
        // Releases the block of an accepted case; after a refusal the pointer is null and this
        // does nothing.
        std::free(buffer);
    }
}

// Only the four big-endian length bytes, without the rest of the 8-byte header, since the tests
// vary nothing else.
std::vector<uint8_t> PerformanceHeader(uint32_t dataLength)
{
    return {static_cast<uint8_t>(dataLength >> 24), static_cast<uint8_t>(dataLength >> 16),
            static_cast<uint8_t>(dataLength >> 8), static_cast<uint8_t>(dataLength)};
}

TEST_F(ScsiCommandTest, GetPerformanceSizesItsBufferFromTheReportedLength)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> reportedLengths; // header of the first request, then of each full request
        int32_t result;
        std::vector<uint16_t> descriptorsAsked; // by the full requests
    };
    // The length counts what follows its own four bytes: 4 more header bytes and 16 for each
    // descriptor, so 20 is one and 36 is two. 5 leaves one byte over and 3 does not cover the
    // header. If a full reply reports another length, the request is repeated with the new count;
    // in the last row the fourth full reply still differs and the function gives up.
    const std::vector<Case> cases = {
        {"length 5 is no whole descriptor", {5}, 0, {}},
        {"length 3 is shorter than the header", {3}, 0, {}},
        {"length 20 is one descriptor", {20, 20}, 1, {1}},
        {"length 4 is no descriptor", {4, 4}, 1, {0}},
        {"the drive grows between requests", {20, 36, 36}, 1, {1, 2}},
        {"a new length in the reply is checked too", {20, 37}, 0, {1}},
        {"four changes give up", {20, 36, 52, 68, 84}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Refused cases end early, and the command count below holds only if nothing of the case
        // before is left over.
        m_Drive.ClearScript();
        for (uint32_t length : c.reportedLengths)
            m_Drive.Queue({1, PerformanceHeader(length), -1});
        // Any non-null address will do. It is not read through, and a null result then proves that
        // the function cleared the pointer itself.
        uint8_t* data = reinterpret_cast<uint8_t*>(&m_Drive);
        EXPECT_EQ(scsiGetPerformance(kDevice, 3, &data), c.result);

        const std::vector<RecordingDrive::Command> sent = m_Drive.Commands();
        ASSERT_EQ(sent.size(), 1 + c.descriptorsAsked.size());
        EXPECT_EQ(sent[0].dataLength, 8u);
        for (size_t i = 0; i < c.descriptorsAsked.size(); ++i)
        {
            const uint16_t asked = static_cast<uint16_t>((sent[i + 1].cdb[8] << 8) | sent[i + 1].cdb[9]);
            EXPECT_EQ(asked, c.descriptorsAsked[i]);
            // For two descriptors this is 8 + 32 = 40 bytes, so the buffer length and the count in
            // the command block have to agree.
            EXPECT_EQ(sent[i + 1].dataLength, 8u + 16u * asked);
            EXPECT_EQ(sent[i + 1].cdb[10], 3);
        }
        if (c.result == 1)
        {
            ASSERT_NE(data, nullptr);
            // The low byte of the length field; all lengths used here are below 256. It must come
            // from the last reply, not from an earlier, shorter one.
            EXPECT_EQ(data[3], c.reportedLengths.back());
            std::free(data);
        }
        else
        {
            EXPECT_EQ(data, nullptr);
        }
    }
}

TEST_F(ScsiCommandTest, GetPerformanceFailureOfTheFullRequestLeavesNoBuffer)
{
    m_Drive.Queue({1, PerformanceHeader(20), -1});
    // Hits the second request, when the size is already known from the first one.
    m_Drive.QueueFailure({2, 0x04, 0x01});
    uint8_t* data = nullptr;
    EXPECT_EQ(scsiGetPerformance(kDevice, 3, &data), 0);
    EXPECT_EQ(data, nullptr);
    ScsiLastError error;
    scsiGetLastError(&error);
    EXPECT_EQ(error.asc, 0x04);
}

struct CommandReadyCase
{
    const char* name;
    bool commandSucceeds;
    RecordingDrive::Sense sense;
    int32_t ready;
};

TEST_F(ScsiCommandTest, TestUnitReadyReadsTheSenseDataEvenAfterSuccess)
{
    // A successful command counts as not ready when the sense key is 2 with code 0x04. A missing
    // medium (code 0x3A) and a changed one still give 1. When the command itself fails, the result
    // is 0 even with clear sense data.
    const CommandReadyCase cases[] = {
        {"clear sense", true, {0, 0, 0}, 1},
        {"becoming ready", true, {2, 0x04, 0x01}, 0},
        {"no medium", true, {2, 0x3A, 0x00}, 1},
        {"medium changed", true, {6, 0x28, 0x00}, 1},
        {"command fails", false, {2, 0x04, 0x01}, 0},
        {"command fails, clear sense", false, {0, 0, 0}, 0},
    };
    for (const CommandReadyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Drive.ClearLog();
        // Set directly, because QueueFailure would make the command fail and some rows need sense
        // data after a success.
        m_Drive.sense = c.sense;
        if (!c.commandSucceeds)
            m_Drive.Queue({0, {}, -1});
        EXPECT_EQ(scsiTestUnitReady(kDevice), c.ready);
        // Exactly one sense request (0x03) follows the command, whether it succeeded or not.
        ASSERT_EQ(m_Drive.Log().size(), 2u);
        EXPECT_EQ(m_Drive.Log()[1].cdb[0], 0x03);
        ScsiLastError error;
        scsiGetLastError(&error);
        EXPECT_EQ(error.senseKey, c.sense.key);
        EXPECT_EQ(error.asc, c.sense.asc);
        EXPECT_EQ(error.ascq, c.sense.ascq);
    }
}

// Broken arguments are reported and refused before anything is sent.
TEST_F(ScsiCommandTest, NullArgumentsAreReportedAndRefused)
{
    struct Case
    {
        const char* name;
        int32_t (*call)();
    };
    // A null buffer for SendOPCInformation is refused here because the length is 4; with length 0
    // the command table expects it to be sent. The Write12 row has a valid buffer and is refused
    // for its size.
    const Case cases[] = {
        {"Inquiry", [] { return scsiInquiry(kDevice, nullptr); }},
        {"GetConfiguration", [] { return scsiGetConfiguration(kDevice, nullptr); }},
        {"ReadTrackInformation", [] { return scsiReadTrackInformation(kDevice, 1, nullptr); }},
        {"ModeSense10", [] { return scsiModeSense10(kDevice, nullptr, &g_Page, 1, 0); }},
        {"ModeSelect10", [] { return scsiModeSelect10(kDevice, nullptr); }},
        {"GetPerformance", [] { return scsiGetPerformance(kDevice, 3, nullptr); }},
        {"Write10", [] { return scsiWrite10(kDevice, 0, 1, 2048, nullptr); }},
        {"Read10", [] { return scsiRead10(kDevice, 0, 1, 2048, nullptr); }},
        {"SendOPCInformation", [] { return scsiSendOPCInformation(kDevice, 1, nullptr, 4); }},
        {"Write12 of 4 GiB", [] { return scsiWrite12(kDevice, 0, 0x200000, 2048, WriteData().data()); }},
        {"lba_to_msf", [] { return lba_to_msf(0, nullptr, nullptr, nullptr); }},
        {"RegistMMCDrvEntry",
         [] {
             // The function returns nothing, so the row checks that the table in use still has its
             // ExecCmd entry and turns that into the expected 0.
             RegistMMCDrvEntry(nullptr);
             return GetMMCDrvEntry()->ExecCmd == nullptr ? 1 : 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Asserts = 0;
        UException().SetAssertHook(&CountAssert);
        const int32_t result = c.call();
        // The hook is global, so it is removed before the checks and does not outlast this test.
        UException().SetAssertHook(nullptr);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(s_Asserts, 1);
        EXPECT_TRUE(m_Drive.Log().empty());
    }
}

struct MsfCase
{
    int32_t address;
    int32_t minute;
    int32_t second;
    int32_t frame;
    int32_t result;
};

TEST(ScsiAddressTest, BlockAddressesConvertToMinuteSecondFrame)
{
    // Adding 150 gives the frame count, at 75 frames a second: 12345 + 150 = 12495 is 2 minutes,
    // 46 seconds, 45 frames. Below -150 the offset is 450150, so -151 becomes 99:59:74. Below
    // -45150 the outputs are -1, while from 404850 on they are still computed but the result is 0.
    // INT32_MAX + 150 does not fit 32 bits, so that row needs wider arithmetic.
    const MsfCase cases[] = {
        {-150, 0, 0, 0, 1},     {-45150, 90, 0, 0, 1}, {-45151, -1, -1, -1, 0}, {404850, 90, 0, 0, 0},
        {404849, 89, 59, 74, 1}, {0, 0, 2, 0, 1},       {-151, 99, 59, 74, 1},   {12345, 2, 46, 45, 1},
        {INT32_MIN, -1, -1, -1, 0}, {INT32_MAX, 477218, 37, 22, 0},
    };
    for (const MsfCase& c : cases)
    {
        SCOPED_TRACE(c.address);
        // No row expects a 7, so an output that was not written is noticed.
        int32_t minute = 7;
        int32_t second = 7;
        int32_t frame = 7;
        EXPECT_EQ(lba_to_msf(c.address, &minute, &second, &frame), c.result);
        EXPECT_EQ(minute, c.minute);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(frame, c.frame);
    }
}

TEST(ScsiAddressTest, MinuteSecondFrameConvertToBlockAddresses)
{
    struct Case
    {
        int32_t minute, second, frame, flag, address;
    };
    // Times from 90 minutes on have two readings, 450000 apart: 90:00:00 is -45150 with flag 0 and
    // 404850 with flag 1. Below 90 minutes the flag makes no difference, so 89:59:74 with flag 0
    // is still 404849.
    const Case cases[] = {
        {90, 0, 0, 0, -45150}, {90, 0, 0, 1, 404850}, {0, 0, 0, 0, -150},  {0, 2, 0, 0, 0},
        {89, 59, 74, 0, 404849}, {99, 59, 74, 0, -151}, {2, 46, 45, 0, 12345}, {79, 59, 74, 1, 359849},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minute) + ":" + std::to_string(c.second) + ":" + std::to_string(c.frame));
        EXPECT_EQ(msf_to_lba(c.minute, c.second, c.frame, c.flag), c.address);
    }
    // Every address of the range survives the round trip.
    for (int32_t address = -45150; address < 404850; address += 37)
    {
        int32_t minute = 0, second = 0, frame = 0;
        ASSERT_EQ(lba_to_msf(address, &minute, &second, &frame), 1);
        // The flag has to be 0 below -150, where the minutes are 90 or more and would otherwise be
        // read as a high positive address. The step of 37 shares no factor with 75, so the samples
        // run through all frame numbers.
        ASSERT_EQ(msf_to_lba(minute, second, frame, address >= -150 ? 1 : 0), address) << address;
    }
}
} // namespace
