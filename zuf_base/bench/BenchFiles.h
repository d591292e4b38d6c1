#pragma once

// What the file benchmarks that race a system tool share: a temporary
// folder for their data, the block their files are written from, reading
// the source into the page cache, and running the tool.

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench_files
{
// A fresh folder under /tmp; a benchmark without its data cannot run.
inline std::string MakeTempRoot()
{
    char pattern[] = "/tmp/zuf_bench_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    return made;
}

// 1 MiB of varied bytes, so that files are not runs of one value.
inline std::vector<char> PatternBlock()
{
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 31 + 7);
    return block;
}

// Reads the file, or every file under the folder, once, so that the source
// is in the page cache for whichever side runs next.
inline void ReadOnce(const std::string& path)
{
    std::vector<char> block(1 << 20);
    auto readAll = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        {
        }
    };
    if (std::filesystem::is_directory(path))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                readAll(entry.path());
    }
    else
    {
        readAll(path);
    }
}

// Runs the program named by argv[0] with an argument vector, never through
// a shell; true when it exits with 0. quietErrors sends its error output
// to /dev/null.
inline bool RunTool(const char* const argv[], bool quietErrors)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace bench_files
