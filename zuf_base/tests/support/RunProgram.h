#pragma once

// Runs an outside program (a peer the tests compare against, such as python3
// or sqlite3) from an argument vector, never through a shell, and waits for
// it. The program is looked up on PATH. python3 peers go to the program's
// python3 server where it can run them (PythonPeerServer.h).

#include "PythonPeerServer.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace run_program_detail
{
// Starts the program; when `output` is given, its standard output is
// collected there and its standard error goes to /dev/null, otherwise both
// stay the test's own. Returns the exit code, or -1 when it could not run or
// did not end normally.
inline int Run(const std::vector<std::string>& args, std::string* output)
{
    if (output)
        output->clear();
    if (args.empty())
        return -1;
    int fds[2] = {-1, -1};
    int quiet = -1;
    if (output)
    {
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return -1;
        quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet < 0)
        {
            ::close(fds[0]);
            ::close(fds[1]);
            return -1;
        }
    }
    // Once the program runs: this side's write end closed, the output read
    // to its end (while the program runs, or it would wait on a full pipe).
    auto collect = [&] {
        if (!output)
            return;
        ::close(fds[1]);
        ::close(quiet);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                output->append(buffer, static_cast<size_t>(n));
        ::close(fds[0]);
    };
    const int streams[3] = {0, output ? fds[1] : 1, output ? quiet : 2};
    int served = -1;
    if (PythonPeerServer::Instance().Run(args, streams, collect, &served))
        return served;

    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output)
    {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, quiet, 2);
    }
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    collect();
    if (rc != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace run_program_detail

// Runs the program with the test's own standard streams.
inline int RunProgram(const std::vector<std::string>& args)
{
    return run_program_detail::Run(args, nullptr);
}

// Runs the program and collects its standard output in `output`.
inline int RunProgram(const std::vector<std::string>& args, std::string& output)
{
    return run_program_detail::Run(args, &output);
}
