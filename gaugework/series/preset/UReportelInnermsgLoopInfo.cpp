#include "UReportelInnermsgLoopInfo.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace
{
std::string FileNameOf(std::string str_path)
{
    // The kernel marks the executable of a process whose file was removed.
    constexpr const char* kDeleted = " (deleted)";
    const std::string str_deleted = kDeleted;
    if (str_path.size() > str_deleted.size() &&
        str_path.compare(str_path.size() - str_deleted.size(), str_deleted.size(), str_deleted) == 0)
        str_path.resize(str_path.size() - str_deleted.size());
    const size_t n_slash = str_path.rfind('/');
    return n_slash == std::string::npos ? str_path : str_path.substr(n_slash + 1);
}

// The program file name of a process, empty when it cannot be read (a
// process that has ended meanwhile, or a zombie, has neither).
std::string ProgramOf(const std::string& str_pid)
{
    const std::string str_dir = "/proc/" + str_pid;
    char sz_exe[4096];
    const ssize_t n_len = ::readlink((str_dir + "/exe").c_str(), sz_exe, sizeof(sz_exe) - 1);
    if (n_len > 0)
        return FileNameOf(std::string(sz_exe, static_cast<size_t>(n_len)));
    // Another user's process hides its executable from a process that is
    // not root: its command line still shows the program.
    std::ifstream cmdline(str_dir + "/cmdline", std::ios::binary);
    std::string str_first;
    if (!cmdline || !std::getline(cmdline, str_first, '\0'))
        return {};
    return FileNameOf(str_first);
}

bool IsPidName(const char* sz_name)
{
    if (*sz_name == '\0')
        return false;
    for (const char* p = sz_name; *p != '\0'; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}
} // namespace

UReportelInnermsgLoopInfo::UReportelInnermsgLoopInfo(std::string str_program_name, pid_t* p_child)
    : m_strProgramName(std::move(str_program_name)), m_pChild(p_child)
{
}

UReportelInnermsgLoopInfo::~UReportelInnermsgLoopInfo() = default;

bool UReportelInnermsgLoopInfo::ExitMsgLoop()
{
    ReapChild(m_pChild);
    return !IsProgramRunning(m_strProgramName);
}

void UReportelInnermsgLoopInfo::ReapChild(pid_t* p_child)
{
    if (p_child == nullptr || *p_child <= 0)
        return;
    int n_status = 0;
    const pid_t n_done = ::waitpid(*p_child, &n_status, WNOHANG);
    // ECHILD: someone else reaped it; it is gone all the same.
    if (n_done == *p_child || (n_done < 0 && errno == ECHILD))
        *p_child = -1;
}

bool UReportelInnermsgLoopInfo::IsProgramRunning(const std::string& str_name)
{
    if (str_name.empty())
        return false;
    DIR* p_proc = ::opendir("/proc");
    if (p_proc == nullptr)
        return false;
    bool b_found = false;
    while (dirent* p_entry = ::readdir(p_proc))
    {
        if (!IsPidName(p_entry->d_name))
            continue;
        if (ProgramOf(p_entry->d_name) == str_name)
        {
            b_found = true;
            break;
        }
    }
    ::closedir(p_proc);
    return b_found;
}
