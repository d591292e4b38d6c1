// The helper that starts the tests' outside programs: each standard stream
// of the program is the test's own, the null device or the descriptor given,
// as /proc shows the started program's descriptors; its environment is the
// test's or the one given; what cannot start answers -1.

#include "ScopedEnvironmentVariable.h"
#include "SpawnProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// Where descriptor `fd` of process `pid` leads; "closed" when it has none.
std::string DescriptorTarget(const std::string& pid, int fd)
{
    std::error_code ec;
    const std::filesystem::path target =
        std::filesystem::read_symlink("/proc/" + pid + "/fd/" + std::to_string(fd), ec);
    return ec ? std::string("closed") : target.string();
}

// What a started program writes to standard output (a pipe of the test's),
// and its exit code: -1 when it did not exit by itself.
struct SpawnedOutput
{
    std::string text;
    int code = -1;
};

SpawnedOutput OutputOfSpawned(const std::vector<std::string>& args, char* const* envp)
{
    SpawnedOutput result;
    int out[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = SpawnProgram(args, {spawn_program::kNull, out[1], spawn_program::kNull}, envp);
    ::close(out[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            result.text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    return result;
}

TEST(SpawnProgramTest, EachStreamIsTheTestsOwnTheNullDeviceOrTheDescriptorGiven)
{
    // A descriptor of the test's that is none of its standard streams, even
    // where the test runs with one of them closed.
    const int opened = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    const int other = ::fcntl(opened, F_DUPFD_CLOEXEC, 3);
    ::close(opened);
    ASSERT_GE(other, 3);
    struct Kind
    {
        const char* name;
        int stream;
        std::string target;
    };
    const std::vector<Kind> kinds = {
        {"the null device", spawn_program::kNull, "/dev/null"},
        {"the descriptor given", other, DescriptorTarget("self", other)},
    };
    for (int fd = 0; fd < 3; ++fd)
        for (const Kind& kind : kinds)
        {
            SCOPED_TRACE("stream " + std::to_string(fd) + " " + kind.name);
            std::array<int, 3> streams = spawn_program::kOwnStreams;
            streams[static_cast<size_t>(fd)] = kind.stream;
            // A program that stays until it is killed: posix_spawn answers
            // once it runs, its descriptors as they will stay.
            const pid_t pid = SpawnProgram({"sleep", "infinity"}, streams);
            ASSERT_GT(pid, 0);
            const std::string child = std::to_string(pid);
            for (int look = 0; look < 3; ++look)
                EXPECT_EQ(DescriptorTarget(child, look), look == fd ? kind.target : DescriptorTarget("self", look))
                    << "descriptor " << look;
            // The test's own descriptor reaches the program only where given.
            EXPECT_EQ(DescriptorTarget(child, other), "closed");
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        }
    ::close(other);
}

TEST(SpawnProgramTest, TheEnvironmentIsTheTestsOrTheOneGiven)
{
    const ScopedEnvironmentVariable set("ZUF_SPAWN_PROGRAM_TEST", "from the test");
    const SpawnedOutput own = OutputOfSpawned({"printenv", "ZUF_SPAWN_PROGRAM_TEST"}, nullptr);
    EXPECT_EQ(own.code, 0);
    EXPECT_EQ(own.text, "from the test\n");
    std::string entry = "ZUF_SPAWN_PROGRAM_TEST=given";
    char* const given[] = {entry.data(), nullptr};
    const SpawnedOutput seen = OutputOfSpawned({"/usr/bin/env"}, given);
    EXPECT_EQ(seen.code, 0);
    EXPECT_EQ(seen.text, "ZUF_SPAWN_PROGRAM_TEST=given\n");
}

TEST(SpawnProgramTest, WhatCannotStartAnswersMinusOne)
{
    EXPECT_EQ(SpawnProgram({}), -1);
    EXPECT_EQ(SpawnProgram({"zuf-no-such-program-anywhere"}), -1);
    EXPECT_EQ(SpawnProgram({"/nonexistent/folder/program"}), -1);
}
} // namespace
