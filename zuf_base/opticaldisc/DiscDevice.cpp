#include "DiscDevice.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
constexpr int32_t kOk = 60;
constexpr int32_t kNoMemory = 31;
constexpr int32_t kFailed = 35;
constexpr int32_t kNotNull = 37;
constexpr int32_t kBadParameter = 46;
constexpr int32_t kNoMedium = 49;
constexpr int32_t kNotErasable = 51;
constexpr int32_t kUnknownDisc = 64;
constexpr int32_t kNotFormatted = 68;
constexpr int32_t kFormatting = 70;
constexpr int32_t kBadBlockLength = 75;
constexpr int32_t kBusy = 83;
constexpr int32_t kNotReady = 84;

void RealSleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void (*g_Sleep)(uint32_t) = &RealSleep;

uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

uint16_t Be16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// The sense pairs that mean something to a caller; every other pair is a
// plain failure.
int32_t CodeOfSense(uint8_t asc, uint8_t ascq)
{
    switch (asc)
    {
    case 0x04:
        switch (ascq)
        {
        case 0x00:
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x10:
        case 0x11:
        case 0x12: return kNotReady;
        case 0x04: return kFormatting;
        default: return 0;
        }
    case 0x28:
    case 0x29: return ascq == 0 ? kNotReady : 0;
    case 0x30:
        if (ascq <= 0x02 || ascq == 0x04)
            return kUnknownDisc;
        return ascq == 0x10 ? kNotFormatted : 0;
    case 0x3A: return ascq <= 0x04 ? kNoMedium : 0;
    default: return 0;
    }
}

int32_t MapError(const ScsiLastError& error)
{
    if (error.status == 2)
        return kBusy;
    const int32_t code = CodeOfSense(error.asc, error.ascq);
    return code != 0 ? code : kFailed;
}

int32_t MapLastError()
{
    ScsiLastError error{};
    scsiGetLastError(&error);
    return MapError(error);
}

int32_t WaitUnitReady(ScsiImpUse device, int32_t seconds)
{
    int32_t result = kFailed;
    for (int32_t attempt = 0; attempt < seconds * 10 + 1; ++attempt)
    {
        if (scsiTestUnitReady(device))
            return kOk;
        ScsiLastError error{};
        scsiGetLastError(&error);
        if (error.status == 2)
            result = kBusy;
        else
        {
            const int32_t code = CodeOfSense(error.asc, error.ascq);
            if (code == 0)
                return kFailed;
            if (code != kBusy && code != kNotReady)
                return code;
            result = code;
        }
        g_Sleep(100);
    }
    return result;
}

int32_t ClassOfProfile(uint16_t profile)
{
    switch (profile)
    {
    case 0x08:
    case 0x10:
    case 0x40:
    case 0x50: return DISC_CLASS_READ_ONLY;
    case 0x09:
    case 0x0A:
    case 0x11:
    case 0x15:
    case 0x16:
    case 0x1B:
    case 0x2B:
    case 0x41:
    case 0x42:
    case 0x51: return DISC_CLASS_WRITE_ONCE;
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x1A:
    case 0x2A:
    case 0x43:
    case 0x52: return DISC_CLASS_FORMATTABLE;
    default: return 0;
    }
}

bool IsCd(uint16_t profile)
{
    return profile == 0x09 || profile == 0x0A;
}

bool IsDvdIncremental(uint16_t profile)
{
    return profile == 0x11 || profile == 0x13 || profile == 0x14;
}

bool ClosesTracks(uint16_t profile)
{
    return profile == 0x11 || profile == 0x1B || profile == 0x2B || IsCd(profile);
}

void ApplyDvdIncremental(uint8_t* page)
{
    page[2] = static_cast<uint8_t>((page[2] & ~0x1F) | 0x40);
    page[3] = static_cast<uint8_t>((page[3] & 0xF0) | 0x20 | 0x05 | 0xC0);
    page[4] = static_cast<uint8_t>((page[4] & ~0x07) | 0x08);
    page[5] = 0x10;
    page[13] = 0x10;
}

