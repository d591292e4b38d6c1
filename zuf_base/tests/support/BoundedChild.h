#pragma once

// A test body run in a forked child that the parent waits for with a bound,
// for code that must return but, when broken, would never do so (a decoder
// caught in a loop): the test then fails with a message instead of leaving a
// test program that never ends. The child's failures are printed by the child
// and make its exit code; what it wrote to files stays for the parent to
// check. The pipe the parent watches is closed on exec, so programs the body
// starts (and leaves running, as a peer server) do not hold it open. A body
// that sets a heap_limit::Bound and goes past it fails the test too.

#include "HeapLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bounded_child
{
// Far more than any body takes on a loaded machine; reached only when the
// code under test never returns.
constexpr std::chrono::seconds kMustReturn(120);

inline ::testing::AssertionResult Returns(const std::function<void()>& body,
                                          std::chrono::milliseconds bound = kMustReturn)
{
    int ended[2];
    if (::pipe2(ended, O_CLOEXEC) != 0)
        return ::testing::AssertionFailure() << "pipe2 failed";
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(ended[0]);
        ::close(ended[1]);
        return ::testing::AssertionFailure() << "fork failed";
    }
    if (child == 0)
    {
        ::close(ended[0]);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(ended[1]);
    // The write end closes when the child ends, however it ends.
    struct pollfd end = {ended[0], POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&end, 1, static_cast<int>(bound.count()));
    while (ready < 0 && errno == EINTR);
    const bool returned = ready > 0;
    if (!returned)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    ::close(ended[0]);
    if (!returned)
        return ::testing::AssertionFailure() << "the body did not return within " << bound.count() << " ms";
    if (!WIFEXITED(status))
        return ::testing::AssertionFailure() << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == heap_limit::kExceeded)
        return ::testing::AssertionFailure() << "the child went past its heap bound (its line is printed above)";
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the child failed (its report is printed above)";
    return ::testing::AssertionSuccess();
}
} // namespace bounded_child
