/*
 * Burns a list of files to the disc in one drive as an ISO 9660 image. Recorder runs the whole job
 * in a fixed order: it readies the drive and reads the disc's profile, sets the write parameters,
 * works out the start address and free space, imports the earlier session's files if asked,
 * formats where needed, builds the image and closes the disc. The profile kept in m_nProfile picks
 * the path at nearly every step, by way of the small predicates at the top. Most failures go
 * through Fail, which stores the code in m_nError and returns false, so a caller reads the reason
 * there. Tray lock, added list nodes and the image writer's commands are undone by scope objects
 * on the way out.
 */
#include "UCDRWRecorder.h"

#include "BurnProgressNotice.h"
#include "DiscDevice.h"
#include "DiscReadiness.h"
#include "DiscUnitReady.h"
#include "FsErrorCode.h"
#include "ISO9660Image.h"
#include "ISO9660Tree.h"
#include "PreviousSession.h"
#include "ScsiMMC.h"
#include "UFileFind.h"
#include "UMediumFile.h"
#include "UOpticalISOWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kOk = FS_ERR_NONE;
constexpr int32_t kFailed = FS_ERR_IO_FAULT;
constexpr int32_t kBadArgument = FS_ERR_BAD_ARGUMENT;
constexpr int32_t kCancelled = FS_ERR_CANCELLED;
constexpr int32_t kNotRecordable = 62;
constexpr int32_t kNoWritableAddress = 79;
constexpr int32_t kNotReady = 84;
// The constructor stores this code, and it stays until a method fails or Recorder gets past its
// argument check.
constexpr int32_t kNotTried = 37;

// GetDiscCapacity turns blocks into KiB by doubling them, which holds only for this block size.
constexpr uint32_t kBlock = 2048;
// ISO 9660 volume descriptors start at this block, whichever address the image itself was written
// to.
constexpr uint32_t kDescriptorBlock = 16;
constexpr uint32_t kRewrittenBlocks = 16;
constexpr int32_t kWriteRange = 78;
constexpr uint32_t kFormatSettleMs = 2000;
constexpr uint32_t kTrackSettleMs = 10000;

// The profiles Recorder accepts. The predicates below also know 12h, 2Ah and 2Bh, which it turns
// away with kNotRecordable. Before admitting another number, settle its place in each of them,
// since they choose the formatting, write page and closing steps.
bool IsRecordable(uint16_t p)
{
    return p == 0x09 || p == 0x0A || p == 0x11 || p == 0x13 || p == 0x14 || p == 0x1A || p == 0x1B;
}

// For these the size comes from the format capacities and recording starts at block 0 unless an
// earlier session is imported. The others are asked for a track with a writable address.
bool IsFormattedMedia(uint16_t p)
{
    return p == 0x12 || p == 0x13 || p == 0x14 || p == 0x1A || p == 0x2A;
}

// For these Recorder skips the three steps that edit mode page 05h: the first adjustment,
// open_session and open_track.
bool HasNoWritePage(uint16_t p)
{
    return p == 0x12 || p == 0x1A || p == 0x1B || p == 0x2A || p == 0x2B;
}

// 14h is absent, yet such a disc still has its descriptors rewritten: formatDVDmRW changes
// m_nProfile to 13h before Recorder asks this.
bool RewritesDescriptors(uint16_t p)
{
    return p == 0x12 || p == 0x13 || p == 0x1A || p == 0x2A;
}

bool IsDvdPlusRw(uint16_t p)
{
    return p == 0x1A || p == 0x2A;
}

bool IsDvdMinusRw(uint16_t p)
{
    return p == 0x13 || p == 0x14;
}

bool IsDvdMinus(uint16_t p)
{
    return p == 0x11 || IsDvdMinusRw(p);
}

bool IsCd(uint16_t p)
{
    return p == 0x09 || p == 0x0A;
}

// Replies are big-endian: 00 00 10 00 gives 4096. The casts come before the shifts because a byte
// of 80h or more shifted by 24 would overflow a signed int.
uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// The write parameters page up to its ISRC (bytes 32-47), the last field
// the recorder changes.
constexpr size_t kWritePageBytes = 48;

