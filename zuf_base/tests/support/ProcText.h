#pragma once

// A file of /proc (a process's stat, status, schedstat or children list)
// read whole through the system's own calls. A process or thread that ends
// while its file is read ends the read, not the test: a file stream throws
// on the read's error (ESRCH) whatever its exception mask.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace proc_text
{
// The file's text; what was read before the process ended, empty where it
// is gone.
inline std::string Read(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}
} // namespace proc_text
