#pragma once

// Another program's filing of one image, stopped (SIGSTOP, as a debugger or
// a person stops a process) while it holds the image's lock: a child process
// of the test files the image with the notify it is given, which stops it at
// the step where the lock is held and its patient stored (35), after a byte
// on a pipe says it is there. The test then lets it go on (it files the image
// itself) or end (SIGKILL: its lock goes with it, its notes stay). A holder
// still there when the object goes is ended, so that a failed test leaves no
// stopped process and no lock held.

#include "PipedChild.h"
#include "UProgressNotity.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace store_test
{
class StoppedImageHolder
{
public:
    // The step of the filing at which the holder stops.
    static constexpr int kStopStep = 35;

    StoppedImageHolder() = default;
    ~StoppedImageHolder() { End(); }
    StoppedImageHolder(const StoppedImageHolder&) = delete;
    StoppedImageHolder& operator=(const StoppedImageHolder&) = delete;

    // Forks the holder, which runs `file` (a filing of the image with the
    // notify given, in the child's own connection to the archive; true when
    // it filed it), and returns once the holder is stopped at kStopStep.
    // Call it inside ASSERT_NO_FATAL_FAILURE.
    void Start(const std::function<bool(UProgressNotity& stops)>& file)
    {
        ASSERT_NO_FATAL_FAILURE(piped_child::Start(
            [&file](int fd) {
                StopsAtStep stops(fd);
                const char byte = file(stops) ? 'f' : 'n';
                if (::write(fd, &byte, 1) != 1)
                    ::_exit(4);
            },
            m_Child));
        char byte = 0;
        ASSERT_EQ(::read(m_Child.readFd, &byte, 1), 1);
        ASSERT_EQ(byte, 's');
        int status = 0;
        ASSERT_EQ(::waitpid(m_Child.pid, &status, WUNTRACED), m_Child.pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << status;
    }

    // The holder goes on and files the image; true when it did.
    bool GoesOn()
    {
        if (m_Child.pid <= 0 || ::kill(m_Child.pid, SIGCONT) != 0)
            return false;
        char byte = 0;
        const bool told = ::read(m_Child.readFd, &byte, 1) == 1;
        return Reap() && told && byte == 'f';
    }

    // The holder is killed where it stopped; true once it is gone.
    bool Ends()
    {
        if (m_Child.pid <= 0 || ::kill(m_Child.pid, SIGKILL) != 0)
            return false;
        return Reap();
    }

    // Whether the holder is still there, stopped: it has not ended.
    bool StillStopped() const
    {
        int status = 0;
        return m_Child.pid > 0 && ::waitpid(m_Child.pid, &status, WNOHANG) == 0;
    }

    void End()
    {
        if (m_Child.pid > 0)
            Ends();
    }

private:
    // Stops its filing's process at kStopStep.
    class StopsAtStep : public UProgressNotity
    {
    public:
        explicit StopsAtStep(int fd) : m_nFd(fd) {}
        void OnProgress(int percent) override
        {
            if (percent != kStopStep)
                return;
            const char byte = 's';
            if (::write(m_nFd, &byte, 1) != 1)
                ::_exit(5);
            ::raise(SIGSTOP);
        }
        void OnFinished(int, int, int, int, bool) override {}

    private:
        const int m_nFd;
    };

    bool Reap()
    {
        int status = 0;
        const bool reaped = ::waitpid(m_Child.pid, &status, 0) == m_Child.pid;
        ::close(m_Child.readFd);
        m_Child = piped_child::Child();
        return reaped;
    }

    piped_child::Child m_Child;
};
} // namespace store_test