// The bytes of the page that both its own length and the mode data hold: a
// drive's reply is outside input, and an older drive's page may be short.
size_t HeldPageBytes(const uint8_t* modeData, const uint8_t* page)
{
    // The length field does not count its own two bytes, hence the 2. With a length of 58 and the
    // page at offset 8, 60 - 8 = 52 bytes are held; a page length byte of 50 also gives 52, which
    // passes the 48-byte minimum.
    const size_t total = (static_cast<size_t>(modeData[0]) << 8 | modeData[1]) + 2;
    const size_t offset = static_cast<size_t>(page - modeData);
    // A page that begins past the end of the data counts as 0 bytes; the bare unsigned subtraction
    // would wrap to a huge number.
    const size_t held = total > offset ? total - offset : 0;
    return std::min(held, static_cast<size_t>(page[1]) + 2);
}

// The upper four bits stay as the drive reported them: C5h with value 8 becomes C8h.
void SetLowNibble(uint8_t& byte, uint8_t value)
{
    byte = static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F));
}

// The write parameters a DVD-R or DVD-RW records with: fixed packets of 16
// blocks, link size 16, data mode 5, mode 1 blocks, multi-session.
void DvdMinusPackets(uint8_t* page)
{
    SetLowNibble(page[2], 0);
    // Sets upper bits only, which the next call keeps: 00h becomes E0h here and then E5h.
    page[3] = static_cast<uint8_t>(page[3] | 0x20 | 0xC0);
    SetLowNibble(page[3], 5);
    SetLowNibble(page[4], 8);
    page[5] = 0x10;
    page[13] = 0x10;
}

// Whether a READ DISC INFORMATION reply still takes sessions.
uint8_t DiscStatus(const uint8_t* info)
{
    // With byte 2 at 0Eh this gives 2, a complete disc, and LastSessionState gives 3, a complete
    // session.
    return info[2] & 0x03;
}

uint8_t LastSessionState(const uint8_t* info)
{
    return (info[2] >> 2) & 0x03;
}

// The device functions of the image writer, over the command layer.
bool WriterWrite10(uint32_t device, uint32_t lba, uint32_t count, uint32_t blockSize, const uint8_t* data)
{
    // The writer names a drive by one 32-bit number, the two address fields in its high and low
    // halves: 00010002h becomes {1, 2}.
    const ScsiImpUse address{static_cast<int32_t>(device >> 16), static_cast<int32_t>(device & 0xFFFF)};
    return scsiWrite10(address, lba, count, blockSize, data) != 0;
}

bool WriterTestUnitReady(uint32_t device)
{
    const ScsiImpUse address{static_cast<int32_t>(device >> 16), static_cast<int32_t>(device & 0xFFFF)};
    return scsiTestUnitReady(address) != 0;
}

void WriterLastSense(uint8_t* senseKey, uint8_t* asc)
{
    ScsiLastError error{};
    scsiGetLastError(&error);
    *senseKey = error.senseKey;
    *asc = error.asc;
}

bool WriterTrackInformation(uint32_t device, uint32_t track, uint8_t* info)
{
    const ScsiImpUse address{static_cast<int32_t>(device >> 16), static_cast<int32_t>(device & 0xFFFF)};
    return scsiReadTrackInformation(address, static_cast<uint16_t>(track), info) != 0;
}

// Hands the image writer the command layer for one build and puts back what
// it had.
class WriterOnCommandLayer
{
public:
    // The old commands are saved in the initialiser, before the body replaces them. They belong to
    // the writer class and not to one writer object, so two builds at the same time would share
    // them.
    WriterOnCommandLayer() : m_Saved(UOpticalISOWriter::GetDriveCommands())
    {
        UOpticalISOWriter::SetDriveCommands(
            ISOWriterDriveCommands{&WriterWrite10, &WriterTestUnitReady, &WriterLastSense, &WriterTrackInformation,
                                   &DiscPause});
    }
    ~WriterOnCommandLayer() { UOpticalISOWriter::SetDriveCommands(m_Saved); }
    // A copy would put the saved commands back a second time, possibly in the middle of another
    // build.
    WriterOnCommandLayer(const WriterOnCommandLayer&) = delete;
    WriterOnCommandLayer& operator=(const WriterOnCommandLayer&) = delete;

private:
    ISOWriterDriveCommands m_Saved;
};