void ApplyCdPacket(uint8_t* page)
{
    page[2] = static_cast<uint8_t>((page[2] & 0xF0) | 0x40);
    page[3] = static_cast<uint8_t>(((page[3] & 0xF0) | 0x07) & ~0x20);
}

// The bytes of the page that the mode data really holds (scsiModeSense10
// guarantees the page code and length bytes).
size_t HeldPageBytes(const uint8_t* modeData)
{
    const size_t total = static_cast<size_t>(Be16(modeData)) + 2;
    return total - 8 - Be16(modeData + 6);
}

uint8_t* PageOf(uint8_t* modeData)
{
    return modeData + 8 + Be16(modeData + 6);
}

// Read-modify-write of the write parameters page; a page too short for the
// change counts as a failed command.
int32_t ChangeWritePage(ScsiImpUse device, void (*change)(uint8_t*), size_t needed)
{
    uint8_t* buffer = nullptr;
    uint8_t* page = nullptr;
    if (!scsiModeSense10(device, &buffer, &page, 0x05, 0) || buffer == nullptr)
        return 0;
    int32_t ok = 0;
    if (HeldPageBytes(buffer) >= needed)
    {
        change(page);
        ok = scsiModeSelect10(device, buffer);
    }
    std::free(buffer);
    return ok;
}

int32_t ChangeWritePageFor(ScsiImpUse device, uint16_t profile)
{
    return IsCd(profile) ? ChangeWritePage(device, &ApplyCdPacket, 4)
                         : ChangeWritePage(device, &ApplyDvdIncremental, 14);
}

void FillTrack(TrackInfo& track, const uint8_t* d)
{
    track.trackNumber = static_cast<uint16_t>(d[32] << 8 | d[2]);
    track.sessionNumber = static_cast<uint16_t>(d[33] << 8 | d[3]);
    track.reservedTrack = (d[6] >> 7) & 1;
    track.blank = (d[6] >> 6) & 1;
    track.trackStart = Be32(d + 8);
    track.nwaValid = d[7] & 1;
    track.lraValid = (d[7] >> 1) & 1;
    track.nextWritable = Be32(d + 12);
    track.freeBlocks = Be32(d + 16);
    track.trackSize = Be32(d + 24);
    track.lastRecorded = Be32(d + 28);
}

void FreeTracks(DiscDeviceInfo* info)
{
    std::free(info->tracks);
    info->tracks = nullptr;
}

// WRITE(10) with the retry rules of a drive that is busy settling: a
// not-ready failure waits for the drive (at most five not-ready polls per
// run) and tries again; any other failure ends it.
int32_t WriteWithRetries(DiscDeviceInfo* info, uint32_t address, uint32_t count, const void* buffer)
{
    constexpr int32_t kAttempts = 100;
    int32_t notReadyPolls = 0;
    ScsiLastError error{};
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (scsiWrite10(info->device, address, count, info->blockLength, buffer))
            return kOk;
        scsiGetLastError(&error);
        if (error.senseKey != 2 || error.asc != 0x04 || attempt + 1 == kAttempts)
            break;
        do
        {
            g_Sleep(100);
            if (scsiTestUnitReady(info->device))
                break;
            ++notReadyPolls;
        } while (notReadyPolls < 5);
    }
    // The failed write's own sense data, not that of the polls between.
    return MapError(error);
}

// The table entries of one session: the first and the last index, or false.
bool SessionRange(const DiscDeviceInfo* info, uint16_t session, int& first, int& last)
{
    if (info == nullptr || session > info->sessionCount || info->tracks == nullptr || info->trackCount == 0)
        return false;
    first = -1;
    last = -1;
    for (int i = 0; i < info->trackCount; ++i)
    {
        if (info->tracks[i].sessionNumber != session)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return first >= 0;
}

bool Skips(const DiscDeviceInfo* info)
{
    return info->state == DISC_STATE_SKIP;
}
} // namespace

