// A program's client: its key as the first text, what it receives, sending
// while not connected, a start before the launcher (an error, then a new
// attempt every 1000 ms until the launcher listens, logged at most once a
// minute), a disconnection that is only logged, and the log lines of each
// step.

#include "CaptureLogOutput.h"
#include "LocalMessageTestSupport.h"
#include "ULocalClient.h"

#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace local_message_test;

namespace
{
QTimer* ReconnectTimerOf(ULocalClient& client)
{
    return client.findChild<QTimer*>();
}

QLocalSocket* ConnectionOf(ULocalClient& client)
{
    return client.findChild<QLocalSocket*>();
}

std::vector<std::string> ClientLogLines(ScopedCaptureLog& log)
{
    std::vector<std::string> lines;
    for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
        lines.push_back(line.level + ": " + line.text);
    return lines;
}

std::string ClientErrorLine(QLocalSocket::LocalSocketError error, const char* key, int attempts)
{
    return "Error: Connect server error. state = " + std::to_string(static_cast<int>(error)) + ", key = " + key +
           ", attempts = " + std::to_string(attempts);
}

// The clients' clock, at a time the test sets, for the test's length.
class ScopedClientClock
{
public:
    ScopedClientClock()
    {
        ULocalClient::SetClockForTesting([this] { return m_nNowMs; });
    }
    ~ScopedClientClock() { ULocalClient::SetClockForTesting(nullptr); }
    void Set(qint64 ms) { m_nNowMs = ms; }

private:
    qint64 m_nNowMs = 0;
};
} // namespace

