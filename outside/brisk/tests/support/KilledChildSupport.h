#pragma once

// The parent's side of the kill tests: a child process writes one byte to a
// pipe per finished step, and the parent waits for a number of them before
// it kills the child.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <functional>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// A forked child that runs a writer and tells the parent of its steps, one
// byte each, on a pipe (the writer's argument). The writer never returns on
// its own: it runs until it is killed, or ends the child with an exit code
// of its own that says why it stopped.
class KilledChild {
public:
    explicit KilledChild(const std::function<void(int)>& writer)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_nPid = fork();
        if (m_nPid == 0) {
            close(fds[0]);
            writer(fds[1]);
            _exit(5);
        }
        close(fds[1]);
        if (m_nPid < 0)
            close(fds[0]);
        else
            m_nIn = fds[0];
    }
    ~KilledChild()
    {
        Kill(0);
        if (m_nIn >= 0)
            close(m_nIn);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    bool Started() const { return m_nPid > 0 && m_nIn >= 0; }
    // The parent's end of the pipe.
    int In() const { return m_nIn; }
    // Spins `spin` rounds, so that the kill lands at a point that moves with
    // it, kills the child and waits for it. True when the kill ended it, not
    // an exit of its own (Status tells which).
    bool Kill(long spin)
    {
        if (m_nPid <= 0)
            return false;
        volatile long rounds = 0;
        while (rounds < spin)
            rounds = rounds + 1;
        kill(m_nPid, SIGKILL);
        while (waitpid(m_nPid, &m_nStatus, 0) < 0 && errno == EINTR) {
        }
        m_nPid = -1;
        return WIFSIGNALED(m_nStatus) && WTERMSIG(m_nStatus) == SIGKILL;
    }
    int Status() const { return m_nStatus; }

private:
    pid_t m_nPid = -1;
    int m_nIn = -1;
    int m_nStatus = 0;
};

// Waits for `steps` bytes from the child, at most `limit_ms` for each; false
// when the child stopped or went quiet.
inline bool AwaitSteps(int in, int steps, int limit_ms)
{
    char buffer[64];
    while (steps > 0) {
        pollfd ready{in, POLLIN, 0};
        const int polled = poll(&ready, 1, limit_ms);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t n = read(in, buffer, std::min<std::size_t>(sizeof(buffer), static_cast<std::size_t>(steps)));
        if (n <= 0)
            return false;
        steps -= static_cast<int>(n);
    }
    return true;
}
