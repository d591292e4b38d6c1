#pragma once

// A small NTP server for the client tests, and the private network it runs
// in: a thread of the test enters a network namespace of its own where the
// loopback device is up and holds 192.0.2.1/24 (the client refuses
// 127.0.0.0/8). Nothing leaves the machine.

#include "RunProgram.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

namespace ntptest
{
constexpr const char* kServerAddress = "192.0.2.1";

// Runs body on a new thread inside a fresh network namespace; sockets the
// body makes live there. Returns an empty text, or why the namespace could
// not be made (the body then does not run). The namespace ends with the
// thread.
inline std::string RunInTestNetwork(const std::function<void()>& body)
{
    std::string whyNot;
    std::thread worker([&] {
        if (::unshare(CLONE_NEWNET) != 0)
        {
            whyNot = std::string("cannot make a network namespace: ") + strerror(errno);
            return;
        }
        // Programs started from this thread inherit its namespace.
        if (RunProgram({"ip", "link", "set", "lo", "up"}) != 0 ||
            RunProgram({"ip", "addr", "add", std::string(kServerAddress) + "/24", "dev", "lo"}) != 0)
        {
            whyNot = "cannot configure the namespace's loopback device with ip";
            return;
        }
        body();
    });
    worker.join();
    return whyNot;
}

// How the server answers.
struct ServerBehaviour
{
    int leap = 0;
    int stratum = 1;
    int mode = 4;
    // The originate field is one second off the request's transmit time.
    bool wrongOriginate = false;
    // Received requests are never answered.
    bool silent = false;
    // Seconds between the reference timestamp and the answer (negative: the
    // reference lies ahead).
    int64_t referenceAge = 16;
};

// Answers NTP requests on 192.0.2.1:123 from the machine's real clock. Make
// it on a thread inside the test network.
class NtpTestServer
{
public:
    explicit NtpTestServer(const ServerBehaviour& behaviour) : m_Behaviour(behaviour)
    {
        m_nSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_nStop = ::eventfd(0, EFD_CLOEXEC);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(123);
        inet_pton(AF_INET, kServerAddress, &local.sin_addr);
        m_bReady = m_nSocket >= 0 && m_nStop >= 0 &&
                   ::bind(m_nSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0;
        if (m_bReady)
            m_Thread = std::thread([this] { Serve(); });
    }

    ~NtpTestServer()
    {
        if (m_Thread.joinable())
        {
            const uint64_t one = 1;
            EXPECT_EQ(::write(m_nStop, &one, sizeof(one)), static_cast<ssize_t>(sizeof(one)));
            m_Thread.join();
        }
        if (m_nSocket >= 0)
            ::close(m_nSocket);
        if (m_nStop >= 0)
            ::close(m_nStop);
    }

    NtpTestServer(const NtpTestServer&) = delete;
    NtpTestServer& operator=(const NtpTestServer&) = delete;

    bool Ready() const { return m_bReady; }

private:
    static void PutTimestamp(uint8_t* at, uint64_t value)
    {
        const uint32_t high = htonl(static_cast<uint32_t>(value >> 32));
        const uint32_t low = htonl(static_cast<uint32_t>(value));
        memcpy(at, &high, 4);
        memcpy(at + 4, &low, 4);
    }

    static uint64_t NowAsNtp()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const uint64_t seconds = static_cast<uint64_t>(now.tv_sec) + 2208988800u;
        const uint64_t fraction = (static_cast<uint64_t>(now.tv_nsec) << 32) / 1000000000u;
        return (seconds << 32) | fraction;
    }

    void Serve()
    {
        pollfd waits[2] = {{m_nSocket, POLLIN, 0}, {m_nStop, POLLIN, 0}};
        for (;;)
        {
            if (::poll(waits, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (waits[1].revents != 0)
                return;
            uint8_t request[128];
            sockaddr_in from{};
            socklen_t fromLength = sizeof(from);
            const ssize_t count =
                ::recvfrom(m_nSocket, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (count < 48 || m_Behaviour.silent)
                continue;
            const uint64_t received = NowAsNtp();
            uint8_t reply[48] = {};
            const int version = (request[0] >> 3) & 7;
            reply[0] = static_cast<uint8_t>((m_Behaviour.leap << 6) | (version << 3) | m_Behaviour.mode);
            reply[1] = static_cast<uint8_t>(m_Behaviour.stratum);
            reply[2] = request[2];
            reply[3] = static_cast<uint8_t>(-20);
            const uint32_t rootDispersion = htonl(0x00000100);
            memcpy(reply + 8, &rootDispersion, 4);
            memcpy(reply + 12, "TEST", 4);
            PutTimestamp(reply + 16, received - (static_cast<uint64_t>(m_Behaviour.referenceAge) << 32));
            // The request's transmit time comes back as the originate time.
            memcpy(reply + 24, request + 40, 8);
            if (m_Behaviour.wrongOriginate)
                reply[27] ^= 1;
            PutTimestamp(reply + 32, received);
            PutTimestamp(reply + 40, NowAsNtp());
            ::sendto(m_nSocket, reply, sizeof(reply), 0, reinterpret_cast<const sockaddr*>(&from), fromLength);
        }
    }

    ServerBehaviour m_Behaviour;
    int m_nSocket = -1;
    int m_nStop = -1;
    bool m_bReady = false;
    std::thread m_Thread;
};
} // namespace ntptest
