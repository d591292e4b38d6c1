#pragma once

// Shared set-up of the crash tests: a child process with a bounded wait, a
// program folder whose envconfig.ini places the crash and export folders,
// and access to the private parts of the fatal path.

#include "UException.h"
#include "ULogExceptionManager.h"
#include "ULogExceptionManagerPrivate.h"

#include "FileTestSupport.h"
#include "ScopedProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class UExceptionTestAccess
{
public:
    static bool DeleteExportFolder() { return UException::DeleteExportFolder(); }
    static const char* CreateFolder(const char* key, const char* name, char* out, int size)
    {
        return UException::CreateFolder(key, name, out, size);
    }
    static int WaitingThreads() { return UException::WaitingThreads(); }
};

class ULogExceptionManagerTestAccess
{
public:
    static ULogExceptionManagerPrivate* Private() { return ULogExceptionManager::Instance()->m_pPrivate; }
};

// How a child process ended.
struct ChildEnd
{
    bool finished = false; // false: still running at the limit, then killed
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
};

// Runs `body` in a forked child and waits for it, at most `limit` (a guard
// against a hang, never reached by working code). A body that returns ends
// the child with exit code 0.
inline ChildEnd RunInChild(const std::function<void()>& body, std::chrono::seconds limit = std::chrono::seconds(60))
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        body();
        ::_exit(0);
    }
    ChildEnd end;
    if (pid < 0)
        return end;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0)
    {
        pollfd p{pidfd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(limit).count()));
        ::close(pidfd);
        if (ready <= 0)
            ::kill(pid, SIGKILL);
        else
            end.finished = true;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// The program folder's envconfig.ini puts the crash folders into
// <root>/Crash and the export folders into <root>/Export, through a macro.
class CrashFolders
{
public:
    CrashFolders()
    {
        program.Write("envconfig.ini", "[CONFIG]\nCrashDir=%Root%/Crash/\nCrashExportDir=%Root%/Export/\n"
                                       "[MACROS]\nRoot=" + root.Path() + "\n");
    }

    std::string CrashRoot() const { return root / "Crash"; }
    std::string ExportRoot() const { return root / "Export"; }

    // The names in a folder that have the crash-folder form of this program.
    std::vector<std::string> CrashFolderNames(const std::string& folder, int revision) const
    {
        const std::regex form(std::regex_replace(program.BaseName(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                              "\\(Rev" + std::to_string(revision) + R"(\)_\d{4}-\d{2}-\d{2}\.\d{6})");
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (std::regex_match(e.path().filename().string(), form))
                names.push_back(e.path().filename().string());
        return names;
    }

    ScopedTempDir root;
    ScopedProgramFolder program;
};

inline int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}
