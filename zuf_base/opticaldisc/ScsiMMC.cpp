/*
 * Turns each disc operation into a big-endian command block and runs it through the process-wide
 * table g_Entry. Execute is the common path: it clears g_LastError, calls the driver and on
 * failure lets GetError fill the record from the status and a REQUEST SENSE. Fixed-size replies,
 * block writes and repeated reads are thin layers over it. Arguments refused before Execute leave
 * the previous error record standing. A table has to be installed before a command can succeed,
 * and since nothing here locks, commands, their error record and table changes must be serialised
 * by the callers.
 */
#include "ScsiMMC.h"

#include "ScsiSenseTable.h"
#include "UException.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Operation codes.
constexpr uint8_t kTestUnitReady = 0x00;
constexpr uint8_t kRequestSense = 0x03;
constexpr uint8_t kFormatUnit = 0x04;
constexpr uint8_t kInquiry = 0x12;
constexpr uint8_t kStartStopUnit = 0x1B;
constexpr uint8_t kPreventAllowRemoval = 0x1E;
constexpr uint8_t kReadFormatCapacities = 0x23;
constexpr uint8_t kReadCapacity = 0x25;
constexpr uint8_t kRead10 = 0x28;
constexpr uint8_t kWrite10 = 0x2A;
constexpr uint8_t kWriteAndVerify10 = 0x2E;
constexpr uint8_t kVerify10 = 0x2F;
constexpr uint8_t kSynchronizeCache = 0x35;
constexpr uint8_t kGetConfiguration = 0x46;
constexpr uint8_t kReadDiscInformation = 0x51;
constexpr uint8_t kReadTrackInformation = 0x52;
constexpr uint8_t kReserveTrack = 0x53;
constexpr uint8_t kSendOpcInformation = 0x54;
constexpr uint8_t kModeSelect10 = 0x55;
constexpr uint8_t kModeSense10 = 0x5A;
constexpr uint8_t kCloseTrackSession = 0x5B;
constexpr uint8_t kReadBufferCapacity = 0x5C;
constexpr uint8_t kBlank = 0xA1;
constexpr uint8_t kWrite12 = 0xAA;
constexpr uint8_t kGetPerformance = 0xAC;
constexpr uint8_t kReadDvdStructure = 0xAD;
constexpr uint8_t kSetStreaming = 0xB6;
constexpr uint8_t kSetCdSpeed = 0xBB;
constexpr uint8_t kReadCd = 0xBE;

// Time-outs handed to the driver, in seconds, for the commands that take
// long on a real drive.
constexpr uint32_t kFormatTimeout = 9600;
constexpr uint32_t kSyncCacheTimeout = 120;
constexpr uint32_t kInfoTimeout = 240;
constexpr uint32_t kOpcTimeout = 60;
constexpr uint32_t kCloseTimeout = 480;

// Must reach past byte 13, since GetError takes the ASC and ASCQ from bytes 12 and 13.
constexpr uint32_t kSenseLength = 18;
constexpr int kReadAttempts = 4;
constexpr int kPerformanceAttempts = 4;
constexpr uint32_t kPerformanceHeader = 8;
constexpr uint32_t kPerformanceDescriptor = 16;
constexpr uint32_t kModeHeader = 8;

// Read methods remembered once one worked.
constexpr uint8_t kMethodUnknown = 0;
constexpr uint8_t kMethodRead10 = 1;
constexpr uint8_t kMethodReadCd = 2;

// Process-wide, unsynchronised by design (see the header).
MMCDrvEntry g_Entry{};
ScsiLastError g_LastError{};
// Set by the first scsiRead that succeeds and kept from then on; installing another entry table
// does not reset it.
uint8_t g_ReadMethod = kMethodUnknown;

// The idle entries write nothing through their pointers, so after a 0 the outputs still hold
// whatever the caller put there.
int32_t IdleGetDevPath(uint32_t, char*, int32_t) { return 0; }
int32_t IdleRescanBus() { return 0; }
int32_t IdleResetBus(uint32_t) { return 0; }
int32_t IdleRezero(uint32_t) { return 0; }
int32_t IdleGetHANum(uint32_t*) { return 0; }
int32_t IdleGetTargetNum(uint8_t, uint8_t*) { return 0; }
int32_t IdleExecCmd(uint32_t, const uint8_t*, uint32_t, uint32_t, uint32_t, void*, uint32_t, uint32_t*) { return 0; }
// Status 1: not busy, so callers do not wait for a drive that is not there.
int32_t IdleGetStatus() { return 1; }

