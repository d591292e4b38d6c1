/*
 * Ties optical drive letters to the first optical device found, detects ISO 9660 or UDF on its
 * disc, reports disc type, status and space, and erases, formats and ejects. An operation that
 * needs the drive to itself starts with a DiscTurn, which refuses it during another thread's burn
 * and otherwise holds the one process-wide lock until it returns. Many then check m_nDiscPresent,
 * one flag shared by all letters and kept by the arrival, removal and eject paths. The drive is
 * reached by SCSI calls or through an OpenedDevice record. What is learned about a letter goes
 * into the drive table, and error codes go to m_nError.
 */
#include "UOpticalDiscUtil.h"

#include "DiscDevice.h"
#include "DiscReadiness.h"
#include "DiscUnitReady.h"
#include "FsErrorCode.h"
#include "PeriBase_CS.h"
#include "ScsiMMC.h"
#include "UDrvSymbol.h"
#include "UISOFile.h"
#include "UISOReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace
{
constexpr int32_t kOk = FS_ERR_NONE;
constexpr int32_t kFailed = FS_ERR_IO_FAULT;
constexpr int32_t kNoDisc = 49;
constexpr int32_t kNotErasable = 51;
constexpr int32_t kBurning = 61;
constexpr int32_t kNoFormatNeeded = 67;

constexpr uint32_t kBlock = 2048;
// ISO 9660 leaves the first 16 sectors of a volume to the system, so its descriptors begin 16
// sectors after the start.
constexpr uint32_t kFirstDescriptor = 16;
constexpr uint32_t kDescriptorsScanned = 16;

// The disc lock: every drive operation of the utility holds it.
Peri_CS& DiscLock()
{
    // A local static is built on first use, so the lock is ready even for a caller that runs
    // during static initialisation.
    static Peri_CS lock;
    return lock;
}

// The disc reader's view of a drive: its root path opened and closed.
std::string RootPath(char drive)
{
    return std::string(1, drive) + ":\\";
}

bool OpenIsoDisc(char drive)
{
    UISOFile file;
    return file.OpenDisk(RootPath(drive).c_str());
}

void CloseIsoDisc(char drive)
{
    UISOFile file;
    file.CloseDisk(RootPath(drive).c_str());
}

// Every entry of the drive table, by its 8-bit key from 'A' upward; the
// table files a lower-case letter under its capital, so those keys are
// passed over rather than visited twice.
template <typename F>
void ForEachLetterCode(F f)
{
    for (int i = 0; i < 256; ++i)
    {
        // The cast wraps within 8 bits: i = 0 gives 'A', i = 32 gives 'a' and is passed over, i =
        // 191 gives key 0. The callback thus sees 230 different keys.
        const char key = static_cast<char>('A' + i);
        if (key >= 'a' && key <= 'z')
            continue;
        f(key);
    }
}

bool IsOptical(char drive)
{
    return UDrvSymbol::Instance()->GetMediumType(drive) == MEDIUM_CDR;
}

void SetFs(char drive, int32_t type)
{
    UDrvSymbol::Instance()->SetFsType(drive, static_cast<FsType>(type));
}

bool IsCdOrDvd(uint16_t p)
{
    // These are the MMC profile numbers that TypeOfProfile sorts into CD and DVD kinds, so a
    // number added there may be needed here too. Profile 0, which a drive gives when no profile is
    // current, falls to the default.
    switch (p)
    {
    case 0x08: case 0x09: case 0x0A: case 0x10: case 0x11: case 0x12: case 0x13:
    case 0x14: case 0x15: case 0x16: case 0x1A: case 0x1B: case 0x2A: case 0x2B:
        return true;
    default:
        return false;
    }
}

int32_t TypeOfProfile(uint16_t p)
{
    switch (p)
    {
    case 0x08: return OPTICAL_TYPE_CD_ROM;
    case 0x10: return OPTICAL_TYPE_DVD_ROM;
    case 0x09: return OPTICAL_TYPE_CD_R;
    case 0x0A: return OPTICAL_TYPE_CD_RW;
    // The dual-layer DVD+R and DVD+RW numbers, 0x2B and 0x2A, share the answer of their
    // single-layer kinds.
    case 0x1B: case 0x2B: return OPTICAL_TYPE_DVD_PLUS_R;
    case 0x1A: case 0x2A: return OPTICAL_TYPE_DVD_PLUS_RW;
    case 0x11: case 0x15: case 0x16: return OPTICAL_TYPE_DVD_MINUS_R;
    case 0x14: return OPTICAL_TYPE_DVD_MINUS_RW_SEQUENTIAL;
    case 0x13: return OPTICAL_TYPE_DVD_MINUS_RW_OVERWRITE;
    case 0x12: return OPTICAL_TYPE_DVD_RAM;
    default: return OPTICAL_TYPE_OTHER;
    }
}

// An opened drive's record, closed on every way out.
class OpenedDevice
{
public:
    // The result of the open is kept rather than thrown. Callers must check Result() before they
    // read the record through the arrow operator.
    explicit OpenedDevice(char drive)
    {
        const ScsiImpUse device = DiscDeviceOfLetter(drive);
        m_nResult = initDevice(nullptr, 0, 0, device.adapter, device.target, &m_Info);
    }
    ~OpenedDevice()
    {
        // Only an open that succeeded is paired with a close.
        if (m_nResult == kOk)
            closeDevice(&m_Info);
    }
    OpenedDevice(const OpenedDevice&) = delete;
    OpenedDevice& operator=(const OpenedDevice&) = delete;

    int32_t Result() const { return m_nResult; }
    DiscDeviceInfo* operator->() { return &m_Info; }
    DiscDeviceInfo* Get() { return &m_Info; }

private:
    DiscDeviceInfo m_Info{};
    int32_t m_nResult = kFailed;
};

// Whether the opened drive's disc can be blanked: the open's own failure
// first, then error 51 for a disc that cannot be erased.
int32_t EraseReadiness(OpenedDevice& device)
{
    if (device.Result() != kOk)
        return device.Result();
    return device->erasable ? kOk : kNotErasable;
}

// A drive operation's turn: refused while another thread burns, otherwise
// holding the disc lock for the rest of the operation.
class DiscTurn
{
public:
    // The burn check comes before the lock, so a refused thread never touches the lock.
    DiscTurn() : m_bAdmitted(UDiscUserMng::CheckDiscUser())
    {
        if (m_bAdmitted)
            DiscLock().Lock();
    }
    ~DiscTurn()
    {
        // The answer from the constructor decides, not a new check: burn mode may have changed
        // hands meanwhile, and a different answer would leave the lock held or release one never
        // taken.
        if (m_bAdmitted)
            DiscLock().Unlock();
    }
    DiscTurn(const DiscTurn&) = delete;
    DiscTurn& operator=(const DiscTurn&) = delete;

    bool Admitted() const { return m_bAdmitted; }

private:
    bool m_bAdmitted;
};

UOpticalDiscUtil*& InstanceSlot()
{
    static UOpticalDiscUtil* instance = nullptr;
    return instance;
}
} // namespace

