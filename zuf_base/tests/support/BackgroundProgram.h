#pragma once

// An outside program (looked up on PATH) that runs beside the test, started
// from an argument vector, never through a shell: a peer the test serves
// while it runs. Its standard output and error go to a file; variables given
// are added to (or replace those of) the test's environment. A program still
// running when the object goes is killed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

class BackgroundProgram
{
public:
    BackgroundProgram(const std::vector<std::string>& args, const std::string& outputPath,
                      const std::vector<std::string>& variables = {})
        : m_OutputPath(outputPath)
    {
        if (args.empty())
            return;
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = variables;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry(*e);
            bool replaced = false;
            for (const auto& v : variables)
                replaced = replaced || entry.compare(0, v.find('=') + 1, v, 0, v.find('=') + 1) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (::posix_spawnp(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundProgram()
    {
        if (m_Pid > 0 && !m_bDone)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Started() const { return m_Pid > 0; }
    // True once the program has ended (or never started).
    bool Ended()
    {
        if (m_Pid <= 0 || m_bDone)
            return true;
        int status = 0;
        if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid)
            return false;
        Finish(status);
        return true;
    }
    // Waits for the end; the exit code.
    int Wait()
    {
        int status = 0;
        if (m_Pid > 0 && !m_bDone && ::waitpid(m_Pid, &status, 0) == m_Pid)
            Finish(status);
        return Code();
    }
    // The exit code; -1 before the end, when it did not end normally or
    // never started.
    int Code() const { return m_nCode; }
    std::string Output() const
    {
        std::ifstream in(m_OutputPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    void Finish(int status)
    {
        m_bDone = true;
        m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string m_OutputPath;
    pid_t m_Pid = -1;
    bool m_bDone = false;
    int m_nCode = -1;
};
