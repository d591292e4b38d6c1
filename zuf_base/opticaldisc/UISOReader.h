#pragma once

#include "ISODirectoryRecords.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

// One ISO 9660 volume of one track of the disc in an optical drive. It reads
// the track's volume descriptors (a Joliet supplementary descriptor after the
// primary one wins, and names are then UCS-2 big-endian), keeps the whole
// path table in memory, finds directories through the path table and files
// through directory records.
//
// Sectors come through the process-wide sector cache, except the path table,
// which is read once straight from the drive. Everything read is outside
// input: a record or identifier is used only where it lies inside its table,
// sector and directory.
//
// Every operation that fails leaves a file error code as the last error
// (60 success, 17 path too long, 24 not found, 31 path table refused,
// 35 unreadable, 46 bad argument, 52 empty path table, 53 blank disc,
// 56 no volume or no path table).
class ZUF_BASE_EXPORT UISOReader
{
public:
    UISOReader(uint32_t driveLetter, uint32_t trackNumber);
    ~UISOReader();
    UISOReader(const UISOReader&) = delete;
    UISOReader& operator=(const UISOReader&) = delete;

    // Frees the path table; lookups then fail with 56.
    void Release();

    bool ReadVolumeInfo();
    // The first sector of a directory given as a path "D:\A\B" (a root path
    // "D:\" names the root directory).
    bool FindDirExtent(const char* path, uint32_t* sector);
    // The record of a file given as a path "D:\A\NAME.EXT"; a name without
    // '.' also finds the identifier "NAME." that ISO 9660 records for it.
    bool FindFileRecord(const char* path, isoread::DirRecord* record);
    // The first sector of a file given as a path.
    bool GetFileExtent(const char* path, uint32_t* sector);
    // The first file of the directory at `sector` whose identifier matches a
    // name (a pattern with '*' and '?' as MatchFileIdentifier reads them).
    bool FindInDirectory(uint32_t sector, const char* name, isoread::DirRecord* record);
    bool GetRootExtent(uint32_t* sector);
    bool GetVolumeSize(uint32_t* blocks);

    int32_t GetLastError() const { return m_nError; }
    uint8_t GetEscapeByte() const { return m_EscapeByte; }
    bool IsJoliet() const;
    uint32_t GetDriveLetter() const { return m_nDrive; }
    uint32_t GetTrackNumber() const { return m_nTrack; }
    // Trimmed of blanks, in the process code page.
    const char* GetVolumeIdentifier() const { return m_VolumeId; }

    // A name as the disc's identifiers are compared against it: in Joliet
    // mode UCS-2 big-endian, otherwise the bytes as they stand.
    std::string IdentifierForm(const char* name) const;
    // Reads one sector of this reader's drive through the sector cache.
    bool ReadSector(uint32_t sector, const uint8_t** data) const;
    // Whether `bytes` of data from `sector` on lie inside the volume.
    bool InsideVolume(uint32_t sector, uint64_t bytes) const;

private:
    bool Fail(int32_t code);

    uint32_t m_nDrive;
    uint32_t m_nTrack;
    std::vector<uint8_t> m_PathTable; // whole sectors
    uint32_t m_nPathTableSize = 0;
    uint8_t m_EscapeByte = 0;
    uint32_t m_nRootExtent = 0xFFFFFFFF;
    uint32_t m_nVolumeSize = 0;
    char m_VolumeId[33] = {};
    int32_t m_nError = 60;
};

// Dot form of a name, the other way a name may be recorded: without '.' or
// with its last '.' inside the name, a '.' is appended; a name ending in '.'
// loses it.
ZUF_BASE_EXPORT std::string ISODotForm(const std::string& name);