// ---- UOpticalSymbol -----------------------------------------------------------

void UOpticalSymbol::copyStrAndTrimRight(char* destination, const char* source, int32_t length)
{
    // The destination needs length + 1 bytes. SCSI pads its texts with blanks: "AB   " of length 5
    // becomes "AB", and a text of blanks only becomes empty.
    std::memcpy(destination, source, static_cast<size_t>(length));
    destination[length] = '\0';
    for (int32_t i = length - 1; i >= 0 && destination[i] == ' '; --i)
        destination[i] = '\0';
}

// Both outputs are cleared first, so a failed rescan or buses without optical devices leave null
// and 0, which AllocDriverSymbol can hand to delete[] as they are.
void UOpticalSymbol::ScanDevice(DriverInfo** list, int32_t* count)
{
    *list = nullptr;
    *count = 0;
    uint32_t adapters = 0;
    if (!scsiRescanBus(0, 0) || !scsiGetHANum(&adapters))
        return;
    // Two passes in the same order: count, then describe.
    for (int pass = 0; pass < 2; ++pass)
    {
        int32_t found = 0;
        for (uint32_t adapter = 0; adapter < adapters && adapter < 256; ++adapter)
        {
            uint8_t targets = 0;
            if (!scsiGetTargetNum(static_cast<int32_t>(adapter), &targets))
                continue;
            for (uint32_t target = 0; target < targets; ++target)
            {
                uint8_t inquiry[96] = {};
                const ScsiImpUse device{static_cast<int32_t>(adapter), static_cast<int32_t>(target)};
                // The low five bits of the first inquiry byte are the SCSI device type, and 5 is a
                // CD or DVD device. The bits above them are masked off because they carry a
                // separate field.
                if (!scsiInquiry(device, inquiry) || (inquiry[0] & 0x1F) != 5)
                    continue;
                // The buses are asked again in the second pass, so a device that turned up in
                // between would not fit the list; the bound keeps it out. One that went away
                // leaves a zeroed record at the end.
                if (pass == 1 && found < *count)
                {
                    DriverInfo& info = (*list)[found];
                    // Adapter 1 and target 2 give 0x00010002.
                    info.id = adapter << 16 | target;
                    char vendor[9];
                    char product[17];
                    char revision[5];
                    copyStrAndTrimRight(vendor, reinterpret_cast<const char*>(inquiry + 8), 8);
                    copyStrAndTrimRight(product, reinterpret_cast<const char*>(inquiry + 16), 16);
                    copyStrAndTrimRight(revision, reinterpret_cast<const char*>(inquiry + 32), 4);
                    // The longest text is 8 + 1 + 16 + 6 + 4 + 1 = 36 characters, which fits the
                    // 40-byte field with its terminator.
                    std::snprintf(info.description, sizeof(info.description), "%s %s (Ver %s)", vendor, product,
                                  revision);
                }
                ++found;
            }
        }
        if (pass == 0)
        {
            if (found == 0)
                return;
            *list = new DriverInfo[static_cast<size_t>(found)]{};
            *count = found;
        }
    }
}