extern "C" {

// A drive that reports itself as a DVD-ROM may hold a recordable disc; the
// book type of its physical format says which.
int32_t readProfile(ScsiImpUse device, uint16_t* profile)
{
    if (profile == nullptr || !scsiGetConfiguration(device, profile))
        return 0;
    if (*profile == 0x10)
    {
        uint8_t structure[20] = {};
        if (scsiReadDvdStructure(device, structure))
        {
            switch (structure[4] >> 4)
            {
            case 2: *profile = 0x11; break;
            case 3: *profile = 0x13; break;
            case 9: *profile = 0x1A; break;
            case 10: *profile = 0x1B; break;
            default: break;
            }
        }
    }
    return 1;
}

void discDeviceSetSleepForTesting(void (*sleepMs)(uint32_t))
{
    g_Sleep = sleepMs != nullptr ? sleepMs : &RealSleep;
}

int32_t readtrkinfo(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    FreeTracks(info);
    info->trackCount = info->lastSessionLastTrack;
    if (info->trackCount == 0)
        return kOk;
    info->tracks = static_cast<TrackInfo*>(std::calloc(info->trackCount, sizeof(TrackInfo)));
    if (info->tracks == nullptr)
        return kNoMemory;
    for (uint16_t i = 0; i < info->trackCount; ++i)
    {
        uint8_t data[48] = {};
        if (!scsiReadTrackInformation(info->device, static_cast<uint16_t>(i + 1), data))
        {
            FreeTracks(info);
            return MapLastError();
        }
        FillTrack(info->tracks[i], data);
    }
    return kOk;
}

int32_t readformatcap(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (!readProfile(info->device, &info->profile))
        return MapLastError();
    uint8_t data[252] = {};
    if (!scsiReadFormatCapacity(info->device, data))
        return MapLastError();
    info->capacityType = data[8] & 0x03;
    info->currentCapacity = Be32(data + 4);
    uint8_t wanted = 0x00;
    if (info->profile == 0x0A || info->profile == 0x13 || info->profile == 0x14)
        wanted = 0x10;
    else if (info->profile == 0x1A || info->profile == 0x2A)
        wanted = 0x26;
    info->formattableCapacity = info->currentCapacity;
    for (int i = 0; i < 30; ++i)
    {
        const uint8_t* descriptor = data + 12 + i * 8;
        if ((descriptor[4] >> 2) == wanted)
        {
            info->formattableCapacity = Be32(descriptor);
            break;
        }
    }
    return kOk;
}

int32_t SetSpeed(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (IsCd(info->profile))
    {
        uint8_t* buffer = nullptr;
        uint8_t* page = nullptr;
        if (!scsiModeSense10(info->device, &buffer, &page, 0x2A, 0) || buffer == nullptr)
            return kFailed;
        // An older drive's page ends before the speed descriptors, and a page
        // may claim more than the mode data holds: only bytes both the page
        // length and the mode data cover are read.
        const size_t pageLength = std::min(static_cast<size_t>(page[1]) + 2, HeldPageBytes(buffer));
        const uint16_t descriptors = pageLength >= 32 ? Be16(page + 30) : 0;
        if (descriptors == 0 || pageLength < 36)
        {
            std::free(buffer);
            return kFailed;
        }
        const uint16_t writeSpeed = Be16(page + 34);
        std::free(buffer);
        return scsiSetCDSpeed(info->device, 0, 0xFFFF, writeSpeed) ? kOk : kFailed;
    }
    uint8_t* data = nullptr;
    if (!scsiGetPerformance(info->device, 3, &data) || data == nullptr)
        return kFailed;
    const uint32_t length = Be32(data);
    // Above 4 means at least one descriptor: the command layer hands over
    // whole 16-byte descriptors only.
    if (length < 20)
    {
        std::free(data);
        return kFailed;
    }
    const uint32_t writeSpeed = Be32(data + 20);
    const uint16_t readSpeed = Be16(data + 18);
    std::free(data);
    int32_t ok = 0;
    if (info->profile == 0x11)
        ok = scsiSetSreaming(info->device, 0, readSpeed, static_cast<uint16_t>((2u * writeSpeed) / 9u));
    else
        ok = scsiSetCDSpeed(info->device, 0, 0xFFFF, static_cast<uint16_t>(writeSpeed));
    return ok ? kOk : kFailed;
}

int32_t initDevice(void* mustBeNull, int32_t, int32_t, int32_t adapter, int32_t target, DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    std::memset(info, 0, sizeof(*info));
    if (mustBeNull != nullptr)
        return kNotNull;
    info->device = ScsiImpUse{adapter, target};
    const int32_t ready = WaitUnitReady(info->device, 30);
    if (ready != kOk)
    {
        info->state = DISC_STATE_NOT_READY;
        return ready;
    }
    info->state = DISC_STATE_OPENED;

    uint8_t inquiry[96] = {};
    if (!scsiInquiry(info->device, inquiry))
    {
        info->state = DISC_STATE_FAILED;
        return MapLastError();
    }
    if ((inquiry[0] & 0x1F) != 5)
    {
        info->state = DISC_STATE_FAILED;
        return kUnknownDisc;
    }
    if (!readProfile(info->device, &info->profile))
    {
        info->state = DISC_STATE_FAILED;
        return MapLastError();
    }
    info->mediumClass = ClassOfProfile(info->profile);
    if (info->mediumClass == 0)
        return kUnknownDisc;

    info->reserved1 = 32;
    info->reserved2 = 32;
    uint8_t disc[32] = {};
    if (!scsiReadDiscInformation(info->device, disc))
    {
        info->state = DISC_STATE_FAILED;
        return MapLastError();
    }
    info->erasable = (disc[2] >> 4) & 1;
    info->discStatus = disc[2] & 0x03;
    info->lastSessionState = (disc[2] >> 2) & 0x03;
    info->backgroundFormat = disc[7] & 0x03;
    info->firstTrack = disc[3];
    info->sessionCount = static_cast<uint16_t>(disc[9] << 8 | disc[4]);
    info->lastSessionFirstTrack = static_cast<uint16_t>(disc[10] << 8 | disc[5]);
    info->lastSessionLastTrack = static_cast<uint16_t>(disc[11] << 8 | disc[6]);

    int32_t result = readtrkinfo(info);
    if (result != kOk)
    {
        info->state = DISC_STATE_FAILED;
        return result;
    }
    if (info->mediumClass == DISC_CLASS_FORMATTABLE)
    {
        result = readformatcap(info);
        if (result != kOk)
        {
            FreeTracks(info);
            return result;
        }
    }

    uint8_t capacity[8] = {};
    if (!scsiReadCapacity(info->device, capacity))
    {
        FreeTracks(info);
        return MapLastError();
    }
    info->lastBlock = Be32(capacity);
    info->blockLength = Be32(capacity + 4);
    if (info->blockLength != 2048)
    {
        FreeTracks(info);
        return kBadBlockLength;
    }

    if (IsCd(info->profile) || IsDvdIncremental(info->profile))
        ChangeWritePageFor(info->device, info->profile);
    if (info->profile != 0x13 && info->profile != 0x14)
        SetSpeed(info);

    // A blank CD reports its last track by what the disc could hold at most;
    // the last possible lead-out is what the drive will really write to.
    // An address before the disc (00:00:00 is block -150) is no lead-out.
    const int32_t leadOutAddress = msf_to_lba(disc[21], disc[22], disc[23], 1);
    if (IsCd(info->profile) && info->discStatus <= 1 && info->lastSessionState == 0 && info->trackCount > 0 &&
        leadOutAddress >= 0)
    {
        const uint32_t leadOut = static_cast<uint32_t>(leadOutAddress);
        TrackInfo& last = info->tracks[info->trackCount - 1];
        if (leadOut < last.trackStart)
        {
            last.trackStart = leadOut;
            last.freeBlocks = 0;
            last.trackSize = 0;
        }
        else if (leadOut > last.trackStart + last.trackSize)
        {
            last.freeBlocks = leadOut - last.trackStart;
            last.trackSize = leadOut - last.trackStart;
        }
    }
    return kOk;
}

int32_t closeDevice(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    FreeTracks(info);
    const int32_t result = scsiSynchronizeCache(info->device) ? kOk : MapLastError();
    WaitUnitReady(info->device, 10);
    std::free(info->errorRecoveryPage);
    std::free(info->cachingPage);
    info->errorRecoveryPage = nullptr;
    info->cachingPage = nullptr;
    return result;
}

int32_t setupPacketWriting(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (!IsCd(info->profile) && !IsDvdIncremental(info->profile))
        return kUnknownDisc;
    return ChangeWritePageFor(info->device, info->profile) ? kOk : MapLastError();
}

int32_t getRERPandCP(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    std::free(info->errorRecoveryPage);
    std::free(info->cachingPage);
    info->errorRecoveryPage = nullptr;
    info->cachingPage = nullptr;
    uint8_t* page = nullptr;
    if (!scsiModeSense10(info->device, &info->errorRecoveryPage, &page, 0x01, 0))
        return MapLastError();
    if (!scsiModeSense10(info->device, &info->cachingPage, &page, 0x08, 0))
    {
        info->cachingPage = nullptr;
        return MapLastError();
    }
    return kOk;
}

int32_t setStrictRead(DiscDeviceInfo* info, int32_t strict)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    if (info->errorRecoveryPage == nullptr || info->cachingPage == nullptr)
        return kBadParameter;
    scsiSynchronizeCache(info->device);
    WaitUnitReady(info->device, 10);
    if (HeldPageBytes(info->errorRecoveryPage) < 4 || HeldPageBytes(info->cachingPage) < 3)
        return kBadParameter;
    uint8_t* recovery = PageOf(info->errorRecoveryPage);
    recovery[2] = strict ? 0x04 : 0x00;
    recovery[3] = strict ? 0x02 : 0x05;
    uint8_t* caching = PageOf(info->cachingPage);
    caching[2] = static_cast<uint8_t>(strict ? (caching[2] | 1) : (caching[2] & ~1));
    scsiModeSelect10(info->device, info->errorRecoveryPage);
    scsiModeSelect10(info->device, info->cachingPage);
    return kOk;
}

