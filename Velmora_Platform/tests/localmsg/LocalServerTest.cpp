// The launcher's server over the real socket, with programs in this process:
// the signals and registrations each text gives, two programs and a key taken
// over, sending before a page is registered and after its program ended,
// the taking over of a crashed launcher's socket file (never a running
// one's), the socket's mode, and the log line of a failed listen.

#include "LocalMessageTestSupport.h"
#include "CaptureLogOutput.h"
#include "ULocalClient.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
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

// Texts that arrive in one read are each handled, and a text that arrives
// in pieces is handled once whole.
TEST(LocalServer, EveryTextIsHandledHoweverTheReadsCutThem)
{
    ScopedLauncherServer server;
    ServerSignalRecorder recorder(server.Get());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectRawProgram();
    // Two texts in one write, as a launcher's "FinishOpenPage" and
    // "Destroy" can reach a program in one read.
    program->write(ULocalMessage::Encode(QStringLiteral("VaveA,CAN_DESTROY")) +
                   ULocalMessage::Encode(QStringLiteral(",4711,VaveB,WID")));
    ASSERT_TRUE(WaitForSignals(received, 2));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("VaveA,CAN_DESTROY"));
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral(",4711,VaveB,WID"));
    EXPECT_EQ(recorder.Lines(), std::vector<std::string>{"sigDestroyPage(VaveA)"});
    EXPECT_TRUE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveB")));

    // One text in pieces: nothing until its end has arrived.
    QLocalSocket* accepted = AcceptedConnectionOf(server.Get());
    ASSERT_NE(accepted, nullptr);
    QSignalSpy read(accepted, &QLocalSocket::readyRead);
    const QByteArray save = ULocalMessage::Encode(QStringLiteral("SaveAs,VaveB,/r/a.vave,a,1"));
    program->write(save.left(9));
    program->flush();
    // The launcher has read the piece (its reader runs before the spy).
    ASSERT_TRUE(WaitForSignals(read, 1));
    EXPECT_EQ(accepted->bytesAvailable(), 0);
    EXPECT_EQ(received.count(), 2);
    program->write(save.mid(9));
    ASSERT_TRUE(WaitForSignals(received, 3));
    EXPECT_EQ(received.at(2).at(0).toString(), QStringLiteral("SaveAs,VaveB,/r/a.vave,a,1"));
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"sigDestroyPage(VaveA)",
                                                          "sigChangeOpenFileInfo(VaveB|/r/a.vave|a)", "sigUpdateUI()"}));
}

// The launcher's texts reach the program one by one, even when one read
// delivers them together.
TEST(LocalServer, AProgramGetsEachTextTheLauncherSends)
{
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    QSignalSpy got(program.get(), &ULocalClient::SigRecvData);
    program->SendData(QStringLiteral(",11,VaveA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 2));
    // Both written before the program reads.
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("FinishOpenPage")), 14);
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QStringLiteral("Destroy")), 7);
    ASSERT_TRUE(WaitForSignals(got, 2));
    EXPECT_EQ(got.at(0).at(0).toString(), QStringLiteral("FinishOpenPage"));
    EXPECT_EQ(got.at(1).at(0).toString(), QStringLiteral("Destroy"));
    // A text that cannot be ended is not sent.
    EXPECT_EQ(server.Get()->SendData(QStringLiteral("VaveA"), QString::fromLatin1("Dest\0roy", 8)), -1);
    EXPECT_EQ(program->SendData(QString::fromLatin1("Up\0dateUI", 9)), -1);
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
    // The user's own name: another user's launcher has a socket of its own.
    EXPECT_EQ(std::filesystem::path(SocketPath()).filename().string(),
              "VelmoraDockyard-" + std::to_string(::geteuid()));
}

// A program talks to its own user's launcher only: a server under the
// name all users once shared, or under another user's name, hears nothing.
TEST(LocalServer, AServerOfAnotherNameReceivesNothing)
{
    const QString others[] = {QStringLiteral("VelmoraDockyard"),
                              QStringLiteral("VelmoraDockyard-%1").arg(::geteuid() + 1)};
    std::vector<std::unique_ptr<QLocalServer>> strangers;
    int strangerConnections = 0;
    for (const QString& name : others)
    {
        auto stranger = std::make_unique<QLocalServer>();
        ASSERT_TRUE(stranger->listen(name)) << name.toStdString();
        QObject::connect(stranger.get(), &QLocalServer::newConnection, [&] { ++strangerConnections; });
        strangers.push_back(std::move(stranger));
    }
    ScopedLauncherServer server;
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    QCoreApplication::processEvents();
    EXPECT_EQ(strangerConnections, 0);
    for (const auto& stranger : strangers)
    {
        EXPECT_FALSE(stranger->hasPendingConnections());
    }
}

