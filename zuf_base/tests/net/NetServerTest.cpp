#include "BoundedWait.h"
#include "NetTestSupport.h"
#include "UClientSocket.h"
#include "UNetServerParallel.h"
#include "UServerSocket.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Records what its handlers see; a handler either waits at a gate or reads
// its connection until the read fails.
class RecordingServer : public UNetServerParallel
{
public:
    enum class Mode
    {
        WaitAtGate,
        ReadUntilFailure
    };

    RecordingServer(int poolSize, Mode mode) : UNetServerParallel(poolSize), m_mode(mode) {}
    ~RecordingServer() override { Stop(); }

    int Port() const
    {
        int port = 0;
        uint32_t address = 0;
        GetServerSocket()->GetSockName(port, address);
        return port;
    }

    std::promise<void> gate;
    std::shared_future<void> gateOpen = gate.get_future().share();
    std::atomic<int> entered{0};
    std::atomic<int> returned{0};
    std::atomic<int> busy{0};
    std::atomic<int> readError{-1};
    std::mutex lock;
    std::vector<std::string> threadNames;

protected:
    void Response(UClientSocket* connection) override
    {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        {
            std::lock_guard<std::mutex> guard(lock);
            threadNames.emplace_back(name);
        }
        ++entered;
        if (m_mode == Mode::WaitAtGate)
            gateOpen.wait();
        else
        {
            char buffer[16];
            int count = 0;
            while (connection->Read(buffer, sizeof(buffer), count, 0, TRANSFER_BLOCKING))
            {
            }
            readError = connection->GetLastError();
        }
        ++returned;
    }
    void ResponseBusy(UClientSocket*) override { ++busy; }

private:
    Mode m_mode;
};

std::unique_ptr<UClientSocket> ConnectTo(int port)
{
    auto client = std::make_unique<UClientSocket>();
    EXPECT_TRUE(client->CreateSocket());
    EXPECT_TRUE(client->Connect("127.0.0.1", port, 2, TRANSFER_TIME_LIMITED));
    return client;
}

// True when the server closed the connection (the read sees the end).
bool ClosedByServer(UClientSocket& client)
{
    char byte = 0;
    int count = 0;
    return !client.Read(&byte, 1, count, 0, TRANSFER_BLOCKING) && client.GetLastError() == USOCK_PEER_CLOSED;
}
} // namespace

TEST(NetServerTest, StartTwiceStopTwice)
{
    RecordingServer server(1, RecordingServer::Mode::WaitAtGate);
    EXPECT_EQ(server.GetState(), 0);
    ASSERT_TRUE(server.Start(0, nettest::Loopback()));
    UServerSocket* socket = server.GetServerSocket();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->GetSocketState(), SOCK_STATE_LISTENING);
    EXPECT_TRUE(server.Start(0, nettest::Loopback()));
    EXPECT_EQ(server.GetServerSocket(), socket);
    EXPECT_EQ(server.GetState(), 1);
    server.Stop();
    EXPECT_EQ(server.GetState(), 0);
    EXPECT_EQ(server.GetServerSocket(), nullptr);
    server.Stop();
    EXPECT_EQ(server.GetState(), 0);
    // A stopped server starts again on a new socket.
    EXPECT_TRUE(server.Start(0, nettest::Loopback()));
    EXPECT_EQ(server.GetState(), 1);
}

TEST(NetServerTest, FailedStartKeepsItsSocketForTheNextAttempt)
{
    UServerSocket holder;
    int used = nettest::ListenOnFreePort(holder);
    RecordingServer server(1, RecordingServer::Mode::WaitAtGate);
    EXPECT_FALSE(server.Start(used, nettest::Loopback()));
    EXPECT_EQ(server.GetState(), 0);
    UServerSocket* socket = server.GetServerSocket();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->GetLastError(), USOCK_BIND_FAILED);
    EXPECT_TRUE(server.Start(0, nettest::Loopback()));
    EXPECT_EQ(server.GetServerSocket(), socket);
}

TEST(NetServerTest, BusyPoolHandsTheClientToResponseBusyThenReusesTheSlot)
{
    RecordingServer server(1, RecordingServer::Mode::WaitAtGate);
    ASSERT_TRUE(server.Start(0, nettest::Loopback()));
    int port = server.Port();

    auto first = ConnectTo(port);
    synctest::WaitUntil([&] { return server.entered == 1; }, "first client served");
    auto second = ConnectTo(port);
    EXPECT_TRUE(ClosedByServer(*second));
    EXPECT_EQ(server.busy, 1);

    server.gate.set_value();
    EXPECT_TRUE(ClosedByServer(*first));
    // The finished thread is reclaimed when its slot is next asked for; a
    // client that comes before the thread has quite ended is turned away, so
    // try until one is served.
    synctest::WaitUntil(
        [&] {
            auto next = ConnectTo(port);
            return ClosedByServer(*next) && server.entered == 2;
        },
        "a later client served");
    server.Stop();
    std::lock_guard<std::mutex> guard(server.lock);
    ASSERT_EQ(server.threadNames.size(), 2u);
    EXPECT_EQ(server.threadNames[0], "UResPonseThread");
    EXPECT_EQ(server.threadNames[1], "UResPonseThread");
}

TEST(NetServerTest, StopClosesTheConnectionOfABlockedHandler)
{
    RecordingServer server(2, RecordingServer::Mode::ReadUntilFailure);
    ASSERT_TRUE(server.Start(0, nettest::Loopback()));
    auto client = ConnectTo(server.Port());
    synctest::WaitUntil([&] { return server.entered == 1; }, "handler reading");
    auto stopping = std::async(std::launch::async, [&] { server.Stop(); });
    synctest::Finish(stopping, "Stop with a blocked handler");
    EXPECT_EQ(server.returned, 1);
    EXPECT_NE(server.readError, -1);
    EXPECT_NE(server.readError, USOCK_OK);
    EXPECT_TRUE(ClosedByServer(*client));
}

TEST(NetServerTest, DestroyingARunningServerStopsIt)
{
    int port = 0;
    {
        RecordingServer server(1, RecordingServer::Mode::ReadUntilFailure);
        ASSERT_TRUE(server.Start(0, nettest::Loopback()));
        port = server.Port();
        auto client = ConnectTo(port);
        synctest::WaitUntil([&] { return server.entered == 1; }, "handler reading");
    }
    UClientSocket late;
    ASSERT_TRUE(late.CreateSocket());
    EXPECT_FALSE(late.Connect("127.0.0.1", port, 2, TRANSFER_TIME_LIMITED));
}