int32_t formatDisc(DiscDeviceInfo* info, int32_t closeAfter)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    if (!info->erasable)
        return kUnknownDisc;
    switch (info->profile)
    {
    case 0x1A: {
        if (!scsiFormat(info->device, 0x26, 0, 0))
            return MapLastError();
        int32_t result = WaitUnitReady(info->device, 30);
        if (result != kOk)
            return result;
        if (closeAfter)
        {
            if (!scsiCloseTrackSession(info->device, 3, 0))
                return MapLastError();
            result = WaitUnitReady(info->device, 90);
        }
        return result;
    }
    case 0x13:
    case 0x14:
        if (!scsiFormat(info->device, info->profile == 0x13 ? 0x13 : 0x15, 30000, 16))
            return kFailed;
        return WaitUnitReady(info->device, 180) == kOk ? kOk : kNotReady;
    case 0x0A: {
        if (!scsiBlankDisc(info->device, 1, 0))
            return MapLastError();
        const int32_t result = WaitUnitReady(info->device, 120);
        if (result != kOk)
            return result;
        uint8_t data[252] = {};
        if (!scsiReadFormatCapacity(info->device, data))
            return MapLastError();
        info->capacityType = data[8] & 0x03;
        info->currentCapacity = Be32(data + 4);
        if (!ChangeWritePage(info->device, &ApplyCdPacket, 4))
            return MapLastError();
        if (!scsiFormat(info->device, 0x10, info->currentCapacity, 32))
            return MapLastError();
        return kOk;
    }
    default: return kOk;
    }
}