// Filled by position, so the order must follow the slots of MMCDrvEntry. ResetBus and Rezero have
// the same signature, and the compiler would accept them swapped.
constexpr MMCDrvEntry kIdleTable{IdleGetDevPath, IdleRescanBus,    IdleResetBus, IdleRezero,
                                 IdleGetHANum,   IdleGetTargetNum, IdleExecCmd,  IdleGetStatus};

// The mask keeps a target from spilling into the adapter half: adapter 1 with target 2 gives
// 00010002h, and a target of -1 gives FFFFh in the low half instead of setting every bit.
uint32_t DeviceId(ScsiImpUse device)
{
    return (static_cast<uint32_t>(device.adapter) << 16) | (static_cast<uint32_t>(device.target) & 0xFFFFu);
}

// Stores the low 16 bits and drops the rest silently, so a wider value must be range-checked
// first: a count of 10000h would go out as 0.
void PutBE16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void PutBE24(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 16);
    PutBE16(p + 1, v);
}

// Most significant byte first, as SCSI fields are laid out: 00012345h becomes 00 01 23 45.
void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    PutBE24(p + 1, v);
}

uint32_t GetBE16(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 8) | p[1];
}

uint32_t GetBE32(const uint8_t* p)
{
    return (GetBE16(p) << 16) | GetBE16(p + 2);
}

void ClearLastError()
{
    g_LastError = ScsiLastError{};
}

// Runs one command: clears the last-error record, hands the CDB to the
// driver and, when it fails, describes the failure. The transferred count is
// held to the request, so no caller walks past its own buffer on a driver's
// word.
int32_t Execute(ScsiImpUse device, const uint8_t* cdb, uint32_t cdbLength, uint32_t timeout, uint32_t direction,
                void* data, uint32_t dataLength, uint32_t* transferred = nullptr)
{
    ClearLastError();
    const auto exec = g_Entry.ExecCmd;
    // With an empty table the record stays clear, because GetError is not reached. With the idle
    // table the command fails through GetError instead, which leaves all three flags set and a
    // status of 1.
    if (exec == nullptr)
        return 0;
    uint32_t moved = 0;
    if (exec(DeviceId(device), cdb, cdbLength, timeout, direction, data, dataLength, &moved) != 0)
    {
        // Written only on success; a caller that reads the count after a failure sees its own
        // initial value.
        if (transferred != nullptr)
            *transferred = std::min(moved, dataLength);
        return 1;
    }
    GetError(device);
    return 0;
}

// For commands without a data phase; the direction passed is only a placeholder beside the null
// buffer and zero length.
int32_t ExecuteNoData(ScsiImpUse device, const uint8_t* cdb, uint32_t cdbLength, uint32_t timeout = 0)
{
    return Execute(device, cdb, cdbLength, timeout, SCSI_DIR_IN, nullptr, 0);
}

// A command with a fixed-size reply: the caller's buffer receives it only
// when the command succeeded.
int32_t ExecuteFixedReply(ScsiImpUse device, const uint8_t* cdb, uint32_t cdbLength, uint32_t timeout, uint8_t* out,
                          uint32_t size)
{
    // Zeroed beforehand, and the transferred count is not passed on: a short transfer still counts
    // as success, and bytes the driver did not write reach the caller as 0. A size may be at most
    // 256; the largest used here is 252.
    uint8_t reply[256] = {};
    ZUF_ASSERT(size <= sizeof(reply));
    if (!Execute(device, cdb, cdbLength, timeout, SCSI_DIR_IN, reply, size))
        return 0;
    std::memcpy(out, reply, size);
    return 1;
}

// Callers return 0 on a null pointer before Execute runs, so the last-error record then still
// describes an earlier command.
bool CheckPointer(const void* p)
{
    ZUF_ASSERT_MSG(p != nullptr, "a null pointer where a command needs its data");
    return p != nullptr;
}

// The bytes of count blocks, refused when they do not fit the 32-bit data
// length of the driver interface.
bool DataLength(uint32_t count, uint32_t blockSize, uint32_t* length)
{
    // The product is formed in 64 bits because it can wrap in 32: 200000h blocks of 2048 bytes are
    // exactly 4 GiB, which would come out as length 0.
    const uint64_t bytes = static_cast<uint64_t>(count) * blockSize;
    ZUF_ASSERT_MSG(bytes <= UINT32_MAX, "a transfer of 4 GiB or more");
    *length = static_cast<uint32_t>(bytes);
    return bytes <= UINT32_MAX;
}

