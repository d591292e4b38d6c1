/*
 * Prefixes a settable root to absolute paths and reads whole files below it; g_RootLock covers
 * both the change and the use of the shared root.
 */
#include "USystemFiles.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace
{
std::mutex g_RootLock;
std::string g_Root; // empty: the real root
} // namespace

std::string USystemFiles::Path(const std::string& absolute)
{
    // The guard ends with the return, so ReadText opens the file without holding the lock.
    std::lock_guard<std::mutex> guard(g_RootLock);
    return g_Root + absolute;
}

bool USystemFiles::ReadText(const std::string& absolute, std::string& text)
{
    text.clear();
    const int fd = ::open(Path(absolute).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    bool ok = true;
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0)
            break;
        if (n < 0)
        {
            // What was read before the error stays in text, so callers must go by the result.
            ok = false;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

void USystemFiles::SetRootForTesting(const char* root)
{
    std::lock_guard<std::mutex> guard(g_RootLock);
    g_Root = root == nullptr ? "" : root;
    // "/x/" + "/proc/stat" would still work, but keep the paths tidy.
    while (!g_Root.empty() && g_Root.back() == '/')
        g_Root.pop_back();
}