TEST(LocalClient, SendsItsKeyOnConnectingAndReceivesTexts)
{
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    ScopedCaptureLog log;
    ULocalClient client(QString::fromUtf8("V\xc3\xa4veA"));
    ASSERT_TRUE(WaitForSignals(received, 1));
    EXPECT_EQ(received.at(0).at(0).toString(), QString::fromUtf8("V\xc3\xa4veA"));
    EXPECT_EQ(ClientLogLines(log), std::vector<std::string>{"Info: ConnectSuccess, Key =  V\xc3\xa4veA"});
    EXPECT_FALSE(ReconnectTimerOf(client)->isActive());

    QSignalSpy got(&client, &ULocalClient::SigRecvData);
    client.SendData(QString::fromUtf8(",5,V\xc3\xa4veA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 2));
    EXPECT_EQ(server.Get()->SendData(QString::fromUtf8("V\xc3\xa4veA"), QStringLiteral("Destroy")), 7);
    ASSERT_TRUE(WaitForSignals(got, 1));
    EXPECT_EQ(got.at(0).at(0).toString(), QStringLiteral("Destroy"));
    // A text with a zero character would end early: it is not sent, and
    // the next text is the next the client gets.
    EXPECT_EQ(server.Get()->SendData(QString::fromUtf8("V\xc3\xa4veA"), QString::fromUtf8("FinishOpenPage\0x", 16)),
              -1);
    EXPECT_EQ(server.Get()->SendData(QString::fromUtf8("V\xc3\xa4veA"), QStringLiteral("FinishOpenPage")), 14);
    ASSERT_TRUE(WaitForSignals(got, 2));
    EXPECT_EQ(got.at(1).at(0).toString(), QStringLiteral("FinishOpenPage"));
}

TEST(LocalClient, StartedBeforeTheLauncherItRetriesEverySecondUntilItConnects)
{
    ScopedClientClock clock;
    ScopedCaptureLog log;
    ULocalClient client(QStringLiteral("VaveA"));
    QTimer* timer = ReconnectTimerOf(client);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // Not connected: nothing is sent, nothing kept.
    EXPECT_EQ(client.SendData(QStringLiteral("UpdateUI")), -1);

    // Every failed attempt schedules the next; a second later it is counted,
    // not logged.
    clock.Set(1000);
    client.ReconnectToServer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(client.FailedAttempts(), 2);
    EXPECT_EQ(ClientLogLines(log),
              (std::vector<std::string>{ClientErrorLine(QLocalSocket::ServerNotFoundError, "VaveA", 1)}));

    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    // What the timer's next tick runs.
    clock.Set(2000);
    client.ReconnectToServer();
    EXPECT_FALSE(timer->isActive());
    ASSERT_TRUE(WaitForSignals(received, 1));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("VaveA"));
    EXPECT_EQ(client.FailedAttempts(), 0);
    EXPECT_EQ(ClientLogLines(log), (std::vector<std::string>{
                                       ClientErrorLine(QLocalSocket::ServerNotFoundError, "VaveA", 1),
                                       "Info: ConnectSuccess, Key =  VaveA, after 2 failed attempts",
                                   }));
}

// A launcher that stays away: the first failure is logged, then at most one
// line a minute with the attempts counted so far; a connection ends the run,
// and the next failure is the first of a new one, logged at once.
TEST(LocalClient, RetriesWhileTheLauncherStaysAwayAreLoggedOnceAMinute)
{
    ScopedClientClock clock;
    clock.Set(500);
    ScopedCaptureLog log;
    ULocalClient client(QStringLiteral("VaveA"));
    std::vector<std::string> expected{ClientErrorLine(QLocalSocket::ServerNotFoundError, "VaveA", 1)};
    struct Attempt
    {
        qint64 atMs;
        bool logged;
    } attempts[] = {{1500, false}, {60499, false}, {60500, true}, {60501, false}, {61500, false},
                    {120499, false}, {120500, true}, {300000, true}};
    int count = 1;
    for (const Attempt& attempt : attempts)
    {
        clock.Set(attempt.atMs);
        client.ReconnectToServer();
        ++count;
        if (attempt.logged)
            expected.push_back(ClientErrorLine(QLocalSocket::ServerNotFoundError, "VaveA", count));
        EXPECT_EQ(ClientLogLines(log), expected) << "at " << attempt.atMs << " ms";
        EXPECT_EQ(client.FailedAttempts(), count);
    }

    auto server = std::make_unique<ScopedLauncherServer>();
    QSignalSpy received(server->ListeningEnd(), &QLocalTCPServer::SigRecvData);
    client.ReconnectToServer();
    ASSERT_TRUE(WaitForSignals(received, 1));
    expected.push_back("Info: ConnectSuccess, Key =  VaveA, after " + std::to_string(count) + " failed attempts");
    EXPECT_EQ(ClientLogLines(log), expected);

    // Gone again within the same minute: a new run, its first failure logged.
    QSignalSpy gone(ConnectionOf(client), &QLocalSocket::disconnected);
    server.reset();
    ASSERT_TRUE(WaitForSignals(gone, 1));
    const std::vector<std::string> lines = ClientLogLines(log);
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(lines[expected.size()], ClientErrorLine(QLocalSocket::PeerClosedError, "VaveA", 1));
    EXPECT_EQ(client.FailedAttempts(), 1);
}

TEST(LocalClient, ADisconnectionIsOnlyLogged)
{
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    ULocalClient client(QStringLiteral("VaveA"));
    ASSERT_TRUE(WaitForSignals(received, 1));

    ScopedCaptureLog log;
    ConnectionOf(client)->disconnectFromServer();
    EXPECT_EQ(ClientLogLines(log), std::vector<std::string>{"Error: DisconnectFromServer , Key =  VaveA"});
    EXPECT_FALSE(ReconnectTimerOf(client)->isActive());
    EXPECT_EQ(client.SendData(QStringLiteral("UpdateUI")), -1);
}

TEST(LocalClient, ALauncherThatGoesMakesItTryAgain)
{
    auto server = std::make_unique<ScopedLauncherServer>();
    QSignalSpy received(server->ListeningEnd(), &QLocalTCPServer::SigRecvData);
    ULocalClient client(QStringLiteral("VaveA"));
    ASSERT_TRUE(WaitForSignals(received, 1));

    ScopedCaptureLog log;
    QSignalSpy gone(ConnectionOf(client), &QLocalSocket::disconnected);
    server.reset();
    ASSERT_TRUE(WaitForSignals(gone, 1));
    const std::vector<std::string> lines = ClientLogLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), ClientErrorLine(QLocalSocket::PeerClosedError, "VaveA", 1));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error: DisconnectFromServer , Key =  VaveA"), lines.end());
    EXPECT_TRUE(ReconnectTimerOf(client)->isActive());
}

TEST(LocalClient, AStaleSocketFileIsARefusedAttempt)
{
    ASSERT_TRUE(LeaveStaleSocketFile(SocketPath()));
    ScopedCaptureLog log;
    ULocalClient client(QStringLiteral("VaveA"));
    EXPECT_EQ(ClientLogLines(log),
              std::vector<std::string>{ClientErrorLine(QLocalSocket::ConnectionRefusedError, "VaveA", 1)});
    EXPECT_TRUE(ReconnectTimerOf(client)->isActive());
    ::unlink(SocketPath().c_str());
}
