#include "UFile.h"

#include "FsErrorCode.h"
#include "UString.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The system's reasons mapped onto the file error codes the rest of the
// framework compares against.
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

// A missing file and a missing folder on the way to it are different
// answers: the first is "does not exist", the second an invalid path.
int32_t ErrorForMissing(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    std::string parent = (slash == nullptr || slash == path) ? std::string("/") : std::string(path, slash);
    struct stat st;
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FS_ERR_NOT_EXIST;
    return FS_ERR_INVALID_PATH;
}

// A single file or folder name: not empty, not starting or ending with '.',
// and free of the characters that separate or quote names elsewhere.
bool NameValid(const char* name)
{
    size_t len = std::strlen(name);
    if (len == 0 || name[0] == '.' || name[len - 1] == '.')
        return false;
    return std::strpbrk(name, "=\\?*;,><\"+|:/") == nullptr;
}

int OpenFlags(unsigned short mode)
{
    int flags = O_CLOEXEC;
    if (mode & 0x0001)
        flags |= O_WRONLY;
    else if (mode & 0x0002)
        flags |= O_RDWR;
    else
        flags |= O_RDONLY;
    switch (mode & 0x0300)
    {
    case 0x0100:
        flags |= O_CREAT;
        break;
    case 0x0200:
        flags |= O_TRUNC;
        break;
    case 0x0300:
        flags |= O_CREAT | O_TRUNC;
        break;
    default:
        break;
    }
    return flags;
}
} // namespace

UFile::UFile() : m_hFile(-1), m_nError(FS_ERR_NONE), m_szName{}
{
}

UFile::UFile(int, int) : UFile()
{
}

UFile::UFile(const UFile& other) : UFile()
{
    m_nError = other.m_nError;
}

UFile& UFile::operator=(const UFile& other)
{
    if (this != &other)
        m_nError = other.m_nError;
    return *this;
}

UFile::~UFile()
{
    ReleaseMediumFile();
}

void UFile::ReleaseMediumFile()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
    m_szName[0] = '\0';
}

bool UFile::CheckOpen()
{
    if (m_hFile >= 0)
        return true;
    m_nError = FS_ERR_NOT_OPEN;
    return false;
}

bool UFile::Open(const UString& path, unsigned short mode)
{
    return Open(path.CStr(), mode);
}

bool UFile::Open(const char* path, unsigned short mode)
{
    if (m_hFile >= 0)
    {
        m_nError = FS_ERR_FAILED;
        return false;
    }
    if (path == nullptr)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    // The local disk is the only medium, and it is reached through absolute
    // paths; anything else has no drive.
    if (path[0] != '/')
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    size_t len = std::strlen(path);
    if (len >= static_cast<size_t>(kMaxPath))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (!NameValid(std::strrchr(path, '/') + 1))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }

    int fd;
    do
        fd = ::open(path, OpenFlags(mode), 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        int err = errno;
        m_nError = (err == ENOENT) ? ErrorForMissing(path) : ErrorFromErrno(err);
        return false;
    }
    // A folder opened for reading is not a file.
    struct stat st;
    int statRc = ::fstat(fd, &st);
    if (statRc != 0 || S_ISDIR(st.st_mode))
    {
        int err = statRc != 0 ? errno : EISDIR;
        ::close(fd);
        m_nError = ErrorFromErrno(err);
        return false;
    }
    if ((mode & 0x0008) && ::lseek(fd, 0, SEEK_END) < 0)
    {
        m_nError = ErrorFromErrno(errno);
        ::close(fd);
        return false;
    }
    m_hFile = fd;
    std::memcpy(m_szName, path, len + 1);
    m_nError = FS_ERR_NONE;
    return true;
}

bool UFile::Close()
{
    if (!CheckOpen())
        return false;
    // The descriptor is gone after close() whatever it answers, so a failed
    // close is reported but never retried.
    int rc = ::close(m_hFile);
    int err = errno;
    m_hFile = -1;
    m_szName[0] = '\0';
    if (rc != 0 && err != EINTR)
    {
        m_nError = ErrorFromErrno(err);
        return false;
    }
    m_nError = FS_ERR_NONE;
    return true;
}

int64_t UFile::GetLength()
{
    if (!CheckOpen())
        return -1;
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
    {
        m_nError = ErrorFromErrno(errno);
        return -1;
    }
    m_nError = FS_ERR_NONE;
    return static_cast<int64_t>(st.st_size);
}

const char* UFile::GetFileName()
{
    if (!CheckOpen())
        return nullptr;
    m_nError = FS_ERR_NONE;
    return m_szName;
}

int32_t UFile::Read(unsigned char* buffer, int32_t count)
{
    if (!CheckOpen())
        return -1;
    if (buffer == nullptr || count < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    // A disk file delivers everything up to its end; keep reading until the
    // count is reached or the end shows.
    int32_t done = 0;
    while (done < count)
    {
        ssize_t n = ::read(m_hFile, buffer + done, static_cast<size_t>(count - done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            m_nError = ErrorFromErrno(errno);
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<int32_t>(n);
    }
    m_nError = FS_ERR_NONE;
    return done;
}

int32_t UFile::Write(unsigned char* buffer, int32_t count)
{
    if (!CheckOpen())
        return -1;
    if (buffer == nullptr || count < 0)
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return -1;
    }
    int32_t done = 0;
    while (done < count)
    {
        ssize_t n = ::write(m_hFile, buffer + done, static_cast<size_t>(count - done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            m_nError = ErrorFromErrno(errno);
            return -1;
        }
        done += static_cast<int32_t>(n);
    }
    m_nError = FS_ERR_NONE;
    return done;
}

int64_t UFile::Seek(int64_t offset, int16_t origin)
{
    if (!CheckOpen())
        return -1;
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (pos < 0)
    {
        m_nError = ErrorFromErrno(errno);
        return -1;
    }
    m_nError = FS_ERR_NONE;
    return static_cast<int64_t>(pos);
}

int64_t UFile::SeekToBegin()
{
    return Seek(0, 0);
}

int64_t UFile::SeekToEnd()
{
    return Seek(0, 2);
}

bool UFile::Truncate(int64_t length)
{
    if (!CheckOpen())
        return false;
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
    {
        m_nError = ErrorFromErrno(errno);
        return false;
    }
    m_nError = FS_ERR_NONE;
    return true;
}

bool UFile::Flush()
{
    if (!CheckOpen())
        return false;
    if (::fsync(m_hFile) != 0)
    {
        m_nError = ErrorFromErrno(errno);
        return false;
    }
    m_nError = FS_ERR_NONE;
    return true;
}

int32_t UFile::GetErrorInfo()
{
    return m_nError;
}
