// Where the launcher's socket lives: in a folder only its user can write
// (the runtime folder, else a 0700 folder in the user's own home), so that
// nothing another account makes first in the shared temporary folder keeps
// the launcher from listening; a folder that is not the user's, that others
// may write, or whose socket path would not fit a socket address is refused
// with a log line naming it and why.

#include "CaptureLogOutput.h"
#include "LocalMessageTestSupport.h"
#include "ScopedEnvironmentVariable.h"
#include "ULocalClient.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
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

// Fresh temporary, runtime and home folders for one case. Without a runtime
// folder XDG_RUNTIME_DIR is unset.
class ScopedSocketPlaces
{
public:
    explicit ScopedSocketPlaces(bool withRuntime)
        : m_Tmp("TMPDIR", m_TmpFolder.Path().c_str()),
          m_Runtime("XDG_RUNTIME_DIR", withRuntime ? m_RuntimeFolder.Path().c_str() : nullptr),
          m_Home("HOME", m_HomeFolder.Path().c_str())
    {
    }
    std::string Tmp() const { return m_TmpFolder.Path(); }
    std::string Runtime() const { return m_RuntimeFolder.Path(); }
    std::string Home() const { return m_HomeFolder.Path(); }
    // The folder of the user's own in the home.
    std::string HomeFolder() const { return Home() + "/" + ULocalMessage::HomeSocketFolderName; }

private:
    ScopedTempDir m_TmpFolder;
    ScopedTempDir m_RuntimeFolder;
    ScopedTempDir m_HomeFolder;
    ScopedEnvironmentVariable m_Tmp;
    ScopedEnvironmentVariable m_Runtime;
    ScopedEnvironmentVariable m_Home;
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

// Nothing listens, and a program's attempt to connect fails.
void ExpectNoMeeting()
{
    EXPECT_EQ(ULocalMessage::ServerName(), QString());
    ScopedLauncherServer server;
    EXPECT_FALSE(server.ListeningEnd()->IsListening());
    ULocalClient program(QStringLiteral("Program"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.FailedAttempts() >= 1; }, kSignalBoundMs));
    EXPECT_EQ(program.SendData(QStringLiteral("UpdateUI")), -1);
}

// The lines of the local messages' logger that start with `start`.
std::vector<CapturedLine> LinesStarting(ScopedCaptureLog& log, const std::string& start)
{
    std::vector<CapturedLine> found;
    for (const CapturedLine& line : log.LinesOf(ULocalMessage::LoggerName))
        if (line.text.rfind(start, 0) == 0)
            found.push_back(line);
    return found;
}

// A folder path below `base` that makes the socket path in it
// `socketPathLength` bytes long.
std::string FolderForSocketPathOf(const std::string& base, std::size_t socketPathLength)
{
    const std::size_t tail = 1 + ULocalMessage::SocketName().size();
    std::string folder = base + "/";
    folder.append(socketPathLength - tail - folder.size(), 'd');
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    return folder;
}

enum class Make
{
    Link,
    PlainFile,
    OpenToAll,
    OtherUsers,
};

const char* Described(Make make)
{
    switch (make)
    {
    case Make::Link:
        return "a link";
    case Make::PlainFile:
        return "a plain file";
    case Make::OpenToAll:
        return "a folder open to all";
    case Make::OtherUsers:
        return "a folder of another user";
    }
    return "";
}

// Makes `path` what another account could have made there first. False
// when only the super-user could make it and this is not the super-user.
bool MakeHostile(const std::string& path, Make make, const std::string& linkTarget)
{
    std::filesystem::remove_all(path);
    switch (make)
    {
    case Make::Link:
        EXPECT_EQ(::symlink(linkTarget.c_str(), path.c_str()), 0);
        return true;
    case Make::PlainFile:
        WriteWholeFile(path, "taken first");
        return true;
    case Make::OpenToAll:
        std::filesystem::create_directories(path);
        EXPECT_EQ(::chmod(path.c_str(), 0777), 0);
        return true;
    case Make::OtherUsers:
        if (::geteuid() != 0)
            return false;
        std::filesystem::create_directories(path);
        EXPECT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
        return true;
    }
    return false;
}

