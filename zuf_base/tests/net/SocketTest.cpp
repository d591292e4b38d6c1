#include "BoundedWait.h"
#include "NetTestSupport.h"
#include "UClientSocket.h"
#include "UServerSocket.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <vector>

using nettest::Connection;
using nettest::ListenOnFreePort;

namespace
{
// Opens the protected checks to the tests.
class ProbeSocket : public UClientSocket
{
public:
    using USocket::GetOptLevel;
    using USocket::GetOptName;
    using USocket::IsIpString;
};

// A port nothing listens on: bound (so no one else takes it) but not
// listening, which refuses connections.
struct ClosedPort
{
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    ClosedPort()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        socklen_t length = sizeof(address);
        ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(handle); }
};
} // namespace

TEST(SocketErrorTest, SystemErrorsMapByMeaning)
{
    const std::vector<std::pair<int, USOCKET_ERROR>> cases = {
        {EINTR, USOCK_INTERRUPTED},        {EFAULT, USOCK_BAD_ADDRESS},       {EINVAL, USOCK_INVALID},
        {EAGAIN, USOCK_WOULD_BLOCK},       {EINPROGRESS, USOCK_IN_PROGRESS},  {EBADF, USOCK_NO_SOCKET},
        {ENOTSOCK, USOCK_NO_SOCKET},       {EMSGSIZE, USOCK_MSG_TOO_LONG},    {EOPNOTSUPP, USOCK_NOT_SUPPORTED},
        {ENETDOWN, USOCK_NETWORK_DOWN},    {EADDRINUSE, USOCK_ADDR_IN_USE},   {EADDRNOTAVAIL, USOCK_ADDR_NOT_AVAILABLE},
        {ECONNABORTED, USOCK_CONN_ABORTED}, {ECONNRESET, USOCK_CONN_RESET},   {EPIPE, USOCK_CONN_RESET},
        {ENOBUFS, USOCK_NO_BUFFER},        {EISCONN, USOCK_ALREADY_CONNECTED}, {ENOTCONN, USOCK_NOT_CONNECTED},
        {ESHUTDOWN, USOCK_SHUT_DOWN},      {ETIMEDOUT, USOCK_TIMED_OUT},      {EHOSTUNREACH, USOCK_HOST_UNREACHABLE},
        {ECONNREFUSED, USOCK_OTHER},       {ENOENT, USOCK_OTHER},
    };
    for (const auto& [system, expected] : cases)
        EXPECT_EQ(USocket::GetSocketError(system), expected) << "errno " << system;
}

TEST(SocketOptionTest, LevelsNamesAndBadArguments)
{
    ProbeSocket socket;
    ASSERT_TRUE(socket.CreateSocket());
    EXPECT_EQ(ProbeSocket::GetOptLevel(SOCK_OPT_LEVEL_SOCKET), SOL_SOCKET);
    EXPECT_EQ(ProbeSocket::GetOptLevel(SOCK_OPT_LEVEL_UNUSED), -1);
    EXPECT_EQ(ProbeSocket::GetOptLevel(static_cast<SOCK_OPT_LEVEL>(7)), -1);
    EXPECT_EQ(ProbeSocket::GetOptName(SOCK_OPT_LEVEL_TCP, SOCK_OPT_DEBUG_OR_NODELAY), TCP_NODELAY);
    EXPECT_EQ(ProbeSocket::GetOptName(SOCK_OPT_LEVEL_SOCKET, static_cast<SOCK_OPT_NAME>(5)), -1);

    int one = 1;
    EXPECT_TRUE(socket.SetSockOpt(SOCK_OPT_LEVEL_SOCKET, SOCK_OPT_KEEPALIVE, &one, sizeof(one)));
    int value = 0;
    socklen_t length = sizeof(value);
    ::getsockopt(static_cast<int>(socket.GetNativeSock()), SOL_SOCKET, SO_KEEPALIVE, &value, &length);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(socket.SetSockOpt(SOCK_OPT_LEVEL_SOCKET, SOCK_OPT_KEEPALIVE, nullptr, 4));
    EXPECT_EQ(socket.GetLastError(), USOCK_INVALID_ARGUMENT);
    EXPECT_FALSE(socket.SetSockOpt(SOCK_OPT_LEVEL_UNUSED, SOCK_OPT_KEEPALIVE, &one, sizeof(one)));
    EXPECT_EQ(socket.GetLastError(), USOCK_INVALID_ARGUMENT);
}

