#pragma once

// log4cxx is configured once per process and the system log is made once per
// process, so each test that configures log4cxx or makes the system log runs
// its body in a forked child. The child ends through exit(), as a program
// does: static objects are destroyed and, in the sanitised build, the leak
// check runs. GoogleTest failures in the child are printed by the child and
// turn into its exit code.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

inline void RunInChild(const std::function<void()>& body)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0)
    {
        body();
        std::fflush(stdout);
        std::exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child failed (its report is printed above)";
}