// A 10-byte CDB with a block address in bytes 2-5 and a 16-bit count in
// bytes 7-8 (READ, WRITE, WRITE AND VERIFY, VERIFY).
void BlockCdb10(uint8_t* cdb, uint8_t op, uint32_t address, uint32_t count)
{
    std::memset(cdb, 0, 10);
    cdb[0] = op;
    PutBE32(cdb + 2, address);
    PutBE16(cdb + 7, count);
}

// Shared by the two 10-byte write commands. The command is sent once and not repeated on failure,
// unlike the reads. A count of 0 gives length 0, for which a null buffer is accepted.
int32_t WriteBlocks10(ScsiImpUse device, uint8_t op, uint32_t address, uint32_t count, uint32_t blockSize,
                      const void* buffer)
{
    if (count > 0xFFFF)
        return 0;
    uint32_t length = 0;
    if (!DataLength(count, blockSize, &length) || (length != 0 && !CheckPointer(buffer)))
        return 0;
    uint8_t cdb[10];
    BlockCdb10(cdb, op, address, count);
    // The driver interface has one non-const data pointer for both directions, hence the cast; the
    // direction marks the buffer as a source.
    return Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_OUT, const_cast<void*>(buffer), length);
}

// Read failures worth another attempt: the drive was not ready yet, or had
// not configured itself yet.
bool ReadMayBeRetried()
{
    return (g_LastError.senseKey == 2 && g_LastError.asc == 0x04) ||
           (g_LastError.senseKey == 4 && g_LastError.asc == 0x3E);
}

// Up to four attempts of READ(10) or READ CD, each asking for what is still
// missing, so a drive that returns part of a request or was not ready yet
// does not fail the read.
int32_t ReadBlocks(ScsiImpUse device, uint8_t op, uint32_t address, uint32_t count, uint32_t blockSize,
                   void* buffer)
{
    uint32_t total = 0;
    if (!DataLength(count, blockSize, &total) || (total != 0 && !CheckPointer(buffer)))
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t received = 0;
    // Short transfers and retryable failures draw on the same four attempts, with no pause in
    // between. If the last attempt was a short but successful transfer, the read returns 0 with a
    // clear error record, and the buffer may already hold part of the data.
    for (int attempt = 0; attempt < kReadAttempts; ++attempt)
    {
        uint8_t cdb[12] = {};
        uint32_t cdbLength = 0;
        if (op == kRead10)
        {
            BlockCdb10(cdb, kRead10, address, count);
            cdbLength = 10;
        }
        else
        {
            cdb[0] = kReadCd;
            PutBE32(cdb + 2, address);
            // Three bytes hold this count, against two in READ(10), which is why scsiReadCD
            // accepts up to FFFFFFh blocks.
            PutBE24(cdb + 6, count);
            cdb[9] = 0x10; // user data only
            cdbLength = 12;
        }
        uint32_t moved = 0;
        if (Execute(device, cdb, cdbLength, 0, SCSI_DIR_IN, out, total - received, &moved))
        {
            // For 4 blocks of 2048 bytes the total is 8192. If the first attempt moves 4096, the
            // next one asks for 2 blocks from address + 2 into the buffer at offset 4096.
            received += moved;
            // This return also protects the division below: a block size of 0 makes the total 0,
            // which is met here by the first successful command.
            if (received == total)
                return 1;
            // Whole blocks moved the address on; the bytes of a part block
            // are asked for again with the rest.
            const uint32_t blocks = moved / blockSize;
            address += blocks;
            count -= blocks;
            out += moved;
        }
        else if (!ReadMayBeRetried())
        {
            break;
        }
    }
    return 0;
}

// The lower bound is tested first because the unsigned subtraction would wrap for a smaller size.
// The last test keeps the descriptor count within the 16-bit CDB field, which also limits the
// allocation to about 1 MiB. A size of 40 is valid with (40 - 8) / 16 = 2 descriptors; 8 is valid
// with none.
bool ValidPerformanceSize(uint64_t size)
{
    return size >= kPerformanceHeader && (size - kPerformanceHeader) % kPerformanceDescriptor == 0 &&
           (size - kPerformanceHeader) / kPerformanceDescriptor <= 0xFFFF;
}
} // namespace

