#pragma once

// Helpers of the monitor tests: a wait for a file's content that follows
// the file through inotify instead of sleeping.

#include "FileTestSupport.h"
#include "ScopedProgramFolder.h"

#include <atomic>
#include <chrono>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

inline std::string ReadIfPresent(const std::string& path)
{
    std::string text;
    std::ifstream in(path, std::ios::binary);
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

// Waits until the file holds `text`, woken by changes in its folder; false
// when it does not within the limit (a guard against a hang, not a timing).
inline bool WaitForFileText(const std::string& path, const std::string& text, int limitMs = 20000)
{
    const int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0)
        return false;
    const std::string folder = path.substr(0, path.rfind('/'));
    ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    bool found = false;
    while (!(found = ReadIfPresent(path).find(text) != std::string::npos))
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0)
        {
            char events[4096];
            while (::read(fd, events, sizeof(events)) > 0)
            {
            }
        }
    }
    ::close(fd);
    return found;
}