// What lies at the path, to see that nothing of it changed.
struct Entry
{
    bool exists = false;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
};

Entry EntryAt(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_ino, st.st_mode, st.st_uid};
}

} // namespace socket_folder_test

using namespace socket_folder_test;

// Whatever another account makes first in the shared temporary folder under
// the names the launcher once used there (its folder "velmora-<user id>" or
// its socket's name), as a link, a plain file, a folder open to all, a
// folder of its own or a listening socket: the launcher still listens and a
// program reaches it, and what was made there is left as it is.
TEST(SocketFolder, NothingMadeFirstInTheSharedTemporaryFolderStopsTheLauncher)
{
    for (const Make make : {Make::Link, Make::PlainFile, Make::OpenToAll, Make::OtherUsers})
    {
        for (const bool withRuntime : {false, true})
        {
            SCOPED_TRACE(std::string(Described(make)) + (withRuntime ? ", runtime folder" : ", no runtime folder"));
            ScopedSocketPlaces places(withRuntime);
            ScopedTempDir elsewhere;
            const std::string taken = places.Tmp() + "/velmora-" + Euid();
            if (!MakeHostile(taken, make, elsewhere.Path()))
            {
                std::printf("skipped \"%s\": only the super-user can give a folder away\n", Described(make));
                continue;
            }
            const std::string socketName = places.Tmp() + "/VelmoraDockyard-" + Euid();
            ScopedListeningSocket planted(socketName);
            ASSERT_TRUE(planted.Listening());
            const Entry before = EntryAt(taken);

            ExpectLauncherAndProgramMeetIn(withRuntime ? places.Runtime() : places.HomeFolder());

            const Entry after = EntryAt(taken);
            EXPECT_TRUE(after.exists);
            EXPECT_EQ(after.inode, before.inode);
            EXPECT_EQ(after.mode, before.mode);
            EXPECT_EQ(after.owner, before.owner);
            EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() + "/VelmoraDockyard-" + Euid()));
            ::chown(taken.c_str(), ::geteuid(), ::getegid());
        }
    }
}

