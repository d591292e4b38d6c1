#include "UProcessLauncher.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
// Nice values of the priority classes.
constexpr int kIdleNice = 19;
constexpr int kHighNice = -5;

std::mutex g_DetachedLock;
std::vector<pid_t> g_Detached;

std::string AbsoluteProgram(const std::string& program)
{
    if (program.empty() || program[0] == '/')
        return program;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof(cwd)) == nullptr)
        return program;
    return std::string(cwd) + "/" + program;
}

pid_t SpawnHere(const UProcessLauncher::Options& options)
{
    if (options.program.empty() || options.args.empty())
        return 0;
    // The child looks for its file after changing folder, so the path is made
    // absolute against the caller's folder first.
    const std::string program = AbsoluteProgram(options.program);
    std::vector<char*> argv;
    for (const auto& a : options.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.stdoutFd, 1);
    if (!options.workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// The child inherits the nice value of the thread that starts it (it is a
// per-thread value on Linux), so a changed priority is set on a short-lived
// thread of its own and never touches the caller's threads.
pid_t SpawnWithPriority(const UProcessLauncher::Options& options)
{
    if (options.priority == UProcessLauncher::Priority::Normal)
        return SpawnHere(options);
    pid_t pid = 0;
    std::thread starter([&] {
        const int nice = options.priority == UProcessLauncher::Priority::Idle ? kIdleNice : kHighNice;
        // A refused raise (no privilege) leaves the normal priority.
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice);
        pid = SpawnHere(options);
    });
    starter.join();
    return pid;
}

bool IsLiveProcess(const std::string& procDir)
{
    // The third field of stat is the state; 'Z' is an ended child nobody has
    // collected. The command name (second field) may hold blanks, so the
    // state is read after its closing parenthesis.
    std::ifstream in(procDir + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size())
        return false;
    const char state = stat[close + 2];
    return state != 'Z' && state != 'X';
}
} // namespace

pid_t UProcessLauncher::Spawn(const Options& options)
{
    return SpawnWithPriority(options);
}

pid_t UProcessLauncher::StartDetached(const Options& options)
{
    ReapFinished();
    const pid_t pid = SpawnWithPriority(options);
    if (pid > 0)
    {
        std::lock_guard<std::mutex> guard(g_DetachedLock);
        g_Detached.push_back(pid);
    }
    return pid;
}

int UProcessLauncher::IsRunning(const std::string& name)
{
    ReapFinished();
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return -1;
    int found = 0;
    while (dirent* entry = ::readdir(proc))
    {
        const char* id = entry->d_name;
        if (*id < '1' || *id > '9')
            continue;
        const std::string dir = std::string("/proc/") + id;
        std::ifstream in(dir + "/comm");
        std::string comm;
        if (!std::getline(in, comm) || comm != name)
            continue;
        if (IsLiveProcess(dir))
        {
            found = 1;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

bool UProcessLauncher::SetPriority(pid_t pid, Priority priority)
{
    if (pid <= 0)
        return false;
    const int nice = priority == Priority::Idle ? kIdleNice : priority == Priority::High ? kHighNice : 0;
    DIR* tasks = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (tasks == nullptr)
        return false;
    bool any = false;
    while (dirent* entry = ::readdir(tasks))
    {
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        if (tid > 0 && ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0)
            any = true;
    }
    ::closedir(tasks);
    return any;
}

void UProcessLauncher::ReapFinished()
{
    std::lock_guard<std::mutex> guard(g_DetachedLock);
    for (size_t i = 0; i < g_Detached.size();)
    {
        const pid_t rc = ::waitpid(g_Detached[i], nullptr, WNOHANG);
        // Ended, or no longer ours to collect (someone else waited for it).
        if (rc == g_Detached[i] || (rc < 0 && errno == ECHILD))
            g_Detached.erase(g_Detached.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void UProcessLauncher::WaitForDetached()
{
    std::vector<pid_t> pending;
    {
        std::lock_guard<std::mutex> guard(g_DetachedLock);
        pending.swap(g_Detached);
    }
    for (pid_t pid : pending)
    {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
    }
}