void UOpticalSymbol::AllocDriverSymbol()
{
    DriverInfo* list = nullptr;
    int32_t count = 0;
    ScanDevice(&list, &count);
    if (count > 0)
    {
        const uint32_t id = list[0].id;
        ForEachLetterCode([id](char drive) {
            if (!IsOptical(drive))
                return;
            UDrvSymbol::Instance()->SetDrvActive(drive, true);
            UDrvSymbol::Instance()->SetDiscDrvId(drive, id);
        });
    }
    delete[] list;
}

// ---- UOpticalDiscUtil ---------------------------------------------------------

UOpticalDiscUtil::UOpticalDiscUtil() : m_nError(kOk), m_nDiscPresent(0) {}

UOpticalDiscUtil* UOpticalDiscUtil::Instance()
{
    static std::once_flag once;
    // Threads that arrive together wait here until one of them has made the instance, so none sees
    // the slot still null.
    std::call_once(once, [] { InstanceSlot() = new UOpticalDiscUtil(); });
    return InstanceSlot();
}

void UOpticalDiscUtil::ResetForTesting()
{
    UOpticalDiscUtil* util = Instance();
    util->m_nError = kOk;
    util->m_nDiscPresent = 0;
}

bool UOpticalDiscUtil::Refuse()
{
    m_nError = kBurning;
    return false;
}

bool UOpticalDiscUtil::DiscMissing()
{
    if (m_nDiscPresent != 0)
        return false;
    m_nError = kNoDisc;
    return true;
}

