// The launcher's server over the real socket, with programs in this process:
// the signals and registrations each text gives, two programs and a key taken
// over, sending before a page is registered and after its program ended,
// the taking over of a crashed launcher's socket file (never a running
// one's), the socket's mode, and the log line of a failed listen.

#include "LocalMessageTestSupport.h"
#include "CaptureLogOutput.h"
#include "ULocalClient.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace local_message_test;

namespace
{
struct ServerTextCase
{
    const char* text;
    std::vector<std::string> signalLines;
    std::vector<std::string> registered;
    std::vector<std::string> notRegistered;
};

// A program connected with its key, whose key has reached the launcher.
std::unique_ptr<ULocalClient> ConnectedServerTestProgram(QSignalSpy& received, const char* key)
{
    auto client = std::make_unique<ULocalClient>(QString::fromUtf8(key));
    const int before = received.count();
    EXPECT_TRUE(WaitForSignals(received, before + 1));
    EXPECT_EQ(received.last().at(0).toString().toStdString(), key);
    return client;
}

// The server-side end of the only connection the launcher has accepted.
QLocalSocket* AcceptedConnectionOf(ULocalServer* server)
{
    const QList<QLocalSocket*> sockets = server->findChildren<QLocalSocket*>();
    EXPECT_EQ(sockets.size(), 1);
    return sockets.isEmpty() ? nullptr : sockets.first();
}

} // namespace

TEST(LocalServer, EachTextGivesItsSignalsAndRegistrations)
{
    const std::vector<ServerTextCase> cases = {
        // The offscreen platform wraps no window: a page is registered but
        // not added (the window case runs under an X server).
        {",4711,VaveA,WID", {}, {"VaveA"}, {}},
        {"VaveA,CAN_DESTROY", {"sigDestroyPage(VaveA)"}, {}, {"VaveA"}},
        {"VaveA,CANCEL_DESTROY", {"sigCancelDestroyPage()"}, {}, {"VaveA"}},
        {",VaveA,Start failed.", {"sigCloseFile(VaveA)"}, {}, {"VaveA"}},
        {"Start failed.", {"sigCloseFile()"}, {}, {}},
        {"UpdateUI", {"sigUpdateUI()"}, {}, {}},
        {"SaveAs,VaveA,D:\\x\\a.vave,a,3", {"sigChangeOpenFileInfo(VaveA|D:\\x\\a.vave|a)", "sigUpdateUI()"}, {}, {}},
        {"SaveAs,VaveA,,New title,3", {"sigChangeOpenFileInfo(VaveA||New title)", "sigUpdateUI()"}, {}, {}},
        {"SaveAs,VaveA", {"sigChangeOpenFileInfo(VaveA||)", "sigUpdateUI()"}, {}, {}},
        {"SaveAs", {"sigChangeOpenFileInfo(||)", "sigUpdateUI()"}, {}, {}},
        // Words in a save-as's path or name only retitle.
        {"SaveAs,VaveA,/r/x CAN_DESTROY.vave,WIDE,3",
         {"sigChangeOpenFileInfo(VaveA|/r/x CAN_DESTROY.vave|WIDE)", "sigUpdateUI()"}, {}, {"VaveA"}},
        {"SaveAs,VaveA,/r/Start failed.,x CANCEL_DESTROY,3",
         {"sigChangeOpenFileInfo(VaveA|/r/Start failed.|x CANCEL_DESTROY)", "sigUpdateUI()"}, {}, {}},
        {"7,-1,ReadyExport", {"sigReadyExport(7)"}, {"-1"}, {}},
        {"ReadyExport", {}, {}, {}},
        {"VaveWID,CAN_DESTROY", {}, {}, {"VaveWID"}},
        {"WIDE,4711,VaveA,x", {}, {}, {"VaveA"}},
        {",4711,VaveA,WID,", {}, {}, {"VaveA"}},
        {"CAN_DESTROY,UpdateUI", {"sigDestroyPage(CAN_DESTROY)"}, {}, {}},
        {"x,UpdateUI,SaveAs", {"sigUpdateUI()"}, {}, {}},
        {"V\xc3\xa4ve,CAN_DESTROY", {"sigDestroyPage(V\xc3\xa4ve)"}, {}, {}},
        {",4711,V\xc3\xa4ve,WID", {}, {"V\xc3\xa4ve"}, {"Vave"}},
        {"nothing to see", {}, {}, {}},
    };
    for (const ServerTextCase& c : cases)
    {
        ScopedLauncherServer server;
        ServerSignalRecorder recorder(server.Get());
        QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
        auto program = ConnectedServerTestProgram(received, "Program");
        EXPECT_EQ(program->SendData(QString::fromUtf8(c.text)), static_cast<qint64>(std::strlen(c.text)));
        ASSERT_TRUE(WaitForSignals(received, 2)) << c.text;
        EXPECT_EQ(received.last().at(0).toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(recorder.Lines(), c.signalLines) << c.text;
        for (const std::string& key : c.registered)
        {
            EXPECT_TRUE(server.ListeningEnd()->HasRecvSocket(QString::fromStdString(key))) << c.text << " " << key;
        }
        for (const std::string& key : c.notRegistered)
        {
            EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QString::fromStdString(key))) << c.text << " " << key;
        }
        // The program's own key never registers it.
        EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("Program"))) << c.text;
    }
}

