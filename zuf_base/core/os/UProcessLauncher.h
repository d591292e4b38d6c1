#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Starts outside programs from an argument vector (never through a shell)
// and looks for running programs by name.
//
// A program started detached is one the caller never waits for; the launcher
// keeps its id and collects it once it has ended (on the next start or
// search), so that finished helpers do not linger as zombies and are not
// taken for running ones.
class ZUF_BASE_EXPORT UProcessLauncher
{
public:
    enum class Priority
    {
        Normal,
        Idle, // runs only when nothing else wants the processor
        High, // ahead of ordinary programs, where the system allows it
    };

    struct Options
    {
        // The file to run; a relative path is taken from the caller's working
        // folder, not from workDir.
        std::string program;
        // The program's argument vector, its own name first.
        std::vector<std::string> args;
        // The child's working folder; empty keeps the caller's.
        std::string workDir;
        Priority priority = Priority::Normal;
        // When 0 or more, the child's standard output goes there.
        int stdoutFd = -1;
    };

    // The child's id, or 0 when it could not be started. The caller waits
    // for it (waitpid).
    static pid_t Spawn(const Options& options);
    // Starts a program the caller does not wait for; the launcher collects it.
    static pid_t StartDetached(const Options& options);

    // 1 when a live process whose command name is exactly `name` runs, 0 when
    // none does, -1 when the process list cannot be read. Ended processes
    // that nobody has collected yet do not count as running.
    static int IsRunning(const std::string& name);

    // Gives every thread of a running process the priority. The nice value
    // is kept per thread on this platform, so a change made on the process
    // id alone would reach its first thread only; threads the process makes
    // later take the value of the thread that makes them. False when the
    // process has no thread that took it.
    static bool SetPriority(pid_t pid, Priority priority);

    // Collects the detached children that have ended.
    static void ReapFinished();
    // For tests: waits until every detached child has ended and collects it.
    static void WaitForDetached();

    UProcessLauncher() = delete;
};
