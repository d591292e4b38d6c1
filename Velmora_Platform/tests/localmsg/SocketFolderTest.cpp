// Where the launcher's socket lives: in a folder only its user can write
// (the runtime folder, else a 0700 folder of the user's own in the
// temporary folder), so that a name another account takes first in the
// shared temporary folder stops nothing; a folder that is not the user's,
// or that others may write, is refused with a log line naming it and why.

#include "CaptureLogOutput.h"
#include "LocalMessageTestSupport.h"
#include "ScopedEnvironmentVariable.h"
#include "ULocalClient.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace local_message_test;

namespace socket_folder_test
{
constexpr uid_t kOtherUser = 65534;

std::string Euid()
{
    return std::to_string(::geteuid());
}

// Fresh temporary and runtime folders for one case; without a runtime
// folder XDG_RUNTIME_DIR is unset.
class ScopedSocketPlaces
{
public:
    explicit ScopedSocketPlaces(bool withRuntime)
        : m_Tmp("TMPDIR", m_TmpFolder.Path().c_str()),
          m_Runtime("XDG_RUNTIME_DIR", withRuntime ? m_RuntimeFolder.Path().c_str() : nullptr)
    {
    }
    std::string Runtime() const { return m_RuntimeFolder.Path(); }
    // Where every user's launcher once put its socket.
    std::string SharedName() const { return m_TmpFolder.Path() + "/VelmoraDockyard-" + Euid(); }
    // The folder of the user's own in the temporary folder.
    std::string OwnFolder() const { return m_TmpFolder.Path() + "/velmora-" + Euid(); }

private:
    ScopedTempDir m_TmpFolder;
    ScopedTempDir m_RuntimeFolder;
    ScopedEnvironmentVariable m_Tmp;
    ScopedEnvironmentVariable m_Runtime;
};

// A socket that listens at the path until the scope ends.
class ScopedListeningSocket
{
public:
    explicit ScopedListeningSocket(const std::string& path) : m_nFd(BoundSocketAt(path))
    {
        m_bListening = m_nFd >= 0 && ::listen(m_nFd, 4) == 0;
    }
    ~ScopedListeningSocket()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    ScopedListeningSocket(const ScopedListeningSocket&) = delete;
    ScopedListeningSocket& operator=(const ScopedListeningSocket&) = delete;
    bool Listening() const { return m_bListening; }

private:
    int m_nFd;
    bool m_bListening = false;
};

// The launcher listens, a program's key reaches it, and the socket lies in
// `folder`.
void ExpectLauncherAndProgramMeetIn(const std::string& folder)
{
    EXPECT_EQ(std::filesystem::path(SocketPath()).parent_path().string(), folder);
    ScopedLauncherServer server;
    EXPECT_TRUE(server.ListeningEnd()->IsListening());
    QSignalSpy received(server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectedServerTestProgram(received, "Program");
    EXPECT_EQ(received.count(), 1);
}

} // namespace socket_folder_test

using namespace socket_folder_test;

// Another account that takes the launcher's old name in the shared
// temporary folder first, with a listening socket or a plain file, keeps
// nobody from listening: the socket is elsewhere, and the taken name is
// left alone.
TEST(SocketFolder, ANameTakenInTheSharedTemporaryFolderStopsNothing)
{
    for (const bool withRuntime : {true, false})
    {
        for (const bool listeningSocket : {true, false})
        {
            SCOPED_TRACE(std::string(withRuntime ? "runtime folder, " : "no runtime folder, ") +
                         (listeningSocket ? "a listening socket" : "a plain file"));
            ScopedSocketPlaces places(withRuntime);
            std::optional<ScopedListeningSocket> planted;
            if (listeningSocket)
            {
                planted.emplace(places.SharedName());
                ASSERT_TRUE(planted->Listening());
            }
            else
            {
                ASSERT_NO_FATAL_FAILURE(WriteWholeFile(places.SharedName(), "taken first"));
            }
            struct stat before{};
            ASSERT_EQ(::lstat(places.SharedName().c_str(), &before), 0);

            ExpectLauncherAndProgramMeetIn(withRuntime ? places.Runtime() : places.OwnFolder());

            struct stat after{};
            ASSERT_EQ(::lstat(places.SharedName().c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
}

// Without a runtime folder the socket goes to a folder the user's own
// process makes: 0700 whatever the umask, the user's.
TEST(SocketFolder, TheFolderMadeIsTheUsersAlone)
{
    ScopedSocketPlaces places(false);
    {
        ScopedUmask open(0);
        ASSERT_FALSE(ULocalMessage::ServerName().isEmpty());
    }
    struct stat st{};
    ASSERT_EQ(::lstat(places.OwnFolder().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(Octal(st.st_mode), "0700");
    EXPECT_EQ(st.st_uid, ::geteuid());
    ExpectLauncherAndProgramMeetIn(places.OwnFolder());
}

// A runtime folder that is not safe is refused with one line naming it and
// why, and the socket goes to the user's own folder; an own folder that is
// not safe is refused the same way, and then nothing listens and no
// program connects.
TEST(SocketFolder, AFolderOfAnotherUserOrOpenToOthersIsRefused)
{
    enum class Make
    {
        OpenToAll,
        OtherUsers,
        Link
    };
    struct Case
    {
        const char* what;
        bool runtime; // the runtime folder is the one made unsafe
        Make make;
        const char* problem;
    };
    const std::string other = "belongs to user " + std::to_string(kOtherUser) + ", not to user " + Euid();
    const Case cases[] = {
        {"runtime folder open to all", true, Make::OpenToAll, "can be written by other users (mode 0777)"},
        {"runtime folder of another user", true, Make::OtherUsers, other.c_str()},
        {"runtime folder a link", true, Make::Link, "is a symbolic link"},
        {"own folder open to all", false, Make::OpenToAll, "can be written by other users (mode 0777)"},
        {"own folder of another user", false, Make::OtherUsers, other.c_str()},
        {"own folder a link", false, Make::Link, "is a symbolic link"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.make == Make::OtherUsers && ::geteuid() != 0)
        {
            std::printf("skipped \"%s\": only the super-user can give a folder away\n", c.what);
            continue;
        }
        ScopedSocketPlaces places(c.runtime);
        ScopedTempDir elsewhere;
        std::string folder = c.runtime ? places.Runtime() : places.OwnFolder();
        if (c.make == Make::Link)
        {
            std::filesystem::remove(folder);
            ASSERT_EQ(::symlink(elsewhere.Path().c_str(), folder.c_str()), 0);
        }
        else
        {
            std::filesystem::create_directories(folder);
            if (c.make == Make::OpenToAll)
                ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
            else
                ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
        }

        ScopedCaptureLog log;
        if (c.runtime)
        {
            ExpectLauncherAndProgramMeetIn(places.OwnFolder());
        }
        else
        {
            EXPECT_EQ(ULocalMessage::ServerName(), QString());
            ScopedLauncherServer server;
            EXPECT_FALSE(server.ListeningEnd()->IsListening());
            ULocalClient program(QStringLiteral("Program"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return program.FailedAttempts() >= 1; }, kSignalBoundMs));
            EXPECT_EQ(program.SendData(QStringLiteral("UpdateUI")), -1);
        }
        const std::string said = "The local socket folder " + folder + " " + c.problem + ": ";
        int refusals = 0;
        for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
            if (line.text.find("The local socket folder") != std::string::npos)
            {
                ++refusals;
                EXPECT_EQ(line.level, "Error");
                EXPECT_EQ(line.text.rfind(said, 0), 0u) << line.text;
            }
        EXPECT_EQ(refusals, 1);
        // Nothing was put in a refused folder.
        EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() + "/VelmoraDockyard-" + Euid()));
        if (c.make != Make::Link)
        {
            EXPECT_FALSE(std::filesystem::exists(folder + "/VelmoraDockyard-" + Euid()));
            ::chown(folder.c_str(), ::geteuid(), ::getegid());
        }
    }
}