TEST(SocketTest, CreateTwiceKeepsTheFirstHandle)
{
    UClientSocket socket;
    EXPECT_EQ(socket.GetLastError(), USOCK_SETOPT_FAILED);
    ASSERT_TRUE(socket.CreateSocket());
    auto first = socket.GetNativeSock();
    EXPECT_TRUE(socket.CreateSocket());
    EXPECT_EQ(socket.GetLastError(), USOCK_ALREADY_CREATED);
    EXPECT_EQ(socket.GetNativeSock(), first);
}

TEST(SocketTest, IpTextChecks)
{
    ProbeSocket socket;
    EXPECT_TRUE(socket.IsIpString("300.1.1.1"));
    EXPECT_EQ(socket.GetLastError(), USOCK_OK);
    EXPECT_FALSE(socket.IsIpString(UString("localhost")));
    EXPECT_EQ(socket.GetLastError(), USOCK_NOT_IPV4_TEXT);
    EXPECT_EQ(USocket::usock_inet_addr("bad"), 0xFFFFFFFFu);
    char text[16] = {};
    USocket::usock_inet_ntoa(text, USocket::usock_inet_addr("10.1.2.3"));
    EXPECT_STREQ(text, "10.1.2.3");
    EXPECT_EQ(USocket::LoadNetLibrary(), 0);
    EXPECT_EQ(USocket::UnloadNetLibrary(), 0);
}

// Connects that must fail: the code, the state and the handle afterwards.
TEST(SocketConnectTest, FailingConnects)
{
    ClosedPort refused;
    const std::string longHost(64, 'a');
    struct Case
    {
        const char* name;
        std::string host; // empty: the host:port form below
        std::string hostAndPort;
        TRANSFER_BLOCK_TYPE block;
        USOCKET_ERROR error;
        SOCKET_STATE state;
    };
    const std::string port = std::to_string(refused.port);
    const std::vector<Case> cases = {
        {"refused blocking", "127.0.0.1", "", TRANSFER_BLOCKING, USOCK_OTHER, SOCK_STATE_CLOSED},
        {"refused time-limited", "127.0.0.1", "", TRANSFER_TIME_LIMITED, USOCK_OTHER, SOCK_STATE_CLOSED},
        {"refused host:port", "", "127.0.0.1:" + port, TRANSFER_TIME_LIMITED, USOCK_OTHER, SOCK_STATE_CLOSED},
        // Bad dotted text must not become the all-ones broadcast address.
        {"numbers out of range", "300.1.1.1", "", TRANSFER_BLOCKING, USOCK_INVALID_ARGUMENT, SOCK_STATE_NEW},
        {"host:port out of range", "", "300.1.1.1:" + port, TRANSFER_BLOCKING, USOCK_INVALID_ARGUMENT,
         SOCK_STATE_NEW},
        {"name where dotted text is due", "localhost", "", TRANSFER_BLOCKING, USOCK_INVALID_ARGUMENT,
         SOCK_STATE_NEW},
        {"no port", "", "127.0.0.1", TRANSFER_BLOCKING, USOCK_INVALID_ARGUMENT, SOCK_STATE_NEW},
        {"host over 63 characters", "", longHost + ":80", TRANSFER_BLOCKING, USOCK_INVALID_ARGUMENT,
         SOCK_STATE_NEW},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UClientSocket socket;
        ASSERT_TRUE(socket.CreateSocket());
        bool connected = c.host.empty() ? socket.Connect(c.hostAndPort.c_str(), 2, c.block)
                                        : socket.Connect(UString(c.host.c_str()), refused.port, 2, c.block);
        EXPECT_FALSE(connected);
        EXPECT_EQ(socket.GetLastError(), c.error);
        EXPECT_EQ(socket.GetSocketState(), c.state);
        EXPECT_EQ(socket.GetNativeSock() == USocket::kInvalidSocket, c.state == SOCK_STATE_CLOSED);
        if (c.error == USOCK_OTHER)
        {
            EXPECT_EQ(socket.GetRecordedNativeErr(), ECONNREFUSED);
        }
    }
}

