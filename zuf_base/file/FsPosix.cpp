#include "FsPosix.h"

#include "FsErrorCode.h"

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
const char kAttrName[] = "user.zuf.attrib";

bool StatPath(const char* path, struct stat& st)
{
    if (::stat(path, &st) == 0)
        return true;
    // A dangling link is still an entry of its folder.
    return ::lstat(path, &st) == 0;
}

uint32_t ExtraBits(const char* path)
{
    unsigned char value = 0;
    ssize_t n = ::getxattr(path, kAttrName, &value, 1);
    return n == 1 ? (value & (kHidden | kSystem | kArchive)) : 0;
}

uint32_t AttributesOf(const char* path, const struct stat& st)
{
    uint32_t bits = ExtraBits(path);
    if ((st.st_mode & 0222) == 0)
        bits |= kReadOnly;
    if (S_ISDIR(st.st_mode))
        bits |= kFolder;
    return bits;
}

bool IsReadOnly(const char* path)
{
    struct stat st;
    return StatPath(path, st) && (st.st_mode & 0222) == 0;
}

bool Space(const char* path, bool freeOnly, uint32_t& kib, int32_t& error)
{
    kib = 0;
    if (path == nullptr || path[0] != '/')
    {
        error = FS_ERR_NO_MEDIUM;
        return false;
    }
    // The volume that holds the path: walk up to the nearest existing folder.
    std::string probe(path);
    struct statvfs vfs;
    while (::statvfs(probe.c_str(), &vfs) != 0)
    {
        size_t slash = probe.find_last_of('/');
        if (slash == std::string::npos || probe == "/")
        {
            error = ErrorFromErrno(errno);
            return false;
        }
        probe.resize(slash == 0 ? 1 : slash);
    }
    unsigned long long blocks = freeOnly ? vfs.f_bavail : vfs.f_blocks;
    unsigned long long bytes = blocks * static_cast<unsigned long long>(vfs.f_frsize);
    unsigned long long k = bytes / 1024;
    kib = k > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(k);
    error = FS_ERR_NONE;
    return true;
}
} // namespace

int32_t ErrorFromErrno(int err)
{
    switch (err)
    {
    case 0:
        return FS_ERR_NONE;
    case ENOENT:
        return FS_ERR_NOT_EXIST;
    case ENOTDIR:
    case ELOOP:
        return FS_ERR_INVALID_PATH;
    case ENAMETOOLONG:
        return FS_ERR_NAME_TOO_LONG;
    case EMFILE:
    case ENFILE:
        return FS_ERR_OPEN_FAILED;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EXDEV:
    case EBADF:
        return FS_ERR_READ_ONLY;
    case EROFS:
        return FS_ERR_WRITE_PROTECTED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FS_ERR_NO_SPACE;
    case EEXIST:
        return FS_ERR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return FS_ERR_DIR_NOT_EMPTY;
    case ENOMEM:
        return FS_ERR_NO_MEMORY;
    case EIO:
        return FS_ERR_IO_FAULT;
    case ENXIO:
    case ENODEV:
        return FS_ERR_INVALID_DRIVE;
    case EINVAL:
    case EFAULT:
        return FS_ERR_BAD_ARGUMENT;
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ESTALE:
    case ENOLINK:
        return FS_ERR_NETWORK;
    default:
        return FS_ERR_FAILED;
    }
}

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
    if (len == 0 || name[0] == '.' || name[len - 1] == '.')
        return false;
    return std::strpbrk(name, "=\\?*;,><\"+|:/") == nullptr;
}