// Frees the nodes put in front of the caller's list, up to its first node.
void FreeAddedNodes(ListPath* newList, ListPath* list)
{
    // With added nodes A and B in front of the caller's list, A and B go and the caller's first
    // node stops the loop. When nothing was added, both pointers are equal and nothing is freed.
    while (newList != nullptr && newList != list)
    {
        // Read before the node is deleted, as the link lies inside it.
        ListPath* next = newList->next;
        // The strings come from malloc and the node from new, so each needs its own way of
        // release. A null destination is fine for free.
        std::free(newList->source);
        std::free(newList->destination);
        delete newList;
        newList = next;
    }
}

// What Release undoes: the tray lock, the nodes put in front of the caller's
// list and the previous session's volume live for one Recorder call, and
// every way out of it lets go of them.
class RecordingScope
{
public:
    // m_New starts out equal to the caller's list, so a call that ends before any import frees
    // nothing.
    RecordingScope(ScsiImpUse device, ListPath* list) : m_Device(device), m_List(list), m_New(list) {}
    ~RecordingScope()
    {
        // The tray is released only if Lock succeeded, so a failed lock sends no unlock.
        if (m_Locked)
            scsiPreventAllowRemove(m_Device, 0);
        FreeAddedNodes(m_New, m_List);
        previous_session::Close();
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

    bool Lock()
    {
        m_Locked = scsiPreventAllowRemove(m_Device, 1) != 0;
        return m_Locked;
    }
    // prepare_multi_session writes the new head straight into m_New, which makes the added nodes
    // this object's to free.
    ListPath** NewList() { return &m_New; }
    ListPath* List() const { return m_New; }

private:
    ScsiImpUse m_Device;
    ListPath* m_List;
    ListPath* m_New;
    bool m_Locked = false;
};
} // namespace

// The cast to unsigned char matters because toupper is undefined for negative values. The profile
// FFFFh matches none of the predicates until ReadProfile fills it in.
UCDRWRecorder::UCDRWRecorder(char driveLetter)
    : m_cDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)))), m_nError(kNotTried),
      m_nProfile(0xFFFF)
{
    // Told once here and not again in Recorder, so constructing a second recorder for another
    // drive passes a different letter.
    isoimage::set_burn_drive_letter(m_cDrive);
}

UCDRWRecorder::~UCDRWRecorder() = default;

int32_t UCDRWRecorder::GetConfiguration(char driveLetter, uint16_t* profile)
{
    return DiscReadProfile(driveLetter, profile) ? 1 : 0;
}

bool UCDRWRecorder::testUnitReady(char driveLetter, int32_t tries)
{
    return DiscTestUnitReady(driveLetter, tries);
}

// Always returns false, which lets callers write "return Fail(code)" or "test || Fail(code)". The
// latest failure replaces an earlier code.
bool UCDRWRecorder::Fail(int32_t code)
{
    m_nError = code;
    return false;
}

bool UCDRWRecorder::Ready(int32_t tries)
{
    return testUnitReady(m_cDrive, tries) || Fail(kNotReady);
}

bool UCDRWRecorder::ReadProfile()
{
    return GetConfiguration(m_cDrive, &m_nProfile) != 0 || Fail(kFailed);
}