TEST(SocketConnectTest, TimeLimitedConnectToAFullBacklogTimesOut)
{
    // A listener with the smallest backlog that never accepts: once its
    // queue is full the system drops further handshakes unanswered.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);

    std::vector<std::unique_ptr<UClientSocket>> queued;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i)
    {
        auto socket = std::make_unique<UClientSocket>();
        ASSERT_TRUE(socket->CreateSocket());
        if (!socket->Connect("127.0.0.1", port, 1, TRANSFER_TIME_LIMITED))
        {
            EXPECT_EQ(socket->GetLastError(), USOCK_TIMED_OUT);
            EXPECT_EQ(socket->GetSocketState(), SOCK_STATE_CLOSED);
            EXPECT_EQ(socket->GetNativeSock(), USocket::kInvalidSocket);
            timedOut = true;
        }
        queued.push_back(std::move(socket));
    }
    EXPECT_TRUE(timedOut);
    ::close(listener);
}

TEST(SocketConnectTest, HostAndPortTextConnectsAndAcceptedSocketRefusesConnect)
{
    UServerSocket server;
    int port = ListenOnFreePort(server);
    UClientSocket client;
    ASSERT_TRUE(client.CreateSocket());
    ASSERT_TRUE(client.Connect(UString(("127.0.0.1:" + std::to_string(port)).c_str()), 2, TRANSFER_TIME_LIMITED));
    EXPECT_EQ(client.GetSocketState(), SOCK_STATE_CONNECTED);
    std::unique_ptr<UClientSocket> accepted(server.WaitForConnect());
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->GetSocketState(), SOCK_STATE_CONNECTED);
    char peer[16] = {};
    accepted->SrcIpAddrFromSocket(peer, false);
    EXPECT_STREQ(peer, "127.0.0.1");

    EXPECT_FALSE(accepted->Connect("127.0.0.1", port, 0, TRANSFER_BLOCKING));
    EXPECT_EQ(accepted->GetLastError(), USOCK_INVALID_ARGUMENT);
    EXPECT_EQ(accepted->GetSocketState(), SOCK_STATE_CONNECTED);
}

TEST(SocketTransferTest, ExactReceiveAcrossSeveralSends)
{
    Connection link;
    int sent = 0;
    ASSERT_TRUE(link.client.Write("hello ", 6, sent, 0, TRANSFER_BLOCKING));
    ASSERT_TRUE(link.client.Write("world", 5, sent, 2, TRANSFER_TIME_LIMITED));
    EXPECT_EQ(sent, 5);
    char buffer[12] = {};
    int received = 0;
    ASSERT_TRUE(link.accepted->DefragmentTCP(buffer, 11, received, 2, TRANSFER_TIME_LIMITED));
    EXPECT_EQ(received, 11);
    EXPECT_STREQ(buffer, "hello world");
}

// A time-limited transfer sets the socket's limit; the next unlimited one
// takes it off again, on the socket as well as in the object.
TEST(SocketTransferTest, UnlimitedTransferClearsAnEarlierTimeLimit)
{
    Connection link;
    auto receiveLimit = [&]
    {
        timeval value{};
        socklen_t length = sizeof(value);
        ::getsockopt(static_cast<int>(link.accepted->GetNativeSock()), SOL_SOCKET, SO_RCVTIMEO, &value, &length);
        return value.tv_sec * 1000 + value.tv_usec / 1000;
    };
    int sent = 0;
    int received = 0;
    char byte = 0;
    ASSERT_TRUE(link.client.Write("ab", 2, sent, 0, TRANSFER_BLOCKING));
    ASSERT_TRUE(link.accepted->Read(&byte, 1, received, 3, TRANSFER_TIME_LIMITED));
    EXPECT_EQ(receiveLimit(), 3000);
    ASSERT_TRUE(link.accepted->Read(&byte, 1, received, 3, TRANSFER_BLOCKING));
    EXPECT_EQ(receiveLimit(), 0);
}

