#include "ULocalFolder.h"

#include "FsErrorCode.h"
#include "FsPosix.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

ULocalFolder::~ULocalFolder()
{
    Close();
}

ULocalFolder::ULocalFolder(ULocalFolder&& other) noexcept
    : m_hFolder(std::exchange(other.m_hFolder, -1)), m_Path(std::move(other.m_Path)), m_nError(other.m_nError)
{
}

ULocalFolder& ULocalFolder::operator=(ULocalFolder&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_hFolder = std::exchange(other.m_hFolder, -1);
        m_Path = std::move(other.m_Path);
        m_nError = other.m_nError;
    }
    return *this;
}

bool ULocalFolder::Open(const char* path)
{
    Close();
    if (path == nullptr || path[0] != '/')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    int fd;
    do
        fd = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        m_nError = errno == ENOENT ? fsposix::ErrorForMissing(path) : fsposix::ErrorFromErrno(errno);
        return false;
    }
    m_hFolder = fd;
    m_Path = path;
    m_nError = FS_ERR_NONE;
    return true;
}

bool ULocalFolder::OpenIn(const ULocalFolder& parent, const char* name)
{
    Close();
    if (!parent.IsOpen() || name == nullptr || name[0] == '\0')
    {
        m_nError = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    int fd;
    do
        fd = ::openat(parent.m_hFolder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        // A folder missing on the way, as a path that names one reports it.
        m_nError = errno == ENOENT ? FS_ERR_INVALID_PATH : fsposix::ErrorFromErrno(errno);
        return false;
    }
    m_hFolder = fd;
    m_Path = parent.PathOf(name);
    m_nError = FS_ERR_NONE;
    return true;
}

void ULocalFolder::Close()
{
    if (m_hFolder >= 0)
        ::close(m_hFolder);
    m_hFolder = -1;
    m_Path.clear();
}

std::string ULocalFolder::PathOf(const char* name) const
{
    if (m_Path == "/")
        return m_Path + name;
    return m_Path + "/" + name;
}
