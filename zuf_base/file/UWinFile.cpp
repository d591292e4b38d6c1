#include "UWinFile.h"

#include "FsErrorCode.h"
#include "FsSpace.h"
#include "UDrvSymbol.h"
#include "UGlobalCharsetCodec.h"
#include "ULocalFolder.h"
#include "UString.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// Where Linux has no place for the hidden, system and archive bits.
const char kAttrXattr[] = "user.zuf.attributes";
constexpr uint32_t kExtraAttrs = FS_ATTR_HIDDEN | FS_ATTR_SYSTEM | FS_ATTR_ARCHIVE;

std::mutex& RootLock()
{
    static std::mutex lock;
    return lock;
}

std::string* DriveRoots()
{
    static std::string roots[26];
    return roots;
}

int LetterIndex(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// Byte length of the character at p in the process code page, never past
// the terminating zero.
size_t CharLen(const char* p)
{
    if (static_cast<unsigned char>(*p) < 0x80)
        return 1;
    int n = UGlobalCharsetCodec::Instance()->CharSize(p);
    if (n < 1)
        n = 1;
    for (int i = 1; i < n; ++i)
        if (p[i] == '\0')
            return static_cast<size_t>(i);
    return static_cast<size_t>(n);
}

bool IsReadOnlyMode(const struct stat& st)
{
    return !S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0;
}

uint32_t ExtraAttributes(const char* path)
{
    unsigned char b = 0;
    ssize_t n = ::lgetxattr(path, kAttrXattr, &b, 1);
    return n == 1 ? (b & kExtraAttrs) : 0;
}

// The same for the entry `name` of the open folder `folder`, by name in it
// where the kernel can read an attribute that way (Linux 6.13 on), else by
// the full path `path`.
uint32_t ExtraAttributesAt(int folder, const char* name, const char* path)
{
    static std::atomic<bool> byName{true};
    if (byName.load(std::memory_order_relaxed))
    {
        struct
        {
            uint64_t value;
            uint32_t size;
            uint32_t flags;
        } args{};
        unsigned char b = 0;
        args.value = reinterpret_cast<uintptr_t>(&b);
        args.size = 1;
        constexpr long kGetXattrAt = 464;
        const long n = ::syscall(kGetXattrAt, folder, name, AT_SYMLINK_NOFOLLOW, kAttrXattr, &args, sizeof(args));
        if (n >= 0 || errno != ENOSYS)
            return n == 1 ? (b & kExtraAttrs) : 0;
        byName.store(false, std::memory_order_relaxed);
    }
    return ExtraAttributes(path);
}

// The same for an open file.
uint32_t ExtraAttributesOfOpen(int fd)
{
    unsigned char b = 0;
    ssize_t n = ::fgetxattr(fd, kAttrXattr, &b, 1);
    return n == 1 ? (b & kExtraAttrs) : 0;
}

uint32_t AttributesFrom(uint32_t extra, const struct stat& st)
{
    uint32_t a = extra;
    if (S_ISDIR(st.st_mode))
        a |= FS_ATTR_DIRECTORY;
    if (IsReadOnlyMode(st))
        a |= FS_ATTR_READONLY;
    return a;
}

uint32_t AttributesOf(const char* path, const struct stat& st)
{
    return AttributesFrom(ExtraAttributes(path), st);
}

std::string ParentOf(const std::string& host)
{
    size_t slash = host.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return host.substr(0, slash);
}

// The part of a drive path after "X:" (separators already '/') as a path
// below the drive's folder: empty and "." segments go, and ".." takes back
// the segment before it but stops at the drive's root, as it does on the
// drives these paths come from. Without that, "D:\..\..\etc" would leave the
// folder the drive is mapped to. A trailing separator stays, since a search
// tells "D:\dir\" from "D:\dir".
std::string BelowDriveRoot(const std::string& rest)
{
    if (rest.empty())
        return rest;
    std::vector<std::string> segments;
    for (size_t pos = 0; pos <= rest.size();)
    {
        size_t slash = rest.find('/', pos);
        if (slash == std::string::npos)
            slash = rest.size();
        std::string segment = rest.substr(pos, slash - pos);
        pos = slash + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..")
        {
            if (!segments.empty())
                segments.pop_back();
            continue;
        }
        segments.push_back(std::move(segment));
    }
    std::string below;
    for (const std::string& segment : segments)
        below += "/" + segment;
    if (below.empty() || rest.back() == '/')
        below.push_back('/');
    return below;
}

// Whether `path` is the folder `root` or lies below it (both without links).
bool WithinFolder(const std::string& root, const std::string& path)
{
    if (root == "/")
        return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// The host path of `below` (a path under the drive's folder as
// BelowDriveRoot gives it) with the links it passes through resolved. A
// link is a way out of the mapped folder that ".." never was: every link met
// must resolve to a path inside the drive's folder, or the path is refused.
// A link as the last segment stays in the path (deleting or renaming it acts
// on the link) once its target is known to be inside; one whose target
// cannot be resolved (dangling, a loop) is refused, since creating a file
// through it would land wherever it points. Below the first segment that
// does not exist nothing can be a link, and the rest is taken as it is.
bool ResolveBelowDrive(const std::string& root, const std::string& below, std::string& host)
{
    char* resolvedRoot = ::realpath(root.c_str(), nullptr);
    if (resolvedRoot == nullptr)
    {
        // No folder there: nothing to follow, and every call fails by itself.
        host = root == "/" && !below.empty() ? below : root + below;
        return true;
    }
    const std::string realRoot(resolvedRoot);
    std::free(resolvedRoot);
    if (below.empty())
    {
        host = realRoot;
        return true;
    }
    std::string current = realRoot;
    size_t pos = 1; // `below` starts with '/'
    while (pos < below.size())
    {
        size_t slash = below.find('/', pos);
        if (slash == std::string::npos)
            slash = below.size();
        const std::string candidate = (current == "/" ? "" : current) + "/" + below.substr(pos, slash - pos);
        const bool last = slash + 1 >= below.size();
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0)
        {
            current = candidate + below.substr(slash);
            pos = below.size();
            break;
        }
        if (S_ISLNK(st.st_mode))
        {
            char* target = ::realpath(candidate.c_str(), nullptr);
            if (target == nullptr)
                return false;
            const std::string resolved(target);
            std::free(target);
            if (!WithinFolder(realRoot, resolved))
                return false;
            current = last ? candidate : resolved;
        }
        else
        {
            current = candidate;
        }
        pos = slash + 1;
    }
    if (below.back() == '/' && current.back() != '/')
        current.push_back('/');
    host = current;
    return true;
}

// A single name: not empty, not starting or ending with '.', and free of
// the characters that separate, quote or match names.
bool NameValidText(const char* name)
{
    size_t len = std::strlen(name);
    if (len == 0 || name[0] == '.' || name[len - 1] == '.')
        return false;
    // Only characters of their own are checked: the trailing byte of a
    // two-byte character may have the value of a backslash.
    for (const char* p = name; *p != '\0';)
    {
        size_t n = CharLen(p);
        if (n == 1 && std::strchr("=\\?*;,><\"+|:/", *p) != nullptr)
            return false;
        p += n;
    }
    return true;
}

unsigned char AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Windows wildcard match over byte offsets of the name (character
// boundaries of the process code page).
bool MatchCore(const std::string& pat, const std::string& name)
{
    const size_t n = name.size();
    const size_t m = pat.size();
    // Character starts in the name.
    std::vector<size_t> next(n + 1, n);
    std::vector<char> boundary(n + 1, 0);
    for (size_t i = 0; i < n;)
    {
        boundary[i] = 1;
        size_t len = CharLen(name.c_str() + i);
        next[i] = std::min(n, i + len);
        i = next[i];
    }
    boundary[n] = 1;
    // reach[i]: the pattern consumed so far can end at name offset i.
    std::vector<char> reach(n + 1, 0), step(n + 1, 0);
    reach[0] = 1;
    for (size_t k = 0; k < m; ++k)
    {
        std::fill(step.begin(), step.end(), 0);
        char pc = pat[k];
        if (pc == '*')
        {
            bool on = false;
            for (size_t i = 0; i <= n; ++i)
            {
                if (reach[i])
                    on = true;
                if (on && boundary[i])
                    step[i] = 1;
            }
        }
        else if (pc == '?')
        {
            for (size_t i = 0; i <= n; ++i)
            {
                if (!reach[i] || !boundary[i])
                    continue;
                if (i < n)
                    step[next[i]] = 1;
                // At the end of the name or before its dot a '?' may match
                // nothing, as the old 8.3 matching did.
                if (i == n || name[i] == '.')
                    step[i] = 1;
            }
        }
        else
        {
            // Letters match without regard to case only where they stand as
            // characters of their own, never as a byte inside a wider one.
            const unsigned char exact = static_cast<unsigned char>(pc);
            const unsigned char lower = AsciiLower(exact);
            for (size_t i = 0; i < n; ++i)
            {
                if (!reach[i])
                    continue;
                unsigned char got = static_cast<unsigned char>(name[i]);
                bool single = boundary[i] && next[i] == i + 1;
                if (got == exact || (single && AsciiLower(got) == lower))
                    step[i + 1] = 1;
            }
        }
        reach.swap(step);
    }
    return reach[n] != 0;
}
} // namespace

UWinFile::UWinFile() : m_nNext(0), m_bSearching(false)
{
}

UWinFile::UWinFile(const UWinFile& other) : UMediumFile(other), m_nNext(0), m_bSearching(false)
{
}

UWinFile& UWinFile::operator=(const UWinFile& other)
{
    if (this != &other)
    {
        GetDone();
        if (m_hFile >= 0)
            ::close(m_hFile);
        m_hFile = -1;
        UMediumFile::operator=(other);
    }
    return *this;
}

UWinFile::~UWinFile()
{
    GetDone();
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}

UMediumFile* UWinFile::CreateWinFile()
{
    return new UWinFile();
}

void UWinFile::Init()
{
    UDrvSymbol* table = UDrvSymbol::Instance();
    table->RegisterFileCreator(&UWinFile::CreateWinFile, FS_TYPE_WIN);
    table->RegisterFileCreator(&UWinFile::CreateWinFile, FS_TYPE_WIN_DISC);
}

void UWinFile::RegisterLocalDisk(UDrvSymbol* table)
{
    table->RegisterFileCreator(&UWinFile::CreateWinFile, FS_TYPE_WIN);
    table->RegisterFileCreator(&UWinFile::CreateWinFile, FS_TYPE_WIN_DISC);
    table->SetFsType('/', FS_TYPE_WIN);
    table->SetMediumType('/', MEDIUM_HARD_DISK);
    table->SetDrvActive('/', true);
}

bool UWinFile::SetDriveRoot(char letter, const char* folder)
{
    int idx = LetterIndex(letter);
    if (idx < 0)
        return false;
    std::lock_guard<std::mutex> guard(RootLock());
    if (folder == nullptr || folder[0] == '\0')
    {
        DriveRoots()[idx].clear();
        return true;
    }
    if (folder[0] != '/')
        return false;
    std::string root(folder);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    DriveRoots()[idx] = root;
    return true;
}

bool UWinFile::LocalPath(const char* path, std::string& local)
{
    UWinFile file;
    return file.HostPath(path, local);
}

int32_t UWinFile::ErrorFromErrno(int err)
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
    case ETXTBSY:
    // Writing through a handle opened for reading only, or the reverse.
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
    case ENOMEDIUM:
        return FS_ERR_NO_MEDIUM;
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

bool UWinFile::GetResult(int err)
{
    m_nError = ErrorFromErrno(err);
    return err == 0;
}

uint32_t UWinFile::ConvFileAttrSys2Win(uint32_t attributes)
{
    return attributes == 0 ? 0x80 : (attributes & FS_ATTR_MASK);
}

uint32_t UWinFile::ConvFileAttrWin2Sys(uint32_t attributes)
{
    return attributes & FS_ATTR_MASK;
}

void UWinFile::FFlagTrans(uint16_t mode, int* flags)
{
    int f = O_CLOEXEC;
    if (mode & 0x0001)
        f |= O_WRONLY;
    else if (mode & 0x0002)
        f |= O_RDWR;
    else
        f |= O_RDONLY;
    switch (mode & 0x0300)
    {
    case 0x0100:
        f |= O_CREAT;
        break;
    case 0x0200:
        f |= O_TRUNC;
        break;
    case 0x0300:
        f |= O_CREAT | O_TRUNC;
        break;
    default:
        break;
    }
    // Creating a new file only: a name that exists already fails.
    if ((mode & 0x0400) && (mode & 0x0100))
        f |= O_EXCL;
    // A new file without a name in the folder the path names: the create
    // and truncate bits mean nothing for it.
    if (mode & 0x0800)
        f = (f & ~(O_CREAT | O_TRUNC | O_EXCL)) | O_TMPFILE;
    *flags = f;
}

int UWinFile::FOriginTrans(int16_t origin)
{
    return origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
}

bool UWinFile::HostPath(const char* path, std::string& host)
{
    if (path == nullptr || path[0] == '\0')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    if (path[0] == '/')
    {
        host = path;
        return true;
    }
    int idx = LetterIndex(path[0]);
    if (idx < 0 || path[1] != ':')
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(RootLock());
        host = DriveRoots()[idx];
    }
    if (host.empty())
    {
        m_nError = FS_ERR_INVALID_DRIVE;
        return false;
    }
    // The rest of the path, its backslash separators turned into slashes; a
    // trailing byte of a two-byte character that happens to be 0x5C stays.
    std::string rest;
    for (const char* p = path + 2; *p != '\0';)
    {
        size_t len = CharLen(p);
        if (len == 1 && *p == '\\')
            rest.push_back('/');
        else
            rest.append(p, len);
        p += len;
    }
    const std::string root = host;
    if (!ResolveBelowDrive(root, BelowDriveRoot(rest), host))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    return true;
}