// Receive-side and argument failures, each with its code.
TEST(SocketTransferTest, FailingTransfers)
{
    char buffer[8] = {};
    int count = 0;
    {
        SCOPED_TRACE("peer closed");
        Connection link;
        link.client.Close();
        EXPECT_FALSE(link.accepted->Read(buffer, sizeof(buffer), count, 0, TRANSFER_BLOCKING));
        EXPECT_EQ(link.accepted->GetLastError(), USOCK_PEER_CLOSED);
    }
    {
        SCOPED_TRACE("receive time-out");
        Connection link;
        EXPECT_FALSE(link.accepted->Read(buffer, sizeof(buffer), count, 1, TRANSFER_TIME_LIMITED));
        EXPECT_EQ(link.accepted->GetLastError(), USOCK_TIMED_OUT);
        EXPECT_EQ(link.accepted->GetRecordedNativeErr(), ETIMEDOUT);
    }
    {
        SCOPED_TRACE("nothing queued");
        Connection link;
        EXPECT_TRUE(link.accepted->NetworkDataAvailable(0));
        EXPECT_EQ(link.accepted->GetLastError(), USOCK_TIMED_OUT);
    }
    {
        SCOPED_TRACE("arguments and state");
        Connection link;
        EXPECT_FALSE(link.client.Write(buffer, 0, count, 0, TRANSFER_BLOCKING));
        EXPECT_EQ(link.client.GetLastError(), USOCK_INVALID_ARGUMENT);
        EXPECT_FALSE(link.client.Read(nullptr, 4, count, 0, TRANSFER_BLOCKING));
        EXPECT_EQ(link.client.GetLastError(), USOCK_INVALID_ARGUMENT);
        UClientSocket fresh;
        fresh.CreateSocket();
        EXPECT_FALSE(fresh.Read(buffer, sizeof(buffer), count, 0, TRANSFER_BLOCKING));
        EXPECT_EQ(fresh.GetLastError(), USOCK_WRONG_STATE);
        EXPECT_FALSE(fresh.NetworkDataAvailable(0));
        EXPECT_EQ(fresh.GetLastError(), USOCK_WRONG_STATE);
        UClientSocket none;
        EXPECT_FALSE(none.Write(buffer, 1, count, 0, TRANSFER_BLOCKING));
        EXPECT_EQ(none.GetLastError(), USOCK_NO_SOCKET);
    }
}

TEST(SocketTransferTest, WriteToAClosedPeerFailsWithoutEndingTheProcess)
{
    Connection link;
    link.accepted.reset();
    // The first sends may still be taken by the system; once the peer's
    // reset arrives a send fails instead of raising SIGPIPE.
    std::vector<char> block(65536, 'x');
    int sent = 0;
    bool failed = false;
    for (int i = 0; i < 64 && !failed; ++i)
        failed = !link.client.Write(block.data(), static_cast<int>(block.size()), sent, 2, TRANSFER_TIME_LIMITED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(link.client.GetLastError(), USOCK_CONN_RESET);
}

TEST(ServerSocketTest, UsedPortFailsBindAndStaysNew)
{
    UServerSocket first;
    int port = ListenOnFreePort(first);
    EXPECT_EQ(first.GetSocketState(), SOCK_STATE_LISTENING);
    UServerSocket second;
    ASSERT_TRUE(second.CreateSocket());
    EXPECT_FALSE(second.BindAndListen(port, nettest::Loopback()));
    EXPECT_EQ(second.GetLastError(), USOCK_BIND_FAILED);
    EXPECT_EQ(second.GetSocketState(), SOCK_STATE_NEW);
    EXPECT_FALSE(first.BindAndListen(port, 0));
    EXPECT_EQ(first.GetLastError(), USOCK_WRONG_STATE);
}

TEST(ServerSocketTest, CloseFromAnotherThreadWakesWaitForConnect)
{
    UServerSocket server;
    ListenOnFreePort(server);
    std::promise<void> entering;
    auto waiter = std::async(std::launch::async, [&] {
        entering.set_value();
        return server.WaitForConnect();
    });
    entering.get_future().wait();
    // Blocked in accept or about to be: either way Close must end the wait.
    server.Close();
    UClientSocket* result = synctest::Finish(waiter, "WaitForConnect after Close");
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(server.GetLastError() == USOCK_ACCEPT_FAILED || server.GetLastError() == USOCK_NO_SOCKET);
    EXPECT_EQ(server.GetSocketState(), SOCK_STATE_CLOSED);
    EXPECT_EQ(server.WaitForConnect(), nullptr);
    EXPECT_EQ(server.GetLastError(), USOCK_NO_SOCKET);
}