// Without a usable runtime folder (XDG_RUNTIME_DIR unset, empty, no
// absolute path, a link, another user's, open to others, inside another
// user's folder or one open to all, named through a link to such a folder,
// or too long for the socket's path) the socket goes to the user's own
// folder in the home,
// and one line says why and where it went: a warning where the variable
// names no folder, an error where the folder it names is refused.
TEST(SocketFolder, AnUnusableRuntimeFolderGivesWayToTheHome)
{
    enum class Runtime
    {
        Unset,
        Empty,
        Relative,
        Link,
        OtherUsers,
        OpenToAll,
        InOthersFolder,
        BelowAnOpenFolder,
        ThroughALinkToOthersFolder,
        TooLong,
    };
    struct Case
    {
        const char* what;
        Runtime runtime;
        const char* level;
        // What the line says after the folder's path, or the whole start of
        // a line that names no folder.
        const char* said;
    };
    const std::string other = "belongs to user " + std::to_string(kOtherUser) + ", not to user " + Euid();
    const Case cases[] = {
        {"unset", Runtime::Unset, "Warn", "XDG_RUNTIME_DIR is not set"},
        {"empty", Runtime::Empty, "Warn", "XDG_RUNTIME_DIR is empty"},
        {"no absolute path", Runtime::Relative, "Warn", "XDG_RUNTIME_DIR is no absolute path (\"run/user\")"},
        {"a link", Runtime::Link, "Error", " is a symbolic link"},
        {"another user's", Runtime::OtherUsers, "Error", nullptr},
        {"open to others", Runtime::OpenToAll, "Error", " can be written by other users (mode 0777)"},
        {"inside another user's folder", Runtime::InOthersFolder, "Error", nullptr},
        {"below a folder open to all", Runtime::BelowAnOpenFolder, "Error", nullptr},
        {"named through a link to another user's folder", Runtime::ThroughALinkToOthersFolder, "Error", nullptr},
        {"too long", Runtime::TooLong, "Error", " is too long for the socket in it (108 bytes with the socket's "
                                                 "name, at most 107)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if ((c.runtime == Runtime::OtherUsers || c.runtime == Runtime::InOthersFolder ||
             c.runtime == Runtime::ThroughALinkToOthersFolder) &&
            ::geteuid() != 0)
        {
            std::printf("skipped \"%s\": only the super-user can give a folder away\n", c.what);
            continue;
        }
        ScopedSocketPlaces places(true);
        ScopedTempDir elsewhere;
        std::string folder = places.Runtime();
        std::optional<ScopedEnvironmentVariable> variable;
        std::string said = c.said == nullptr ? " " + other : std::string(c.said);
        // A folder of the user's own, 0700, in `above`, named by the
        // variable (through `via` when given).
        const auto ownFolderIn = [&](const std::string& above, const std::string& via) {
            ASSERT_EQ(::mkdir((above + "/run").c_str(), 0700), 0);
            folder = (via.empty() ? above : via) + "/run";
            variable.emplace("XDG_RUNTIME_DIR", folder.c_str());
            said = " lies in " + above + ", which other users may change";
        };
        switch (c.runtime)
        {
        case Runtime::Unset:
            variable.emplace("XDG_RUNTIME_DIR", nullptr);
            break;
        case Runtime::Empty:
            variable.emplace("XDG_RUNTIME_DIR", "");
            break;
        case Runtime::Relative:
            variable.emplace("XDG_RUNTIME_DIR", "run/user");
            break;
        case Runtime::Link:
            ASSERT_TRUE(MakeHostile(folder, Make::Link, elsewhere.Path()));
            break;
        case Runtime::OtherUsers:
            ASSERT_TRUE(MakeHostile(folder, Make::OtherUsers, ""));
            break;
        case Runtime::OpenToAll:
            ASSERT_TRUE(MakeHostile(folder, Make::OpenToAll, ""));
            break;
        case Runtime::InOthersFolder:
            ASSERT_TRUE(MakeHostile(places.Runtime() + "/others", Make::OtherUsers, ""));
            ownFolderIn(places.Runtime() + "/others", "");
            break;
        case Runtime::BelowAnOpenFolder:
            ASSERT_TRUE(MakeHostile(places.Runtime() + "/open", Make::OpenToAll, ""));
            ownFolderIn(places.Runtime() + "/open", "");
            break;
        case Runtime::ThroughALinkToOthersFolder:
            ASSERT_TRUE(MakeHostile(places.Runtime() + "/others", Make::OtherUsers, ""));
            ASSERT_TRUE(MakeHostile(places.Runtime() + "/via", Make::Link, places.Runtime() + "/others"));
            ownFolderIn(places.Runtime() + "/others", places.Runtime() + "/via");
            break;
        case Runtime::TooLong:
            // One byte past what a socket address holds; the same folder one
            // byte shorter serves.
            folder = FolderForSocketPathOf(places.Runtime(), 108);
            {
                const std::string fits = FolderForSocketPathOf(places.Runtime(), 107);
                const ScopedEnvironmentVariable shorter("XDG_RUNTIME_DIR", fits.c_str());
                ExpectLauncherAndProgramMeetIn(fits);
            }
            variable.emplace("XDG_RUNTIME_DIR", folder.c_str());
            break;
        }
        const bool namesFolder = said.front() == ' ';
        const std::string start = namesFolder ? "The local socket folder " + folder + said : said;

        ScopedCaptureLog log;
        ExpectLauncherAndProgramMeetIn(places.HomeFolder());
        const std::vector<CapturedLine> lines = LinesStarting(log, start);
        ASSERT_EQ(lines.size(), 1u) << start;
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, start + ": the socket goes to " + places.HomeFolder());
        EXPECT_EQ(LinesStarting(log, "The local socket folder " + places.HomeFolder()).size(), 0u);
        // Nothing was put in a refused folder.
        EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() + "/VelmoraDockyard-" + Euid()));
        if (c.runtime != Runtime::Link)
        {
            EXPECT_FALSE(std::filesystem::exists(folder + "/VelmoraDockyard-" + Euid()));
            ::chown(folder.c_str(), ::geteuid(), ::getegid());
        }
    }
}

