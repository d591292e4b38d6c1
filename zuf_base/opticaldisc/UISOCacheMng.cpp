#include "UISOCacheMng.h"

#include "PeriBase_CS.h"
#include "ScsiMMC.h"
#include "DiscDriveAddress.h"
#include "UException.h"

#include <algorithm>
#include <new>

namespace
{
constexpr int32_t kDefaultWindows = 5;
// 64 MiB of windows at most: more buys nothing on a disc and a wrong
// setting must not ask for gigabytes.
constexpr int32_t kMaxWindows = 1024;

uint32_t GetBE16(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 8) | p[1];
}

uint32_t GetBE32(const uint8_t* p)
{
    return (GetBE16(p) << 16) | GetBE16(p + 2);
}
} // namespace

int32_t UISOCacheMng::m_cache_num = kDefaultWindows;

UISOCacheMng::UISOCacheMng() : m_lock(std::make_unique<PeriBase_CS>()) {}

UISOCacheMng::~UISOCacheMng() = default;

UISOCacheMng* UISOCacheMng::instance()
{
    static UISOCacheMng cache;
    return &cache;
}

void UISOCacheMng::ConfigCacheNum(int32_t windows)
{
    ZUF_ASSERT_MSG(windows > 0 && windows <= kMaxWindows, "the sector cache needs 1 to 1024 windows");
    if (windows <= 0 || windows > kMaxWindows)
        return;
    UISOCacheMng* cache = instance();
    peri_auto_cs guard(cache->m_lock.get());
    m_cache_num = windows;
}

void UISOCacheMng::ResetForTesting()
{
    UISOCacheMng* cache = instance();
    cache->Reset(kAllDrives);
    peri_auto_cs guard(cache->m_lock.get());
    m_cache_num = kDefaultWindows;
}

ScsiImpUse UISOCacheMng::DeviceOf(uint8_t drive)
{
    return DiscDeviceOf(static_cast<char>(drive));
}

bool UISOCacheMng::SetDrv(uint8_t drive)
{
    peri_auto_cs guard(m_lock.get());
    const ScsiImpUse device = DeviceOf(drive);
    uint8_t disc[32];
    if (!scsiReadDiscInformation(device, disc))
        return false;
    uint32_t tracks = (static_cast<uint32_t>(disc[9]) << 8) | disc[4];
    // An open last session holds no readable track yet.
    const bool lastSessionComplete = ((disc[2] >> 2) & 0x03) == 0x03;
    if (!lastSessionComplete)
    {
        if (tracks < 2)
            return false;
        --tracks;
    }

    // The number of sessions serves as the number of tracks: a disc with
    // several tracks in one session contributes only its first ones.
    DriveRecord record{drive, {}};
    record.ranges.reserve(tracks);
    for (uint32_t track = 1; track <= tracks; ++track)
    {
        uint8_t info[48];
        if (!scsiReadTrackInformation(device, static_cast<uint16_t>(track), info))
            return false;
        const uint32_t start = GetBE32(info + 8);
        const uint32_t size = GetBE32(info + 24);
        // A range that wraps past the last block address is damage, not a
        // track.
        if (size > UINT32_MAX - start)
            return false;
        record.ranges.push_back(TrackRange{start, start + size});
    }
    m_drives.push_back(std::move(record));
    AllocateReadBuf();
    return true;
}

bool UISOCacheMng::ReadSector(uint8_t drive, uint32_t sector, uint8_t** data)
{
    ZUF_ASSERT(data != nullptr);
    if (data == nullptr)
        return false;
    peri_auto_cs guard(m_lock.get());
    if (m_entries.empty())
        return false;

    CACHE* entry = nullptr;
    bool hit = false;
    if (!FindCache(&entry, drive, sector, &hit))
        return false;
    if (hit)
    {
        const uint32_t index = sector - entry->first;
        if (entry->loaded & (0x80000000u >> index))
        {
            *data = entry->buffer + index * kSectorSize;
            return true;
        }
        return ReadOneSector(DeviceOf(drive), entry, sector, data);
    }

    uint32_t rangeFirst = 0;
    uint32_t rangeEnd = 0;
    if (!GetTrackRange(drive, sector, &rangeFirst, &rangeEnd))
        return false;
    entry->drive = drive;
    entry->first = rangeFirst + kWindowSectors * ((sector - rangeFirst) / kWindowSectors);
    const uint32_t count = std::min(kWindowSectors, rangeEnd - entry->first);
    entry->span = count;
    const ScsiImpUse device = DeviceOf(drive);
    if (!scsiRead(device, entry->first, count, kSectorSize, entry->buffer))
        return ReadOneSector(device, entry, sector, data);
    for (uint32_t i = 0; i < count; ++i)
        SetReadUsed(entry, entry->first + i);
    Stamp(entry);
    *data = entry->buffer + (sector - entry->first) * kSectorSize;
    return true;
}

