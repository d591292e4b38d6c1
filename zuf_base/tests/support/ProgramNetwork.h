#pragma once

// A network of the test program's own, for programs whose servers listen on
// fixed loopback ports. Two such programs on one machine (the test runs of
// two checkouts, or a test run beside the user's own workstation) would
// otherwise share the ports: each would stop the other's servers, convert
// on them and read the wrong logs. The main thread enters a new network
// namespace whose loopback device is up, before any test makes a thread;
// every thread and process made from it afterwards is inside, so 127.0.0.1
// and its ports are the program's alone. The network the program came from
// stays reachable, for the tests that check the separation.
//
// Where namespaces are not permitted, the program takes a lock that every
// such program on the machine takes, so that they run one after another; a
// server of a program that takes no lock (a running workstation's) then
// still shares the ports.

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

class ProgramNetwork
{
public:
    // Enters the program's own network on the calling thread, or takes the
    // machine-wide lock "/tmp/<lockName>.lock" where it cannot (blocking
    // until the program holding it ends). Call it once, on the main thread,
    // before the tests start threads or servers.
    static void Enter(const char* lockName)
    {
        State& state = Get();
        if (state.entered || state.lock >= 0)
            return;
        state.machine = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (state.machine < 0)
            state.whyNot = std::string("cannot open the network namespace: ") + std::strerror(errno);
        else if (::unshare(CLONE_NEWNET) != 0)
            state.whyNot = std::string("cannot make a network namespace: ") + std::strerror(errno);
        else if (!LoopbackUp())
        {
            // Half a network is worse than the machine's: go back to it.
            state.whyNot = std::string("cannot bring the namespace's loopback device up: ") + std::strerror(errno);
            if (::setns(state.machine, CLONE_NEWNET) != 0)
            {
                std::fprintf(stderr, "FAILED: cannot go back to the machine's network: %s\n", std::strerror(errno));
                std::_Exit(1);
            }
        }
        else
        {
            state.entered = true;
            return;
        }
        const std::string path = std::string("/tmp/") + lockName + ".lock";
        std::fprintf(stderr, "note: %s; the ports are the machine's, so this program takes %s (waiting while another "
                     "program holds it)\n",
                     state.whyNot.c_str(), path.c_str());
        state.lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (state.lock < 0 || ::flock(state.lock, LOCK_EX) != 0)
            std::fprintf(stderr, "note: cannot take %s: %s\n", path.c_str(), std::strerror(errno));
    }

    // True once the program is in a network of its own.
    static bool Private() { return Get().entered; }
    // Why the program shares the machine's network, when it does.
    static const std::string& WhyNot() { return Get().whyNot; }

    // Runs the body on a thread of the network the program came from (the
    // thread ends with the body, so nothing else leaves the program's
    // network); false, the body not run, when that network cannot be
    // entered. Threads and servers the body starts are out there too.
    static bool OnMachineNetwork(const std::function<void()>& body)
    {
        bool ran = false;
        std::thread outside([&] {
            if (Get().machine >= 0 && ::setns(Get().machine, CLONE_NEWNET) == 0)
            {
                body();
                ran = true;
            }
        });
        outside.join();
        return ran;
    }

private:
    struct State
    {
        bool entered = false;
        int machine = -1;
        int lock = -1;
        std::string whyNot;
    };

    static State& Get()
    {
        static State state;
        return state;
    }

    // A new namespace's loopback device is down; up, it answers on
    // 127.0.0.1 as the machine's does.
    static bool LoopbackUp()
    {
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return false;
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        bool up = ::ioctl(s, SIOCGIFFLAGS, &request) == 0;
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
        up = up && ::ioctl(s, SIOCSIFFLAGS, &request) == 0;
        const int saved = errno;
        ::close(s);
        errno = saved;
        return up;
    }
};
