/*
 * Writes the dump as a run of sections through one file descriptor, each attempted only while the
 * ones before it succeeded, with a single flag carrying the outcome to the result. A short or
 * interrupted write is continued rather than counted as a failure.
 */
#include "UCrashDump.h"

#include <cerrno>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// backtrace starts at the innermost frame, so in a deeper stack the outermost callers are cut.
constexpr int kMaxFrames = 128;

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteText(int fd, const char* text)
{
    return WriteAll(fd, text, std::strlen(text));
}

// Reads until end of file instead of asking for the size, because files under /proc report a size
// of 0.
bool CopyFile(int fd, const char* path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buffer[4096];
    bool ok = true;
    for (;;)
    {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        if (!WriteAll(fd, buffer, static_cast<size_t>(n)))
        {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}
} // namespace

void UCrashDump::Prepare()
{
    void* frames[1];
    ::backtrace(frames, 1);
}

UCrashDump::Result UCrashDump::Write(const char* path, const char* errorText)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Result::CannotCreate;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    bool ok = WriteText(fd, errorText ? errorText : "") && WriteText(fd, "\nBacktrace:\n");
    if (ok)
        ::backtrace_symbols_fd(frames, count, fd);
    ok = ok && WriteText(fd, "\nMemory map:\n") && CopyFile(fd, "/proc/self/maps");
    // close stands first in the condition so that it runs even after a failed write, and its own
    // error also counts.
    ok = ::close(fd) == 0 && ok;
    return ok ? Result::Written : Result::CannotWrite;
}
