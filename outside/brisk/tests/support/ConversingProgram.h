#pragma once

// A program that runs beside the test and talks with it a line at a time:
// started from an argument vector (looked up on PATH when it names no
// folder), never through a shell, with a pipe to its standard input and one
// from its standard output; its standard error stays the test's own. The
// test's ends of the pipes reach no other program it starts. A program still
// running when the object goes has its input closed and is waited for, or
// killed if it does not end by itself within the bound.

#include "SpawnProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class ConversingProgram {
public:
    explicit ConversingProgram(const std::vector<std::string>& args)
    {
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (args.empty() || ::pipe2(input, O_CLOEXEC) != 0)
            return;
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        m_Pid = SpawnProgram(args, {input[0], output[1], spawn_program::kOwn});
        ::close(input[0]);
        ::close(output[1]);
        m_nIn = input[1];
        m_nOut = output[0];
        if (m_Pid <= 0)
            CloseInput();
    }
    ~ConversingProgram()
    {
        CloseInput();
        if (m_Pid > 0 && !Ended(kEndMs)) {
            ::kill(m_Pid, SIGKILL);
            Ended(-1);
        }
        if (m_nOut >= 0)
            ::close(m_nOut);
    }
    ConversingProgram(const ConversingProgram&) = delete;
    ConversingProgram& operator=(const ConversingProgram&) = delete;

    bool Started() const { return m_Pid > 0; }

    // Writes the text and a line end to the program's input.
    bool Say(const std::string& text)
    {
        const std::string line = text + "\n";
        std::size_t done = 0;
        while (m_nIn >= 0 && done < line.size()) {
            const ssize_t n = ::write(m_nIn, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return m_nIn >= 0;
    }

    // The next line of the program's output, without its line end; false
    // when the output ends or no whole line comes within `limit_ms`.
    bool ReadLine(std::string& line, int limit_ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        for (;;) {
            const std::string::size_type end = m_Pending.find('\n');
            if (end != std::string::npos) {
                line = m_Pending.substr(0, end);
                m_Pending.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (m_nOut < 0 || left.count() <= 0)
                return false;
            pollfd ready{m_nOut, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = ::read(m_nOut, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            m_Pending.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Ends the program's input: a program that reads to its end then ends.
    void CloseInput()
    {
        if (m_nIn >= 0)
            ::close(m_nIn);
        m_nIn = -1;
    }

    // Waits at most `limit_ms` (for ever when negative) for the program's
    // end; true once it has ended. Status then tells how. What it still
    // writes is kept for ReadLine.
    bool Ended(int limit_ms)
    {
        if (m_Pid <= 0)
            return true;
        // Its output ends when it does.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (m_nOut >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (limit_ms >= 0 && left.count() <= 0)
                return false;
            pollfd ready{m_nOut, POLLIN, 0};
            const int polled = ::poll(&ready, 1, limit_ms < 0 ? -1 : static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled < 0)
                break;
            if (polled == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_nOut, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n > 0) {
                m_Pending.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(m_nOut);
            m_nOut = -1;
        }
        while (::waitpid(m_Pid, &m_nStatus, 0) < 0 && errno == EINTR) {
        }
        m_Pid = -1;
        return true;
    }
    // As waitpid gave it, once Ended.
    int Status() const { return m_nStatus; }

private:
    static constexpr int kEndMs = 20000;

    pid_t m_Pid = -1;
    int m_nIn = -1;
    int m_nOut = -1;
    int m_nStatus = 0;
    std::string m_Pending;
};
