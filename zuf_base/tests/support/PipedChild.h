#pragma once

// A child process forked with a pipe to its parent, for the tests that watch
// a process from outside (one killed at some moment, or what a forked
// process makes): the child runs `body` with the pipe's write end and ends
// with _exit(0) if `body` returns; the parent keeps the read end. Call it
// inside ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include <functional>

#include <sys/types.h>
#include <unistd.h>

namespace piped_child
{
struct Child
{
    pid_t pid = -1;
    int readFd = -1; // the parent's end, to close
};

inline void Start(const std::function<void(int writeFd)>& body, Child& child)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0)
    {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    child.readFd = fds[0];
}
} // namespace piped_child
