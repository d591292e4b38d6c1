#pragma once

#include "ISODirectoryRecords.h"
#include "ISOFileCursor.h"
#include "UMediumFile.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UISOReader;

// The medium file of optical drive letters whose file-system type is 2
// (ISO): the file objects read a disc's ISO 9660 volume through it, with
// Joliet names when the disc has a Joliet descriptor. It lists directories
// with patterns ('*' up to the next '.', '?' one character, "*.*" all),
// answers existence and attribute queries, and opens and reads files,
// interleaved ones included. It never writes: every modifying operation
// fails with 57.
//
// One disc is open in the process at a time: the open disc's root path and
// its reader are class-wide, and every operation (RealeaseBuf excepted) runs
// under one class-wide lock, taken before the sector cache's own. While
// another thread holds burn mode every operation fails with 61.
class ZUF_BASE_EXPORT UISOFile : public UMediumFile
{
public:
    UISOFile();
    ~UISOFile() override;
    UISOFile(const UISOFile&) = delete;
    UISOFile& operator=(const UISOFile&) = delete;

    // path: the drive's root path, drive letter, colon, backslash.
    bool OpenDisk(const UString& path) override;
    bool OpenDisk(const char* path) override;
    bool CloseDisk(const UString& path) override;
    bool CloseDisk(const char* path) override;
    bool FreeSpace(const UString& path, uint32_t* kib) override;
    bool FreeSpace(const char* path, uint32_t* kib) override;
    bool TotalSpace(const UString& path, uint32_t* kib) override;
    bool TotalSpace(const char* path, uint32_t* kib) override;
    bool MakerDir(const UString& path) override;
    bool MakerDir(const char* path) override;
    bool RemoveDir(const UString& path) override;
    bool RemoveDir(const char* path) override;
    // pattern: a directory path up to its last '\' and a name pattern after
    // it. A subdirectory listed with "*.*" starts with a made-up ".." entry.
    bool GetFirst(const UString& pattern, FS_NODE_DATA* data) override;
    bool GetFirst(const char* pattern, FS_NODE_DATA* data) override;
    bool GetNext(FS_NODE_DATA* data) override;
    void GetDone() override;
    bool UTime(const UString& path, uint16_t a, uint16_t b) override;
    bool UTime(const char* path, uint16_t a, uint16_t b) override;
    bool Open(const UString& path, uint16_t mode) override;
    bool Open(const char* path, uint16_t mode) override;
    bool Close() override;
    bool Rename(const UString& oldPath, const UString& newPath) override;
    bool Rename(const char* oldPath, const char* newPath) override;
    bool DeleteFile(const UString& path) override;
    bool DeleteFile(const char* path) override;
    bool DelAll(const UString& path) override;
    bool DelAll(const char* path) override;
    int64_t GetLength() override;
    int32_t Read(unsigned char* buffer, int32_t count) override;
    int32_t Write(const unsigned char* buffer, int32_t count) override;
    // origin 0 start, 1 current position, 2 end (another: error 2); the
    // position is held within 0 and the length.
    int64_t Seek(int64_t offset, int16_t origin) override;
    int64_t SeekToBegin() override;
    int64_t SeekToEnd() override;
    bool Truncate(int64_t length) override;
    bool Flush() override;
    bool SetAttributes(const UString& path, uint32_t attributes) override;
    bool SetAttributes(const char* path, uint32_t attributes) override;
    // The entry's attributes with read-only set.
    bool GetAttributes(const UString& path, uint32_t* attributes) override;
    bool GetAttributes(const char* path, uint32_t* attributes) override;
    bool PathValid(const UString& name) override;
    bool PathValid(const char* name) override;
    bool IsFileExist(const UString& path) override;
    bool IsFileExist(const char* path) override;
    bool IsDirExist(const UString& path) override;
    bool IsDirExist(const char* path) override;

    virtual bool DirIsDot(const char* path);
    virtual bool DirIsDotDot(const char* path);
    // Forgets the open disc and its reader and empties the sector cache,
    // without the class lock (for shutting down).
    virtual bool RealeaseBuf();

    // Registers CreateISOFile with the drive table for file-system type 2.
    static void Init();
    static UMediumFile* CreateISOFile();

    // Waits for the drive to become ready (DiscTestUnitReady); the second
    // form takes the drive letter from the first character of a path.
    static bool testUnitReady(char driveLetter, int32_t tries);
    static bool testUnitReady(const char* path, int32_t tries);

    // The open disc's reader (null when none); for the image builder, which
    // takes the extents of files already on the disc.
    static UISOReader* GetReader();

    // For test programs: no open disc, an empty sector cache.
    static void ResetForTesting();

private:
    // The checks every operation starts with: burn mode (61) and, when
    // asked, an open disc (3).
    bool Admit(bool needDisc);
    bool OpenDiskLocked(const char* path);
    bool ReadISOHead(char drive);
    bool GetFirstLocked(const char* path, FS_NODE_DATA* data);
    void GetDoneLocked();
    // Back to the listed directory's first entry after "." and "..".
    void RewindListing();
    // Continues the listing; 60 with the entry filled, else the error.
    int32_t Inquiry(const std::string& pattern, FS_NODE_DATA* data);
    void GetStat(FS_NODE_DATA* data, const isoread::DirRecord& record, uint8_t escapeByte) const;
    static void InitDSTAT(FS_NODE_DATA* data);
    int64_t FileSeek(int64_t offset, int16_t origin);
    void Clean();
    bool FileIsOpen() const { return m_bFileOpen; }
    bool Refuse(int32_t code);

    static constexpr uint32_t kNone = 0xFFFFFFFF;

    // The listing.
    std::string m_KeptPath;
    bool m_bListing = false;
    uint32_t m_nDirStart = kNone;
    uint32_t m_nCurSector = kNone;
    int64_t m_nDirLength = -1;
    int32_t m_nEntriesSeen = -1;
    int64_t m_nDirOffset = -1;
    // The open file. Any extent is a disc's word, FFFFFFFFh included, so
    // none of them stands for "no file".
    bool m_bFileOpen = false;
    isoread::FileCursor m_File{kNone, 0, 0, 0, 0};
};