bool UCDRWRecorder::Recorder(ListPath* list, BurnProgressNotice* notice, const char* volumeId, bool multiSession)
{
    if (list == nullptr || notice == nullptr)
        return Fail(kBadArgument);
    m_nError = kOk;
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    if (!scsiResetBus(device) || !scsiRezero(device))
        return Fail(kFailed);
    if (!Ready(3) || !ReadProfile())
        return false;
    if (!IsRecordable(m_nProfile))
        return Fail(kNotRecordable);

    // Created before the lock is tried, so every return from here on releases what has been taken
    // so far.
    RecordingScope scope(device, list);
    if (!scope.Lock())
        return Fail(kFailed);
    if (!notice->Advance(1))
        return Fail(kCancelled);
    if (!scsiStartStopUnit(device, 1))
        return Fail(kFailed);
    if (!Ready(3))
        return false;
    if (!HasNoWritePage(m_nProfile))
    {
        // No test write; a DVD-R records in fixed packets of mode 1 blocks.
        uint8_t* data = nullptr;
        uint8_t* page = nullptr;
        if (!scsiModeSense10(device, &data, &page, 0x05, 0) || data == nullptr)
            return Fail(kFailed);
        // Takes over the malloc'd reply, so the returns below need no free of their own.
        std::unique_ptr<uint8_t, decltype(&std::free)> owner(data, &std::free);
        if (HeldPageBytes(data, page) < kWritePageBytes)
            return Fail(kFailed);
        page[2] &= static_cast<uint8_t>(~0x10);
        if (m_nProfile == 0x11)
        {
            // With bit 10h already cleared, only bit 80h can survive: FFh became EFh and now
            // becomes 80h.
            page[2] &= static_cast<uint8_t>(~0x6F);
            // Bit 20h does not stay clear: open_session runs DvdMinusPackets on this profile and
            // sets it again.
            page[3] = static_cast<uint8_t>((page[3] | 0xC0) & ~0x20);
            SetLowNibble(page[3], 5);
            SetLowNibble(page[4], 8);
        }
        if (!Ready(3))
            return false;
        if (!scsiModeSelect10(device, data))
            return Fail(kFailed);
    }
    // SetSpeed stores no error itself, unlike the other steps, so the code is set here.
    if (!IsDvdMinusRw(m_nProfile) && !SetSpeed())
        return Fail(kFailed);
    if (!Ready(3))
        return false;
    // The argument is true whatever multiSession says. That parameter decides the import of old
    // files, the free space count and the rewriting of descriptors.
    if (!HasNoWritePage(m_nProfile) && !open_session(true))
        return false;
    uint32_t blocks = 0;
    uint32_t start = 0;
    // A disc without a writable address is refused here, before calibration. Without multiSession
    // this start is also where the image goes.
    if (!get_recordable_track_info(&blocks, &start))
        return false;
    if (!scsiSendOPCInformation(device, 1, nullptr, 0))
        return Fail(kFailed);
    if (!notice->Advance(5))
        return Fail(kCancelled);
    if (!Ready(3))
        return false;
    if (!HasNoWritePage(m_nProfile) && !open_track())
        return false;
    if (!Ready(3))
        return false;
    if (!notice->Advance(1))
        return Fail(kCancelled);
    uint32_t totalKiB = 0;
    uint32_t freeKiB = 0;
    if (!GetDiscCapacity(multiSession, &totalKiB, &freeKiB))
        return false;
    // May move start and put nodes in front of the list. Any failure inside is reported as
    // kFailed, even where a more exact code had been stored.
    if (multiSession && !prepare_multi_session(list, scope.NewList(), &start))
        return Fail(kFailed);
    if (IsDvdPlusRw(m_nProfile) && !formatDVDpRW())
        return false;
    if (IsDvdMinusRw(m_nProfile) && !formatDVDmRW())
        return false;
    if (!Ready(3))
        return false;

    int32_t built = kFailed;
    {
        // The writer is declared second and so destroyed first, while its commands are still
        // installed. The braces end both before the descriptors are rewritten and the disc is
        // closed.
        WriterOnCommandLayer commands;
        UOpticalISOWriter writer(m_cDrive, start, kBlock, notice, kWriteRange);
        built = isoimage::build_iso9660_image(volumeId, &writer, scope.List(), start, freeKiB, notice);
    }
    if (built != kOk || (multiSession && RewritesDescriptors(m_nProfile) && !write_pvd_and_td()))
    {
        // CloseWritten runs steps that may call Fail, so the code of the first failure is saved
        // before it and stored again after it.
        const int32_t kept = built != kOk ? built : m_nError;
        CloseWritten();
        return Fail(kept);
    }
    // A disc that came in as 14h also takes this branch, because formatDVDmRW has changed its
    // profile.
    if (m_nProfile == 0x13)
    {
        if (!fixation(0, 0))
            return false;
    }
    else if (m_nProfile != 0x12 && !IsDvdPlusRw(m_nProfile))
    {
        if (!close_track() || !fixation(0, 0))
            return false;
    }
    if (!Ready(3))
        return false;
    (void)notice->Advance(1);
    // The recording has succeeded by now, so these results are ignored. testUnitReady is used
    // instead of Ready because Ready would store an error in m_nError.
    scsiSynchronizeCache(device);
    testUnitReady(m_cDrive, 10);
    if (IsDvdPlusRw(m_nProfile))
    {
        scsiCloseTrackSession(device, 3, 0);
        testUnitReady(m_cDrive, 90);
    }
    return true;
}

