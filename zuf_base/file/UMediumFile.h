#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

class UString;

// One directory entry as a search hands it out. The layout is shared with
// the optical disc medium file, which fills the same record from the disc's
// directory records.
struct FS_NODE_DATA
{
    char name[256];         // full name, at most 255 bytes, terminated
    char shortName[9];      // the first 8 bytes of the name, terminated
    char extension[5];      // files only: up to 4 bytes after the last '.'
    uint8_t attributes;     // 0x01 read-only, 0x02 hidden, 0x04 system, 0x10 folder, 0x20 archive
    uint16_t time;          // local last-write time: hour * 2048 + minute * 32
    uint16_t date;          // local last-write date: (year - 1980) * 512 + month * 32 + day
    uint64_t size;          // bytes
};
static_assert(offsetof(FS_NODE_DATA, shortName) == 256, "FS_NODE_DATA layout");
static_assert(offsetof(FS_NODE_DATA, extension) == 265, "FS_NODE_DATA layout");
static_assert(offsetof(FS_NODE_DATA, attributes) == 270, "FS_NODE_DATA layout");
static_assert(offsetof(FS_NODE_DATA, time) == 272, "FS_NODE_DATA layout");
static_assert(offsetof(FS_NODE_DATA, date) == 274, "FS_NODE_DATA layout");
static_assert(offsetof(FS_NODE_DATA, size) == 280, "FS_NODE_DATA layout");
static_assert(sizeof(FS_NODE_DATA) == 288, "FS_NODE_DATA layout");
// Set in a search record's attributes, for a plain file, by a search asked
// to leave the files' extra marks (hidden, system, archive) unread: its
// read-only bit holds, the extra marks are to be read from the file itself.
constexpr uint8_t FS_NODE_EXTRAS_UNREAD = 0x80;

// File attribute bits used by GetAttributes / SetAttributes and the search
// records.
enum FsAttribute : uint32_t
{
    FS_ATTR_READONLY = 0x01,
    FS_ATTR_HIDDEN = 0x02,
    FS_ATTR_SYSTEM = 0x04,
    FS_ATTR_VOLUME = 0x08,
    FS_ATTR_DIRECTORY = 0x10,
    FS_ATTR_ARCHIVE = 0x20,
    FS_ATTR_MASK = 0x37,
};

// The file operations of one kind of storage medium. The drive table makes a
// fresh object for each operation (or for the life of one open file); its
// owner destroys it through the virtual destructor. Every operation records
// its outcome as a file error code (FsErrorCode.h), read with GetErrorInfo;
// nothing is thrown or logged.
//
// In each pair of overloads the text-object form comes first and the C-text
// form second; the slot order is shared with medium files built elsewhere.
class ZUF_BASE_EXPORT UMediumFile
{
public:
    UMediumFile();
    // A copy takes over the name and the error code, never an open handle.
    UMediumFile(const UMediumFile& other);
    UMediumFile& operator=(const UMediumFile& other);
    virtual ~UMediumFile();

    virtual bool OpenDisk(const UString& path) = 0;
    virtual bool OpenDisk(const char* path) = 0;
    virtual bool CloseDisk(const UString& path) = 0;
    virtual bool CloseDisk(const char* path) = 0;
    // Free space available to this process, and total size, in KiB.
    virtual bool FreeSpace(const UString& path, uint32_t* kib) = 0;
    virtual bool FreeSpace(const char* path, uint32_t* kib) = 0;
    virtual bool TotalSpace(const UString& path, uint32_t* kib) = 0;
    virtual bool TotalSpace(const char* path, uint32_t* kib) = 0;
    virtual bool MakerDir(const UString& path) = 0;
    virtual bool MakerDir(const char* path) = 0;
    virtual bool RemoveDir(const UString& path) = 0;
    virtual bool RemoveDir(const char* path) = 0;
    virtual bool GetFirst(const UString& pattern, FS_NODE_DATA* data) = 0;
    virtual bool GetFirst(const char* pattern, FS_NODE_DATA* data) = 0;
    virtual bool GetNext(FS_NODE_DATA* data) = 0;
    virtual void GetDone() = 0;
    virtual bool UTime(const UString& path, uint16_t a, uint16_t b) = 0;
    virtual bool UTime(const char* path, uint16_t a, uint16_t b) = 0;
    virtual bool Open(const UString& path, uint16_t mode) = 0;
    virtual bool Open(const char* path, uint16_t mode) = 0;
    virtual bool Close() = 0;
    virtual bool Rename(const UString& oldPath, const UString& newPath) = 0;
    virtual bool Rename(const char* oldPath, const char* newPath) = 0;
    virtual bool DeleteFile(const UString& path) = 0;
    virtual bool DeleteFile(const char* path) = 0;
    virtual bool DelAll(const UString& path) = 0;
    virtual bool DelAll(const char* path) = 0;
    virtual int64_t GetLength() = 0;
    virtual int32_t Read(unsigned char* buffer, int32_t count) = 0;
    virtual int32_t Write(const unsigned char* buffer, int32_t count) = 0;
    virtual int64_t Seek(int64_t offset, int16_t origin) = 0;
    virtual int64_t SeekToBegin() = 0;
    virtual int64_t SeekToEnd() = 0;
    virtual bool Truncate(int64_t length) = 0;
    virtual bool Flush() = 0;
    virtual bool SetAttributes(const UString& path, uint32_t attributes) = 0;
    virtual bool SetAttributes(const char* path, uint32_t attributes) = 0;
    virtual bool GetAttributes(const UString& path, uint32_t* attributes) = 0;
    virtual bool GetAttributes(const char* path, uint32_t* attributes) = 0;
    // Checks a single file or folder name, never a whole path.
    virtual bool PathValid(const UString& name) = 0;
    virtual bool PathValid(const char* name) = 0;
    virtual bool IsFileExist(const UString& path) = 0;
    virtual bool IsFileExist(const char* path) = 0;
    virtual bool IsDirExist(const UString& path) = 0;
    virtual bool IsDirExist(const char* path) = 0;
    // No medium in the system partitions or formats a disk.
    virtual int CreatePatition(int, int, unsigned long*) { return 0; }
    virtual int FormatPatition(char) { return 0; }

    int32_t GetErrorInfo() { return m_nError; }
    const char* GetFileName() const { return m_szName; }

    static constexpr int kNameSize = 256;

protected:
    // The file copies between two open handles inside the kernel.
    friend class UFile;

    char m_szName[kNameSize];
    int32_t m_nError;
    int m_hFile;
};
