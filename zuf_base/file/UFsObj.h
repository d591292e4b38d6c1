#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class ULocalFolder;
class UString;

// Single operations on paths: existence, deleting, creating folders,
// renaming, attributes, space and name checks. Each call keeps its outcome
// as the last file error code (60 = success); nothing is thrown or logged.
// An empty text or null C string gives false without changing the code
// (except PathValid, and the text forms of the space queries).
//
// Attribute bits: 0x01 read-only, 0x02 hidden, 0x04 system, 0x10 folder,
// 0x20 archive.
class ZUF_BASE_EXPORT UFsObj
{
public:
    UFsObj();
    UFsObj(const UFsObj& other) = default;
    UFsObj& operator=(const UFsObj& other) = default;
    virtual ~UFsObj();

    bool IsFileExist(const UString& path);
    bool IsFileExist(const char* path);
    bool DeleteFile(const UString& path);
    bool DeleteFile(const char* path);
    bool IsDirExist(const UString& path);
    bool IsDirExist(const char* path);
    bool DeleteDir(const UString& path);
    bool DeleteDir(const char* path);
    // Fails with 25 when the path exists.
    bool MakerDir(const UString& path);
    bool MakerDir(const char* path);
    // MakerDir for a local path whose folder is held open as `parent`: the
    // new folder is made in that folder, wherever its path now leads.
    bool MakerDirIn(const ULocalFolder& parent, const char* path);
    // Never replaces an existing entry.
    bool Rename(const UString& oldPath, const UString& newPath);
    bool Rename(const char* oldPath, const char* newPath);
    bool GetAttributes(const UString& path, uint32_t& attributes);
    bool GetAttributes(const char* path, uint32_t& attributes);
    bool SetAttributes(const UString& path, uint32_t attributes);
    bool SetAttributes(const char* path, uint32_t attributes);
    // KiB free to the caller / in all, of the volume holding the path.
    bool FreeSpace(const UString& path, uint32_t& kib);
    bool FreeSpace(const char* path, uint32_t& kib);
    bool TotalSpace(const UString& path, uint32_t& kib);
    bool TotalSpace(const char* path, uint32_t& kib);
    // Checks one name for use in the folder: both present (else 18), their
    // combined length below 256 (else 17), then the name rule.
    bool PathValid(const UString& folder, const UString& name);
    bool PathValid(const char* folder, const char* name);
    // Clears read-only, hidden, system and archive.
    static void BuildDelAttribute(uint32_t& attributes);
    int32_t GetErrorInfo() const { return m_nError; }

protected:
    // The file check (isFile) or the folder check of a path: true when the
    // path may be handed to the disk.
    bool PreVerify(const char* path, bool isFile, bool cutAtFirstDot);

private:
    bool DirExistC(const char* path);

    int32_t m_nError;
};
