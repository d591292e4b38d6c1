#pragma once

// The parent's side of the kill tests: a child process writes one byte to a
// pipe per finished step, and the parent waits for a number of them before
// it kills the child.

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <poll.h>
#include <unistd.h>

// Waits for `steps` bytes from the child, at most `limit_ms` for each; false
// when the child stopped or went quiet.
inline bool AwaitSteps(int in, int steps, int limit_ms)
{
    char buffer[64];
    while (steps > 0) {
        pollfd ready{in, POLLIN, 0};
        const int polled = poll(&ready, 1, limit_ms);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t n = read(in, buffer, std::min<std::size_t>(sizeof(buffer), static_cast<std::size_t>(steps)));
        if (n <= 0)
            return false;
        steps -= static_cast<int>(n);
    }
    return true;
}
