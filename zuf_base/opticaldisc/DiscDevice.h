#pragma once

#include "ScsiMMC.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Device functions over one opened optical drive: opening it and reading what
// the medium is, formatting, erasing, speed, packet writing, block reading and
// writing, closing tracks and sessions, the tray and track-table queries.
// Every call answers one file error code: 60 for success, otherwise the code
// of what went wrong (the drive's sense data is mapped to it). The caller
// serialises all use of one drive.

// One track as READ TRACK INFORMATION describes it.
struct TrackInfo
{
    uint16_t trackNumber;
    uint16_t sessionNumber;
    uint8_t reservedTrack;
    uint8_t blank;
    uint32_t trackStart;
    uint32_t nwaValid;
    uint32_t lraValid;
    uint32_t nextWritable;
    uint32_t freeBlocks;
    uint32_t trackSize;
    uint32_t lastRecorded;
};

// State values of DiscDeviceInfo::state.
enum : int32_t
{
    DISC_STATE_NOT_READY = 0,
    DISC_STATE_FAILED = 1,
    // Set by an outside caller only: every function that tests the state
    // skips its device commands and reports success.
    DISC_STATE_SKIP = 2,
    DISC_STATE_OPENED = 3,
};

// Medium classes of DiscDeviceInfo::mediumClass.
enum : int32_t
{
    DISC_CLASS_READ_ONLY = 2,
    DISC_CLASS_WRITE_ONCE = 3,
    DISC_CLASS_FORMATTABLE = 5,
};

// One opened drive, filled by initDevice. It owns the track table and both
// mode-data buffers; closeDevice frees them.
struct DiscDeviceInfo
{
    int32_t state;
    int32_t mediumClass;
    ScsiImpUse device;
    uint16_t profile;
    uint32_t lastBlock;
    uint32_t blockLength;
    uint8_t erasable;
    uint8_t discStatus;
    uint8_t backgroundFormat;
    uint8_t capacityType;
    uint32_t currentCapacity;
    uint32_t formattableCapacity;
    int32_t reserved1;
    uint8_t* errorRecoveryPage;
    uint8_t* cachingPage;
    int32_t reserved2;
    uint8_t firstTrack;
    uint8_t lastSessionState;
    uint16_t trackCount;
    uint16_t sessionCount;
    uint16_t lastSessionFirstTrack;
    uint16_t lastSessionLastTrack;
    TrackInfo* tracks;
};

extern "C" {

    ZUF_BASE_EXPORT int32_t initDevice(void* mustBeNull, int32_t unused1, int32_t unused2, int32_t adapter,
                                       int32_t target, DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t closeDevice(DiscDeviceInfo* info);
    // GET CONFIGURATION's current profile; a DVD-ROM (10h) is refined by the
    // book type of its physical format (DVD-R, DVD-RW, DVD+RW, DVD+R). 1 when
    // GET CONFIGURATION succeeded, whether or not the refinement did.
    ZUF_BASE_EXPORT int32_t readProfile(ScsiImpUse device, uint16_t* profile);
    ZUF_BASE_EXPORT int32_t readtrkinfo(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t readformatcap(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t SetSpeed(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t setupPacketWriting(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t setStrictRead(DiscDeviceInfo* info, int32_t strict);
    ZUF_BASE_EXPORT int32_t getRERPandCP(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t formatDisc(DiscDeviceInfo* info, int32_t closeAfter);
    ZUF_BASE_EXPORT int32_t eraseDisc(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t isFormatting(DiscDeviceInfo* info, int32_t* formatting);
    ZUF_BASE_EXPORT int32_t stopFormat(DiscDeviceInfo* info, int32_t quick);
    ZUF_BASE_EXPORT int32_t closeTrack(DiscDeviceInfo* info, uint16_t track);
    ZUF_BASE_EXPORT int32_t closeSession(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t finalizeDisc(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t SynchronizeCache(DiscDeviceInfo* info);
    ZUF_BASE_EXPORT int32_t opencloseTray(DiscDeviceInfo* info, int32_t load);
    ZUF_BASE_EXPORT int32_t readDisk(DiscDeviceInfo* info, uint32_t address, uint32_t count, void* buffer);
    ZUF_BASE_EXPORT int32_t writeDisk(DiscDeviceInfo* info, uint32_t address, uint32_t count, const void* buffer);
    ZUF_BASE_EXPORT uint32_t getNWA(DiscDeviceInfo* info, int32_t* code);
    ZUF_BASE_EXPORT uint32_t getLastRecordeAddress(DiscDeviceInfo* info, uint16_t session);
    ZUF_BASE_EXPORT uint16_t getSessionFirstTrackNum(DiscDeviceInfo* info, uint16_t session);
    ZUF_BASE_EXPORT uint16_t getSessionEndTrackNum(DiscDeviceInfo* info, uint16_t session);
    ZUF_BASE_EXPORT uint32_t getSessionStart(DiscDeviceInfo* info, uint16_t session);
    ZUF_BASE_EXPORT uint32_t getSessionSize(DiscDeviceInfo* info, uint16_t session);

    // For test programs: replaces the 100 ms pause between polls of a drive that
    // is not ready (null restores the real pause).
    ZUF_BASE_EXPORT void discDeviceSetSleepForTesting(void (*sleepMs)(uint32_t));
}
