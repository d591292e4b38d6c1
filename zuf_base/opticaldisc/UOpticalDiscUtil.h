#pragma once

#include "UDiscUserMng.h"
#include "ZufBaseExport.h"

#include <cstdint>

// What a drive's disc allows now (GetDiscStatus).
enum OPTICAL_DISC_STAT : int32_t
{
    OPTICAL_DISC_NONE = 1,       // no disc, not ready, or the profile could not be read
    OPTICAL_DISC_READ_ONLY = 2,  // present but not writable now
    OPTICAL_DISC_COMPLETE = 3,   // a finalised write-once disc
    OPTICAL_DISC_BURNING = 4,    // another thread holds burn mode
    OPTICAL_DISC_WRITABLE = 5,
};

// The kind of disc (GetDiscType).
enum OPTICAL_DISC_TYPE : int32_t
{
    OPTICAL_TYPE_NONE = 0,
    OPTICAL_TYPE_OTHER = 1,
    OPTICAL_TYPE_CD_ROM = 2,
    OPTICAL_TYPE_DVD_ROM = 3,
    OPTICAL_TYPE_CD_R = 4,
    OPTICAL_TYPE_CD_RW = 5,
    OPTICAL_TYPE_DVD_PLUS_R = 6,
    OPTICAL_TYPE_DVD_PLUS_RW = 7,
    OPTICAL_TYPE_DVD_MINUS_R = 8,
    OPTICAL_TYPE_DVD_MINUS_RW_SEQUENTIAL = 9,
    OPTICAL_TYPE_DVD_MINUS_RW_OVERWRITE = 10,
    OPTICAL_TYPE_DVD_RAM = 11,
};

// The file system found on a disc (GetFSType).
enum OPTICAL_FS_TYPE : int32_t
{
    OPTICAL_FS_NONE = 0,
    OPTICAL_FS_ISO9660 = 1,
    OPTICAL_FS_UDF = 2,
};

// One optical device found on the buses: its id (adapter << 16 | target)
// and "vendor product (Ver revision)".
struct DriverInfo
{
    uint32_t id;
    char description[40];
};
static_assert(sizeof(DriverInfo) == 44, "44-byte records");

// Finds the optical devices on the buses and binds the optical drive
// letters to them.
class ZUF_BASE_EXPORT UOpticalSymbol
{
public:
    // Every drive letter of medium type 4 becomes active and bound to the
    // first optical device found (all of them to the first when there are
    // several). Nothing changes when none is found.
    static void AllocDriverSymbol();

private:
    friend class UOpticalDiscUtilTestAccess;
    // The caller frees the list with delete[].
    static void ScanDevice(DriverInfo** list, int32_t* count);
    static void copyStrAndTrimRight(char* destination, const char* source, int32_t length);
};

// The process-wide entry point for what users do with optical drives besides
// recording: binding drives to letters, noticing discs and drives that come
// and go, telling what disc a drive holds and what file system is on it, its
// space, erasing and formatting, the tray and the medium lock, the volume
// label. It keeps the drive table's entries of the optical letters and opens
// or closes the disc reader for them.
//
// All drive work runs under one process-wide lock; a thread other than the
// burn owner is refused without any device command while another thread
// burns. Failures give false (or the no-disc answers) with a file error code
// in GetErrorCode: 35 a command failed, 49 no disc, 51 not erasable, 61
// another thread burns, 67 no formatting needed, or the device functions'
// codes.
class ZUF_BASE_EXPORT UOpticalDiscUtil
{
public:
    static UOpticalDiscUtil* Instance();

    bool Init();
    bool DeInit();
    int32_t GetErrorCode() const { return m_nError; }

    bool IsExitCD(char drive);
    int32_t GetDiscStatus(char drive);
    int32_t GetDiscType(char drive);
    int32_t GetFSType(char drive);
    // KiB.
    bool GetDiscSpace(char drive, uint32_t* total, uint32_t* free);
    // A new text (malloc) the caller frees.
    bool GetFSVolumeID(char drive, char** volumeId);
    bool BlankDisc(char drive);
    bool OpenTray(char drive);
    bool CloseTray(char drive);
    void PreventAllowRemoveDisc(char drive, bool prevent);
    bool OnDeviceChange(char drive, bool arrived);
    bool OnDiscChange(char drive, bool inserted);
    bool RealeaseBuf();

    static int32_t GetConfiguration(char drive, uint16_t* profile);
    static bool testUnitReady(char drive, int32_t tries);

    // For test programs: a new instance's fields, as in a new process.
    static void ResetForTesting();

private:
    friend class UOpticalDiscUtilTestAccess;

    UOpticalDiscUtil();

    // Another thread burns: error 61, false.
    bool Refuse();
    // No disc present: error 49, true.
    bool DiscMissing();
    void AllocDriverSymbol();
    int32_t GetFSType_imp(char drive);
    void DetectFileSystem(char drive);
    bool FormatDisc(char drive);
    bool formatDvdrw(char drive);
    bool StopFormatDisc(char drive, bool quick);
    bool IsFormatting(char drive, bool* formatting);
    bool MakeUDFFS(char drive, const char* label);

    int32_t m_nError;
    int32_t m_nDiscPresent;
};