int32_t eraseDisc(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (!info->erasable)
        return kNotErasable;
    if (SetSpeed(info) != kOk)
        return kFailed;
    if (info->profile == 0x12 || info->profile == 0x1A || info->profile == 0x2A)
    {
        if (!scsiSendOPCInformation(info->device, 1, nullptr, 0))
            return kFailed;
        const uint32_t blockLength = info->blockLength;
        void* zeros = std::calloc(32, blockLength);
        if (zeros == nullptr)
            return kNoMemory;
        int32_t result = kOk;
        for (uint32_t address = 0; address <= 992 && result == kOk; address += 32)
            result = WriteWithRetries(info, address, 32, zeros);
        std::free(zeros);
        if (result != kOk)
            return result;
        if (!Skips(info))
        {
            if (!scsiSynchronizeCache(info->device))
                return MapLastError();
            WaitUnitReady(info->device, 10);
        }
        return kOk;
    }
    if (!scsiBlankDisc(info->device, 1, 0))
        return MapLastError();
    return WaitUnitReady(info->device, 180) == kOk ? kOk : kFailed;
}

int32_t isFormatting(DiscDeviceInfo* info, int32_t* formatting)
{
    if (info == nullptr || formatting == nullptr)
        return kBadParameter;
    *formatting = 0;
    if (Skips(info))
        return kOk;
    if (!info->erasable)
        return kUnknownDisc;
    uint8_t disc[32] = {};
    if (scsiReadDiscInformation(info->device, disc))
    {
        *formatting = (disc[7] & 0x03) == 2;
        return kOk;
    }
    const int32_t code = MapLastError();
    if (code == kFormatting)
    {
        *formatting = 1;
        return kOk;
    }
    return code;
}

