/*
 * Runs single path operations, each on a medium file made for that call: the path's first
 * character picks the drive, and Run calls the operation and turns its outcome into a bool and an
 * error code. Search instead keeps one medium file from a successful First until Done, since Next
 * continues on it. The replacing renames, DeleteFileIn and SameDevice pass the medium files by and
 * call the system directly, so their paths are taken as the system's own, with no drive letter
 * looked up.
 */
#include "FsPosix.h"
#include "UWinFile.h"

#include "FsErrorCode.h"
#include "UDrvSymbol.h"
#include "UMediumFile.h"

#include <memory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fsposix
{
namespace
{
// A fresh medium file for the path's drive, or null when none serves it.
UMediumFile* Medium(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    return UDrvSymbol::Instance()->CreateMediumFile(path[0]);
}

// One operation on a fresh medium file: 60 on success, else its code.
template <typename Op>
bool Run(const char* path, int32_t& error, Op op)
{
    std::unique_ptr<UMediumFile> medium(Medium(path));
    if (!medium)
    {
        error = FS_ERR_NO_MEDIUM;
        return false;
    }
    if (!op(*medium))
    {
        // A failure is never passed on as the success code.
        error = medium->GetErrorInfo();
        if (error == FS_ERR_NONE)
            error = FS_ERR_FAILED;
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

} // namespace

// One errno table for the whole file layer: the adapter's.
int32_t ErrorFromErrno(int err)
{
    return UWinFile::ErrorFromErrno(err);
}

// Cuts the path at its last slash and asks whether what is left is a folder: "/a/b/c" checks
// "/a/b", while "/c" and a bare "c" check "/". The path must not be null.
int32_t ErrorForMissing(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    std::string parent = (slash == nullptr || slash == path) ? std::string("/") : std::string(path, slash);
    struct stat st;
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FS_ERR_NOT_EXIST;
    return FS_ERR_INVALID_PATH;
}

bool NameValid(const char* name)
{
    if (name == nullptr)
        return false;
    size_t len = std::strlen(name);
    // The empty name is tested first, since name[len - 1] would otherwise read before the string.
    if (len == 0 || name[0] == '.' || name[len - 1] == '.')
        return false;
    return std::strpbrk(name, "=\\?*;,><\"+|:/") == nullptr;
}

bool HasMedium(const char* path)
{
    // Whether one can be made depends on the drive's entry and its creator, not on the path
    // existing.
    UMediumFile* medium = Medium(path);
    delete medium;
    return medium != nullptr;
}

bool GetAttributes(const char* path, uint32_t& attributes, int32_t& error)
{
    attributes = 0;
    return Run(path, error, [&](UMediumFile& m) { return m.GetAttributes(path, &attributes); });
}

bool SetAttributes(const char* path, uint32_t attributes, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.SetAttributes(path, attributes); });
}

// A plain no comes back as false too, and Run then never leaves FS_ERR_NONE in error.
bool IsFileExist(const char* path, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.IsFileExist(path); });
}

bool IsDirExist(const char* path, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.IsDirExist(path); });
}

bool DeleteFile(const char* path, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.DeleteFile(path); });
}

bool RemoveDir(const char* path, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.RemoveDir(path); });
}

bool MakerDir(const char* path, int32_t& error)
{
    return Run(path, error, [&](UMediumFile& m) { return m.MakerDir(path); });
}

bool Rename(const char* from, const char* to, int32_t& error)
{
    // The source's drive picks the medium file, whatever drive the target names.
    return Run(from, error, [&](UMediumFile& m) { return m.Rename(from, to); });
}

bool RenameReplace(const char* from, const char* to, int32_t& error, bool& crossDevice)
{
    crossDevice = false;
    if (::rename(from, to) != 0)
    {
        // Saved before any further call can change errno.
        int err = errno;
        crossDevice = err == EXDEV;
        error = err == ENOENT ? ErrorForMissing(from) : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool RenameReplaceIn(int folder, const char* from, const char* to, const char* fromPath, int32_t& error)
{
    if (::renameat(folder, from, folder, to) != 0)
    {
        const int err = errno;
        error = err == ENOENT ? ErrorForMissing(fromPath) : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool DeleteFileIn(int folder, const char* name)
{
    // With flags 0 unlinkat refuses a folder; errno is left for a caller that wants the reason.
    return ::unlinkat(folder, name, 0) == 0;
}

namespace
{
bool DeviceOf(const char* path, dev_t& dev)
{
    std::string probe(path);
    struct stat st;
    // Climbs one folder at a time until stat succeeds: with only "/a" present, "/a/b/c" tries
    // "/a/b", then "/a". The root keeps its slash; a failure there, or a relative path with no
    // slash left, ends the walk.
    while (::stat(probe.c_str(), &st) != 0)
    {
        size_t slash = probe.find_last_of('/');
        if (slash == std::string::npos || probe == "/")
            return false;
        probe.resize(slash == 0 ? 1 : slash);
    }
    dev = st.st_dev;
    return true;
}
} // namespace

bool SameDevice(const char* a, const char* b)
{
    dev_t da = 0;
    dev_t db = 0;
    // False also when the device of either path can't be found out.
    return DeviceOf(a, da) && DeviceOf(b, db) && da == db;
}

bool FreeSpace(const char* path, uint32_t& kib, int32_t& error)
{
    kib = 0;
    return Run(path, error, [&](UMediumFile& m) { return m.FreeSpace(path, &kib); });
}

bool TotalSpace(const char* path, uint32_t& kib, int32_t& error)
{
    kib = 0;
    return Run(path, error, [&](UMediumFile& m) { return m.TotalSpace(path, &kib); });
}

Search::~Search()
{
    Done();
}

bool Search::First(const char* pattern, FS_NODE_DATA& node, int32_t& error)
{
    Done();
    UMediumFile* medium = Medium(pattern);
    if (medium == nullptr)
    {
        error = FS_ERR_NO_MEDIUM;
        return false;
    }
    // Set before GetFirst, which already delivers the first entry; a medium file of another class
    // is left as it is.
    if (m_bSkipExtras)
        if (auto* local = dynamic_cast<UWinFile*>(medium))
            local->SkipFileExtras(true);
    if (!medium->GetFirst(pattern, &node))
    {
        error = medium->GetErrorInfo();
        delete medium;
        return false;
    }
    // Kept only after a hit, so a Next after a failed First reports FS_ERR_OPEN_FAILED.
    m_pMedium = medium;
    error = FS_ERR_NONE;
    return true;
}

bool Search::Next(FS_NODE_DATA& node, int32_t& error)
{
    if (m_pMedium == nullptr)
    {
        error = FS_ERR_OPEN_FAILED;
        return false;
    }
    if (!m_pMedium->GetNext(&node))
    {
        // The medium file stays in place after a false, until Done or another First.
        error = m_pMedium->GetErrorInfo();
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

void Search::Done()
{
    if (m_pMedium != nullptr)
    {
        m_pMedium->GetDone();
        delete m_pMedium;
    }
    m_pMedium = nullptr;
}
} // namespace fsposix
