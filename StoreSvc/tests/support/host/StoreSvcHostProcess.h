#pragma once

// The test's side of the host protocol (UStoreSvcHostProtocol.h): starts a
// host program as a child in a folder of its own, with its standard input and
// output on pipes, collects every output line on a reader thread and lets the
// test send commands and wait for lines. Its standard error goes to a file.
// A host still running when the object goes is killed.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace storesvc_host
{
// A bound that no correct run comes near: reaching it fails the wait.
constexpr auto kHostMustAnswer = std::chrono::seconds(120);

// One output line, split: kind ("ret", "cb", "hook", ...), name (command or
// callback), the thread fields of "ret" and "cb", and the rest.
struct HostLine
{
    std::string text;
    std::string kind;
    std::string name;
    long tid = 0;
    std::string thread;
    std::string rest;
};

inline std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\' || i + 1 == text.size())
        {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    return out;
}

inline HostLine ParseLine(const std::string& text)
{
    HostLine line;
    line.text = text;
    std::istringstream in(text);
    in >> line.kind >> line.name;
    if (line.kind == "ret" || line.kind == "cb")
        in >> line.tid >> line.thread;
    else if (line.kind == "ready")
    {
        line.tid = std::strtol(line.name.c_str(), nullptr, 10);
        in >> line.thread;
    }
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    line.rest = rest;
    return line;
}

class HostProcess
{
public:
    // Starts `program` with `args` in `folder`; `variables` ("NAME=value")
    // are added to the environment.
    HostProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                const std::vector<std::string>& variables, const std::string& errorPath)
        : m_ErrorPath(errorPath)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = variables;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (::posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_nInput = in[1];
        const int output = out[0];
        m_Reader = std::thread([this, output] { ReadLines(output); });
    }

    ~HostProcess()
    {
        CloseInput();
        if (m_Pid > 0 && !m_bExited)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        if (m_Reader.joinable())
            m_Reader.join();
    }

    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }

    void Send(const std::string& command)
    {
        const std::string line = command + "\n";
        if (m_nInput < 0)
            return;
        // A host that has ended must not end the test with SIGPIPE: the
        // signal is held for this thread during the write and taken back.
        sigset_t pipeSignal, previous;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
        const bool failed = ::write(m_nInput, line.data(), line.size()) < 0;
        if (failed)
        {
            const timespec none{0, 0};
            sigtimedwait(&pipeSignal, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    // Sends a command and waits for its "ret" line (the first "ret <name>"
    // after what was received so far); null fields when none came.
    HostLine Call(const std::string& command)
    {
        std::string name = command.substr(0, command.find(' '));
        // A spawned command answers under its own name.
        if (name == "spawn")
        {
            const std::string inner = command.substr(command.find(' ') + 1);
            name = inner.substr(0, inner.find(' '));
        }
        const std::size_t from = Count();
        Send(command);
        HostLine found;
        WaitFor(
            [&](const std::vector<HostLine>& lines) {
                for (std::size_t i = from; i < lines.size(); ++i)
                    if (lines[i].kind == "ret" && lines[i].name == name)
                    {
                        found = lines[i];
                        return true;
                    }
                return false;
            },
            command);
        return found;
    }

    // Waits until `done` holds over every line received so far, or the host
    // ended, or the bound (`within`) passed; true when it holds.
    bool WaitFor(const std::function<bool(const std::vector<HostLine>&)>& done, const std::string& what = "",
                 std::chrono::seconds within = kHostMustAnswer)
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!done(m_Lines))
        {
            if (m_bEof || m_Changed.wait_until(lock, deadline) == std::cv_status::timeout)
            {
                if (done(m_Lines))
                    return true;
                m_Failures.push_back("never happened: " + what);
                return false;
            }
        }
        return true;
    }

    // Waits for `count` lines of this kind and name in all received.
    bool WaitForCount(const std::string& kind, const std::string& name, std::size_t count,
                      std::chrono::seconds within = kHostMustAnswer)
    {
        return WaitFor([&](const std::vector<HostLine>& lines) { return CountOf(lines, kind, name) >= count; },
                       kind + " " + name + " x" + std::to_string(count), within);
    }

    static std::size_t CountOf(const std::vector<HostLine>& lines, const std::string& kind, const std::string& name)
    {
        std::size_t n = 0;
        for (const auto& line : lines)
            n += line.kind == kind && line.name == name ? 1 : 0;
        return n;
    }

    std::vector<HostLine> Lines()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines;
    }

    // The lines of this kind and name, in order.
    std::vector<HostLine> Select(const std::string& kind, const std::string& name)
    {
        std::vector<HostLine> selected;
        for (const auto& line : Lines())
            if (line.kind == kind && line.name == name)
                selected.push_back(line);
        return selected;
    }

    std::size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines.size();
    }

    // Closes the host's input (it ends as after "exit") and waits for its
    // end; the exit status as waitpid gives it, -1 when it never ended (it
    // is killed then).
    int Finish()
    {
        CloseInput();
        if (m_Pid <= 0)
            return -1;
        if (!m_bExited)
        {
            // The host's output closes when it ends.
            bool closed = false;
            {
                std::unique_lock<std::mutex> lock(m_Lock);
                closed = m_Changed.wait_for(lock, kHostMustAnswer, [this] { return m_bEof; });
            }
            if (!closed)
                ::kill(m_Pid, SIGKILL);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
            m_bExited = true;
            m_nStatus = closed ? status : -1;
        }
        if (m_Reader.joinable())
            m_Reader.join();
        return m_nStatus;
    }

    std::string ErrorOutput() const
    {
        std::ifstream in(m_ErrorPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // What the waits missed, for the test's failure message.
    std::vector<std::string> Failures()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Failures;
    }

private:
    void CloseInput()
    {
        if (m_nInput >= 0)
            ::close(m_nInput);
        m_nInput = -1;
    }

    void ReadLines(int fd)
    {
        std::string pending;
        char buffer[4096];
        for (;;)
        {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t newline;
            while ((newline = pending.find('\n')) != std::string::npos)
            {
                HostLine line = ParseLine(pending.substr(0, newline));
                pending.erase(0, newline + 1);
                std::lock_guard<std::mutex> lock(m_Lock);
                m_Lines.push_back(std::move(line));
                m_Changed.notify_all();
            }
        }
        ::close(fd);
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bEof = true;
        m_Changed.notify_all();
    }

    pid_t m_Pid = -1;
    int m_nInput = -1;
    std::string m_ErrorPath;
    std::thread m_Reader;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<HostLine> m_Lines;
    std::vector<std::string> m_Failures;
    bool m_bEof = false;
    bool m_bExited = false;
    int m_nStatus = -1;
};
} // namespace storesvc_host