int32_t stopFormat(DiscDeviceInfo* info, int32_t quick)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info) || (info->profile != 0x1A && info->profile != 0x2A))
        return kOk;
    if (!scsiCloseTrackSession(info->device, quick ? 0 : 2, 0))
        return MapLastError();
    return WaitUnitReady(info->device, 90);
}

int32_t closeTrack(DiscDeviceInfo* info, uint16_t track)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info) || !ClosesTracks(info->profile))
        return kOk;
    if (!scsiCloseTrackSession(info->device, 1, track))
        return MapLastError();
    return WaitUnitReady(info->device, 90);
}

int32_t closeSession(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    if (!scsiSynchronizeCache(info->device))
        MapLastError();
    WaitUnitReady(info->device, 10);
    const uint16_t profile = info->profile;
    if (profile != 0x13 && profile != 0x14 && ClosesTracks(profile) && info->tracks != nullptr)
    {
        int first = -1;
        int last = -1;
        for (uint16_t i = 0; i < info->trackCount; ++i)
        {
            if (info->tracks[i].sessionNumber != info->sessionCount)
                continue;
            if (first < 0)
                first = info->tracks[i].trackNumber;
            last = info->tracks[i].trackNumber;
        }
        for (int track = first; first >= 0 && track <= last; ++track)
        {
            if (!scsiCloseTrackSession(info->device, 1, static_cast<uint16_t>(track)))
                return MapLastError();
            const int32_t result = WaitUnitReady(info->device, 90);
            if (result != kOk)
                return result;
        }
    }
    if (IsCd(profile) && !ChangeWritePage(
                             info->device, [](uint8_t* page) { page[3] |= 0xC0; }, 4))
        return MapLastError();
    if (profile == 0x11 || profile == 0x1B || profile == 0x2B || IsCd(profile))
    {
        if (!scsiCloseTrackSession(info->device, 2, 0))
            return MapLastError();
        return WaitUnitReady(info->device, 120);
    }
    if (profile == 0x13)
    {
        if (!scsiCloseTrackSession(info->device, 2, 0))
            return kFailed;
        return WaitUnitReady(info->device, 180) == kOk ? kOk : kNotReady;
    }
    return kOk;
}