// Chooses by profile as the end of Recorder does, but goes on after a failure: the session close
// is sent even when close_track fails.
void UCDRWRecorder::CloseWritten()
{
    if (m_nProfile == 0x13)
        fixation(0, 0);
    else if (m_nProfile != 0x12 && !IsDvdPlusRw(m_nProfile))
    {
        close_track();
        fixation(0, 0);
    }
}

bool UCDRWRecorder::SetSpeed()
{
    DiscDeviceInfo info{};
    info.device = DiscDeviceOfLetter(m_cDrive);
    info.profile = m_nProfile;
    // The leading :: picks the free function; without it the name would find this method.
    return ::SetSpeed(&info) == kOk;
}

// Reads mode page 05h, lets change edit it in place and sends the whole reply back. The page lies
// inside the reply buffer, so the edits travel with it.
bool UCDRWRecorder::ChangeWritePage(void (*change)(uint8_t* page, uint16_t profile, bool multiSession),
                                    bool multiSession)
{
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    uint8_t* data = nullptr;
    uint8_t* page = nullptr;
    if (!scsiModeSense10(device, &data, &page, 0x05, 0) || data == nullptr)
        return Fail(kFailed);
    // Checked before change runs, because open_track writes up to byte 47 of the page.
    if (HeldPageBytes(data, page) < kWritePageBytes)
    {
        std::free(data);
        return Fail(kFailed);
    }
    change(page, m_nProfile, multiSession);
    const bool selected = scsiModeSelect10(device, data) != 0;
    std::free(data);
    return selected || Fail(kFailed);
}

bool UCDRWRecorder::open_session(bool multiSession)
{
    // The lambda captures nothing, as it has to convert to a plain function pointer; profile and
    // session choice therefore come in as parameters.
    return ChangeWritePage(
        [](uint8_t* page, uint16_t profile, bool multi) {
            if (IsDvdMinus(profile))
            {
                page[2] &= static_cast<uint8_t>(~0x30);
                DvdMinusPackets(page);
            }
            else
            {
                page[2] = static_cast<uint8_t>((page[2] & 0xF1) | 0x01);
                // Makes the low nibble 4, and the multi-session bits follow below: 2Bh becomes
                // 24h, then E4h with multi or 24h without.
                page[3] = static_cast<uint8_t>((page[3] & 0xF4) | 0x04);
                SetLowNibble(page[4], 8);
                page[3] = static_cast<uint8_t>((page[3] & 0x3F) | (multi ? 0xC0 : 0x00));
                page[8] = 0;
            }
            std::memset(page + 16, 0, 16);
        },
        multiSession);
}

bool UCDRWRecorder::open_track()
{
    return ChangeWritePage(
        [](uint8_t* page, uint16_t profile, bool) {
            if (IsDvdMinus(profile))
            {
                page[2] &= static_cast<uint8_t>(~0x10);
                DvdMinusPackets(page);
            }
            else
            {
                SetLowNibble(page[3], 4);
                SetLowNibble(page[4], 8);
                SetLowNibble(page[2], 1);
                page[3] &= static_cast<uint8_t>(~0x20);
                // Clears all four bytes of the packet size, to go with the fixed packet bit
                // cleared above.
                std::memset(page + 10, 0, 4);
            }
            // Applies to both branches. DvdMinusPackets changes only the low nibble of this byte,
            // so the order does not matter.
            page[2] |= 0x40;
            std::memset(page + 32, 0, 16);
        },
        false);
}

