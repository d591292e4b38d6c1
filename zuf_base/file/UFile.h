#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class ULocalFolder;
class UMediumFile;
class UString;

// One file opened for reading and/or writing. Every operation records its
// outcome as a file error code (FsErrorCode.h, 60 = success) that callers
// read with GetErrorInfo after a call answered false or -1; nothing is thrown
// or logged.
//
// The file is reached through a medium file that the drive table makes for
// the path's first character ('/' for the local file system, or a mapped
// drive letter); the path must be shorter than 256 bytes and its last
// element must be a valid name.
//
// Open modes: bit 0x0001 write only, 0x0002 read and write (neither: read
// only); under mask 0x0300: 0x0000 open an existing file, 0x0100 open or
// create, 0x0200 open an existing file and empty it, 0x0300 create or empty;
// 0x0008 moves to the end after opening; 0x0400 with 0x0100 creates a new
// file only (on the local file system; a name that exists fails with
// FS_ERR_ALREADY_EXISTS); 0x0800 with a write bit opens a new file without a
// name in the folder the path names (local file systems that offer it; the
// others fail the open), which Link names or which vanishes on Close.
class ZUF_BASE_EXPORT UFile
{
public:
    UFile();
    UFile(int, int); // the two values are not used
    // A copy takes over the error code only: an open file has one owner.
    UFile(const UFile& other);
    UFile& operator=(const UFile& other);
    virtual ~UFile();

    virtual bool Open(const UString& path, unsigned short mode);
    virtual bool Open(const char* path, unsigned short mode);
    virtual bool Close();
    virtual int64_t GetLength();
    virtual const char* GetFileName();
    virtual int32_t Read(unsigned char* buffer, int32_t count);
    virtual int32_t Write(unsigned char* buffer, int32_t count);
    // origin 1: from the current position, 2: from the end, any other: from
    // the start. Returns the new position or -1.
    virtual int64_t Seek(int64_t offset, int16_t origin);
    virtual int64_t SeekToBegin();
    virtual int64_t SeekToEnd();
    // Ends the file at `length`; the position stays at that length.
    virtual bool Truncate(int64_t length);
    // Writes the file's data through to the device.
    virtual bool Flush();
    // Copies up to `count` bytes from the source's position to this file's
    // position inside the kernel, both positions moving on. Returns the
    // bytes copied: fewer than `count` when the source ends or the kernel
    // cannot copy between the two (other file systems, pseudo files, media
    // without a system handle), and the caller goes on with Read and Write.
    // -1 on a failure, with this file's error code set.
    int64_t CopyFrom(UFile& source, int64_t count);
    // Gives the open local file the name `path` as well (an unnamed file its
    // only name). A name in use fails with FS_ERR_ALREADY_EXISTS and is left
    // as it is: a link there is never followed.
    bool Link(const char* path);
    // Open and Link for the entry `name` (one name) of an open local folder,
    // looked up in it without walking the path to it again; for mode 0x0800
    // `name` is not used and the unnamed file is made in the folder.
    bool OpenIn(const ULocalFolder& folder, const char* name, unsigned short mode);
    bool LinkIn(const ULocalFolder& folder, const char* name);
    // OpenIn of an existing entry (not mode 0x0800) that also tells what the
    // open's own look at the file found, so that no second status call is
    // needed: its length (GetLength's answer at the open) and, where
    // `attributes` is not null, its attribute bits as a folder search
    // reports them, the extra marks read through the open file.
    bool OpenIn(const ULocalFolder& folder, const char* name, unsigned short mode, int64_t& length,
                uint32_t* attributes);
    virtual int32_t GetErrorInfo();

    static constexpr int kMaxPath = 256;

protected:
    void ReleaseMediumFile();
    bool IsCachedFile() { return false; }
    int32_t WriteBack() { return -1; }

private:
    bool CheckOpen();
    bool LinkAt(int folder, const char* at);
    // Both OpenIn forms; `length` null for the plain one.
    bool OpenInLocal(const ULocalFolder& folder, const char* name, unsigned short mode, int64_t* length,
                     uint32_t* attributes);

    UMediumFile* m_pMediumFile; // owned; null while no file is open
    int32_t m_nError;
};
