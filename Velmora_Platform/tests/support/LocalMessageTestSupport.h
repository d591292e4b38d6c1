#pragma once

// What the tests of the launcher's local messages share: a Qt GUI
// application on a chosen platform with a temporary folder and a runtime
// folder of the program's own (the server name is the user's, and the
// socket lives in the runtime folder, so two test programs running at once
// never meet), a recorder of the launcher's signals, and bounded waits on
// Qt signals.

#include "FileTestSupport.h"
#include "QLocalTCPServer.h"
#include "ScopedRuntimeFolder.h"
#include "ULocalClient.h"
#include "ULocalServer.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <cstdio>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace local_message_test
{
// Only reached when the code under test is broken.
constexpr int kSignalBoundMs = 10000;

// The program's Qt application. Made once for the process (Qt allows one);
// TMPDIR and XDG_RUNTIME_DIR point at fresh folders for as long as it
// lives.
class QtLocalMessageEnvironment : public ::testing::Environment
{
public:
    // `platform` names the Qt platform plugin; with `privateXServer` it
    // draws on an X server of the program's own.
    QtLocalMessageEnvironment(const char* platform, bool privateXServer)
        : m_Platform(platform), m_bPrivateXServer(privateXServer)
    {
    }

    void SetUp() override
    {
        if (m_bPrivateXServer)
        {
            m_pXServer = std::make_unique<XvfbServer>();
            ASSERT_FALSE(m_pXServer->Display().empty()) << m_pXServer->Error();
            m_pDisplay = std::make_unique<ScopedEnvironmentVariable>("DISPLAY", m_pXServer->Display().c_str());
        }
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", m_Platform.c_str());
        m_pTempFolder = std::make_unique<ScopedTempDir>();
        m_pTempEnv = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", m_pTempFolder->Path().c_str());
        m_pRuntimeFolder = std::make_unique<ScopedRuntimeFolder>();
        m_pApplication = std::make_unique<QGuiApplication>(m_Argc, m_Argv);
    }

    void TearDown() override
    {
        m_pApplication.reset();
        m_pRuntimeFolder.reset();
        m_pTempEnv.reset();
        m_pTempFolder.reset();
        m_pPlatform.reset();
        m_pDisplay.reset();
        m_pXServer.reset();
    }

private:
    std::string m_Platform;
    bool m_bPrivateXServer;
    std::unique_ptr<XvfbServer> m_pXServer;
    std::unique_ptr<ScopedEnvironmentVariable> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedTempDir> m_pTempFolder;
    std::unique_ptr<ScopedEnvironmentVariable> m_pTempEnv;
    std::unique_ptr<ScopedRuntimeFolder> m_pRuntimeFolder;
    char m_Name[32] = "local_message_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QGuiApplication> m_pApplication;
};

// The socket file of the launcher's server name.
inline std::string SocketPath()
{
    return ULocalMessage::ServerName().toStdString();
}

// Waits until the spy has seen `count` signals in all; false when the bound
// passes first.
inline bool WaitForSignals(QSignalSpy& spy, int count)
{
    while (spy.count() < count)
    {
        if (!spy.wait(kSignalBoundMs))
            return false;
    }
    return true;
}

// The listening end inside the process's launcher server.
inline QLocalTCPServer* ListeningEndOf(ULocalServer* server)
{
    return server->findChild<QLocalTCPServer*>();
}

// Every signal of the launcher's server as one line of text, in order:
// "sigChangeOpenFileInfo(key|path|title)". A window handed out is described
// by its id and deleted, as the launcher's tab would own it.
class ServerSignalRecorder
{
public:
    explicit ServerSignalRecorder(ULocalServer* server)
    {
        QObject::connect(server, &ULocalServer::sigDestroyPage, &m_Context,
                         [this](QString key) { Add("sigDestroyPage(" + key + ")"); });
        QObject::connect(server, &ULocalServer::sigAddPage, &m_Context, [this](QString key, QWindow* window) {
            Add("sigAddPage(" + key + "|" + QString::number(window ? window->winId() : 0) + ")");
            delete window;
        });
        QObject::connect(server, &ULocalServer::sigCancelDestroyPage, &m_Context,
                         [this] { Add(QStringLiteral("sigCancelDestroyPage()")); });
        QObject::connect(server, &ULocalServer::sigCloseFile, &m_Context,
                         [this](QString key) { Add("sigCloseFile(" + key + ")"); });
        QObject::connect(server, &ULocalServer::sigUpdateUI, &m_Context,
                         [this] { Add(QStringLiteral("sigUpdateUI()")); });
        QObject::connect(server, &ULocalServer::sigChangeOpenFileInfo, &m_Context,
                         [this](const QString& key, const QString& path, QString& title) {
                             Add("sigChangeOpenFileInfo(" + key + "|" + path + "|" + title + ")");
                         });
        QObject::connect(server, &ULocalServer::sigReadyExport, &m_Context,
                         [this](QString first) { Add("sigReadyExport(" + first + ")"); });
    }

    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void Add(const QString& line) { m_Lines.push_back(line.toStdString()); }

    QObject m_Context;
    std::vector<std::string> m_Lines;
};

// Releases the process's launcher server at the end of a scope, so that no
// test leaves it (or its socket) to the next.
class ScopedLauncherServer
{
public:
    ScopedLauncherServer() : m_pServer(ULocalServer::GetInstance()) {}
    ~ScopedLauncherServer() { ULocalServer::ReleaseInstance(); }
    ScopedLauncherServer(const ScopedLauncherServer&) = delete;
    ScopedLauncherServer& operator=(const ScopedLauncherServer&) = delete;

    ULocalServer* Get() const { return m_pServer; }
    QLocalTCPServer* ListeningEnd() const { return ListeningEndOf(m_pServer); }

private:
    ULocalServer* m_pServer;
};

// A program connected with its key, whose key has reached the launcher.
inline std::unique_ptr<ULocalClient> ConnectedServerTestProgram(QSignalSpy& received, const char* key)
{
    auto client = std::make_unique<ULocalClient>(QString::fromUtf8(key));
    const int before = received.count();
    if (!WaitForSignals(received, before + 1))
    {
        ADD_FAILURE() << "the key " << key << " never reached the launcher";
        return client;
    }
    EXPECT_EQ(received.last().at(0).toString().toStdString(), key);
    return client;
}

// A Unix socket bound at the path, not listening yet; -1 when it cannot be
// made there.
inline int BoundSocketAt(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Leaves a socket file at the path that nobody listens on, as a launcher
// that crashed does.
inline bool LeaveStaleSocketFile(const std::string& path)
{
    const int fd = BoundSocketAt(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A program's connection written by hand, for texts in exactly the bytes
// and pieces a test wants.
inline std::unique_ptr<QLocalSocket> ConnectRawProgram()
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(ULocalMessage::ServerName(), QIODevice::ReadWrite);
    EXPECT_EQ(socket->state(), QLocalSocket::ConnectedState) << socket->errorString().toStdString();
    return socket;
}
} // namespace local_message_test
