#pragma once

// The kill tests of a saver that is cut off at a random moment: a forked
// child runs `save(n)` for n = 0, 1, 2, ... and writes n to a pipe after
// each save that succeeded (a failed save ends it with status 3); the
// parent kills it with SIGKILL after `delay_us` microseconds and gets the
// last n the child wrote, -1 when it wrote none. Call it inside
// ASSERT_NO_FATAL_FAILURE.

#include "PipedChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vave_test
{
inline void KillSavesAfter(long delay_us, const std::function<bool(int32_t)>& save, int32_t& last)
{
    last = -1;
    piped_child::Child child;
    ASSERT_NO_FATAL_FAILURE(piped_child::Start(
        [&save](int fd) {
            for (int32_t n = 0;; ++n)
            {
                if (!save(n))
                    _exit(3);
                if (write(fd, &n, sizeof(n)) != sizeof(n))
                    _exit(4);
            }
        },
        child));
    usleep(static_cast<useconds_t>(delay_us));
    kill(child.pid, SIGKILL);
    int status = 0;
    const pid_t waited = waitpid(child.pid, &status, 0);
    int32_t done = -1;
    while (read(child.readFd, &done, sizeof(done)) == sizeof(done))
        last = done;
    close(child.readFd);
    ASSERT_EQ(waited, child.pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
}
} // namespace vave_test
