#pragma once

// Temporary folders, file bytes and the sqlite3 command-line tool for the
// database tests.

#include "UDBManage.h"
#include "UDBManagerFactory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

class TempFolder
{
public:
    // In memory: on the memory file system when there is one, for tests of
    // writers that sync their files often; a sync there costs nothing, and a
    // killed process leaves exactly what it leaves on a disk.
    enum class Place
    {
        Disk,
        Memory
    };
    explicit TempFolder(Place place = Place::Disk)
    {
        for (const char* base : {place == Place::Memory ? "/dev/shm" : "/tmp", "/tmp"})
        {
            std::string pattern = std::string(base) + "/zufsqliteXXXXXX";
            if (mkdtemp(pattern.data()) != nullptr)
            {
                m_path = pattern;
                return;
            }
        }
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the sqlite3 program on a file with one SQL text (statements and dot
// commands, one per line); the output (standard output and error together)
// and the exit status (0 on success). The program is started with an
// argument vector and reads the text from a file on its standard input, so
// no shell ever sees the path or the SQL.
struct CliResult
{
    int status;
    std::string output;
};

inline CliResult RunSqliteCli(const std::string& file, const std::string& sql)
{
    CliResult result{-1, ""};
    const std::string script = file + ".cli.sql";
    {
        // What the tool writes is a fixture or a peer's change: it is read
        // back by this process, never across a power cut, so its commits
        // need not wait for the disk (a fixture script of a few hundred
        // statements otherwise waits for over a thousand syncs). Setting the
        // flag prints nothing and touches no file.
        std::ofstream out(script);
        out << "PRAGMA synchronous=OFF;\n" << sql << "\n";
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::string program("sqlite3"), batch("-batch"), bail("-bail"), path(file);
    char* argv[] = {program.data(), batch.data(), bail.data(), path.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned == 0)
    {
        char buffer[512];
        ssize_t n;
        while ((n = read(pipe_fds[0], buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                result.output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        result.status = status;
    }
    close(pipe_fds[0]);
    std::remove(script.c_str());
    return result;
}

// The output of sqlite3 on a file, for tests that expect the tool to succeed:
// a failing run fails the test that asked.
inline std::string SqliteCli(const std::string& file, const std::string& sql)
{
    const CliResult result = RunSqliteCli(file, sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

// A manager made by the factory, released at the end of the scope.
class ManagerHolder
{
public:
    ManagerHolder() : m_pManager(UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr)) {}
    ~ManagerHolder() { UDBManagerFactory::ReleaseCurrentDataBase(m_pManager); }
    ManagerHolder(const ManagerHolder&) = delete;
    ManagerHolder& operator=(const ManagerHolder&) = delete;
    UDBManage* operator->() const { return m_pManager; }
    UDBManage* Get() const { return m_pManager; }

private:
    UDBManage* m_pManager;
};
