/*
 * Answers MMC commands from disc state in memory plus an image file that holds the blocks. Execute
 * is the way in: it takes the lock, applies the readiness tests and picks a handler by opcode,
 * which ends in Good, in Fail with sense data, or in Reply with bytes it has built. Write10
 * advances m_NextWritable, CloseTrackSession turns the span from m_OpenTrackStart up to it into a
 * Track, and the information replies are computed from these same fields. Sense data from a
 * failure is gone once another command gets past Execute's first checks, so it must be fetched
 * right after the failure.
 */
#include "EmulatedRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace
{
// Block n starts at byte n * 2048 of the image, so block 16 starts at 32768.
constexpr uint32_t kBlock = 2048;

// Sense keys and the ASC/ASCQ pairs the emulator reports.
constexpr uint8_t kNotReady = 0x02;
constexpr uint8_t kMediumError = 0x03;
constexpr uint8_t kIllegalRequest = 0x05;

// CDB fields are big-endian whatever the host is: bytes 01 00 give 256.
uint16_t GetBE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// The bytes are widened before the shift, because a top byte of 80h or more would otherwise be
// shifted into the sign bit of an int.
uint32_t GetBE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Keeps the low 16 bits only: 12345h is stored as 2345h.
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
} // namespace

EmulatedRecorder::EmulatedRecorder(Config config) : m_Config(std::move(config))
{
    // A missing image is created empty and so acts as a blank disc. On failure m_Fd stays
    // negative, which is what IsOpen tests.
    m_Fd = ::open(m_Config.imagePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat st{};
    if (m_Fd >= 0 && ::fstat(m_Fd, &st) == 0 && st.st_size >= static_cast<off_t>(kBlock))
    {
        // The division drops a trailing partial block: a file of 5000 bytes gives one track of 2
        // blocks, and the next write belongs at block 2 in session 2.
        const uint32_t blocks = static_cast<uint32_t>(st.st_size / kBlock);
        m_Tracks.push_back(Track{0, blocks, 1});
        m_Session = 2;
        m_OpenTrackStart = blocks;
        m_NextWritable = blocks;
        // An image larger than the configured disc raises the capacity. TrackInformation subtracts
        // m_NextWritable from it unsigned, so the capacity must never be the smaller one.
        m_Config.capacityBlocks = std::max(m_Config.capacityBlocks, blocks);
    }
}

EmulatedRecorder::~EmulatedRecorder()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

// Counts commands, not just TEST UNIT READY: with 3, the next three that reach the readiness test
// fail and the fourth runs. Commands answered before that test, and the two opcodes it exempts,
// use up nothing.
void EmulatedRecorder::InjectNotReady(uint32_t polls)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_NotReadyPolls = polls;
}

// Write10 compares the end of the write with this block. With 100, sixteen blocks at 84 still
// pass, while sixteen at 85 fail as a whole.
void EmulatedRecorder::InjectWriteFailureFrom(uint32_t block)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_FailWritesFrom = block;
}

// On these profiles Write10 takes no start address but m_NextWritable. FormatUnit can move a disc
// out of this group by changing profile 14h to 13h.
bool EmulatedRecorder::Sequential() const
{
    // CD-R/RW, DVD-R and DVD-RW written incrementally, DVD+R.
    switch (m_Config.profile)
    {
    case 0x09:
    case 0x0A:
    case 0x11:
    case 0x14:
    case 0x1B:
        return true;
    default:
        return false;
    }
}

// Lists the same profiles as Overwritable but answers another question: CloseTrackSession asks it
// whether closing a session completes the disc.
bool EmulatedRecorder::Rewritable() const
{
    return m_Config.profile == 0x13 || m_Config.profile == 0x1A;
}

bool EmulatedRecorder::Overwritable() const
{
    return m_Config.profile == 0x13 || m_Config.profile == 0x1A;
}

// Feeds the erasable bit of DiscInformation. It is wider than what the BLANK handler accepts,
// which is 0Ah and 14h.
bool EmulatedRecorder::Erasable() const
{
    return m_Config.profile == 0x0A || m_Config.profile == 0x13 || m_Config.profile == 0x14 ||
           m_Config.profile == 0x1A;
}

// One past the last recorded block, 0 when nothing is recorded. Blocks of the open track count
// too, so they can be read back before the track is closed.
uint32_t EmulatedRecorder::RecordedEnd() const
{
    return std::max(m_NextWritable, m_Tracks.empty() ? 0u : m_Tracks.back().start + m_Tracks.back().length);
}