extern "C" {

int32_t scsiTestUnitReady(ScsiImpUse device)
{
    const uint8_t cdb[6] = {kTestUnitReady, 0, 0, 0, 0, 0};
    if (!ExecuteNoData(device, cdb, sizeof(cdb)))
        return 0;
    // Some drives accept TEST UNIT READY while their sense data still says
    // why they cannot work yet; only a clear reading counts as ready.
    GetError(device);
    return (g_LastError.senseKey == 0 || g_LastError.asc == 0 || g_LastError.ascq == 0) ? 1 : 0;
}

// The parameter list is a 4-byte header and one descriptor. The format type sits in the upper six
// bits of its byte, so type 26h is stored as 98h.
int32_t scsiFormat(ScsiImpUse device, uint8_t formatType, uint32_t blocks, uint32_t typeParameter)
{
    const uint8_t cdb[6] = {kFormatUnit, 0x11, 0, 0, 0, 0}; // format data present, format code 1
    uint8_t list[12] = {0, 0, 0, 8};                        // header: one 8-byte descriptor follows
    PutBE32(list + 4, blocks);
    list[8] = static_cast<uint8_t>(formatType << 2);
    PutBE24(list + 9, typeParameter);
    return Execute(device, cdb, sizeof(cdb), kFormatTimeout, SCSI_DIR_OUT, list, sizeof(list));
}

int32_t scsiInquiry(ScsiImpUse device, uint8_t* out96)
{
    if (!CheckPointer(out96))
        return 0;
    // The allocation length in the CDB and the size given to ExecuteFixedReply describe the same
    // transfer and must be changed together.
    const uint8_t cdb[6] = {kInquiry, 0, 0, 0, 96, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), 0, out96, 96);
}

int32_t scsiStartStopUnit(ScsiImpUse device, uint8_t value)
{
    const uint8_t cdb[6] = {kStartStopUnit, 0, 0, 0, value, 0};
    return ExecuteNoData(device, cdb, sizeof(cdb));
}

int32_t scsiLoadUnload(ScsiImpUse device, int32_t load)
{
    return scsiStartStopUnit(device, load != 0 ? 3 : 2);
}

int32_t scsiPreventAllowRemove(ScsiImpUse device, uint8_t prevent)
{
    const uint8_t cdb[6] = {kPreventAllowRemoval, 0, 0, 0, prevent, 0};
    return ExecuteNoData(device, cdb, sizeof(cdb));
}

int32_t scsiReadFormatCapacity(ScsiImpUse device, uint8_t* out252)
{
    if (!CheckPointer(out252))
        return 0;
    const uint8_t cdb[10] = {kReadFormatCapacities, 0, 0, 0, 0, 0, 0, 0, 252, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), 0, out252, 252);
}

// The reply is handed over raw and big-endian: first the address of the last block, not the number
// of blocks, then the block length.
int32_t scsiReadCapacity(ScsiImpUse device, uint8_t* out8)
{
    if (!CheckPointer(out8))
        return 0;
    const uint8_t cdb[10] = {kReadCapacity, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), 0, out8, 8);
}

int32_t scsiRead10(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize, void* buffer)
{
    if (count > 0xFFFF)
        return 0;
    return ReadBlocks(device, kRead10, address, count, blockSize, buffer);
}

int32_t scsiWrite10(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize, const void* buffer)
{
    return WriteBlocks10(device, kWrite10, address, count, blockSize, buffer);
}

int32_t scsiWriteAndVerify10(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                             const void* buffer)
{
    return WriteBlocks10(device, kWriteAndVerify10, address, count, blockSize, buffer);
}

int32_t scsiVerify10(ScsiImpUse device, uint32_t address, uint32_t count)
{
    // The CDB holds only 16 bits of the count, so 10000h would otherwise ask for 0 blocks and
    // report success for an unchecked range.
    if (count > 0xFFFF)
        return 0;
    uint8_t cdb[10];
    BlockCdb10(cdb, kVerify10, address, count);
    return ExecuteNoData(device, cdb, sizeof(cdb));
}

// With the immediate bit set the drive may answer before its cache is on the medium. Success
// therefore means that the flush was accepted, and a caller that needs it finished has to wait for
// the drive.
int32_t scsiSynchronizeCache(ScsiImpUse device)
{
    const uint8_t cdb[10] = {kSynchronizeCache, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}; // immediate
    return ExecuteNoData(device, cdb, sizeof(cdb), kSyncCacheTimeout);
}

int32_t scsiGetConfiguration(ScsiImpUse device, uint16_t* profile)
{
    if (!CheckPointer(profile))
        return 0;
    // The allocation length of 8 limits the reply to the feature header, so the descriptors that
    // follow it are never transferred.
    const uint8_t cdb[10] = {kGetConfiguration, 0, 0, 0, 0, 0, 0, 0, 8, 0};
    uint8_t header[8];
    if (!ExecuteFixedReply(device, cdb, sizeof(cdb), 0, header, sizeof(header)))
        return 0;
    *profile = static_cast<uint16_t>(GetBE16(header + 6));
    return 1;
}