int32_t UOpticalDiscUtil::GetConfiguration(char drive, uint16_t* profile)
{
    return DiscReadProfile(drive, profile) ? 1 : 0;
}

bool UOpticalDiscUtil::testUnitReady(char drive, int32_t tries)
{
    return DiscTestUnitReady(drive, tries);
}

bool UOpticalDiscUtil::Init()
{
    // The ISO reader is prepared first, because AllocDriverSymbol may already open a disc through
    // it.
    UISOFile::Init();
    AllocDriverSymbol();
    return true;
}

bool UOpticalDiscUtil::DeInit()
{
    ForEachLetterCode([](char drive) {
        if (IsOptical(drive))
            CloseIsoDisc(drive);
    });
    return true;
}

bool UOpticalDiscUtil::RealeaseBuf()
{
    UISOFile file;
    file.RealeaseBuf();
    return true;
}

// Binds the letters first, then probes each one that is optical and active. The probe only ever
// sets the presence flag; clearing it is left to OnDiscChange, OnDeviceChange and OpenTray.
void UOpticalDiscUtil::AllocDriverSymbol()
{
    UOpticalSymbol::AllocDriverSymbol();
    ForEachLetterCode([this](char drive) {
        if (!IsOptical(drive) || !UDrvSymbol::Instance()->GetDrvActive(drive))
            return;
        uint16_t profile = 0;
        // The order saves commands: the profile is asked for only once the drive is ready, and a
        // profile of 0 does not count as a disc.
        if (testUnitReady(drive, 3) && GetConfiguration(drive, &profile) && profile != 0)
        {
            m_nDiscPresent = 1;
            DetectFileSystem(drive);
        }
        if (m_nDiscPresent == 0)
            SetFs(drive, FS_TYPE_NONE);
    });
}

// A UDF disc gets its type without being opened by the ISO reader. An ISO 9660 disc is marked
// FS_TYPE_ISO only after the reader has opened it, and GetFSVolumeID gives a label only for that
// type.
void UOpticalDiscUtil::DetectFileSystem(char drive)
{
    switch (GetFSType_imp(drive))
    {
    case OPTICAL_FS_UDF:
        SetFs(drive, FS_TYPE_WIN_DISC);
        break;
    case OPTICAL_FS_ISO9660:
        if (OpenIsoDisc(drive))
            SetFs(drive, FS_TYPE_ISO);
        break;
    default:
        SetFs(drive, FS_TYPE_NONE);
        break;
    }
}

int32_t UOpticalDiscUtil::GetFSType_imp(char drive)
{
    OpenedDevice device(drive);
    m_nError = device.Result();
    if (m_nError != kOk)
        return OPTICAL_FS_NONE;
    if (device->discStatus == 0 || device->trackCount == 0)
        return OPTICAL_FS_NONE;
    // The volume to look at is in the last track unless the last session
    // is an empty one, whose invisible track closes the table.
    int32_t entry = device->trackCount - 1;
    // With three tracks and an empty last session, entry goes from 2 to 1; a lone track stays at
    // 0.
    if (device->lastSessionState == 0 && entry > 0)
        --entry;
    const uint32_t start = device->tracks[entry].trackStart;
    bool extendedBegins = false;
    bool extendedEnds = false;
    bool udf = false;
    bool primary = false;
    bool terminator = false;
    uint8_t sector[kBlock];
    // For a track that starts at sector 0 this reads sectors 16 to 31, fewer when TEA01 closes the
    // extended area earlier.
    for (uint32_t i = 0; i < kDescriptorsScanned && !extendedEnds; ++i)
    {
        // A failed read ends the search without a verdict and leaves the read's own code in
        // m_nError, which tells it from a disc whose file system is merely unknown.
        const int32_t read = readDisk(device.Get(), start + kFirstDescriptor + i, 1, sector);
        if (read != kOk)
        {
            m_nError = read;
            return OPTICAL_FS_NONE;
        }
        // Byte 0 of a descriptor is its type and bytes 1 to 5 its identifier. Under CD001, type 1
        // is the primary volume descriptor and 0xFF the terminator that ends the set.
        const char* id = reinterpret_cast<const char*>(sector + 1);
        if (std::memcmp(id, "BEA01", 5) == 0)
            extendedBegins = true;
        else if (std::memcmp(id, "CD001", 5) == 0 && sector[0] == 1)
            primary = true;
        else if (std::memcmp(id, "CD001", 5) == 0 && sector[0] == 0xFF)
            terminator = true;
        else if (std::memcmp(id, "NSR02", 5) == 0 || std::memcmp(id, "NSR03", 5) == 0)
            udf = true;
        else if (std::memcmp(id, "TEA01", 5) == 0)
            extendedEnds = true;
    }
    // UDF is tested first, so a bridge disc with both kinds of descriptor counts as UDF. The NSR
    // mark alone is not enough: the BEA01 and TEA01 marks around it must have been seen too.
    if (extendedBegins && extendedEnds && udf)
        return OPTICAL_FS_UDF;
    if (primary && terminator)
        return OPTICAL_FS_ISO9660;
    return OPTICAL_FS_NONE;
}