int32_t finalizeDisc(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    if (info->profile == 0x1B || info->profile == 0x2B)
    {
        if (!scsiCloseTrackSession(info->device, 5, 0))
            return MapLastError();
    }
    else if (IsCd(info->profile))
    {
        if (!ChangeWritePage(
                info->device, [](uint8_t* page) { page[3] &= 0x3F; }, 4))
            return MapLastError();
        if (!scsiCloseTrackSession(info->device, 2, 0))
            return MapLastError();
    }
    else
        return kOk;
    return WaitUnitReady(info->device, 90);
}

int32_t SynchronizeCache(DiscDeviceInfo* info)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    if (!scsiSynchronizeCache(info->device))
        return MapLastError();
    WaitUnitReady(info->device, 10);
    return kOk;
}

int32_t opencloseTray(DiscDeviceInfo* info, int32_t load)
{
    if (info == nullptr)
        return kBadParameter;
    if (Skips(info))
        return kOk;
    return scsiLoadUnload(info->device, load) ? kOk : MapLastError();
}

int32_t readDisk(DiscDeviceInfo* info, uint32_t address, uint32_t count, void* buffer)
{
    if (info == nullptr || buffer == nullptr)
        return kBadParameter;
    return scsiRead(info->device, address, count, info->blockLength, buffer) ? kOk : MapLastError();
}

int32_t writeDisk(DiscDeviceInfo* info, uint32_t address, uint32_t count, const void* buffer)
{
    if (info == nullptr || buffer == nullptr)
        return kBadParameter;
    return WriteWithRetries(info, address, count, buffer);
}

uint32_t getNWA(DiscDeviceInfo* info, int32_t* code)
{
    int32_t ignored = 0;
    int32_t& out = code != nullptr ? *code : ignored;
    if (info == nullptr)
    {
        out = kBadParameter;
        return 0xFFFFFFFFu;
    }
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        uint8_t data[48] = {};
        if (scsiReadTrackInformation(info->device, info->trackCount, data))
        {
            if (data[7] & 1)
            {
                out = kOk;
                return Be32(data + 12);
            }
            break;
        }
    }
    out = MapLastError();
    return 0xFFFFFFFFu;
}

uint32_t getLastRecordeAddress(DiscDeviceInfo* info, uint16_t session)
{
    int first = 0;
    int last = 0;
    if (!SessionRange(info, session, first, last))
        return 0;
    uint32_t address = 0;
    for (int i = first; i <= last; ++i)
        if (info->tracks[i].sessionNumber == session && info->tracks[i].lraValid)
            address = info->tracks[i].lastRecorded;
    return address;
}

uint16_t getSessionFirstTrackNum(DiscDeviceInfo* info, uint16_t session)
{
    int first = 0;
    int last = 0;
    return SessionRange(info, session, first, last) ? info->tracks[first].trackNumber : 0xFFFF;
}

uint16_t getSessionEndTrackNum(DiscDeviceInfo* info, uint16_t session)
{
    int first = 0;
    int last = 0;
    return SessionRange(info, session, first, last) ? info->tracks[last].trackNumber : 0xFFFF;
}

uint32_t getSessionStart(DiscDeviceInfo* info, uint16_t session)
{
    int first = 0;
    int last = 0;
    return SessionRange(info, session, first, last) ? info->tracks[first].trackStart : 0xFFFFFFFFu;
}

uint32_t getSessionSize(DiscDeviceInfo* info, uint16_t session)
{
    int first = 0;
    int last = 0;
    if (!SessionRange(info, session, first, last))
        return 0;
    uint32_t size = 0;
    for (int i = first; i <= last; ++i)
        if (info->tracks[i].sessionNumber == session)
            size += info->tracks[i].trackSize;
    return size;
}
}