int32_t scsiReadDiscInformation(ScsiImpUse device, uint8_t* out32)
{
    if (!CheckPointer(out32))
        return 0;
    const uint8_t cdb[10] = {kReadDiscInformation, 0, 0, 0, 0, 0, 0, 0, 32, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), kInfoTimeout, out32, 32);
}

int32_t scsiReadTrackInformation(ScsiImpUse device, uint16_t track, uint8_t* out48)
{
    if (!CheckPointer(out48))
        return 0;
    uint8_t cdb[10] = {kReadTrackInformation, 0x01, 0, 0, 0, 0, 0, 0, 48, 0}; // the number is a track number
    PutBE16(cdb + 4, track);
    uint8_t reply[48] = {};
    if (!Execute(device, cdb, sizeof(cdb), kInfoTimeout, SCSI_DIR_IN, reply, sizeof(reply)))
        return 0;
    // Read as a signed number, so a length field of 8000h or more counts as negative and is
    // refused like 0.
    const int32_t dataLength = static_cast<int16_t>(GetBE16(reply));
    if (dataLength <= 0)
        return 0;
    // A short reply leaves the rest of the caller's record zero rather than
    // whatever the transfer buffer held.
    const uint32_t valid = std::min<uint32_t>(static_cast<uint32_t>(dataLength) + 2, sizeof(reply));
    std::memset(reply + valid, 0, sizeof(reply) - valid);
    std::memcpy(out48, reply, sizeof(reply));
    return 1;
}

// The block count occupies bytes 5 to 8 of this CDB, not bytes 2 to 5 where the read and write
// commands carry their address.
int32_t scsiReserveTrack(ScsiImpUse device, uint32_t blocks)
{
    uint8_t cdb[10] = {kReserveTrack};
    PutBE32(cdb + 5, blocks);
    return ExecuteNoData(device, cdb, sizeof(cdb));
}

int32_t scsiSendOPCInformation(ScsiImpUse device, uint8_t doOPC, const void* parameters, uint16_t length)
{
    if (length != 0 && !CheckPointer(parameters))
        return 0;
    uint8_t cdb[10] = {kSendOpcInformation, doOPC};
    PutBE16(cdb + 7, length);
    if (length == 0)
        return ExecuteNoData(device, cdb, sizeof(cdb), kOpcTimeout);
    return Execute(device, cdb, sizeof(cdb), kOpcTimeout, SCSI_DIR_OUT, const_cast<void*>(parameters), length);
}

int32_t scsiModeSelect10(ScsiImpUse device, const uint8_t* modeData)
{
    if (!CheckPointer(modeData))
        return 0;
    // The same rule as in scsiModeSense10, so a buffer from there can be sent back with its header
    // as it is: a field of 58 sends 60 bytes.
    const auto length = static_cast<uint16_t>(GetBE16(modeData) + 2);
    uint8_t cdb[10] = {kModeSelect10, 0x10}; // page format
    PutBE16(cdb + 7, length);
    if (length == 0)
        return ExecuteNoData(device, cdb, sizeof(cdb));
    return Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_OUT, const_cast<uint8_t*>(modeData), length);
}

// Works in two steps, since the page size is not known beforehand: the first request fetches only
// the header, the second the whole of what that header announced. The page control goes into the
// top two bits of CDB byte 2, above the six-bit page code.
int32_t scsiModeSense10(ScsiImpUse device, uint8_t** buffer, uint8_t** page, uint8_t pageCode, uint8_t pageControl)
{
    if (!CheckPointer(buffer) || !CheckPointer(page))
        return 0;
    uint8_t cdb[10] = {kModeSense10, 0, static_cast<uint8_t>((pageControl << 6) | (pageCode & 0x3F))};
    PutBE16(cdb + 7, kModeHeader);
    uint8_t header[kModeHeader] = {};
    if (!Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_IN, header, sizeof(header)))
        return 0;

    // The length field leaves out its own two bytes. A field of 58 with no block descriptors gives
    // a total of 60 and a page that starts at byte 8; with 8 bytes of descriptors it would start
    // at byte 16.
    const uint32_t total = GetBE16(header) + 2;
    const uint32_t blockDescriptors = GetBE16(header + 6);
    *buffer = nullptr;
    *page = nullptr;
    // The page pointer must land inside the data, on at least the page code
    // and length bytes, and the length must fit the CDB's 16-bit field.
    if (total > 0xFFFF || kModeHeader + blockDescriptors + 2 > total)
        return 0;

    // Ownership passes to the caller only on success; until then the outputs stay null and the
    // buffer is freed here.
    auto* data = static_cast<uint8_t*>(std::calloc(total, 1));
    if (data == nullptr)
        return 0;
    PutBE16(cdb + 7, total);
    // The callers read the page's extent, and MODE SELECT its length, from
    // the header inside the buffer: a second answer whose lengths differ
    // from the first, by which the buffer was sized, would send them past it.
    if (!Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_IN, data, total) || GetBE16(data) + 2u != total ||
        GetBE16(data + 6) != blockDescriptors)
    {
        std::free(data);
        return 0;
    }
    *buffer = data;
    *page = data + kModeHeader + blockDescriptors;
    return 1;
}