bool UOpticalDiscUtil::OnDiscChange(char drive, bool inserted)
{
    // The turn must stay a named local: its destructor releases the lock when the method returns,
    // whereas an unnamed temporary would release it at the end of this statement.
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (inserted)
    {
        m_nDiscPresent = 1;
        DetectFileSystem(drive);
    }
    else
    {
        CloseIsoDisc(drive);
        m_nDiscPresent = 0;
    }
    return true;
}

bool UOpticalDiscUtil::OnDeviceChange(char drive, bool arrived)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (!arrived)
    {
        // The calls that reach the drive by its letter come before the letter's device id is
        // overwritten, so they do not depend on the cleared binding.
        CloseIsoDisc(drive);
        scsiPreventAllowRemove(DiscDeviceOfLetter(drive), 0);
        SetFs(drive, FS_TYPE_NONE);
        UDrvSymbol::Instance()->SetDiscDrvId(drive, 0xFFFFFFFFu);
        UDrvSymbol::Instance()->SetMediumType(drive, MEDIUM_NONE);
        m_nDiscPresent = 0;
    }
    // This runs for arrivals and departures alike. A departed letter was just given MEDIUM_NONE
    // and is therefore passed over; an arriving one is bound only if the drive table already lists
    // it as MEDIUM_CDR.
    AllocDriverSymbol();
    return true;
}

// Asks the drive for its current profile instead of trusting m_nDiscPresent. After false, error 49
// means that a profile was read but is neither CD nor DVD, while kOk means that no profile could
// be read.
bool UOpticalDiscUtil::IsExitCD(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    m_nError = kOk;
    uint16_t profile = 0;
    if (!GetConfiguration(drive, &profile))
        return false;
    if (IsCdOrDvd(profile))
        return true;
    m_nError = kNoDisc;
    return false;
}

int32_t UOpticalDiscUtil::GetDiscStatus(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return OPTICAL_DISC_BURNING;
    if (DiscMissing())
        return OPTICAL_DISC_NONE;
    uint16_t profile = 0;
    if (!testUnitReady(drive, 3) || !GetConfiguration(drive, &profile))
        return OPTICAL_DISC_NONE;
    switch (profile)
    {
    // For these rewritable profiles the session state is not looked at; the recordable ones below
    // depend on it.
    case 0x13:
    case 0x14:
    case 0x1A:
        return OPTICAL_DISC_WRITABLE;
    case 0x09:
    case 0x0A:
    case 0x11:
    case 0x1B:
    {
        uint8_t disc[32] = {};
        if (!scsiReadDiscInformation(DiscDeviceOfLetter(drive), disc))
            return OPTICAL_DISC_READ_ONLY;
        // Byte 2 packs two fields: bits 0 and 1 are the disc status, bits 2 and 3 the state of the
        // last session. 0x00 is a blank disc and writable; 0x01 is appendable with an empty last
        // session, also writable; 0x05 has an incomplete last session and counts as read-only;
        // 0x0E has status 2 and is complete.
        const uint8_t status = disc[2] & 0x03;
        const uint8_t lastSession = (disc[2] >> 2) & 0x03;
        if (status == 2)
            return OPTICAL_DISC_COMPLETE;
        if (status == 3)
            return OPTICAL_DISC_READ_ONLY;
        return lastSession == 0 ? OPTICAL_DISC_WRITABLE : OPTICAL_DISC_READ_ONLY;
    }
    default:
        return OPTICAL_DISC_READ_ONLY;
    }
}

