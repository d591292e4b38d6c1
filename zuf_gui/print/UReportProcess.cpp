/*
 * Starts outside programs with posix_spawnp and, for Run, collects their output. Start and Run
 * both go through Spawn, which wires the child's standard streams and stays silent on failure; its
 * callers show the box. Run reaps its own child through Wait, while a process id from Start is
 * left for the caller to reap.
 */
#include "UReportProcess.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "USelectionPromptManager.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

void UReportProcess::ReportFailure()
{
    ZufMessageBox(NLSTranslate(const_cast<char*>("Create Process failed.\n")),
                  NLSTranslate(const_cast<char*>("Warning")));
}

pid_t UReportProcess::Spawn(const std::vector<std::string>& args, const Options& options, int outputFd)
{
    if (args.empty() || args[0].empty())
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicate in the child carries no close-on-exec flag, so it survives the exec that
    // closes the original descriptor.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Run passes default options, so errors stay out of the text it collects; only Start's output
    // file takes both streams.
    if (outputFd >= 0 && !options.outputFile.empty())
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (options.newSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    // The pointers borrow the strings of args, which outlive the spawn call; the closing null ends
    // the vector.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

pid_t UReportProcess::Start(const std::vector<std::string>& args, const Options& options)
{
    int output = -1;
    if (!options.outputFile.empty())
    {
        const int mode = options.appendOutput ? O_APPEND : O_TRUNC;
        output = ::open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0644);
        ZUF_ASSERT(output >= 0);
    }
    const pid_t pid = Spawn(args, options, output);
    if (output >= 0)
        ::close(output);
    if (pid < 0)
        ReportFailure();
    return pid;
}

int UReportProcess::Run(const std::vector<std::string>& args, std::string* output)
{
    int fds[2] = {-1, -1};
    if (output != nullptr)
    {
        output->clear();
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return -1;
    }
    const pid_t pid = Spawn(args, Options{}, fds[1]);
    // The parent's write end has to go before the loop, or read would never reach the end of the
    // output.
    if (output != nullptr)
    {
        ::close(fds[1]);
        char buffer[4096];
        ssize_t n = 0;
        // Reading comes before the wait, because a child with more output than the pipe holds
        // would otherwise block.
        while (pid > 0 && ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0)
                output->append(buffer, static_cast<size_t>(n));
        ::close(fds[0]);
    }
    if (pid < 0)
    {
        ReportFailure();
        return -1;
    }
    return Wait(pid);
}

int UReportProcess::Wait(pid_t pid)
{
    int status = 0;
    pid_t rc = 0;
    while ((rc = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR)
    {
    }
    // A program that ends with exit(2) gives 2; one killed by a signal gives -1.
    return rc == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
