#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class PeriBase_CS;
struct ScsiImpUse;

// The process-wide sector cache of optical discs. It keeps a few windows of
// 32 sectors of 2048 bytes; a miss fills a whole window with one multi-sector
// read, so the sectors after it come from memory. A window never reaches past
// the end of the track that holds it, because the cache reads the track
// ranges of every disc it is told about (SetDrv). A window is chosen
// free-first, otherwise the one filled longest ago.
//
// Sectors are addressed by drive letter and logical block address; the device
// behind a letter comes from the drive-letter table. Every public operation
// runs under the cache's own lock; the ISO reader takes its class lock before
// this one.
class ZUF_BASE_EXPORT UISOCacheMng
{
public:
    static constexpr uint32_t kSectorSize = 2048;
    static constexpr uint32_t kWindowSectors = 32;
    static constexpr uint32_t kWindowBytes = kSectorSize * kWindowSectors;
    static constexpr uint8_t kAllDrives = 0xFF;

    static UISOCacheMng* instance();
    // The number of windows from the next SetDrv on (5 at start).
    static void ConfigCacheNum(int32_t windows);

    // Reads the track ranges of the disc in the drive and (re)allocates the
    // windows, which drops every cached window.
    bool SetDrv(uint8_t drive);
    // *sector receives the sector's 2048 bytes inside a window: valid until
    // the window is reused or the windows are released, so callers copy what
    // they keep. False for a sector in no known track or a failed read.
    bool ReadSector(uint8_t drive, uint32_t sector, uint8_t** data);
    // Forgets a drive and its windows, or with kAllDrives every drive and
    // the windows themselves (every read then fails until the next SetDrv).
    void Reset(uint8_t drive);

    // For test programs: the state at process start (no drives, no windows,
    // five windows configured).
    static void ResetForTesting();

    UISOCacheMng(const UISOCacheMng&) = delete;
    UISOCacheMng& operator=(const UISOCacheMng&) = delete;

private:
    struct CACHE
    {
        uint8_t drive;       // kAllDrives when free
        uint32_t first;      // first sector of the window; kFreeSector when free
        // Sectors of its track the window covers (at most 32): the first
        // sector of the next track is never taken for one of this window.
        uint32_t span;
        uint8_t* buffer;     // its 64 KiB in the window buffer
        int32_t stamp;       // use counter when it was last read into
        uint32_t loaded;     // bit 31 - i: sector first + i holds valid data
    };

    struct TrackRange
    {
        uint32_t first;
        uint32_t end; // exclusive
    };

    struct DriveRecord
    {
        uint8_t drive;
        std::vector<TrackRange> ranges; // in track order
    };

    static constexpr uint32_t kFreeSector = 0xFFFFFFFF;

    UISOCacheMng();
    ~UISOCacheMng();

    void AllocateReadBuf();
    void ReleaseReadBuf();
    bool FindCache(CACHE** entry, uint8_t drive, uint32_t sector, bool* hit);
    bool GetTrackRange(uint8_t drive, uint32_t sector, uint32_t* first, uint32_t* end) const;
    bool ReadOneSector(const ScsiImpUse& device, CACHE* entry, uint32_t sector, uint8_t** data);
    void ResetCachelru();
    void SetReadUsed(CACHE* entry, uint32_t sector);
    // Stamps a window with the use counter and moves the counter on.
    void Stamp(CACHE* entry);
    static void FreeEntry(CACHE& entry);
    static ScsiImpUse DeviceOf(uint8_t drive);

    std::vector<CACHE> m_entries;
    int32_t m_totalSectors = 0;
    std::unique_ptr<uint8_t[]> m_windows;
    int32_t m_useCounter = 0;
    std::vector<DriveRecord> m_drives;
    std::unique_ptr<PeriBase_CS> m_lock;

    static int32_t m_cache_num;
};