bool UWinFile::MissingResult(const std::string& host)
{
    struct stat st;
    std::string parent = ParentOf(host);
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        m_nError = FS_ERR_NOT_EXIST;
    else
        m_nError = FS_ERR_INVALID_PATH;
    return false;
}

bool UWinFile::OpenDisk(const UString&)
{
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::OpenDisk(const char*)
{
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::CloseDisk(const UString&)
{
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::CloseDisk(const char*)
{
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::SpaceQuery(const char* path, uint32_t* kib, bool total)
{
    if (kib == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::string host;
    if (!HostPath(path, host))
        return false;
    // The volume that holds the path: the nearest folder that exists.
    struct statvfs vfs;
    while (::statvfs(host.c_str(), &vfs) != 0)
    {
        if ((errno != ENOENT && errno != ENOTDIR) || host == "/")
            return GetResult(errno);
        host = ParentOf(host);
    }
    uint64_t blocks = total ? vfs.f_blocks : vfs.f_bavail;
    *kib = FsKibSaturated(blocks, vfs.f_frsize);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::FreeSpace(const UString& path, uint32_t* kib)
{
    return SpaceQuery(path.CStr(), kib, false);
}

bool UWinFile::FreeSpace(const char* path, uint32_t* kib)
{
    return SpaceQuery(path, kib, false);
}

bool UWinFile::TotalSpace(const UString& path, uint32_t* kib)
{
    return SpaceQuery(path.CStr(), kib, true);
}

bool UWinFile::TotalSpace(const char* path, uint32_t* kib)
{
    return SpaceQuery(path, kib, true);
}

bool UWinFile::MakerDir(const UString& path)
{
    return MakerDir(path.CStr());
}

bool UWinFile::MakerDir(const char* path)
{
    std::string host;
    if (!HostPath(path, host))
        return false;
    struct stat st;
    if (::lstat(host.c_str(), &st) == 0)
    {
        m_nError = FS_ERR_ALREADY_EXISTS;
        return false;
    }
    if (::mkdir(host.c_str(), 0777) != 0)
    {
        if (errno == ENOENT)
        {
            m_nError = FS_ERR_INVALID_PATH; // a parent folder is missing
            return false;
        }
        return GetResult(errno);
    }
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::RemoveDir(const UString& path)
{
    return RemoveDir(path.CStr());
}

bool UWinFile::RemoveDir(const char* path)
{
    std::string host;
    if (!HostPath(path, host))
        return false;
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0)
        return errno == ENOENT ? MissingResult(host) : GetResult(errno);
    if (S_ISDIR(st.st_mode) && IsReadOnlyMode(st))
    {
        m_nError = FS_ERR_READ_ONLY;
        return false;
    }
    if (::rmdir(host.c_str()) != 0)
    {
        int err = errno;
        if (err == EEXIST)
            err = ENOTEMPTY;
        return GetResult(err);
    }
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::FillNode(const std::string& folder, const std::string& name, FS_NODE_DATA* data)
{
    // The entry's whole path, made only where a call needs it: a search
    // that holds its folder open looks entries up by name.
    auto fullPath = [&]() { return folder == "/" ? "/" + name : folder + "/" + name; };
    struct stat st;
    const int rc = m_nSearchFolder >= 0 ? ::fstatat(m_nSearchFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW)
                                        : ::lstat(fullPath().c_str(), &st);
    if (rc != 0)
    {
        // An entry removed since the search started is passed over (no
        // error); one that could not be looked at fails the search.
        if (errno != ENOENT)
            GetResult(errno);
        return false;
    }
    std::memset(data, 0, sizeof(*data));
    size_t len = std::min(name.size(), sizeof(data->name) - 1);
    std::memcpy(data->name, name.data(), len);
    std::memcpy(data->shortName, data->name, std::min<size_t>(len, 8));
    bool folderEntry = S_ISDIR(st.st_mode);
    const char* dot = std::strrchr(data->name, '.');
    if (!folderEntry && dot != nullptr)
        std::strncpy(data->extension, dot + 1, 4);
    if (m_bSkipExtras && S_ISREG(st.st_mode))
        data->attributes = static_cast<uint8_t>(AttributesFrom(0, st) | FS_NODE_EXTRAS_UNREAD);
    else
        data->attributes = static_cast<uint8_t>(
            m_nSearchFolder >= 0 ? AttributesFrom(ExtraAttributesAt(m_nSearchFolder, name.c_str(), fullPath().c_str()), st)
                                 : AttributesOf(fullPath().c_str(), st));
    // Entries of one folder are often written within the same second: the
    // local time of the last one found is kept for the search.
    const time_t when = st.st_mtime;
    if (!m_bStampKnown || when != m_StampOf)
    {
        struct tm local;
        m_bStampKnown = ::localtime_r(&when, &local) != nullptr;
        m_StampOf = when;
        if (m_bStampKnown)
        {
            m_StampTime = static_cast<uint16_t>(local.tm_hour * 2048 + local.tm_min * 32);
            m_StampDate =
                static_cast<uint16_t>((local.tm_year + 1900 - 1980) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
        }
    }
    if (m_bStampKnown)
    {
        data->time = m_StampTime;
        data->date = m_StampDate;
    }
    data->size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool UWinFile::GetFirst(const UString& pattern, FS_NODE_DATA* data)
{
    return GetFirst(pattern.CStr(), data);
}

bool UWinFile::GetFirst(const char* pattern, FS_NODE_DATA* data)
{
    GetDone();
    if (data == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::memset(data, 0, sizeof(*data));
    std::string host;
    if (!HostPath(pattern, host))
        return false;
    size_t slash = host.rfind('/');
    std::string folder = slash == 0 ? std::string("/") : host.substr(0, slash);
    std::string last = host.substr(slash + 1);
    if (last.empty())
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    std::vector<std::string> found;
    if (last.find_first_of("*?") == std::string::npos)
    {
        struct stat st;
        if (::lstat(host.c_str(), &st) != 0)
            return errno == ENOENT ? MissingResult(host) : GetResult(errno);
        found.push_back(last);
    }
    else
    {
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr)
        {
            if (errno == ENOENT)
            {
                m_nError = FS_ERR_INVALID_PATH;
                return false;
            }
            return GetResult(errno);
        }
        while (struct dirent* e = ::readdir(dir))
            if (WildcardMatch(last.c_str(), e->d_name))
                found.emplace_back(e->d_name);
        m_nSearchFolder = ::fcntl(::dirfd(dir), F_DUPFD_CLOEXEC, 0);
        ::closedir(dir);
        // A stable order, "." and ".." first.
        std::sort(found.begin(), found.end());
    }
    m_Found.swap(found);
    m_SearchFolder = folder;
    m_nNext = 0;
    m_bSearching = true;
    if (GetNext(data))
        return true;
    // A search that could not look at an entry says so (and errno why),
    // never "nothing found".
    const bool looked = m_bSearchEnded;
    const int error = errno;
    GetDone();
    if (looked)
        m_nError = FS_ERR_NOT_EXIST;
    errno = error;
    return false;
}

bool UWinFile::GetNext(FS_NODE_DATA* data)
{
    if (!m_bSearching || data == nullptr)
    {
        m_nError = FS_ERR_OPEN_FAILED;
        return false;
    }
    // Entries removed since the search started are passed over; one that
    // could not be looked at ends the search with its error.
    m_bSearchEnded = false;
    while (m_nNext < m_Found.size())
    {
        m_nError = FS_ERR_NONE;
        if (FillNode(m_SearchFolder, m_Found[m_nNext++], data))
            return true;
        if (m_nError != FS_ERR_NONE)
            return false;
    }
    m_nError = FS_ERR_OPEN_FAILED; // no more entries
    m_bSearchEnded = true;
    return false;
}

void UWinFile::GetDone()
{
    if (m_nSearchFolder >= 0)
        ::close(m_nSearchFolder);
    m_nSearchFolder = -1;
    m_bStampKnown = false;
    m_Found.clear();
    m_SearchFolder.clear();
    m_nNext = 0;
    m_bSearching = false;
}

bool UWinFile::UTime(const UString&, uint16_t, uint16_t)
{
    m_nError = FS_ERR_WRITE_MEDIUM;
    return false;
}

bool UWinFile::UTime(const char*, uint16_t, uint16_t)
{
    m_nError = FS_ERR_WRITE_MEDIUM;
    return false;
}

bool UWinFile::Open(const UString& path, uint16_t mode)
{
    return Open(path.CStr(), mode);
}

bool UWinFile::Open(const char* path, uint16_t mode)
{
    if (path == nullptr || path[0] == '\0')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    // A file still open is closed first; the name is taken afterwards so that
    // the reopened file reports its own name.
    if (m_hFile >= 0)
        Close();
    std::string host;
    if (!HostPath(path, host))
        return false;
    return OpenAt(AT_FDCWD, host, host.c_str(), path, mode);
}

bool UWinFile::OpenIn(const ULocalFolder& folder, const char* name, uint16_t mode)
{
    if (m_hFile >= 0)
        Close();
    const bool unnamed = (mode & 0x0800) != 0;
    if (!folder.IsOpen() || (!unnamed && (name == nullptr || name[0] == '\0')))
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    const std::string host = unnamed ? folder.Path() : folder.PathOf(name);
    return OpenAt(folder.Handle(), host, unnamed ? "." : name, host.c_str(), mode);
}

bool UWinFile::OpenIn(const ULocalFolder& folder, const char* name, uint16_t mode, int64_t& length,
                      uint32_t* attributes)
{
    if (m_hFile >= 0)
        Close();
    if (!folder.IsOpen() || (mode & 0x0800) != 0 || name == nullptr || name[0] == '\0')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    const std::string host = folder.PathOf(name);
    struct stat st;
    st.st_mode = S_IFREG | 0600; // a file the open made new
    st.st_size = 0;
    if (!OpenAt(folder.Handle(), host, name, host.c_str(), mode, &st))
        return false;
    length = static_cast<int64_t>(st.st_size);
    if (attributes != nullptr)
        *attributes = AttributesFrom(ExtraAttributesOfOpen(m_hFile), st);
    return true;
}

bool UWinFile::OpenAt(int folder, const std::string& host, const char* at, const char* name, uint16_t mode,
                      struct stat* seen)
{
    int flags = 0;
    FFlagTrans(mode, &flags);
    bool writes = (flags & O_ACCMODE) != O_RDONLY;
    if ((mode & 0x0300) == 0x0200 && !writes)
    {
        // Emptying a file needs write access.
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    // A file made new by this open (named or not) is neither read-only nor
    // a folder, and one that exists fails the open itself: no look before
    // or after.
    const bool createsNew = (flags & O_EXCL) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    struct stat st;
    if (!createsNew && (writes || (flags & O_TRUNC)) && ::fstatat(folder, at, &st, 0) == 0 && S_ISREG(st.st_mode) &&
        IsReadOnlyMode(st))
    {
        m_nError = FS_ERR_READ_ONLY;
        return false;
    }
    int fd;
    do
        fd = ::openat(folder, at, flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? MissingResult(host) : GetResult(errno);
    // A folder is no file.
    int statRc = createsNew ? 0 : ::fstat(fd, &st);
    if (statRc != 0 || (!createsNew && S_ISDIR(st.st_mode)))
    {
        int err = statRc != 0 ? errno : EISDIR;
        ::close(fd);
        return GetResult(err);
    }
    if (seen != nullptr && !createsNew)
        *seen = st;
    m_hFile = fd;
    size_t len = std::min(std::strlen(name), sizeof(m_szName) - 1);
    std::memcpy(m_szName, name, len);
    m_szName[len] = '\0';
    if ((mode & 0x0008) && ::lseek(fd, 0, SEEK_END) < 0)
        return GetResult(errno);
    return true;
}

bool UWinFile::MakerDirIn(const ULocalFolder& parent, const char* name)
{
    if (!parent.IsOpen() || name == nullptr || name[0] == '\0')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    struct stat st;
    if (::fstatat(parent.Handle(), name, &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        m_nError = FS_ERR_ALREADY_EXISTS;
        return false;
    }
    if (::mkdirat(parent.Handle(), name, 0777) != 0)
    {
        if (errno == ENOENT)
        {
            m_nError = FS_ERR_INVALID_PATH; // the folder itself is gone
            return false;
        }
        return GetResult(errno);
    }
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::Close()
{
    m_szName[0] = '\0';
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return false;
    }
    // The descriptor is gone after close() whatever it answers, so a failed
    // close is reported but never retried.
    int rc = ::close(m_hFile);
    int err = errno;
    m_hFile = -1;
    if (rc != 0 && err != EINTR)
        return GetResult(err);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::Rename(const UString& oldPath, const UString& newPath)
{
    return Rename(oldPath.CStr(), newPath.CStr());
}

bool UWinFile::Rename(const char* oldPath, const char* newPath)
{
    std::string from, to;
    if (!HostPath(oldPath, from) || !HostPath(newPath, to))
        return false;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return errno == ENOENT ? MissingResult(from) : GetResult(errno);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        m_nError = FS_ERR_NONE;
        return true;
    }
    int err = errno;
    if (err == EINVAL && ::lstat(to.c_str(), &st) != 0 && errno == ENOENT)
    {
        // A file system without the no-replace form: the target was checked
        // to be absent just now.
        if (::rename(from.c_str(), to.c_str()) == 0)
        {
            m_nError = FS_ERR_NONE;
            return true;
        }
        err = errno;
    }
    if (err == ENOTEMPTY)
        err = EEXIST;
    if (err == ENOENT)
        return MissingResult(to);
    return GetResult(err);
}

bool UWinFile::DeleteFile(const UString& path)
{
    return DeleteFile(path.CStr());
}

bool UWinFile::DeleteFile(const char* path)
{
    std::string host;
    if (!HostPath(path, host))
        return false;
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0)
        return errno == ENOENT ? MissingResult(host) : GetResult(errno);
    if (S_ISDIR(st.st_mode) || IsReadOnlyMode(st))
    {
        m_nError = FS_ERR_READ_ONLY;
        return false;
    }
    if (::unlink(host.c_str()) != 0)
        return GetResult(errno);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::DelAll(const UString&)
{
    return false;
}

bool UWinFile::DelAll(const char*)
{
    return false;
}

int64_t UWinFile::GetLength()
{
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return -1;
    }
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
    {
        GetResult(errno);
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

template <typename Step> int32_t UWinFile::Transfer(const unsigned char* buffer, int32_t count, Step step)
{
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return -1;
    }
    if (buffer == nullptr || count < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    // A disk file moves everything up to its end; keep going until the count
    // is reached or a step moves nothing.
    int32_t done = 0;
    while (done < count)
    {
        const int64_t n = step(done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            GetResult(errno);
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<int32_t>(n);
    }
    m_nError = FS_ERR_NONE;
    return done;
}

int32_t UWinFile::Read(unsigned char* buffer, int32_t count)
{
    return Transfer(buffer, count,
                    [&](int32_t at) { return ::read(m_hFile, buffer + at, static_cast<size_t>(count - at)); });
}

int32_t UWinFile::Write(const unsigned char* buffer, int32_t count)
{
    return Transfer(buffer, count,
                    [&](int32_t at) { return ::write(m_hFile, buffer + at, static_cast<size_t>(count - at)); });
}

int64_t UWinFile::Seek(int64_t offset, int16_t origin)
{
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return -1;
    }
    off_t pos = ::lseek(m_hFile, static_cast<off_t>(offset), FOriginTrans(origin));
    if (pos < 0)
    {
        GetResult(errno);
        return -1;
    }
    m_nError = FS_ERR_NONE;
    return static_cast<int64_t>(pos);
}

int64_t UWinFile::SeekToBegin()
{
    return Seek(0, 0);
}

int64_t UWinFile::SeekToEnd()
{
    return Seek(0, 2);
}

bool UWinFile::Truncate(int64_t length)
{
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return false;
    }
    if (length < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    int rc;
    do
        rc = ::ftruncate(m_hFile, static_cast<off_t>(length));
    while (rc != 0 && errno == EINTR);
    if (rc != 0 || ::lseek(m_hFile, static_cast<off_t>(length), SEEK_SET) < 0)
        return GetResult(errno);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::Flush()
{
    if (m_hFile < 0)
    {
        m_nError = FS_ERR_FILE_NOT_OPEN;
        return false;
    }
    if (::fsync(m_hFile) != 0)
        return GetResult(errno);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::SetAttributes(const UString& path, uint32_t attributes)
{
    return SetAttributes(path.CStr(), attributes);
}

bool UWinFile::SetAttributes(const char* path, uint32_t attributes)
{
    std::string host;
    if (!HostPath(path, host))
        return false;
    uint32_t wanted = ConvFileAttrSys2Win(attributes);
    if (wanted == 0x80)
        wanted = 0; // normal: none of the bits
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0)
        return errno == ENOENT ? MissingResult(host) : GetResult(errno);
    if (S_ISLNK(st.st_mode))
    {
        // A link carries no attributes of its own here.
        if ((wanted & (kExtraAttrs | FS_ATTR_READONLY)) == 0)
        {
            m_nError = FS_ERR_NONE;
            return true;
        }
        m_nError = FS_ERR_READ_ONLY;
        return false;
    }
    bool readOnly = (wanted & FS_ATTR_READONLY) != 0;
    // Write permission first, so that the extended attribute can be written
    // by an owner who is not root; taken away last for the same reason.
    if (!readOnly && IsReadOnlyMode(st) && ::chmod(host.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return GetResult(errno);
    uint32_t extra = wanted & kExtraAttrs;
    if (extra != 0)
    {
        unsigned char b = static_cast<unsigned char>(extra);
        if (::setxattr(host.c_str(), kAttrXattr, &b, 1, 0) != 0)
            return GetResult(errno);
    }
    else if (::removexattr(host.c_str(), kAttrXattr) != 0 && errno != ENODATA && errno != ENOTSUP)
    {
        return GetResult(errno);
    }
    if (readOnly && !IsReadOnlyMode(st) && ::chmod(host.c_str(), (st.st_mode & 07777) & ~0222u) != 0)
        return GetResult(errno);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UWinFile::GetAttributes(const UString& path, uint32_t* attributes)
{
    return GetAttributes(path.CStr(), attributes);
}

bool UWinFile::GetAttributes(const char* path, uint32_t* attributes)
{
    if (attributes == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    *attributes = 0;
    std::string host;
    if (!HostPath(path, host))
        return false;
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0)
        return errno == ENOENT ? MissingResult(host) : GetResult(errno);
    *attributes = ConvFileAttrWin2Sys(AttributesOf(host.c_str(), st));
    return true;
}

bool UWinFile::PathValid(const UString& name)
{
    return NameValidText(name.CStr());
}

bool UWinFile::PathValid(const char* name)
{
    return name != nullptr && NameValidText(name);
}

bool UWinFile::ExistQuery(const char* path, bool wantFolder)
{
    FS_NODE_DATA data;
    bool found = GetFirst(path, &data);
    GetDone();
    if (!found)
        return false;
    bool isFolder = (data.attributes & FS_ATTR_DIRECTORY) != 0;
    bool isVolume = (data.attributes & FS_ATTR_VOLUME) != 0;
    bool ok = wantFolder ? isFolder : (!isFolder && !isVolume);
    m_nError = ok ? FS_ERR_NONE : FS_ERR_NOT_EXIST;
    return ok;
}

bool UWinFile::IsFileExist(const UString& path)
{
    return ExistQuery(path.CStr(), false);
}

bool UWinFile::IsFileExist(const char* path)
{
    return ExistQuery(path, false);
}

bool UWinFile::IsDirExist(const UString& path)
{
    return ExistQuery(path.CStr(), true);
}

bool UWinFile::IsDirExist(const char* path)
{
    return ExistQuery(path, true);
}

bool UWinFile::WildcardMatch(const char* pattern, const char* name)
{
    if (pattern == nullptr || name == nullptr)
        return false;
    // Every folder listing asks with one of these; each takes every name
    // (a lone '*' reaches the end of any name), so no walk over the name.
    if (std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, "*.*") == 0)
        return true;
    std::string pat(pattern);
    std::string nm(name);
    size_t len = pat.size();
    // A trailing ".*" may match no extension at all, dot included: "*.*"
    // lists every entry, "x.*" also finds "x".
    if (len >= 2 && pat.compare(len - 2, 2, ".*") == 0)
    {
        if (MatchCore(pat, nm))
            return true;
        return MatchCore(pat.substr(0, len - 2), nm);
    }
    // A trailing '.' asks for names without an extension.
    if (len >= 1 && pat[len - 1] == '.' && pat != "." && pat != "..")
    {
        if (nm.find('.') != std::string::npos)
            return false;
        while (!pat.empty() && pat.back() == '.')
            pat.pop_back();
    }
    return MatchCore(pat, nm);
}