void UISOCacheMng::Reset(uint8_t drive)
{
    peri_auto_cs guard(m_lock.get());
    if (drive == kAllDrives)
    {
        m_drives.clear();
        ReleaseReadBuf();
    }
    else
    {
        for (CACHE& entry : m_entries)
        {
            if (entry.drive == drive)
                FreeEntry(entry);
        }
        const auto record = std::find_if(m_drives.begin(), m_drives.end(),
                                         [drive](const DriveRecord& r) { return r.drive == drive; });
        if (record != m_drives.end())
            m_drives.erase(record);
    }
    m_useCounter = 0;
}

void UISOCacheMng::FreeEntry(CACHE& entry)
{
    entry.drive = kAllDrives;
    entry.first = kFreeSector;
    entry.span = 0;
    entry.stamp = 0;
    entry.loaded = 0;
}

void UISOCacheMng::AllocateReadBuf()
{
    ReleaseReadBuf();
    const auto windows = static_cast<size_t>(m_cache_num);
    m_windows.reset(new (std::nothrow) uint8_t[windows * kWindowBytes]);
    if (!m_windows)
        return;
    m_totalSectors = m_cache_num * static_cast<int32_t>(kWindowSectors);
    m_entries.resize(windows);
    for (size_t k = 0; k < windows; ++k)
    {
        FreeEntry(m_entries[k]);
        m_entries[k].buffer = m_windows.get() + k * kWindowBytes;
    }
    m_useCounter = 0;
}

void UISOCacheMng::ReleaseReadBuf()
{
    m_entries.clear();
    m_windows.reset();
    m_totalSectors = 0;
}

bool UISOCacheMng::FindCache(CACHE** entry, uint8_t drive, uint32_t sector, bool* hit)
{
    *hit = false;
    if (m_entries.empty())
        return false;
    CACHE* lastFree = nullptr;
    CACHE* oldest = nullptr;
    for (CACHE& candidate : m_entries)
    {
        if (candidate.drive == drive && candidate.first != kFreeSector && sector - candidate.first < candidate.span)
        {
            *entry = &candidate;
            *hit = true;
            return true;
        }
        if (candidate.drive == kAllDrives)
            lastFree = &candidate;
        else if (oldest == nullptr || candidate.stamp < oldest->stamp)
            oldest = &candidate;
    }
    *entry = lastFree != nullptr ? lastFree : oldest;
    (*entry)->loaded = 0;
    return true;
}

bool UISOCacheMng::GetTrackRange(uint8_t drive, uint32_t sector, uint32_t* first, uint32_t* end) const
{
    const auto record = std::find_if(m_drives.begin(), m_drives.end(),
                                     [drive](const DriveRecord& r) { return r.drive == drive; });
    if (record == m_drives.end())
        return false;
    // The ranges are in track order: the first range ending after the sector
    // is the only one that may hold it.
    const std::vector<TrackRange>& ranges = record->ranges;
    const auto range = std::upper_bound(ranges.begin(), ranges.end(), sector,
                                        [](uint32_t s, const TrackRange& r) { return s < r.end; });
    if (range == ranges.end() || sector < range->first)
        return false;
    *first = range->first;
    *end = range->end;
    return true;
}

bool UISOCacheMng::ReadOneSector(const ScsiImpUse& device, CACHE* entry, uint32_t sector, uint8_t** data)
{
    uint8_t* place = entry->buffer + (sector - entry->first) * kSectorSize;
    if (!scsiRead(device, sector, 1, kSectorSize, place))
        return false;
    SetReadUsed(entry, sector);
    Stamp(entry);
    *data = place;
    return true;
}

void UISOCacheMng::SetReadUsed(CACHE* entry, uint32_t sector)
{
    entry->loaded |= 0x80000000u >> (sector - entry->first);
}

void UISOCacheMng::Stamp(CACHE* entry)
{
    entry->stamp = m_useCounter;
    // The counter counts on in unsigned arithmetic; once it would turn
    // negative every stamp starts again from 0.
    m_useCounter = static_cast<int32_t>(static_cast<uint32_t>(m_useCounter) + 1);
    if (m_useCounter < 0)
        ResetCachelru();
}

void UISOCacheMng::ResetCachelru()
{
    for (CACHE& entry : m_entries)
        entry.stamp = 0;
    m_useCounter = 0;
}
