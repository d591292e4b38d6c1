// The launcher's server on a run-time folder whose disk is full, a real
// small file system in the test program's own mount namespace: its socket,
// made in a new folder beside its name, cannot be made; the server says so
// in the system's words, naming the folder, and listens once it is tried
// again after room is made.

#include "LocalMessageTestSupport.h"
#include "CaptureLogOutput.h"
#include "ScopedEnvironmentVariable.h"
#include "SmallDisk.h"
#include "ULocalClient.h"
#include "ULocalServer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Taken before the program has a second thread.
const bool kFullDiskServerNamespace = small_disk::TakeMountNamespace();
} // namespace

TEST(LocalServerOnAFullDisk, SaysTheDiskIsFullAndListensWhenTriedAgainAfterRoomIsMade)
{
    ScopedTempDir top;
    small_disk::ScopedSmallDisk disk(top.Path() + "/run", 1u << 20, 64);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", disk.Folder().c_str());
    ASSERT_TRUE(disk.Fill());
    ASSERT_GT(disk.FillInodes(), 0);
    const QString folder = QString::fromStdString(disk.Folder());
    const QString name = ULocalMessage::ServerName();
    ASSERT_EQ(name, folder + "/" + ULocalMessage::SocketName());

    ScopedCaptureLog log;
    local_message_test::ScopedLauncherServer server;
    EXPECT_FALSE(server.Get()->IsListening());
    const QString why = server.Get()->WhyNotListening();
    EXPECT_TRUE(why.startsWith("the disk of " + folder + " is full (listening on " + name + ": ")) << why.toStdString();
    EXPECT_TRUE(why.endsWith(": QLocalServer::listen: No space left on device)")) << why.toStdString();
    bool said = false;
    for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
        said = said || (line.level == "Error" && line.text == "local server does not listen: " + why.toStdString());
    EXPECT_TRUE(said);
    EXPECT_FALSE(server.Get()->ListenAgain()) << "the disk is still full";

    ASSERT_TRUE(disk.Unfill());
    std::filesystem::remove_all(disk.Folder() + "/inodes");
    EXPECT_TRUE(server.Get()->ListenAgain());
    EXPECT_TRUE(server.Get()->IsListening());
    EXPECT_TRUE(server.Get()->WhyNotListening().isEmpty());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = local_message_test::ConnectedServerTestProgram(received, "Program");
    EXPECT_EQ(received.count(), 1);
}