bool UCDRWRecorder::get_recordable_track_info(uint32_t* blocks, uint32_t* start)
{
    *blocks = 0;
    *start = 0;
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    if (IsFormattedMedia(m_nProfile))
    {
        uint8_t capacities[252] = {};
        if (!scsiReadFormatCapacity(device, capacities))
            return Fail(kFailed);
        const uint8_t wanted = IsDvdPlusRw(m_nProfile) ? 0x26 : (IsDvdMinusRw(m_nProfile) ? 0x10 : 0x00);
        // The list length counts the current/maximum descriptor too.
        const uint32_t listEnd = std::min<uint32_t>(4u + capacities[3], sizeof(capacities));
        *blocks = Be32(capacities + 4);
        // The list starts after the 4-byte header and the 8-byte current descriptor. A length byte
        // of 24 gives an end of 28, so offsets 12 and 20 are looked at. If no type matches, the
        // current descriptor's count stands.
        for (uint32_t at = 12; at + 8 <= listEnd; at += 8)
        {
            // The type sits in the upper six bits: 26h is stored as 98h.
            if ((capacities[at + 4] >> 2) == wanted)
            {
                *blocks = Be32(capacities + at);
                break;
            }
        }
        return true;
    }
    uint16_t track = 0;
    if (!get_track_number(&track))
        return false;
    uint8_t info[48] = {};
    if (!scsiReadTrackInformation(device, track, info))
        return Fail(kFailed);
    if ((info[7] & 0x01) == 0)
        return Fail(kNoWritableAddress);
    *blocks = Be32(info + 24);
    *start = Be32(info + 8);
    // Catches a sum that wraps in 32 bits: start 10h with FFFFFFF8h blocks adds up to 8, so the
    // size becomes 0.
    if (static_cast<uint32_t>(*start + *blocks) <= *start)
        *blocks = 0;
    if (IsCd(m_nProfile))
    {
        uint8_t disc[32] = {};
        if (!scsiReadDiscInformation(device, disc))
            return Fail(kFailed);
        // Only an unfinished disc whose last session is still empty has its size stretched to the
        // lead-out below.
        if (DiscStatus(disc) >= 2 || LastSessionState(disc) != 0)
            return true;
        const int32_t leadOut = msf_to_lba(disc[21], disc[22], disc[23], 1);
        // The sign is tested before the casts. With start 10000, 200000 blocks and a lead-out at
        // 330000, the size grows to 320000.
        if (leadOut > 0 && *start + *blocks < static_cast<uint32_t>(leadOut) &&
            *start < static_cast<uint32_t>(leadOut))
            *blocks = static_cast<uint32_t>(leadOut) - *start;
    }
    return true;
}

bool UCDRWRecorder::GetDiscCapacity(bool multiSession, uint32_t* totalKiB, uint32_t* freeKiB)
{
    uint32_t total = 0;
    uint32_t free = 0;
    // Either output may be null. Both are cleared first, so a failure leaves zeros.
    if (totalKiB != nullptr)
        *totalKiB = 0;
    if (freeKiB != nullptr)
        *freeKiB = 0;
    if (!Ready(3) || !ReadProfile())
        return false;
    uint32_t blocks = 0;
    uint32_t start = 0;
    if (!get_recordable_track_info(&blocks, &start))
        return false;
    // Start 1000 and 5000 blocks give 12000 KiB in total and 10000 KiB free.
    total = (blocks + start) * 2;
    free = blocks * 2;
    if (IsFormattedMedia(m_nProfile) && multiSession)
    {
        previous_session::Volume volume;
        if (previous_session::ReadVolume(m_cDrive, 1, &volume))
        {
            const uint32_t used = volume.rootExtent + volume.volumeBlocks;
            // Compared before subtracting, as the values are unsigned: 2500 used of 2000 blocks
            // gives 0, not a huge number. If no volume can be read, the whole size counts as free.
            free = used < blocks ? (blocks - used) * 2 : 0;
        }
    }
    if (totalKiB != nullptr)
        *totalKiB = total;
    if (freeKiB != nullptr)
        *freeKiB = free;
    return true;
}

