#pragma once

// The kill tests of writers of stored data: a forked child prepares, writes
// one byte to a pipe, runs the step, writes a second byte once the step
// answered true, and waits to be killed. The parent reads `n_wait_bytes`
// bytes, waits for whatever else it needs (`wait_more`), spins `n_spin`
// rounds and kills the child with SIGKILL, so that the step is cut off at
// a point that moves with the spin.

#include "PipedChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace kill_test
{
inline void RunAndKill(const std::function<bool()>& prepare, const std::function<bool()>& step, int n_wait_bytes,
                       long n_spin, const std::function<void()>& wait_more = {})
{
    piped_child::Child child;
    ASSERT_NO_FATAL_FAILURE(piped_child::Start(
        [&prepare, &step](int fd) {
            const char c = 'x';
            if ((prepare && !prepare()) || write(fd, &c, 1) != 1)
                _exit(2);
            if (!step())
                _exit(3);
            if (write(fd, &c, 1) != 1)
                _exit(4);
            pause();
        },
        child));
    char c = 0;
    for (int n = 0; n < n_wait_bytes; ++n)
        ASSERT_EQ(read(child.readFd, &c, 1), 1);
    if (wait_more)
        wait_more();
    volatile long n_rounds = 0;
    while (n_rounds < n_spin)
        n_rounds = n_rounds + 1;
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.readFd);
}
} // namespace kill_test