// The immediate bit is left clear, so the drive answers when the close is done; this is why the
// command gets a long time-out.
int32_t scsiCloseTrackSession(ScsiImpUse device, uint8_t closeFunction, uint16_t track)
{
    uint8_t cdb[10] = {kCloseTrackSession, 0, closeFunction};
    PutBE16(cdb + 4, track);
    return ExecuteNoData(device, cdb, sizeof(cdb), kCloseTimeout);
}

int32_t scsiReadBuffCapacity(ScsiImpUse device, uint8_t* out12)
{
    if (!CheckPointer(out12))
        return 0;
    const uint8_t cdb[10] = {kReadBufferCapacity, 0, 0, 0, 0, 0, 0, 0, 12, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), 0, out12, 12);
}

// Immediate, so success means that blanking has started, not that it is complete. Type bits above
// the low three are cut off, as they would run into other CDB fields.
int32_t scsiBlankDisc(ScsiImpUse device, uint8_t blankingType, uint32_t startOrTrack)
{
    uint8_t cdb[12] = {kBlank, static_cast<uint8_t>(0x10 | (blankingType & 0x07))}; // immediate
    PutBE32(cdb + 2, startOrTrack);
    return ExecuteNoData(device, cdb, sizeof(cdb), kFormatTimeout);
}

// The count has a 32-bit field in this CDB, so the only limit is the 4 GiB check on the byte
// length.
int32_t scsiWrite12(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize, const void* buffer)
{
    uint32_t length = 0;
    if (!DataLength(count, blockSize, &length) || (length != 0 && !CheckPointer(buffer)))
        return 0;
    uint8_t cdb[12] = {kWrite12};
    PutBE32(cdb + 2, address);
    PutBE32(cdb + 6, count);
    return Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_OUT, const_cast<void*>(buffer), length);
}

int32_t scsiGetPerformance(ScsiImpUse device, uint8_t type, uint8_t** data)
{
    if (!CheckPointer(data))
        return 0;
    *data = nullptr;
    uint8_t cdb[12] = {kGetPerformance};
    // The descriptor count in bytes 8 and 9 is still 0 for this first request, which asks for the
    // header alone.
    cdb[10] = type;
    uint8_t header[kPerformanceHeader] = {};
    if (!Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_IN, header, sizeof(header)))
        return 0;

    // The drive may add or drop descriptors between two requests (another
    // medium, another speed table), so ask again until it reports the size
    // that was asked for.
    uint64_t size = static_cast<uint64_t>(GetBE32(header)) + 4;
    for (int attempt = 0; attempt < kPerformanceAttempts; ++attempt)
    {
        if (!ValidPerformanceSize(size))
            return 0;
        auto* reply = static_cast<uint8_t*>(std::calloc(size, 1));
        if (reply == nullptr)
            return 0;
        // A reported length of 36 excludes its own four bytes, so the size is 40 and 2 descriptors
        // are requested. If the reply then reports 52, the buffer is freed and the next attempt
        // asks for 56 bytes and 3 descriptors.
        PutBE16(cdb + 8, static_cast<uint32_t>((size - kPerformanceHeader) / kPerformanceDescriptor));
        if (!Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_IN, reply, static_cast<uint32_t>(size)))
        {
            std::free(reply);
            return 0;
        }
        const uint64_t replied = static_cast<uint64_t>(GetBE32(reply)) + 4;
        if (replied == size)
        {
            *data = reply;
            return 1;
        }
        std::free(reply);
        size = replied;
    }
    // Reached when the size differed on all four attempts; *data is still null and each buffer has
    // been freed.
    return 0;
}