// By MMC these two bytes number the first track of the last session, which is why
// prepare_multi_session looks one track lower for the session before.
bool UCDRWRecorder::get_track_number(uint16_t* track)
{
    uint8_t disc[32] = {};
    if (!scsiReadDiscInformation(DiscDeviceOfLetter(m_cDrive), disc))
        return Fail(kFailed);
    *track = static_cast<uint16_t>(disc[10] << 8 | disc[5]);
    return true;
}

bool UCDRWRecorder::get_next_wr_add(uint32_t* address)
{
    uint8_t info[48] = {};
    if (!scsiReadTrackInformation(DiscDeviceOfLetter(m_cDrive), 255, info))
        return Fail(kFailed);
    if (address != nullptr)
        *address = Be32(info + 12);
    return true;
}

bool UCDRWRecorder::isformatted(bool* formatted)
{
    *formatted = false;
    uint8_t capacities[252] = {};
    if (!scsiReadFormatCapacity(DiscDeviceOfLetter(m_cDrive), capacities))
        return Fail(kFailed);
    // Descriptors are 8 bytes long, so an empty list or an uneven length is treated as a failed
    // reply, not as an unformatted disc.
    if (capacities[3] == 0 || capacities[3] % 8 != 0)
        return Fail(kFailed);
    *formatted = (capacities[8] & 0x03) == 2;
    return true;
}

bool UCDRWRecorder::formatDVDpRW()
{
    bool formatted = false;
    if (!isformatted(&formatted))
        return false;
    // A formatted disc is left alone, which keeps the earlier session that prepare_multi_session
    // has just opened.
    if (formatted)
        return true;
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    if (!scsiFormat(device, 0x26, 0, 0))
        return Fail(kFailed);
    DiscPause(kFormatSettleMs);
    if (!Ready(90))
        return false;
    if (!scsiCloseTrackSession(device, 3, 0))
        return Fail(kFailed);
    return Ready(90);
}

bool UCDRWRecorder::formatDVDmRW()
{
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    if (m_nProfile == 0x14)
    {
        if (!scsiFormat(device, 0x15, 0, 16))
            return Fail(kFailed);
    }
    else if (m_nProfile == 0x13)
    {
        uint8_t disc[32] = {};
        if (!scsiReadDiscInformation(device, disc))
            return Fail(kFailed);
        // A 13h disc is formatted only when its last session is complete, while a 14h disc is
        // formatted each time.
        if (LastSessionState(disc) == 3 && !scsiFormat(device, 0x13, 0, 16))
            return Fail(kFailed);
    }
    else
    {
        return Fail(kFailed);
    }
    if (!Ready(100))
        return false;
    // Recorder goes by this field afterwards: 13h leads to the descriptor rewrite and to closing
    // without close_track.
    m_nProfile = 0x13;
    return true;
}

bool UCDRWRecorder::prepare_multi_session(ListPath* list, ListPath** newList, uint32_t* start)
{
    *newList = list;
    if (IsFormattedMedia(m_nProfile))
    {
        if (!previous_session::Open(m_cDrive, 1))
            return true; // a blank or foreign disc is written from its start
        if (!create_new_file_list(newList, list))
            return false;
        *start = previous_session::Current().rootExtent + previous_session::Current().volumeBlocks;
        uint8_t capacities[252] = {};
        if (!scsiReadFormatCapacity(DiscDeviceOfLetter(m_cDrive), capacities))
            return Fail(kFailed);
        // The start is held to the current capacity and then rounded up to a multiple of 16: a
        // volume ending at 1020 gives (1020 + 15) / 16 * 16 = 1024.
        const uint32_t current = Be32(capacities + 4);
        if (current < *start)
            *start = current;
        *start = (*start + 15) / 16 * 16;
        return true;
    }
    uint16_t track = 0;
    uint32_t blocks = 0;
    if (!get_track_number(&track) || !get_recordable_track_info(&blocks, start))
        return false;
    // With no earlier track there is nothing to import, so the caller's list is used as it is.
    if (track < 2)
        return true;
    // Unlike the formatted case above, a session that can't be opened is a failure here, since an
    // earlier track does exist.
    if (!previous_session::Open(m_cDrive, static_cast<uint16_t>(track - 1)))
        return false;
    return create_new_file_list(newList, list);
}