// A runtime folder named through a link is taken where the link leads, as
// the home is: the folders checked above it are the real ones, and the
// socket's path passes no link. The same holds for a trailing slash and a
// "." at the end of the name.
TEST(SocketFolder, ARuntimeFolderNamedThroughALinkIsTakenWhereItLeads)
{
    ScopedSocketPlaces places(true);
    const std::string real = places.Runtime() + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    const std::string via = places.Runtime() + "/via";
    ASSERT_TRUE(MakeHostile(via, Make::Link, places.Runtime()));
    for (const char* tail : {"", "/", "/."})
    {
        SCOPED_TRACE(std::string("named with \"") + tail + "\" at its end");
        const std::string named = via + "/real" + tail;
        const ScopedEnvironmentVariable variable("XDG_RUNTIME_DIR", named.c_str());
        ScopedCaptureLog log;
        ExpectLauncherAndProgramMeetIn(real);
        EXPECT_EQ(LinesStarting(log, "The local socket folder ").size(), 0u);
    }
}

// The folder the launcher's process makes in the home: 0700 whatever the
// umask, the user's, and made by a program just the same when it asks
// first.
TEST(SocketFolder, TheFolderMadeInTheHomeIsTheUsersAlone)
{
    ScopedSocketPlaces places(false);
    {
        ScopedUmask open(0);
        ASSERT_EQ(ULocalMessage::ServerName().toStdString(),
                  places.HomeFolder() + "/VelmoraDockyard-" + Euid());
    }
    struct stat st{};
    ASSERT_EQ(::lstat(places.HomeFolder().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(Octal(st.st_mode), "0700");
    EXPECT_EQ(st.st_uid, ::geteuid());
    ExpectLauncherAndProgramMeetIn(places.HomeFolder());
}

// Without a usable runtime folder, a folder in the home that is not safe is
// refused with one line naming it and why, and nothing listens: the folder
// itself a link, another user's or open to others; a home another user's,
// open to others or below a folder other users may change, in which
// nothing is made; or a socket path too long for a socket address.
TEST(SocketFolder, AFolderInTheHomeThatIsNotSafeIsRefused)
{
    enum class Spoil
    {
        FolderLink,
        FolderOtherUsers,
        FolderOpenToAll,
        HomeOtherUsers,
        HomeOpenToAll,
        HomeBelowAnOpenFolder,
        TooLong,
    };
    struct Case
    {
        const char* what;
        Spoil spoil;
    };
    const Case cases[] = {
        {"folder a link", Spoil::FolderLink},
        {"folder of another user", Spoil::FolderOtherUsers},
        {"folder open to all", Spoil::FolderOpenToAll},
        {"home of another user", Spoil::HomeOtherUsers},
        {"home open to all", Spoil::HomeOpenToAll},
        {"home below a folder open to all", Spoil::HomeBelowAnOpenFolder},
        {"socket path too long", Spoil::TooLong},
    };
    const std::string other = "belongs to user " + std::to_string(kOtherUser) + ", not to user " + Euid();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if ((c.spoil == Spoil::FolderOtherUsers || c.spoil == Spoil::HomeOtherUsers) && ::geteuid() != 0)
        {
            std::printf("skipped \"%s\": only the super-user can give a folder away\n", c.what);
            continue;
        }
        ScopedSocketPlaces places(false);
        ScopedTempDir elsewhere;
        std::string home = places.Home();
        std::string folder = places.HomeFolder();
        std::string problem;
        std::optional<ScopedEnvironmentVariable> homeVariable;
        switch (c.spoil)
        {
        case Spoil::FolderLink:
            ASSERT_TRUE(MakeHostile(folder, Make::Link, elsewhere.Path()));
            problem = "is a symbolic link";
            break;
        case Spoil::FolderOtherUsers:
            ASSERT_TRUE(MakeHostile(folder, Make::OtherUsers, ""));
            problem = other;
            break;
        case Spoil::FolderOpenToAll:
            ASSERT_TRUE(MakeHostile(folder, Make::OpenToAll, ""));
            problem = "can be written by other users (mode 0777)";
            break;
        case Spoil::HomeOtherUsers:
            ASSERT_EQ(::chown(home.c_str(), kOtherUser, kOtherUser), 0);
            problem = "cannot be made: its home folder " + home + " " + other;
            break;
        case Spoil::HomeOpenToAll:
            ASSERT_EQ(::chmod(home.c_str(), 0777), 0);
            problem = "cannot be made: its home folder " + home + " can be written by other users (mode 0777)";
            break;
        case Spoil::HomeBelowAnOpenFolder:
            ASSERT_EQ(::chmod(home.c_str(), 0777), 0);
            home += "/user";
            std::filesystem::create_directories(home);
            ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
            homeVariable.emplace("HOME", home.c_str());
            folder = home + "/" + ULocalMessage::HomeSocketFolderName;
            problem = "cannot be made: its home folder " + home + " lies in " + places.Home() +
                      ", which other users may change";
            break;
        case Spoil::TooLong:
            home = FolderForSocketPathOf(places.Home(), 108 - 1 - std::strlen(ULocalMessage::HomeSocketFolderName));
            homeVariable.emplace("HOME", home.c_str());
            folder = home + "/" + ULocalMessage::HomeSocketFolderName;
            problem = "is too long for the socket in it (108 bytes with the socket's name, at most 107)";
            break;
        }
        const bool madeByTest = c.spoil == Spoil::FolderLink || c.spoil == Spoil::FolderOtherUsers ||
                                c.spoil == Spoil::FolderOpenToAll;

        ScopedCaptureLog log;
        ExpectNoMeeting();
        const std::string said = "The local socket folder " + folder + " " + problem;
        const std::vector<CapturedLine> refusals = LinesStarting(log, "The local socket folder ");
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].level, "Error");
        EXPECT_EQ(refusals[0].text, said + ": the launcher and its programs cannot meet");
        EXPECT_EQ(LinesStarting(log, "XDG_RUNTIME_DIR is not set: the socket goes to " + folder).size(), 1u);
        // Nothing was made in a refused place.
        EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() + "/VelmoraDockyard-" + Euid()));
        if (c.spoil != Spoil::FolderLink)
        {
            EXPECT_FALSE(std::filesystem::exists(folder + "/VelmoraDockyard-" + Euid()));
        }
        if (!madeByTest)
        {
            EXPECT_FALSE(std::filesystem::exists(folder));
        }
        ::chown(places.Home().c_str(), ::geteuid(), ::getegid());
        ::chown(folder.c_str(), ::geteuid(), ::getegid());
    }
}

// The refusal is said once for as long as it holds, although the programs
// ask for the name at every attempt to connect; said again once it held no
// longer in between.
TEST(SocketFolder, ARefusalIsSaidOnceForAsLongAsItHolds)
{
    ScopedSocketPlaces places(true);
    ASSERT_TRUE(MakeHostile(places.Runtime(), Make::OpenToAll, ""));
    const std::string start = "The local socket folder " + places.Runtime() + " can be written";
    ScopedCaptureLog log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ULocalMessage::SocketFolder().toStdString(), places.HomeFolder());
    EXPECT_EQ(LinesStarting(log, start).size(), 1u);
    ASSERT_EQ(::chmod(places.Runtime().c_str(), 0700), 0);
    EXPECT_EQ(ULocalMessage::SocketFolder().toStdString(), places.Runtime());
    ASSERT_EQ(::chmod(places.Runtime().c_str(), 0777), 0);
    EXPECT_EQ(ULocalMessage::SocketFolder().toStdString(), places.HomeFolder());
    EXPECT_EQ(LinesStarting(log, start).size(), 2u);
}