int32_t UOpticalDiscUtil::GetDiscType(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return OPTICAL_TYPE_OTHER;
    // The flag is read directly and not through DiscMissing, so a missing disc is an ordinary
    // answer here and m_nError keeps its value.
    if (m_nDiscPresent == 0)
        return OPTICAL_TYPE_NONE;
    uint16_t profile = 0;
    if (!testUnitReady(drive, 2) || !GetConfiguration(drive, &profile))
        return OPTICAL_TYPE_NONE;
    return TypeOfProfile(profile);
}

int32_t UOpticalDiscUtil::GetFSType(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return OPTICAL_FS_NONE;
    if (DiscMissing())
        return OPTICAL_FS_NONE;
    // GetFSType_imp takes no turn of its own, which lets OnDiscChange and OnDeviceChange reach it
    // while they already hold one.
    return GetFSType_imp(drive);
}

bool UOpticalDiscUtil::GetDiscSpace(char drive, uint32_t* total, uint32_t* free)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return true;
    if (DiscMissing())
        return false;
    // Data still in the drive's cache is written out and the drive given time to settle before the
    // open reads the track data.
    scsiSynchronizeCache(DiscDeviceOfLetter(drive));
    testUnitReady(drive, 3);
    // Declared after the turn, the record is destroyed before it, so the device is closed while
    // the disc lock is still held.
    OpenedDevice device(drive);
    m_nError = device.Result();
    if (m_nError != kOk)
        return false;
    uint64_t totalBlocks = 0;
    uint64_t freeBlocks = 0;
    if (device->sessionCount == 0 || device->trackCount == 0)
    {
        totalBlocks = device->formattableCapacity;
    }
    else if (device->mediumClass == DISC_CLASS_FORMATTABLE)
    {
        totalBlocks = freeBlocks = device->formattableCapacity;
    }
    else
    {
        // Both counts are at least 1 here, so the index cannot be negative. Three sessions and
        // five tracks give entry 2.
        const int32_t entry = std::min<int32_t>(device->sessionCount, device->trackCount) - 1;
        const TrackInfo& track = device->tracks[entry];
        // The sum is made in 64 bits so that an impossible free count shows up as an end past the
        // 32-bit range and is dropped instead of wrapping. A start of 10000 with 5000 free blocks
        // and a last block of 12000 gives a total of 15000.
        const uint64_t end = static_cast<uint64_t>(track.trackStart) + track.freeBlocks;
        freeBlocks = end > UINT32_MAX ? 0 : track.freeBlocks;
        totalBlocks = std::max<uint64_t>(track.trackStart + freeBlocks, device->lastBlock);
        // This comes after the total is worked out: without a valid next writable address nothing
        // is free, yet the blocks still count towards the size.
        if (!track.nwaValid)
            freeBlocks = 0;
    }
    // Either pointer may be null. Blocks hold 2 KiB, so 15000 blocks are told as 30000.
    if (total != nullptr)
        *total = static_cast<uint32_t>(totalBlocks * 2);
    if (free != nullptr)
        *free = static_cast<uint32_t>(freeBlocks * 2);
    return true;
}