int32_t scsiReadDvdStructure(ScsiImpUse device, uint8_t* out20)
{
    if (!CheckPointer(out20))
        return 0;
    const uint8_t cdb[12] = {kReadDvdStructure, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0};
    return ExecuteFixedReply(device, cdb, sizeof(cdb), kInfoTimeout, out20, 20);
}

int32_t scsiSetSreaming(ScsiImpUse device, int32_t, uint16_t readSpeed, uint16_t writeSpeed)
{
    uint8_t cdb[12] = {kSetStreaming};
    cdb[10] = 28;
    // Sizes and times sit in the upper halves of their 32-bit fields: the
    // drive only needs the ratio speed / 1000 ms. The end address reads
    // FFFF0000h.
    uint8_t descriptor[28] = {};
    // The start address stays 0. A read speed of 11080 is written as size 11080 * 65536 over time
    // 1000 * 65536, which leaves the ratio of 11080 kB per 1000 ms unchanged.
    PutBE16(descriptor + 8, 0xFFFF);
    PutBE16(descriptor + 12, readSpeed);
    PutBE16(descriptor + 16, 1000);
    PutBE16(descriptor + 20, writeSpeed);
    PutBE16(descriptor + 24, 1000);
    return Execute(device, cdb, sizeof(cdb), 0, SCSI_DIR_OUT, descriptor, sizeof(descriptor));
}

int32_t scsiSetCDSpeed(ScsiImpUse device, uint8_t rotation, uint16_t readSpeed, uint16_t writeSpeed)
{
    uint8_t cdb[12] = {kSetCdSpeed, rotation};
    PutBE16(cdb + 2, readSpeed);
    PutBE16(cdb + 4, writeSpeed);
    return ExecuteNoData(device, cdb, sizeof(cdb));
}

int32_t scsiReadCD(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize, void* buffer)
{
    if (count > 0xFFFFFF)
        return 0;
    return ReadBlocks(device, kReadCd, address, count, blockSize, buffer);
}

// Once a method is remembered, its failure is returned as it is and the other one is not tried.
// While none is known, a failure of both leaves the choice open for the next call, and the error
// record then comes from the READ CD attempt.
int32_t scsiRead(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize, void* buffer)
{
    switch (g_ReadMethod)
    {
    case kMethodRead10:
        return scsiRead10(device, address, count, blockSize, buffer);
    case kMethodReadCd:
        return scsiReadCD(device, address, count, blockSize, buffer);
    case kMethodUnknown:
        break;
    default:
        return 0;
    }
    if (scsiRead10(device, address, count, blockSize, buffer))
    {
        g_ReadMethod = kMethodRead10;
        return 1;
    }
    if (scsiReadCD(device, address, count, blockSize, buffer))
    {
        g_ReadMethod = kMethodReadCd;
        return 1;
    }
    return 0;
}

// Reading consumes the record: a second call gives all zeros. It is cleared even when the pointer
// is null.
void scsiGetLastError(ScsiLastError* out)
{
    if (CheckPointer(out))
        *out = g_LastError;
    ClearLastError();
}

// Sets the flags and status first and the sense fields only once sense data has arrived. It does
// not clear older sense fields itself; Execute has done that before the command ran.
void GetError(ScsiImpUse device)
{
    g_LastError.flags = SCSI_ERR_FAILED | SCSI_ERR_NO_DESC | SCSI_ERR_NO_SENSE;
    const auto status = g_Entry.GetStatus;
    if (status == nullptr)
        return;
    // Must be taken before REQUEST SENSE, which is a command too and would replace the status of
    // the one being described.
    g_LastError.status = static_cast<uint8_t>(status());

    const auto exec = g_Entry.ExecCmd;
    if (exec == nullptr)
        return;
    const uint8_t cdb[6] = {kRequestSense, 0, 0, 0, kSenseLength, 0};
    uint8_t sense[kSenseLength] = {};
    uint32_t moved = 0;
    // Calls the entry directly: Execute would clear the record that is being filled and, if this
    // command failed as well, come back here without end.
    if (exec(DeviceId(device), cdb, sizeof(cdb), 0, SCSI_DIR_IN, sense, sizeof(sense), &moved) == 0)
        return;
    // These offsets belong to fixed-format sense data.
    g_LastError.senseKey = sense[2] & 0x0F;
    g_LastError.asc = sense[12];
    g_LastError.ascq = sense[13];
    // The flags go from 7 to 3 here, and to 1 when the table below has a row for the pair.
    g_LastError.flags &= static_cast<uint8_t>(~SCSI_ERR_NO_SENSE);

    if (const SenseDesc* row = FindSenseDesc(g_LastError.asc, g_LastError.ascq))
    {
        g_LastError.action = row->action;
        g_LastError.descFlag = row->flag;
        g_LastError.desc = row;
        g_LastError.flags &= static_cast<uint8_t>(~SCSI_ERR_NO_DESC);
    }
}