// Profiles 08h and 10h are complete even over an empty image, since they are never written.
uint8_t EmulatedRecorder::DiscStatus() const
{
    if (m_Config.profile == 0x08 || m_Config.profile == 0x10 || m_Finalized)
        return 2; // complete
    // The Blank without arguments is the state test from the header; the one that takes a command
    // erases the disc.
    return Blank() ? 0 : 1;
}

DeviceOutcome EmulatedRecorder::Good(uint32_t transferred)
{
    return DeviceOutcome{true, 0, transferred};
}

// The command still counts as delivered: status 2 is a check condition, which tells the caller to
// ask for the sense data stored here.
DeviceOutcome EmulatedRecorder::Fail(uint8_t key, uint8_t asc, uint8_t ascq)
{
    m_Sense[0] = key;
    m_Sense[1] = asc;
    m_Sense[2] = ascq;
    return DeviceOutcome{true, 2, 0};
}

// Cuts the reply to the caller's buffer. Length fields inside the reply keep the full size, so a
// caller may read just the header, learn the size and ask again: 96 bytes of inquiry data into a
// 36-byte buffer moves 36.
DeviceOutcome EmulatedRecorder::Reply(const DeviceCommand& command, const std::vector<uint8_t>& reply)
{
    const uint32_t count = std::min<uint32_t>(command.dataLength, static_cast<uint32_t>(reply.size()));
    // With nothing to copy the buffer pointer may be null, and memcpy must not be given a null
    // pointer even for zero bytes.
    if (count != 0)
        std::memcpy(command.data, reply.data(), count);
    return Good(count);
}

DeviceOutcome EmulatedRecorder::Execute(uint32_t deviceId, const DeviceCommand& command)
{
    // Held for the whole command, so the handlers use the members without locking. The mutex is
    // not recursive: a handler that called Execute or an Inject method would deadlock.
    std::lock_guard<std::mutex> lock(m_Lock);
    // The default outcome has delivered false: there is no SCSI status, and the sense data of an
    // earlier failure stays untouched.
    if (deviceId != 0 || command.cdbLength == 0 || command.cdb == nullptr)
        return DeviceOutcome{};
    const uint8_t opcode = command.cdb[0];
    // Must come before the sense data is cleared below, or it would report zeros.
    if (opcode == 0x03)
        return RequestSense(command);
    m_Sense[0] = m_Sense[1] = m_Sense[2] = 0;
    // These three describe the drive, so they are answered before the readiness tests: they work
    // without a disc and use up no injected poll.
    if (opcode == 0x12)
        return Inquiry(command);
    if (opcode == 0x46)
        return Configuration(command);
    if (opcode == 0x5A)
        return ModeSense(command);
    // Commands without a medium, or while it spins up, fail as a drive's do.
    if (m_NotReadyPolls != 0 && opcode != 0x1E && opcode != 0x1B)
    {
        --m_NotReadyPolls;
        return Fail(kNotReady, 0x04, 0x01);
    }
    // Sense 02/3A/00 means no medium is present. The exempted opcodes act on the tray, the door
    // lock or the speed and need no disc.
    if (m_Config.profile == 0 && opcode != 0x1E && opcode != 0x1B && opcode != 0xBB && opcode != 0xB6)
        return Fail(kNotReady, 0x3A, 0x00);
    switch (opcode)
    {
    // Passing the tests above is all TEST UNIT READY has to show, and SYNCHRONIZE CACHE has
    // nothing left to do because Write10 calls pwrite before it returns. Mode data sent with MODE
    // SELECT is not kept, so ModeSense answers the same afterwards.
    case 0x00: // TEST UNIT READY
    case 0x1B: // START STOP UNIT
    case 0x1E: // PREVENT ALLOW MEDIUM REMOVAL
    case 0x35: // SYNCHRONIZE CACHE
    case 0x54: // SEND OPC INFORMATION
    case 0x55: // MODE SELECT(10)
    case 0xB6: // SET STREAMING
    case 0xBB: // SET CD SPEED
        return Good(0);
    case 0x25:
        return ReadCapacity(command);
    case 0x28:
        return Read10(command);
    case 0x2A:
        return Write10(command);
    case 0x43:
        return ReadToc(command);
    case 0x51:
        return DiscInformation(command);
    case 0x52:
        return TrackInformation(command);
    case 0x5B:
        return CloseTrackSession(command);
    case 0x04:
        return FormatUnit(command);
    case 0x23:
        return FormatCapacities(command);
    case 0xAC:
        return Performance(command);
    case 0xA1:
        return Blank(command);
    default:
        return Fail(kIllegalRequest, 0x20, 0x00); // invalid command operation code
    }
}