// Puts one node per root entry of the disc in front of the caller's list, in the order found.
// Folders get a single node too; their contents are not walked here.
bool UCDRWRecorder::create_new_file_list(ListPath** newList, ListPath* list)
{
    *newList = list;
    char pattern[8];
    std::snprintf(pattern, sizeof(pattern), "%c:\\*.*", m_cDrive);
    UFileFind finder;
    FS_NODE_DATA node{};
    ListPath* first = nullptr;
    ListPath* last = nullptr;
    bool more = finder.GetFirst(pattern, node);
    // An empty root is no error: the list stays the caller's own.
    if (!more && finder.GetErrorCode() != FS_ERR_NOT_EXIST)
        return Fail(finder.GetErrorCode());
    for (; more; more = finder.GetNext(node))
    {
        const char* name = node.name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || (node.attributes & 0x02) != 0)
            continue;
        auto* item = new ListPath{nullptr, nullptr, nullptr};
        // Room for drive letter, colon, backslash and terminator: "A.TXT" needs 5 + 4 = 9 bytes.
        const size_t length = std::strlen(name) + 4;
        item->source = static_cast<char*>(std::malloc(length));
        std::snprintf(item->source, length, "%c:\\%s", m_cDrive, name);
        if (last != nullptr)
            last->next = item;
        else
            first = item;
        last = item;
    }
    finder.GetDone();
    if (last != nullptr)
    {
        // The caller's nodes are linked on, not copied, so FreeAddedNodes has to stop at the first
        // of them.
        last->next = list;
        *newList = first;
    }
    return true;
}

void UCDRWRecorder::free_new_file_list(ListPath* newList, ListPath* list)
{
    FreeAddedNodes(newList, list);
}

bool UCDRWRecorder::close_track()
{
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    // Data still in the drive's cache must reach the disc before its track is closed.
    if (!scsiSynchronizeCache(device))
        return Fail(kFailed);
    DiscPause(kTrackSettleMs);
    if (!Ready(90))
        return false;
    uint16_t track = 0;
    if (!get_track_number(&track))
        return false;
    if (!scsiCloseTrackSession(device, 1, track))
        return Fail(kFailed);
    return Ready(180);
}

// Both arguments are ignored; the call closes the session.
bool UCDRWRecorder::fixation(int32_t, int32_t)
{
    if (!scsiCloseTrackSession(DiscDeviceOfLetter(m_cDrive), 2, 0))
        return Fail(kFailed);
    return Ready(180);
}

// Makes block 16 describe the volume just built, which may begin much further along the disc. It
// must follow build_iso9660_image, as it takes the descriptors that build left behind.
bool UCDRWRecorder::write_pvd_and_td()
{
    const ScsiImpUse device = DiscDeviceOfLetter(m_cDrive);
    if (!scsiSynchronizeCache(device))
        return Fail(kFailed);
    if (!Ready(10))
        return false;
    std::vector<uint8_t> blocks(static_cast<size_t>(kRewrittenBlocks) * kBlock);
    // Reads the whole span first so that blocks 19 to 31 go back unchanged; 16 to 18 become the
    // primary descriptor, the Joliet one and the terminator.
    if (!scsiRead(device, kDescriptorBlock, kRewrittenBlocks, kBlock, blocks.data()))
        return Fail(kFailed);
    std::memcpy(blocks.data(), isoimage::last_primary_descriptor(), kBlock);
    std::memcpy(blocks.data() + kBlock, isoimage::last_joliet_descriptor(), kBlock);
    uint8_t* terminator = blocks.data() + 2 * kBlock;
    std::memset(terminator, 0, kBlock);
    // Type FFh, the identifier "CD001" and version 1 mark the end of an ISO 9660 descriptor set.
    terminator[0] = 0xFF;
    std::memcpy(terminator + 1, "CD001", 5);
    terminator[6] = 1;
    if (!scsiWrite10(device, kDescriptorBlock, kRewrittenBlocks, kBlock, blocks.data()))
        return Fail(kFailed);
    if (!scsiSynchronizeCache(device))
        return Fail(kFailed);
    return Ready(10);
}