bool UOpticalDiscUtil::GetFSVolumeID(char drive, char** volumeId)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (DiscMissing())
        return false;
    if (volumeId == nullptr || UDrvSymbol::Instance()->GetFsType(drive) != FS_TYPE_ISO)
        return false;
    uint8_t disc[32] = {};
    if (!scsiReadDiscInformation(DiscDeviceOfLetter(drive), disc))
        return false;
    // The session count is split over two bytes: 1 in byte 9 and 2 in byte 4 make 258.
    uint16_t sessions = static_cast<uint16_t>(disc[9] << 8 | disc[4]);
    // An empty last session has no volume to read, so the one before it is taken: 3 becomes 2,
    // while a single session stays 1.
    if (((disc[2] >> 2) & 0x03) == 0 && sessions > 1)
        --sessions;
    UISOReader reader(static_cast<uint8_t>(drive), sessions);
    if (!reader.ReadVolumeInfo())
        return false;
    // The text is copied because the reader ends with this call.
    const char* id = reader.GetVolumeIdentifier();
    *volumeId = static_cast<char*>(std::malloc(std::strlen(id) + 1));
    if (*volumeId == nullptr)
        return false;
    std::strcpy(*volumeId, id);
    return true;
}

bool UOpticalDiscUtil::BlankDisc(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (DiscMissing())
        return false;
    const ScsiImpUse address = DiscDeviceOfLetter(drive);
    scsiSynchronizeCache(address);
    testUnitReady(drive, 3);
    OpenedDevice device(drive);
    // Nothing has been closed or locked yet, so a disc that cannot be erased keeps its reader and
    // its file system type.
    m_nError = EraseReadiness(device);
    if (m_nError != kOk)
        return false;
    CloseIsoDisc(drive);
    SetFs(drive, FS_TYPE_NONE);
    // The medium is locked in so that it cannot be ejected during the erase. Each exit after this
    // point has to unlock it again.
    if (!scsiPreventAllowRemove(address, 1))
    {
        m_nError = kFailed;
        return false;
    }
    // Status 0 is an empty disc: there is nothing to erase, and the call succeeds at once.
    if (device->discStatus != 0)
    {
        // The result waits in a local while the drive settles and the medium is unlocked, so a
        // failed erase does not leave the disc locked in.
        const int32_t erased = eraseDisc(device.Get());
        testUnitReady(drive, 100);
        scsiPreventAllowRemove(address, 0);
        m_nError = erased;
        return erased == kOk;
    }
    m_nError = kOk;
    scsiPreventAllowRemove(address, 0);
    return true;
}

bool UOpticalDiscUtil::FormatDisc(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (DiscMissing())
        return false;
    const ScsiImpUse address = DiscDeviceOfLetter(drive);
    // Unlike BlankDisc, this closes the reader and clears the type before the erasable check, so
    // both are gone even when the disc is then refused.
    CloseIsoDisc(drive);
    SetFs(drive, FS_TYPE_NONE);
    scsiSynchronizeCache(address);
    testUnitReady(drive, 3);
    OpenedDevice device(drive);
    m_nError = EraseReadiness(device);
    if (m_nError != kOk)
        return false;
    scsiPreventAllowRemove(address, 1);
    // A disc with content is erased before it is formatted. A failed erase is told as kFailed, not
    // with the code eraseDisc gave.
    if (device->discStatus != 0 && eraseDisc(device.Get()) != kOk)
    {
        scsiPreventAllowRemove(address, 0);
        m_nError = kFailed;
        return false;
    }
    if (device->capacityType == 1 || device->backgroundFormat == 1)
    {
        m_nError = formatDisc(device.Get(), 1);
        scsiPreventAllowRemove(address, 0);
        return m_nError == kOk;
    }
    scsiPreventAllowRemove(address, 0);
    // False with code 67 means that no format was run. A disc that had content has still been
    // erased by this point.
    m_nError = kNoFormatNeeded;
    return false;
}