// This and the following single-entry functions bypass Execute: they neither clear nor fill the
// last-error record, so a 0 from them says nothing through scsiGetLastError.
int32_t scsiGetDevPath(ScsiImpUse device, char* buffer, int32_t size)
{
    const auto entry = g_Entry.GetDevPath;
    return entry != nullptr ? entry(DeviceId(device), buffer, size) : 0;
}

int32_t scsiRescanBus(int32_t, int32_t)
{
    const auto entry = g_Entry.RescanBus;
    return entry != nullptr ? entry() : 0;
}

int32_t scsiResetBus(ScsiImpUse device)
{
    const auto entry = g_Entry.ResetBus;
    return entry != nullptr ? entry(DeviceId(device)) : 0;
}

int32_t scsiRezero(ScsiImpUse device)
{
    const auto entry = g_Entry.Rezero;
    return entry != nullptr ? entry(DeviceId(device)) : 0;
}

int32_t scsiGetHANum(uint32_t* adapterCount)
{
    const auto entry = g_Entry.GetHANum;
    return entry != nullptr ? entry(adapterCount) : 0;
}

int32_t scsiGetTargetNum(int32_t adapter, uint8_t* targetCount)
{
    const auto entry = g_Entry.GetTargetNum;
    return entry != nullptr ? entry(static_cast<uint8_t>(adapter), targetCount) : 0;
}

int32_t lba_to_msf(int32_t address, int32_t* minute, int32_t* second, int32_t* frame)
{
    if (!CheckPointer(minute) || !CheckPointer(second) || !CheckPointer(frame))
        return 0;
    // 75 frames a second, 4500 a minute; block 0 is 00:02:00. The lead-in
    // (addresses below -150) counts back from 90:00:00.
    int64_t frames = 0;
    int32_t result = 1;
    if (address < -150)
    {
        if (address < -45150)
        {
            *minute = *second = *frame = -1;
            return 0;
        }
        // 450150 is 100 minutes of frames plus the offset of 150. Address -45150 gives 405000
        // frames, which is 90:00:00, and -151 gives 449999, which is 99:59:74.
        frames = static_cast<int64_t>(address) + 450150;
    }
    else
    {
        frames = static_cast<int64_t>(address) + 150;
        // 404849 is the last address below minute 90, at 89:59:74. From 404850 on the minutes
        // would read like lead-in times, so the result is 0 although the outputs are set.
        result = address < 404850 ? 1 : 0;
    }
    *minute = static_cast<int32_t>(frames / 4500);
    *second = static_cast<int32_t>((frames % 4500) / 75);
    *frame = static_cast<int32_t>(frames % 75);
    return result;
}

// The reverse of lba_to_msf: 00:02:00 gives 150 - 150 = 0. For 90:00:00 the answer is -45150 with
// flag 0 and 404850 with any other flag. The parts are not range-checked.
int32_t msf_to_lba(int32_t minute, int32_t second, int32_t frame, int32_t flag)
{
    const int64_t frames = static_cast<int64_t>(minute) * 4500 + static_cast<int64_t>(second) * 75 + frame;
    const int64_t lba = (minute < 90 || flag != 0) ? frames - 150 : frames - 450150;
    return static_cast<int32_t>(lba);
}

// Gives out the live table, not a copy: what is written through the pointer applies from the next
// command on.
MMCDrvEntry* GetMMCDrvEntry()
{
    return &g_Entry;
}

void InitMMC()
{
    g_Entry = kIdleTable;
}

// Puts back the idle table rather than an empty one, so later commands still reach an entry and
// leave a failure description.
void UnregistMMCDrvEntry()
{
    InitMMC();
}

// The table is copied, so the caller's structure may go away afterwards, but the functions it
// names must stay loaded while they are installed. A null table leaves the current entries in
// place.
void RegistMMCDrvEntry(const MMCDrvEntry* table)
{
    if (CheckPointer(table))
        g_Entry = *table;
}

// Goes further than InitMMC, which replaces only the entries: a remembered read method would
// otherwise carry over from one test case to the next.
void scsiResetForTesting()
{
    g_Entry = MMCDrvEntry{};
    ClearLastError();
    g_ReadMethod = kMethodUnknown;
}
}
