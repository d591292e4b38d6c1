#pragma once

// A private network for the discovery tests: a network namespace whose
// loopback device is up and holds 192.0.2.1, 198.51.100.1 and 203.0.113.1,
// each in a /24 of its own (so that each answers from itself). Any thread
// may enter it for a scope (a thread's namespace is its own) and goes back
// to the one it came from after; broadcasts there never leave the machine.

#include "RunProgram.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace probetest
{
class TestNetwork
{
public:
    TestNetwork()
    {
        // Made on a thread of its own, which leaves; the open handle keeps
        // the namespace.
        std::thread maker([this] {
            if (::unshare(CLONE_NEWNET) != 0)
            {
                m_WhyNot = std::string("cannot make a network namespace: ") + strerror(errno);
                return;
            }
            if (RunProgram({"ip", "link", "set", "lo", "up"}) != 0)
            {
                m_WhyNot = "cannot bring the namespace's loopback device up with ip";
                return;
            }
            for (const char* address : {"192.0.2.1/24", "198.51.100.1/24", "203.0.113.1/24"})
            {
                if (RunProgram({"ip", "addr", "add", address, "dev", "lo"}) != 0)
                {
                    m_WhyNot = "cannot add the test addresses with ip";
                    return;
                }
            }
            m_nHandle = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
            if (m_nHandle < 0)
                m_WhyNot = "cannot open the namespace";
        });
        maker.join();
    }
    ~TestNetwork()
    {
        if (m_nHandle >= 0)
            ::close(m_nHandle);
    }
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    // Empty when usable, else why not.
    const std::string& WhyNot() const { return m_WhyNot; }
    int Handle() const { return m_nHandle; }

private:
    int m_nHandle = -1;
    std::string m_WhyNot;
};

// The calling thread is inside the network for the scope.
class ScopedEnterNetwork
{
public:
    explicit ScopedEnterNetwork(const TestNetwork& network)
    {
        m_nHome = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        m_bEntered = m_nHome >= 0 && network.Handle() >= 0 && ::setns(network.Handle(), CLONE_NEWNET) == 0;
    }
    ~ScopedEnterNetwork()
    {
        if (m_bEntered && ::setns(m_nHome, CLONE_NEWNET) != 0)
        {
            // A thread that cannot go home must not go on in the test network.
            std::fprintf(stderr, "FAILED: cannot leave the test network: %s\n", strerror(errno));
            std::_Exit(1);
        }
        if (m_nHome >= 0)
            ::close(m_nHome);
    }
    ScopedEnterNetwork(const ScopedEnterNetwork&) = delete;
    ScopedEnterNetwork& operator=(const ScopedEnterNetwork&) = delete;

    bool Entered() const { return m_bEntered; }

private:
    int m_nHome = -1;
    bool m_bEntered = false;
};
} // namespace probetest
