#include "FileBytes.h"

#include "UFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>

namespace
{
// UFile reads at most 2 GiB - 1 bytes in one call.
constexpr int64_t kReadChunk = int64_t(1) << 30;
constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

bool Failed(UCallFailure* why, const char* call, const std::string& path, int error)
{
    if (why != nullptr)
        *why = UCallFailure::OfSystem(call, path, error != 0 ? error : EIO);
    errno = error != 0 ? error : EIO;
    return false;
}

bool WriteAll(int fd, const char* data, std::size_t count, UCallFailure* why, const std::string& path)
{
    while (count > 0)
    {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing of what is left finds no room.
        if (n <= 0)
            return Failed(why, "write", path, n < 0 ? errno : ENOSPC);
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool ReadFileBytes(const char* path, std::string& bytes)
{
    UFile file;
    if (!file.Open(path, 0))
        return false;
    const int64_t length = file.GetLength();
    bool whole = length >= 0;
    if (whole)
    {
        bytes.assign(static_cast<size_t>(length), '\0');
        int64_t done = 0;
        while (whole && done < length)
        {
            const auto chunk = static_cast<int32_t>(std::min(length - done, kReadChunk));
            const int32_t got = file.Read(reinterpret_cast<unsigned char*>(bytes.data() + done), chunk);
            whole = got > 0;
            done += got;
        }
    }
    file.Close();
    return whole;
}

bool ReadFileBytes(const char* path, std::string& bytes, UCallFailure* why)
{
    bytes.clear();
    const std::string named = path != nullptr ? path : "";
    errno = 0;
    const int fd = path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return Failed(why, "open", named, path != nullptr ? errno : EINVAL);
    const bool read = ReadDescriptorBytes(fd, 0, bytes.max_size(), bytes, why, named);
    const int error = errno;
    ::close(fd);
    errno = error;
    return read;
}

bool ReadDescriptorBytes(int fd, long long offset, std::size_t most, std::string& bytes, UCallFailure* why,
                         const std::string& path)
{
    bytes.clear();
    if (why != nullptr)
        *why = UCallFailure();
    char buffer[4096];
    off_t at = static_cast<off_t>(offset);
    while (bytes.size() < most)
    {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failed(why, "read", path, errno);
        if (n == 0)
            break;
        bytes.append(buffer, std::min(static_cast<std::size_t>(n), most - bytes.size()));
        at += n;
    }
    return true;
}

bool ReadFileThrough(const char* path, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    const std::string named = path != nullptr ? path : "";
    const int fd = path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return Failed(why, "open", named, path != nullptr ? errno : EINVAL);
    // Read at its places, as readers of a file read it: a device that
    // refuses a place refuses this read too.
    char buffer[1 << 14];
    for (off_t at = 0;;)
    {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            const int error = errno;
            ::close(fd);
            return Failed(why, "read", named, error);
        }
        if (n == 0)
            break;
        at += n;
    }
    ::close(fd);
    return true;
}

bool CopyDescriptorBytes(int in, int out, UCallFailure* why, const std::string& inPath, const std::string& outPath)
{
    if (why != nullptr)
        *why = UCallFailure();
    for (;;)
    {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        // The kernel cannot copy between these two: a buffer does.
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            break;
        // Which of the two refused is not told: the words are the system's.
        return Failed(why, "copy_file_range", outPath, errno);
    }
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferBytes]);
    if (buffer == nullptr)
        return Failed(why, "copy buffer", outPath, ENOMEM);
    for (;;)
    {
        const ssize_t n = ::read(in, buffer.get(), kBufferBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failed(why, "read", inPath, errno);
        if (n == 0)
            return true;
        if (!WriteAll(out, buffer.get(), static_cast<std::size_t>(n), why, outPath))
            return false;
    }
}