namespace
{
// A process of another user (nobody) at the other end of a socket, as only
// the super-user can make one here: the child takes the user before it
// listens or connects, so the kernel reports it as the peer.
constexpr uid_t kNobody = 65534;

// Waits for a byte from the child, or its end; false on its end.
bool ReadByte(int fd)
{
    char byte = 0;
    for (;;)
    {
        const ssize_t got = ::read(fd, &byte, 1);
        if (got == 1)
            return true;
        if (got == 0 || errno != EINTR)
            return false;
    }
}

// A file's mode changed for a scope.
class ScopedMode
{
public:
    ScopedMode(std::string path, mode_t mode) : m_strPath(std::move(path))
    {
        struct stat st{};
        m_bChanged = ::stat(m_strPath.c_str(), &st) == 0 && ::chmod(m_strPath.c_str(), mode) == 0;
        m_Mode = st.st_mode & 07777;
        EXPECT_TRUE(m_bChanged) << m_strPath;
    }
    ~ScopedMode()
    {
        if (m_bChanged)
            ::chmod(m_strPath.c_str(), m_Mode);
    }
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;

private:
    std::string m_strPath;
    mode_t m_Mode = 0;
    bool m_bChanged = false;
};

// A forked child that is ended and reaped, and a socket file that is
// removed, when the test leaves early.
class ScopedPeer
{
public:
    explicit ScopedPeer(std::string path) : m_strPath(std::move(path)) {}
    ~ScopedPeer()
    {
        if (m_nChild > 0)
        {
            ::kill(m_nChild, SIGKILL);
            ::waitpid(m_nChild, nullptr, 0);
        }
        if (m_bRemove)
            ::unlink(m_strPath.c_str());
    }
    ScopedPeer(const ScopedPeer&) = delete;
    ScopedPeer& operator=(const ScopedPeer&) = delete;

    void SetChild(pid_t child) { m_nChild = child; }
    void RemoveFile() { m_bRemove = true; }
    // Reaps the child once it has ended by itself; its status.
    bool Reaped(int& status)
    {
        if (m_nChild <= 0 || ::waitpid(m_nChild, &status, WNOHANG) != m_nChild)
            return false;
        m_nChild = 0;
        return true;
    }
    bool Wait(int& status)
    {
        if (m_nChild <= 0 || ::waitpid(m_nChild, &status, 0) != m_nChild)
            return false;
        m_nChild = 0;
        return true;
    }

private:
    std::string m_strPath;
    pid_t m_nChild = 0;
    bool m_bRemove = false;
};

// The child of a fork: only calls that are safe there.
[[noreturn]] void ServeAsNobody(int listening, int report)
{
    if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0 ||
        ::listen(listening, 1) != 0)
        ::_exit(2);
    char ready = 'l';
    if (::write(report, &ready, 1) != 1)
        ::_exit(3);
    const int peer = ::accept(listening, nullptr, nullptr);
    if (peer < 0)
        ::_exit(4);
    // Whatever the client sends before it leaves goes back to the test.
    char bytes[256];
    for (;;)
    {
        const ssize_t got = ::read(peer, bytes, sizeof(bytes));
        if (got <= 0)
            break;
        if (::write(report, bytes, static_cast<size_t>(got)) != got)
            ::_exit(5);
    }
    ::_exit(0);
}
} // namespace

// A server that runs as another user under this user's name (a file left
// there, or one the super-user passes) gets no key and no text: the client
// leaves it and tries again later.
TEST(LocalServer, AProgramLeavesAServerOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can run a peer of another user";
    const std::string path = SocketPath();
    ScopedPeer peer(path);
    const int listening = BoundSocketAt(path);
    ASSERT_GE(listening, 0);
    peer.RemoveFile();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(report[0]);
        ServeAsNobody(listening, report[1]);
    }
    peer.SetChild(child);
    ::close(listening);
    ::close(report[1]);
    ASSERT_TRUE(ReadByte(report[0])) << "the peer did not listen";

    ScopedCaptureLog log;
    {
        ULocalClient program(QStringLiteral("Program"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.FailedAttempts() >= 1; }, kSignalBoundMs));
        EXPECT_EQ(program.SendData(QStringLiteral("UpdateUI")), -1);
        bool leftLogged = false;
        for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
            leftLogged = leftLogged || line.text.find("runs as another user") != std::string::npos;
        EXPECT_TRUE(leftLogged);
    }
    // The peer saw the connection end with nothing sent.
    std::string sent;
    char bytes[256];
    for (ssize_t got; (got = ::read(report[0], bytes, sizeof(bytes))) > 0;)
        sent.append(bytes, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ASSERT_TRUE(peer.Wait(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(sent, "");
}

// A connection of another user, which only a file mode the super-user
// passes lets in, is closed before anything it sends is read.
TEST(LocalServer, AConnectionOfAnotherUserIsClosedUnread)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can run a peer of another user";
    ScopedLauncherServer server;
    ServerSignalRecorder recorder(server.Get());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    // Open to all, so that the other user can connect at all.
    const std::string path = SocketPath();
    ScopedMode folderOpen(std::filesystem::path(path).parent_path().string(), 0711);
    ScopedMode socketOpen(path, 0777);
    ScopedPeer peer(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(2);
        static const char texts[] = ",4711,Stranger,WID\0UpdateUI\0";
        if (::write(fd, texts, sizeof(texts) - 1) != static_cast<ssize_t>(sizeof(texts) - 1))
            ::_exit(3);
        // Held open until the launcher closes it (a reset, as its texts
        // were never read).
        char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        ::_exit(got <= 0 ? 0 : 4);
    }
    peer.SetChild(child);
    int status = 0;
    // The child ends once the launcher has closed its connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Reaped(status); }, kSignalBoundMs));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    QCoreApplication::processEvents();
    EXPECT_EQ(received.count(), 0);
    EXPECT_TRUE(recorder.Lines().empty());
    EXPECT_FALSE(server.ListeningEnd()->HasRecvSocket(QStringLiteral("Stranger")));
    // The launcher's own user is still served.
    auto program = ConnectedServerTestProgram(received, "Program");
    EXPECT_EQ(received.count(), 1);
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
        EXPECT_EQ(lines[0].text, "local server does not listen: another launcher listens on " +
                                     ULocalMessage::ServerName().toStdString());
        EXPECT_EQ(second.Get()->WhyNotListening(), "another launcher listens on " + ULocalMessage::ServerName());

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