DeviceOutcome EmulatedRecorder::Inquiry(const DeviceCommand& command)
{
    std::vector<uint8_t> reply(96, 0);
    reply[0] = 0x05; // CD/DVD device
    reply[1] = 0x80; // removable medium
    reply[2] = 0x05;
    reply[3] = 0x02;
    // Counts the bytes after this one: 96 - 5 = 91.
    reply[4] = 91;
    // The identification fields have fixed widths of 8, 16 and 4 bytes, are padded with spaces and
    // carry no terminator. A new text must keep its width.
    std::memcpy(&reply[8], "ZUF     ", 8);
    std::memcpy(&reply[16], "EMULATED RECORD ", 16);
    std::memcpy(&reply[32], "1.00", 4);
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::RequestSense(const DeviceCommand& command)
{
    std::vector<uint8_t> reply(18, 0);
    reply[0] = 0x70;
    reply[2] = m_Sense[0];
    // Bytes that follow the first eight: 18 - 8 = 10.
    reply[7] = 10;
    reply[12] = m_Sense[1];
    reply[13] = m_Sense[2];
    // Reading consumes the sense data, so a second REQUEST SENSE reports key 0. The values are
    // already in the reply by now.
    m_Sense[0] = m_Sense[1] = m_Sense[2] = 0;
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::ReadCapacity(const DeviceCommand& command)
{
    std::vector<uint8_t> reply(8, 0);
    const uint32_t end = RecordedEnd();
    // The command reports the last address and not a count: 1000 recorded blocks give 999. The
    // test for 0 keeps an empty disc from wrapping to FFFFFFFFh.
    PutBE32(&reply[0], end == 0 ? 0 : end - 1);
    PutBE32(&reply[4], kBlock);
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::Read10(const DeviceCommand& command)
{
    if (command.cdbLength < 10)
        return Fail(kIllegalRequest, 0x24, 0x00);
    const uint32_t address = GetBE32(command.cdb + 2);
    const uint32_t count = GetBE16(command.cdb + 7);
    // Added in 64 bits: in 32 bits, address FFFFFFFFh plus 2 would wrap to 1 and pass.
    if (static_cast<uint64_t>(address) + count > RecordedEnd())
        return Fail(kIllegalRequest, 0x21, 0x00); // logical block address out of range
    const uint64_t bytes = static_cast<uint64_t>(count) * kBlock;
    if (bytes > command.dataLength || command.direction != 1)
        return Fail(kIllegalRequest, 0x24, 0x00);
    // The address is widened before the multiplication, since block 2097152 already lies at byte
    // 2^32.
    const ssize_t got = ::pread(m_Fd, command.data, bytes, static_cast<off_t>(address) * kBlock);
    if (got < 0)
        return Fail(kMediumError, 0x11, 0x00);
    // Blocks reserved but never written read as zeros.
    std::memset(command.data + got, 0, bytes - static_cast<size_t>(got));
    // Counts the zero-filled tail as transferred, so a successful read is always the full length
    // asked for.
    return Good(static_cast<uint32_t>(bytes));
}

DeviceOutcome EmulatedRecorder::Write10(const DeviceCommand& command)
{
    if (command.cdbLength < 10)
        return Fail(kIllegalRequest, 0x24, 0x00);
    if (m_Config.profile == 0x08 || m_Config.profile == 0x10)
        return Fail(kIllegalRequest, 0x30, 0x05); // cannot write a pressed disc
    if (Overwritable() && !m_Config.formatted)
        return Fail(kMediumError, 0x31, 0x00); // medium format corrupted
    // An overwritable disc takes writes even when complete, because closing its session sets
    // m_Finalized while its blocks may still be rewritten.
    if (m_Finalized && !Overwritable())
        return Fail(kIllegalRequest, 0x21, 0x02); // invalid address for write
    const uint32_t address = GetBE32(command.cdb + 2);
    const uint32_t count = GetBE16(command.cdb + 7);
    const uint64_t bytes = static_cast<uint64_t>(count) * kBlock;
    if (bytes > command.dataLength || command.direction != 0)
        return Fail(kIllegalRequest, 0x24, 0x00);
    // Sequential media append only: after 32 blocks written at 0, the one address accepted is 32.
    // Other media may start anywhere as long as the end stays within the capacity.
    if (static_cast<uint64_t>(address) + count > m_Config.capacityBlocks ||
        (Sequential() && address != m_NextWritable))
        return Fail(kIllegalRequest, 0x21, 0x02);
    // Tested before the image is touched, so a write that merely crosses into the failing range
    // stores none of its blocks. The default of UINT32_MAX cannot be exceeded once the capacity
    // test has passed.
    if (static_cast<uint64_t>(address) + count > m_FailWritesFrom)
        return Fail(kMediumError, 0x0C, 0x00); // write error
    const ssize_t put = ::pwrite(m_Fd, command.data, bytes, static_cast<off_t>(address) * kBlock);
    // A short write fails as a whole and leaves m_NextWritable alone, so on sequential media the
    // same address can be tried again.
    if (put != static_cast<ssize_t>(bytes))
        return Fail(kMediumError, 0x0C, 0x00);
    // The maximum keeps a rewrite of earlier blocks from pulling the mark back: with the mark at
    // 1000, rewriting 0 to 15 leaves it at 1000.
    m_NextWritable = std::max(m_NextWritable, address + count);
    // Without this CloseTrackSession would take the session for empty and not close it.
    m_SessionOpen = true;
    return Good(static_cast<uint32_t>(bytes));
}

DeviceOutcome EmulatedRecorder::ReadToc(const DeviceCommand& command)
{
    // Format 0: one descriptor per closed track and the lead-out.
    std::vector<uint8_t> reply(4, 0);
    // Runs one pass more than there are tracks; the extra one makes the lead-out, numbered AAh,
    // which starts at RecordedEnd.
    for (size_t i = 0; i <= m_Tracks.size(); ++i)
    {
        uint8_t descriptor[8] = {0, 0x14, 0, 0, 0, 0, 0, 0};
        descriptor[2] = i < m_Tracks.size() ? static_cast<uint8_t>(i + 1) : 0xAA;
        PutBE32(descriptor + 4, i < m_Tracks.size() ? m_Tracks[i].start : RecordedEnd());
        reply.insert(reply.end(), descriptor, descriptor + 8);
    }
    // The length leaves out its own two bytes: two tracks and the lead-out make 4 + 3 * 8 = 28
    // bytes, reported as 26.
    PutBE16(&reply[0], static_cast<uint32_t>(reply.size() - 2));
    reply[2] = 1;
    reply[3] = static_cast<uint8_t>(std::max<size_t>(m_Tracks.size(), 1));
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::DiscInformation(const DeviceCommand& command)
{
    std::vector<uint8_t> reply(32, 0);
    PutBE16(&reply[0], 30);
    // A complete disc has no empty session after its last one.
    const bool complete = DiscStatus() == 2;
    // m_Session is one past the last closed session, so a disc completed after one session has 2
    // here and reports 1. The maximum covers a pressed disc over an empty image, where m_Session
    // is still 1.
    const uint16_t sessions = complete ? static_cast<uint16_t>(std::max(1, m_Session - 1)) : m_Session;
    // 3 is a complete session, 1 an incomplete one, 0 an empty one.
    const uint8_t lastSessionState = m_Finalized || DiscStatus() == 2 ? 3 : (m_SessionOpen ? 1 : 0);
    // Bit 4 is erasable, bits 3-2 the last session's state, bits 1-0 the disc status. A blank
    // CD-RW gives 10h; once written but not closed it gives 10h | 1 << 2 | 1 = 15h.
    reply[2] = static_cast<uint8_t>((Erasable() ? 0x10 : 0) | (lastSessionState << 2) | DiscStatus());
    reply[3] = 1; // first track
    reply[4] = static_cast<uint8_t>(sessions);
    reply[9] = static_cast<uint8_t>(sessions >> 8);
    // The last session is the open one (holding the invisible track) unless
    // the disc is complete; then it is the last closed one.
    const uint16_t lastSession = complete ? sessions : m_Session;
    // Track numbers start at 1, so 0 stands for none found yet.
    size_t firstInLast = 0;
    size_t lastInLast = 0;
    for (size_t i = 0; i < m_Tracks.size(); ++i)
    {
        if (m_Tracks[i].session != lastSession)
            continue;
        if (firstInLast == 0)
            firstInLast = i + 1;
        lastInLast = i + 1;
    }
    if (!complete)
    {
        // The open track is numbered after the closed ones. With tracks 1 and 2 in a closed
        // session, first and last both become 3; with track 1 closed in a session still open, they
        // are 1 and 2.
        if (firstInLast == 0)
            firstInLast = m_Tracks.size() + 1;
        lastInLast = m_Tracks.size() + 1;
    }
    // A pressed disc over an empty image has no track to find and still reports track 1.
    firstInLast = std::max<size_t>(firstInLast, 1);
    lastInLast = std::max<size_t>(lastInLast, 1);
    reply[5] = static_cast<uint8_t>(firstInLast);
    reply[6] = static_cast<uint8_t>(lastInLast);
    reply[10] = static_cast<uint8_t>(firstInLast >> 8);
    reply[11] = static_cast<uint8_t>(lastInLast >> 8);
    // A CD that takes more sessions tells where its lead-out may start at
    // the latest: the end of its capacity, as minute, second and frame.
    if (!complete && (m_Config.profile == 0x09 || m_Config.profile == 0x0A))
    {
        // Minute-second-frame addresses run 150 frames ahead of block addresses, with 75 frames to
        // the second. A capacity of 359849 gives 359999 frames, which is 79:59:74.
        const uint32_t frames = m_Config.capacityBlocks + 150;
        reply[21] = static_cast<uint8_t>(frames / (60 * 75));
        reply[22] = static_cast<uint8_t>(frames / 75 % 60);
        reply[23] = static_cast<uint8_t>(frames % 75);
    }
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::TrackInformation(const DeviceCommand& command)
{
    if (command.cdbLength < 10)
        return Fail(kIllegalRequest, 0x24, 0x00);
    const uint32_t addressType = command.cdb[1] & 0x03;
    uint32_t number = GetBE32(command.cdb + 2);
    const bool complete = DiscStatus() == 2;
    const uint32_t openTrack = static_cast<uint32_t>(m_Tracks.size() + 1);
    // FFh asks for the open track; with two closed tracks it becomes 3. It is replaced before the
    // range test, so on a complete disc it fails like the number itself.
    if (addressType == 1 && number == 0xFF)
        number = openTrack;
    if (addressType != 1 || number == 0 || number > openTrack || (complete && number == openTrack))
        return Fail(kIllegalRequest, 0x24, 0x00);

    std::vector<uint8_t> reply(48, 0);
    PutBE16(&reply[0], 46);
    reply[2] = static_cast<uint8_t>(number);
    reply[32] = static_cast<uint8_t>(number >> 8);
    if (number <= m_Tracks.size())
    {
        // Numbers start at 1, the vector at 0. The test above has already ruled out 0.
        const Track& track = m_Tracks[number - 1];
        reply[3] = static_cast<uint8_t>(track.session);
        reply[5] = 0x04;                                // data track
        reply[6] = 0x01;                                // mode 1 data
        PutBE32(&reply[8], track.start);
        PutBE32(&reply[24], track.length);
    }
    else
    {
        reply[3] = static_cast<uint8_t>(m_Session);
        reply[5] = 0x04;
        // 40h marks a track with nothing written yet, so this byte is 61h for an empty open track
        // and 21h once it holds blocks.
        reply[6] = static_cast<uint8_t>(0x01 | (m_NextWritable == m_OpenTrackStart ? 0x40 : 0) | 0x20);
        reply[7] = 0x01; // next writable address valid
        PutBE32(&reply[8], m_OpenTrackStart);
        PutBE32(&reply[12], m_NextWritable);
        // Free blocks count from the next writable one, the track size below from the track's
        // start: capacity 1000, start 200 and next 300 give 700 free and a size of 800.
        PutBE32(&reply[16], m_Config.capacityBlocks - m_NextWritable);
        PutBE32(&reply[24], m_Config.capacityBlocks - m_OpenTrackStart);
    }
    return Reply(command, reply);
}

// Does not look at the feature asked for: the reply is the same 16 bytes apart from the profile.
// After FormatUnit has turned 14h into 13h, it reports the new one.
DeviceOutcome EmulatedRecorder::Configuration(const DeviceCommand& command)
{
    // Header and the profile list feature with the current profile.
    std::vector<uint8_t> reply(16, 0);
    // Leaves out the length field's own four bytes: 16 - 4 = 12.
    PutBE32(&reply[0], 12);
    PutBE16(&reply[6], m_Config.profile);
    reply[8 + 2] = 0x03; // current, persistent
    reply[8 + 3] = 4;
    PutBE16(&reply[12], m_Config.profile);
    reply[14] = m_Config.profile != 0 ? 0x01 : 0x00;
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::ModeSense(const DeviceCommand& command)
{
    if (command.cdbLength < 10)
        return Fail(kIllegalRequest, 0x24, 0x00);
    // Drops the two page control bits, so requests for current, changeable and default values get
    // the same page.
    const uint8_t page = command.cdb[2] & 0x3F;
    std::vector<uint8_t> body;
    if (page == 0x05)
    {
        body.assign(2 + 0x32, 0);
        body[0] = 0x05;
        body[1] = 0x32;
        body[2] = 0x01; // track at once
        body[3] = 0x05; // fixed packet off, data mode 1 track
        body[4] = 0x08; // mode 1
    }
    else if (page == 0x2A)
    {
        // Capabilities with one write speed descriptor.
        body.assign(2 + 0x1E + 4, 0);
        body[0] = 0x2A;
        // The page length leaves out the page's first two bytes: 36 - 2 = 34.
        body[1] = static_cast<uint8_t>(body.size() - 2);
        body[2] = 0x3F; // reads CD-R/RW, DVD-ROM/R/RAM
        body[3] = 0x37; // writes CD-R/RW, DVD-R/RAM, test write
        body[6] = 0x29; // lock, eject, tray
        PutBE16(&body[8], 11080);  // maximum read speed (obsolete field)
        PutBE16(&body[28], 11080); // current write speed
        PutBE16(&body[30], 1);     // one descriptor
        // The descriptor starts at byte 32 and has its speed in bytes 2 and 3. Performance reports
        // the same figure, so change the two together.
        PutBE16(&body[34], 11080);
    }
    else
    {
        return Fail(kIllegalRequest, 0x24, 0x00);
    }
    // An eight-byte header goes before the page; its zero descriptor length means the page follows
    // directly. For page 05h the total is 8 + 52 = 60, reported as 58.
    std::vector<uint8_t> reply(8, 0);
    reply.insert(reply.end(), body.begin(), body.end());
    PutBE16(&reply[0], static_cast<uint32_t>(reply.size() - 2));
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::CloseTrackSession(const DeviceCommand& command)
{
    if (command.cdbLength < 10)
        return Fail(kIllegalRequest, 0x24, 0x00);
    if (m_Config.profile == 0x08 || m_Config.profile == 0x10)
        return Fail(kIllegalRequest, 0x30, 0x05);
    const uint8_t function = command.cdb[2] & 0x07;
    // Runs for every close function, so a session is never closed over a track still holding
    // blocks. With start 0 and next 500 it adds a track of 500 blocks and the open track moves to
    // 500. An empty open track adds nothing, so no track has length zero.
    if (m_NextWritable > m_OpenTrackStart)
    {
        m_Tracks.push_back(Track{m_OpenTrackStart, m_NextWritable - m_OpenTrackStart, m_Session});
        m_OpenTrackStart = m_NextWritable;
    }
    if (function == 1)
        return Good(0); // the track only
    // The flag is tested and not the track, because an earlier close of the track alone has
    // emptied the open track while the session still waits to be closed.
    if (!m_SessionOpen)
        return Good(0); // nothing written since the last session
    m_SessionOpen = false;
    // Comes after the track was added above, which must carry the number of the session being
    // closed.
    ++m_Session;
    // Closing the session of a rewritable disc or with the final flag makes
    // the disc complete; otherwise another session may follow.
    if (function == 3 || function == 5 || function == 6 || Rewritable())
        m_Finalized = true;
    return Good(0);
}

DeviceOutcome EmulatedRecorder::FormatCapacities(const DeviceCommand& command)
{
    // The current/maximum descriptor, then the formattable ones: full
    // format (00h) for every medium, plus 26h for DVD+RW and the quick
    // formats 10h and 15h for DVD-RW.
    std::vector<uint8_t> reply(4, 0);
    // Appends eight bytes: the block count, the type byte and a 24-bit parameter, so 2048 becomes
    // 00 08 00.
    auto descriptor = [&reply](uint32_t blocks, uint8_t typeByte, uint32_t parameter) {
        uint8_t d[8] = {};
        PutBE32(d, blocks);
        d[4] = typeByte;
        d[5] = static_cast<uint8_t>(parameter >> 16);
        d[6] = static_cast<uint8_t>(parameter >> 8);
        d[7] = static_cast<uint8_t>(parameter);
        reply.insert(reply.end(), d, d + 8);
    };
    // Only overwritable media keep a formatted flag; for the rest, a disc that is not blank counts
    // as formatted.
    const bool formattedNow = Overwritable() ? m_Config.formatted : !Blank();
    descriptor(m_Config.capacityBlocks, formattedNow ? 0x02 : 0x01, kBlock);
    // The format type sits in the upper six bits of its byte, so 26h goes out as 98h. FormatUnit
    // shifts it back.
    descriptor(m_Config.capacityBlocks, 0x00 << 2, kBlock);
    if (m_Config.profile == 0x1A)
        descriptor(m_Config.capacityBlocks, 0x26 << 2, 0);
    if (m_Config.profile == 0x13 || m_Config.profile == 0x14)
    {
        descriptor(m_Config.capacityBlocks, 0x10 << 2, 16);
        descriptor(m_Config.capacityBlocks, 0x15 << 2, 16);
    }
    // Counts the descriptors without the four-byte header: three for DVD+RW make 24.
    reply[3] = static_cast<uint8_t>(reply.size() - 4);
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::FormatUnit(const DeviceCommand& command)
{
    // The parameter list is a four-byte header and one eight-byte descriptor. Its type byte is
    // therefore data[8], and 98h >> 2 gives 26h.
    if (command.direction != 0 || command.dataLength < 12 || command.data == nullptr)
        return Fail(kIllegalRequest, 0x24, 0x00);
    const uint8_t type = static_cast<uint8_t>(command.data[8] >> 2);
    switch (m_Config.profile)
    {
    case 0x1A:
        if (type != 0x26 && type != 0x00)
            return Fail(kIllegalRequest, 0x26, 0x00); // invalid field in parameter list
        // Only the flag changes: tracks, the writable mark and the recorded blocks stay as they
        // were.
        m_Config.formatted = true;
        return Good(0);
    case 0x13:
    case 0x14:
        if (type != 0x13 && type != 0x15 && type != 0x10 && type != 0x00)
            return Fail(kIllegalRequest, 0x26, 0x00);
        // A quick format leaves a restricted-overwrite disc whose recorded
        // sessions are kept; a full one empties it.
        m_Config.profile = 0x13;
        // With the profile now 13h, Write10 stops insisting on m_NextWritable and the BLANK
        // handler refuses the disc.
        m_Config.formatted = true;
        m_Finalized = false;
        return Good(0);
    default:
        return Fail(kIllegalRequest, 0x20, 0x00);
    }
}

DeviceOutcome EmulatedRecorder::Performance(const DeviceCommand& command)
{
    if (command.cdbLength < 12 || command.cdb[10] != 3)
        return Fail(kIllegalRequest, 0x24, 0x00);
    // Type 3, write speed: one descriptor, its whole size always reported.
    std::vector<uint8_t> reply(8 + 16, 0);
    // Leaves out its own four bytes: 24 - 4 = 20.
    PutBE32(&reply[0], static_cast<uint32_t>(reply.size() - 4));
    PutBE32(&reply[8 + 4], m_Config.capacityBlocks);
    PutBE32(&reply[8 + 8], 11080);  // read speed, kB/s
    PutBE32(&reply[8 + 12], 11080); // write speed, kB/s
    return Reply(command, reply);
}

DeviceOutcome EmulatedRecorder::Blank(const DeviceCommand& command)
{
    if (command.cdbLength < 12)
        return Fail(kIllegalRequest, 0x24, 0x00);
    if (m_Config.profile != 0x0A && m_Config.profile != 0x14)
        return Fail(kIllegalRequest, 0x30, 0x05); // cannot blank this medium
    // Any blanking type empties the emulated disc: the recorded blocks go.
    if (::ftruncate(m_Fd, 0) != 0)
        return Fail(kMediumError, 0x0C, 0x00);
    // Reset only after the file was emptied, so a failed truncation leaves tracks that still match
    // the data. Emptying the file also matters for the next start, when the constructor derives
    // the tracks from its size.
    m_Tracks.clear();
    m_OpenTrackStart = 0;
    m_NextWritable = 0;
    m_SessionOpen = false;
    m_Session = 1;
    m_Finalized = false;
    return Good(0);
}