TEST(LocalServer, ReadEndsAtAZeroByteAndTextsReadTogetherAreOne)
{
    ScopedLauncherServer server;
    ServerSignalRecorder recorder(server.Get());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectRawProgram();
    program->write(QByteArray("VaveA,CAN_DESTROY\0,4711,VaveB,WID", 34));
    ASSERT_TRUE(WaitForSignals(received, 1));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("VaveA,CAN_DESTROY"));
    EXPECT_EQ(recorder.Lines(), std::vector<std::string>{"sigDestroyPage(VaveA)"});
    EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveB")));

    // Two writes before the launcher reads: one text.
    program->write("VaveA");
    program->write(",7,-1,ReadyExport");
    ASSERT_TRUE(WaitForSignals(received, 2));
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral("VaveA,7,-1,ReadyExport"));
    // Four fields: no export registration, and the signal takes field 1.
    EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("-1")));
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"sigDestroyPage(VaveA)", "sigReadyExport(VaveA)"}));
}

TEST(LocalServer, SendingReachesTheLatestConnectionOfAKey)
{
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto first = ConnectedServerTestProgram(received, "First");
    QSignalSpy firstGot(first.get(), &ULocalClient::SigRecvData);

    // Before its page text no program is reachable under the key.
    EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveA")));
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("Destroy")), -1);

    first->SendData(QStringLiteral(",11,VaveA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 2));
    first->SendData(QStringLiteral(",11,OnlyFirst,WID"));
    ASSERT_TRUE(WaitForSignals(received, 3));
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("Destroy")), 7);
    ASSERT_TRUE(WaitForSignals(firstGot, 1));
    EXPECT_EQ(firstGot.at(0).at(0).toString(), QStringLiteral("Destroy"));

    auto second = ConnectedServerTestProgram(received, "Second");
    QSignalSpy secondGot(second.get(), &ULocalClient::SigRecvData);
    second->SendData(QStringLiteral(",12,VaveA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 5));
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("FinishOpenPage")), 14);
    ASSERT_TRUE(WaitForSignals(secondGot, 1));
    EXPECT_EQ(secondGot.at(0).at(0).toString(), QStringLiteral("FinishOpenPage"));

    // The first program is still reachable under its other key, and got
    // nothing in between: a text sent to it earlier would arrive first.
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("OnlyFirst"), QStringLiteral("ExportStart,3,/x/a")), 18);
    ASSERT_TRUE(WaitForSignals(firstGot, 2));
    EXPECT_EQ(firstGot.at(1).at(0).toString(), QStringLiteral("ExportStart,3,/x/a"));
    EXPECT_EQ(secondGot.count(), 1);
}

TEST(LocalServer, SendingToAProgramThatEndedFails)
{
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    program->SendData(QStringLiteral(",11,VaveA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 2));
    QLocalSocket* accepted = AcceptedConnectionOf(server.Get());
    ASSERT_NE(accepted, nullptr);
    QSignalSpy gone(accepted, &QLocalSocket::disconnected);

    program.reset();
    ASSERT_TRUE(WaitForSignals(gone, 1));
    // The registration stays, but nothing can be sent any more.
    EXPECT_TRUE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveA")));
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("Destroy")), -1);
}

TEST(LocalServer, SocketIsOpenToItsOwnUserOnly)
{
    ScopedLauncherServer server;
    auto* listening = server.ListeningEnd()->findChild<QLocalServer*>();
    ASSERT_NE(listening, nullptr);
    EXPECT_TRUE(listening->isListening());
    struct stat st{};
    ASSERT_EQ(::stat(SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(Octal(st.st_mode), "0700");
    EXPECT_EQ(st.st_uid, ::getuid());
}

TEST(LocalServer, ReleaseClosesTheSocketAndANewServerListensAgain)
{
    {
        ScopedLauncherServer server;
        EXPECT_EQ(ULocalServer::GetInstance(), server.Get());
    }
    EXPECT_FALSE(FileExists(SocketPath()));
    ScopedLauncherServer again;
    QSignalSpy received(again.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    EXPECT_EQ(received.count(), 1);
}

TEST(LocalServer, CrashedLaunchersSocketIsTakenOver)
{
    ASSERT_TRUE(LeaveStaleSocketFile(SocketPath()));
    ScopedCaptureLog log;
    ScopedLauncherServer server;
    EXPECT_TRUE(server.ListeningEnd()->findChild<QLocalServer*>()->isListening());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    EXPECT_EQ(received.count(), 1);
    for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
    {
        EXPECT_NE(line.level, "Error") << line.text;
    }
}

TEST(LocalServer, RunningLaunchersSocketIsNeverTakenOver)
{
    QLocalTCPServer running;
    struct stat before{};
    ASSERT_EQ(::stat(SocketPath().c_str(), &before), 0);
    QSignalSpy runningGot(&running, &QLocalTCPServer::SigRecvData);

    ScopedCaptureLog log;
    {
        ScopedLauncherServer second;
        EXPECT_FALSE(second.ListeningEnd()->findChild<QLocalServer*>()->isListening());
        const std::vector<CapturedLine> lines = log.LinesOf(ULocalMessage::LoggerName);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].text, "local server listen error. has listen VelmoraDockyard ");

        struct stat after{};
        ASSERT_EQ(::stat(SocketPath().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        // Programs still reach the running launcher.
        auto program = ConnectedServerTestProgram(runningGot, "Program");
        EXPECT_EQ(runningGot.count(), 1);
    }
    // The failed server took nothing with it when it went.
    EXPECT_TRUE(FileExists(SocketPath()));
}
