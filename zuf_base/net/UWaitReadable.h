#pragma once

// Waits up to whole seconds for a datagram socket to become readable: 1,
// 0 on time-out, -1 on error or for a handle that is not open. poll, not
// select: a descriptor number above FD_SETSIZE must not write past a
// descriptor set.

#include <poll.h>

#include <cerrno>
#include <climits>

inline int WaitReadable(int handle, int seconds)
{
    if (handle < 0)
        return -1;
    pollfd entry{};
    entry.fd = handle;
    entry.events = POLLIN;
    const int timeout = seconds <= 0 ? 0 : (seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000);
    const int result = ::poll(&entry, 1, timeout);
    if (result > 0 && (entry.revents & POLLNVAL))
    {
        errno = EBADF;
        return -1;
    }
    return result;
}