bool HasMedium(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool GetAttributes(const char* path, uint32_t& attributes, int32_t& error)
{
    attributes = 0;
    struct stat st;
    if (!StatPath(path, st))
    {
        error = errno == ENOENT ? ErrorForMissing(path) : ErrorFromErrno(errno);
        return false;
    }
    attributes = AttributesOf(path, st) & kMask;
    return true;
}

bool SetAttributes(const char* path, uint32_t attributes, int32_t& error)
{
    attributes &= kMask;
    struct stat st;
    if (::stat(path, &st) != 0)
    {
        error = errno == ENOENT ? ErrorForMissing(path) : ErrorFromErrno(errno);
        return false;
    }
    mode_t mode = st.st_mode & 07777;
    if (attributes & kReadOnly)
        mode &= ~static_cast<mode_t>(0222);
    else if ((mode & 0222) == 0)
        mode |= 0200; // the owner may write again
    if (mode != (st.st_mode & 07777) && ::chmod(path, mode) != 0)
    {
        error = ErrorFromErrno(errno);
        return false;
    }
    unsigned char extra = static_cast<unsigned char>(attributes & (kHidden | kSystem | kArchive));
    if (extra != 0)
    {
        if (::setxattr(path, kAttrName, &extra, 1, 0) != 0)
        {
            error = ErrorFromErrno(errno);
            return false;
        }
    }
    else if (::removexattr(path, kAttrName) != 0 && errno != ENODATA && errno != ENOTSUP)
    {
        error = ErrorFromErrno(errno);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool IsFileExist(const char* path, int32_t& error)
{
    struct stat st;
    if (!StatPath(path, st))
    {
        error = errno == ENOENT ? ErrorForMissing(path) : ErrorFromErrno(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode))
    {
        error = FS_ERR_NOT_EXIST;
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool IsDirExist(const char* path, int32_t& error)
{
    struct stat st;
    if (::stat(path, &st) != 0)
    {
        error = errno == ENOENT ? ErrorForMissing(path) : ErrorFromErrno(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode))
    {
        error = FS_ERR_NOT_EXIST;
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool DeleteFile(const char* path, int32_t& error)
{
    struct stat st;
    if (::lstat(path, &st) != 0)
    {
        error = errno == ENOENT ? ErrorForMissing(path) : ErrorFromErrno(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0))
    {
        error = FS_ERR_READ_ONLY;
        return false;
    }
    if (::unlink(path) != 0)
    {
        error = ErrorFromErrno(errno);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool RemoveDir(const char* path, int32_t& error)
{
    if (IsReadOnly(path))
    {
        error = FS_ERR_READ_ONLY;
        return false;
    }
    if (::rmdir(path) != 0)
    {
        int err = errno;
        error = err == ENOENT ? ErrorForMissing(path) : err == EEXIST ? FS_ERR_DIR_NOT_EMPTY : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool MakerDir(const char* path, int32_t& error)
{
    struct stat st;
    if (::lstat(path, &st) == 0)
    {
        error = FS_ERR_ALREADY_EXISTS;
        return false;
    }
    if (::mkdir(path, 0777) != 0)
    {
        int err = errno;
        error = err == ENOENT ? FS_ERR_INVALID_PATH : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool Rename(const char* from, const char* to, int32_t& error)
{
    struct stat st;
    if (::lstat(from, &st) != 0)
    {
        error = errno == ENOENT ? ErrorForMissing(from) : ErrorFromErrno(errno);
        return false;
    }
    if (!S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0)
    {
        error = FS_ERR_READ_ONLY;
        return false;
    }
    // A rename never replaces an existing entry.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0)
    {
        int err = errno;
        error = err == EEXIST ? FS_ERR_ALREADY_EXISTS : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

bool RenameReplace(const char* from, const char* to, int32_t& error, bool& crossDevice)
{
    crossDevice = false;
    if (::rename(from, to) != 0)
    {
        int err = errno;
        crossDevice = err == EXDEV;
        error = err == ENOENT ? ErrorForMissing(from) : ErrorFromErrno(err);
        return false;
    }
    error = FS_ERR_NONE;
    return true;
}

namespace
{
bool DeviceOf(const char* path, dev_t& dev)
{
    std::string probe(path);
    struct stat st;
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
    return DeviceOf(a, da) && DeviceOf(b, db) && da == db;
}

bool FreeSpace(const char* path, uint32_t& kib, int32_t& error)
{
    return Space(path, true, kib, error);
}

bool TotalSpace(const char* path, uint32_t& kib, int32_t& error)
{
    return Space(path, false, kib, error);
}

bool FillNode(const char* fullPath, const char* name, FS_NODE_DATA& node, int32_t& error)
{
    std::memset(&node, 0, sizeof(node));
    struct stat st;
    if (!StatPath(fullPath, st))
    {
        error = ErrorFromErrno(errno);
        return false;
    }
    std::snprintf(node.name, sizeof(node.name), "%s", name);
    std::memcpy(node.shortName, node.name, 8);
    node.shortName[8] = '\0';
    bool folder = S_ISDIR(st.st_mode);
    const char* dot = std::strrchr(node.name, '.');
    if (!folder && dot != nullptr)
        std::snprintf(node.extension, sizeof(node.extension), "%.4s", dot + 1);
    node.attributes = static_cast<uint8_t>(AttributesOf(fullPath, st));
    struct tm local;
    time_t mtime = st.st_mtime;
    if (::localtime_r(&mtime, &local) != nullptr)
    {
        node.time = static_cast<uint16_t>(local.tm_hour * 2048 + local.tm_min * 32);
        node.date = static_cast<uint16_t>((local.tm_year + 1900 - 1980) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
    }
    node.size = folder ? 0 : static_cast<uint64_t>(st.st_size);
    return true;
}

Search::~Search()
{
    Done();
}

bool Search::First(const char* pattern, FS_NODE_DATA& node, int32_t& error)
{
    Done();
    std::string text(pattern);
    size_t slash = text.find_last_of('/');
    if (slash == std::string::npos)
    {
        error = FS_ERR_INVALID_PATH;
        return false;
    }
    std::string last = text.substr(slash + 1);
    if (last.find_first_of("*?") == std::string::npos)
    {
        // One exact path.
        struct stat st;
        if (!StatPath(pattern, st))
        {
            error = errno == ENOENT ? ErrorForMissing(pattern) : ErrorFromErrno(errno);
            return false;
        }
        if (last.empty() || !FillNode(pattern, last.c_str(), node, error))
        {
            if (last.empty())
                error = FS_ERR_INVALID_PATH;
            return false;
        }
        m_bSingle = true;
        m_bSingleGiven = true;
        return true;
    }
    m_Folder = slash == 0 ? std::string("/") : text.substr(0, slash);
    // "*.*" names every entry, with or without a dot.
    m_Pattern = last == "*.*" ? std::string("*") : last;
    m_pDir = ::opendir(m_Folder.c_str());
    if (m_pDir == nullptr)
    {
        int err = errno;
        error = err == ENOENT ? FS_ERR_INVALID_PATH : ErrorFromErrno(err);
        return false;
    }
    if (!Next(node, error))
    {
        if (error == FS_ERR_OPEN_FAILED)
            error = FS_ERR_NOT_EXIST;
        Done();
        return false;
    }
    return true;
}

bool Search::Next(FS_NODE_DATA& node, int32_t& error)
{
    if (m_bSingle || m_pDir == nullptr)
    {
        error = FS_ERR_OPEN_FAILED;
        return false;
    }
    for (;;)
    {
        errno = 0;
        struct dirent* entry = ::readdir(m_pDir);
        if (entry == nullptr)
        {
            error = errno == 0 ? FS_ERR_OPEN_FAILED : ErrorFromErrno(errno);
            return false;
        }
        if (::fnmatch(m_Pattern.c_str(), entry->d_name, FNM_PERIOD) != 0 && std::strcmp(m_Pattern.c_str(), "*") != 0)
            continue;
        std::string full = m_Folder;
        if (full != "/")
            full.push_back('/');
        full.append(entry->d_name);
        if (FillNode(full.c_str(), entry->d_name, node, error))
            return true;
        // An entry that vanished between the listing and its status is skipped.
    }
}

void Search::Done()
{
    if (m_pDir != nullptr)
        ::closedir(m_pDir);
    m_pDir = nullptr;
    m_bSingle = false;
    m_bSingleGiven = false;
}
} // namespace fsposix
