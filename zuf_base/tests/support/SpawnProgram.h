#pragma once

// Starts an outside program from an argument vector, never through a shell,
// and leaves the waiting to the caller: the program (looked up on PATH when
// it names no folder) with each of its standard streams the test's own, the
// null device or a descriptor of the test's, in the test's environment or
// one given.

#include <array>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace spawn_program
{
// What a standard stream of the started program is, where it is not a
// descriptor of the test's.
inline constexpr int kOwn = -1;  // the test's own
inline constexpr int kNull = -2; // /dev/null
inline constexpr std::array<int, 3> kOwnStreams = {kOwn, kOwn, kOwn};
} // namespace spawn_program

// Starts args[0] with `args`; `streams` are its standard input, output and
// error: spawn_program::kOwn, spawn_program::kNull or a descriptor of the
// test's, duplicated onto it. `envp` is its environment, the test's when
// null. The program's pid, or -1 when it could not start.
inline pid_t SpawnProgram(const std::vector<std::string>& args,
                          const std::array<int, 3>& streams = spawn_program::kOwnStreams, char* const* envp = nullptr)
{
    if (args.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd)
    {
        const int stream = streams[static_cast<size_t>(fd)];
        if (stream == spawn_program::kNull)
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        else if (stream >= 0)
            posix_spawn_file_actions_adddup2(&actions, stream, fd);
    }
    pid_t pid = -1;
    const int rc =
        ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp != nullptr ? envp : environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}
