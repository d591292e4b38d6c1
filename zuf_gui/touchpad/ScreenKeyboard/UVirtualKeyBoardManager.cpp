#include "UVirtualKeyBoardManager.h"

#include "UEnvironmentConfigParser.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace
{
// How long a copy is given to end after SIGTERM, and after SIGKILL.
constexpr int kTermWaitMs = 2000;
constexpr int kKillWaitMs = 2000;
constexpr int kPollMs = 10;
// The desktop's on-screen keyboard, whose copies go also without a
// configured location.
constexpr const char* kDefaultProgram = "onboard";

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadFirstLine(const std::string& path, char end)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line, end);
    return line;
}

// Gone, or only a zombie left (reaped here when it is our child).
bool Gone(pid_t pid)
{
    if (waitpid(pid, nullptr, WNOHANG) == pid)
        return true;
    const std::string stat = ReadFirstLine("/proc/" + std::to_string(pid) + "/stat", '\n');
    if (stat.empty())
        return true;
    const size_t paren = stat.rfind(')');
    const bool zombie = paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z';
    // A child that ended between the wait above and the look is reaped now,
    // or its zombie would stay until the next look.
    if (zombie)
        waitpid(pid, nullptr, WNOHANG);
    return zombie;
}

bool WaitGone(pid_t pid, int ms)
{
    for (int waited = 0; waited <= ms; waited += kPollMs)
    {
        if (Gone(pid))
            return true;
        const timespec step{0, kPollMs * 1000000L};
        nanosleep(&step, nullptr);
    }
    return Gone(pid);
}
} // namespace

UVirtualKeyBoardManager* UVirtualKeyBoardManager::m_pInstance = nullptr;

UVirtualKeyBoardManager* UVirtualKeyBoardManager::Instance()
{
    static UVirtualKeyBoardManager s_manager;
    m_pInstance = &s_manager;
    return m_pInstance;
}

std::string UVirtualKeyBoardManager::ProgramPath()
{
    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    const char* location = config != nullptr ? config->GetLocation("VirtualKeyboard", true) : nullptr;
    return location != nullptr ? location : "";
}

std::vector<pid_t> UVirtualKeyBoardManager::FindCopies(const std::string& programPath)
{
    std::vector<pid_t> copies;
    const std::string name = FileNameOf(programPath);
    if (name.empty())
        return copies;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return copies;
    const uid_t me = getuid();
    while (dirent* entry = readdir(proc))
    {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || pid <= 0 || pid == getpid())
            continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        struct stat info{};
        // Only the current user's processes.
        if (stat(dir.c_str(), &info) != 0 || info.st_uid != me)
            continue;
        // The command name is cut to 15 bytes; the first argument is whole.
        const std::string comm = ReadFirstLine(dir + "/comm", '\n');
        const std::string argv0 = FileNameOf(ReadFirstLine(dir + "/cmdline", '\0'));
        if ((comm == name.substr(0, 15) || argv0 == name) && !Gone(static_cast<pid_t>(pid)))
            copies.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return copies;
}

bool UVirtualKeyBoardManager::EndCopy(pid_t pid)
{
    if (pid <= 0)
        return false;
    if (kill(pid, SIGTERM) != 0 && errno != ESRCH)
        return false;
    if (WaitGone(pid, kTermWaitMs))
        return true;
    if (kill(pid, SIGKILL) != 0 && errno != ESRCH)
        return false;
    return WaitGone(pid, kKillWaitMs);
}

bool UVirtualKeyBoardManager::EndCopies(const std::vector<pid_t>& copies)
{
    for (pid_t pid : copies)
    {
        if (!EndCopy(pid))
            return false;
    }
    return true;
}

std::vector<pid_t> UVirtualKeyBoardManager::CopiesToEnd(const std::string& programPath)
{
    std::vector<pid_t> copies = FindCopies(programPath);
    if (m_nProcessId > 0 && std::find(copies.begin(), copies.end(), m_nProcessId) == copies.end() &&
        !Gone(m_nProcessId))
        copies.push_back(m_nProcessId);
    return copies;
}

bool UVirtualKeyBoardManager::OpenVirtualKeyboard()
{
    const std::string path = ProgramPath();
    // The copies of the configured program, or of the usual one without a
    // configuration.
    EndCopies(CopiesToEnd(path.empty() ? std::string(kDefaultProgram) : path));
    if (path.empty())
        return false;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // Below the GUI's priority: nice 10 in the child before the program runs.
    const int spawned = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        pid = 0;
    else
        setpriority(PRIO_PROCESS, static_cast<id_t>(pid), 10);
    m_nProcessId = pid;
    return m_nProcessId != 0;
}

bool UVirtualKeyBoardManager::CloseVirtualKeyboard()
{
    const std::string path = ProgramPath();
    const std::vector<pid_t> copies = CopiesToEnd(path.empty() ? std::string(kDefaultProgram) : path);
    return !copies.empty() && EndCopies(copies);
}
