#pragma once

// The kill tests of writers of stored data: a forked child prepares, writes
// one byte to a pipe, runs the step, writes a second byte once the step
// answered true, and waits to be killed. The parent reads `n_wait_bytes`
// bytes, waits for whatever else it needs (`wait_more`), spins `n_spin`
// rounds and kills the child with SIGKILL, so that the step is cut off at
// a point that moves with the spin.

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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(fds[0]);
        const char c = 'x';
        if ((prepare && !prepare()) || write(fds[1], &c, 1) != 1)
            _exit(2);
        if (!step())
            _exit(3);
        if (write(fds[1], &c, 1) != 1)
            _exit(4);
        pause();
        _exit(0);
    }
    close(fds[1]);
    char c = 0;
    for (int n = 0; n < n_wait_bytes; ++n)
        ASSERT_EQ(read(fds[0], &c, 1), 1);
    if (wait_more)
        wait_more();
    volatile long n_rounds = 0;
    while (n_rounds < n_spin)
        n_rounds = n_rounds + 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
}
} // namespace kill_test