bool UOpticalDiscUtil::formatDvdrw(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    OpenedDevice device(drive);
    m_nError = device.Result();
    if (m_nError != kOk)
        return false;
    // Only the two DVD-RW profiles are formatted; a disc of another kind is left alone and the
    // call still succeeds.
    if (device->profile == 0x13 || device->profile == 0x14)
        formatDisc(device.Get(), 1);
    return true;
}

bool UOpticalDiscUtil::StopFormatDisc(char drive, bool quick)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    if (DiscMissing())
        return false;
    const ScsiImpUse address = DiscDeviceOfLetter(drive);
    scsiPreventAllowRemove(address, 0);
    uint16_t profile = 0;
    if (!GetConfiguration(drive, &profile))
    {
        m_nError = kFailed;
        return false;
    }
    // Only the DVD+RW profiles have something to close here; for other discs, releasing the medium
    // lock is all that is done.
    if (profile == 0x1A || profile == 0x2A)
    {
        if (!scsiCloseTrackSession(address, quick ? 0 : 2, 0) || !testUnitReady(drive, 90))
        {
            m_nError = kFailed;
            return false;
        }
    }
    return true;
}

bool UOpticalDiscUtil::IsFormatting(char drive, bool* formatting)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    *formatting = false;
    m_nError = kOk;
    const ScsiImpUse address = DiscDeviceOfLetter(drive);
    uint8_t disc[32] = {};
    if (scsiReadDiscInformation(address, disc))
    {
        // The low two bits of byte 7 are the background format status, where 2 means that a format
        // is running.
        if ((disc[7] & 0x03) == 2)
        {
            // The query has a side effect: while a format runs, the medium is locked in.
            // StopFormatDisc and OpenTray release it.
            scsiPreventAllowRemove(address, 1);
            *formatting = true;
        }
        return true;
    }
    // A drive busy formatting may reject the command above. Sense 04/04 says exactly that, so it
    // counts as an answer and not as a failure. The sense must be fetched before another command
    // replaces it.
    ScsiLastError error{};
    scsiGetLastError(&error);
    if (error.asc == 0x04 && error.ascq == 0x04)
    {
        scsiPreventAllowRemove(address, 1);
        *formatting = true;
        return true;
    }
    m_nError = kFailed;
    return false;
}

bool UOpticalDiscUtil::MakeUDFFS(char, const char*)
{
    // UDF is recognised, never written.
    return false;
}

bool UOpticalDiscUtil::OpenTray(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    const ScsiImpUse address = DiscDeviceOfLetter(drive);
    CloseIsoDisc(drive);
    SetFs(drive, FS_TYPE_NONE);
    uint8_t disc[32] = {};
    // A running background format is closed first, and the eject waits for the drive to become
    // ready. The checks stop at the first that fails, so a disc not being formatted gets no close
    // command.
    if (scsiReadDiscInformation(address, disc) && (disc[7] & 0x03) == 2 && scsiCloseTrackSession(address, 2, 0))
        testUnitReady(drive, 90);
    // The lock has to go first, because a drive told to prevent removal refuses to unload.
    scsiPreventAllowRemove(address, 0);
    scsiLoadUnload(address, 0);
    m_nDiscPresent = 0;
    return true;
}

bool UOpticalDiscUtil::CloseTray(char drive)
{
    const DiscTurn turn;
    if (!turn.Admitted())
        return Refuse();
    // The presence flag is not set here; a disc that came in with the tray is noted by
    // OnDiscChange or by the next AllocDriverSymbol.
    scsiLoadUnload(DiscDeviceOfLetter(drive), 1);
    return true;
}

void UOpticalDiscUtil::PreventAllowRemoveDisc(char drive, bool prevent)
{
    scsiPreventAllowRemove(DiscDeviceOfLetter(drive), prevent ? 1 : 0);
}
