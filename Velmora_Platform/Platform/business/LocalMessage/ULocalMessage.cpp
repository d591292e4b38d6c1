#include "ULocalMessage.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

const char* const ULocalMessage::ServerBaseName = "VelmoraDockyard";
const char* const ULocalMessage::LoggerName = "zuvavir.dicom";
const char* const ULocalMessage::HomeSocketFolderName = ".velmora-run";
const char* const ULocalMessage::NotHostedVariable = "VELMORA_NOT_HOSTED";

namespace
{
// The classifying words in the order they are looked for.
const std::pair<const char*, ULocalMessage::Kind> kLocalMessageWords[] = {
    {"WID", ULocalMessage::Kind::AddPage},
    {"CAN_DESTROY", ULocalMessage::Kind::DestroyPage},
    {"CANCEL_DESTROY", ULocalMessage::Kind::CancelDestroyPage},
    {"Start failed.", ULocalMessage::Kind::CloseFile},
    {"UpdateUI", ULocalMessage::Kind::UpdateUI},
    {"SaveAs", ULocalMessage::Kind::ChangeOpenFileInfo},
    {"ReadyExport", ULocalMessage::Kind::ReadyExport},
};

// Digits only, with an optional leading minus: no blanks, no "+", no hex.
bool IsDecimalNumber(const QString& text)
{
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return false;
    for (int i = start; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

namespace
{
// Why a folder may not hold the launcher's socket; empty when it may. The
// folder itself is looked at, never a link's target: a link in a shared
// folder is anyone's to point elsewhere.
std::string FolderProblem(const QByteArray& folder)
{
    struct stat st{};
    if (::lstat(folder.constData(), &st) != 0)
        return std::string("cannot be looked at: ") + std::strerror(errno);
    if (S_ISLNK(st.st_mode))
        return "is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "is no folder";
    if (st.st_uid != ::geteuid())
        return "belongs to user " + std::to_string(st.st_uid) + ", not to user " + std::to_string(::geteuid());
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    {
        char mode[8];
        std::snprintf(mode, sizeof(mode), "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("can be written by other users (mode ") + mode + ")";
    }
    return {};
}

// The longest socket path a local socket address holds, less the zero byte
// that ends it. A longer one is refused, never cut: a cut path names some
// other file.
constexpr std::size_t kSocketPathLimit = sizeof(sockaddr_un::sun_path) - 1;

// Why the socket's path in `folder` cannot be used; empty when it can.
std::string LengthProblem(const QByteArray& folder)
{
    const std::size_t length =
        static_cast<std::size_t>(folder.size()) + 1 + static_cast<std::size_t>(ULocalMessage::SocketName().size());
    if (length <= kSocketPathLimit)
        return {};
    return "is too long for the socket in it (" + std::to_string(length) + " bytes with the socket's name, at most " +
           std::to_string(kSocketPathLimit) + ")";
}

// The folders above `folder` (a real path: no links) that another user
// could change, replacing what lies below: one not the super-user's or this
// user's, or one others may write without the sticky bit. Empty when none.
std::string AncestorProblem(const std::string& folder)
{
    for (std::size_t slash = folder.rfind('/'); slash != std::string::npos && slash > 0;
         slash = folder.rfind('/', slash - 1))
    {
        const std::string above = folder.substr(0, slash);
        struct stat st{};
        if (::lstat(above.c_str(), &st) != 0)
            return "lies in " + above + ", which cannot be looked at: " + std::strerror(errno);
        const bool owned = st.st_uid == 0 || st.st_uid == ::geteuid();
        const bool openToOthers = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0;
        if (!owned || openToOthers)
            return "lies in " + above + ", which other users may change";
    }
    return {};
}

// The user's home as the password database or HOME names it, with every
// link resolved; empty with the reason when there is none.
std::string RealHome(std::string& problem)
{
    std::string home;
    const char* variable = std::getenv("HOME");
    if (variable != nullptr && variable[0] == '/')
        home = variable;
    else
    {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty())
    {
        problem = "cannot be found: neither HOME nor the user's entry names a home folder";
        return {};
    }
    char resolved[PATH_MAX];
    if (::realpath(home.c_str(), resolved) == nullptr)
    {
        problem = "cannot be found: the home folder " + home + " cannot be looked at: " + std::strerror(errno);
        return {};
    }
    return resolved;
}

// The runtime folder as XDG_RUNTIME_DIR names it, with every link above it
// resolved, as the home's are: the folders then checked above it are the
// ones really passed, so that one reached through a link into another
// account's folder is refused like one named there. The folder itself stays
// as named, to be looked at (a link there is refused). Empty with the reason
// when a folder above cannot be looked at.
QByteArray RealRuntimeFolder(const std::string& named, std::string& problem)
{
    std::string path = named;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string above = slash == 0 ? std::string("/") : path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    char resolved[PATH_MAX];
    // "." and ".." are no links, but name some other folder than their
    // text: the whole path is resolved then.
    const bool whole = path == "/" || name == "." || name == "..";
    if (::realpath(whole ? path.c_str() : above.c_str(), resolved) == nullptr)
    {
        problem = std::string("cannot be looked at: ") + std::strerror(errno);
        return {};
    }
    const std::string real = resolved;
    if (whole)
        return QByteArray(real.c_str());
    return QByteArray((real == "/" ? std::string() : real).c_str()) + "/" + QByteArray(name.c_str());
}

// The folder of the user's own in the home, made 0700 when missing (whatever
// the umask), into `folder`; why it cannot serve when it cannot (its path
// then names the folder refused, which may be the home itself).
std::string HomeSocketFolder(QByteArray& folder)
{
    std::string problem;
    const std::string home = RealHome(problem);
    const std::string above = home.empty() ? std::string("~") : home == "/" ? std::string() : home;
    folder = QByteArray(above.c_str()) + "/" + ULocalMessage::HomeSocketFolderName;
    if (!problem.empty())
        return problem;
    // Nothing is made in a home that is not the user's alone.
    const std::string homeProblem = FolderProblem(QByteArray(home.c_str()));
    if (!homeProblem.empty())
        return "cannot be made: its home folder " + home + " " + homeProblem;
    const std::string ancestorProblem = AncestorProblem(home);
    if (!ancestorProblem.empty())
        return "cannot be made: its home folder " + home + " " + ancestorProblem;
    const std::string tooLong = LengthProblem(folder);
    if (!tooLong.empty())
        return tooLong;
    if (::mkdir(folder.constData(), 0700) == 0)
        ::chmod(folder.constData(), 0700);
    return FolderProblem(folder);
}

// Says what was wrong with the folders looked at, each line once for as
// long as it holds: the programs ask for the name at every attempt to
// connect, once a second while the launcher is away.
void LogFolderLines(const std::vector<std::pair<bool, std::string>>& lines)
{
    static std::mutex s_Lock;
    static std::vector<std::string> s_Logged;
    std::vector<std::string> now;
    std::vector<std::pair<bool, std::string>> fresh;
    {
        const std::lock_guard<std::mutex> lock(s_Lock);
        for (const auto& [error, text] : lines)
        {
            now.push_back(text);
            if (std::find(s_Logged.begin(), s_Logged.end(), text) == s_Logged.end())
                fresh.emplace_back(error, text);
        }
        s_Logged = std::move(now);
    }
    for (const auto& [error, text] : fresh)
    {
        if (error)
            USysLog::Instance()->Error(ULocalMessage::LoggerName, UStrLogItem("%s", text.c_str()));
        else
            USysLog::Instance()->Warn(ULocalMessage::LoggerName, UStrLogItem("%s", text.c_str()));
    }
}
} // namespace

QString ULocalMessage::SocketName()
{
    return QStringLiteral("%1-%2").arg(QLatin1String(ServerBaseName)).arg(static_cast<qulonglong>(::geteuid()));
}

QString ULocalMessage::SocketFolder()
{
    // Why the runtime folder is not used, and whether that is an error (a
    // folder that is there but unsafe) or only its absence.
    std::string runtimeLine;
    bool runtimeError = false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr)
        runtimeLine = "XDG_RUNTIME_DIR is not set";
    else if (runtime[0] == '\0')
        runtimeLine = "XDG_RUNTIME_DIR is empty";
    else if (runtime[0] != '/')
        runtimeLine = std::string("XDG_RUNTIME_DIR is no absolute path (\"") + runtime + "\")";
    else
    {
        // The same rule as for the home: the folder the user's alone, and
        // none above it another account could change or move away.
        std::string problem;
        const QByteArray folder = RealRuntimeFolder(runtime, problem);
        if (problem.empty())
            problem = FolderProblem(folder);
        if (problem.empty())
            problem = AncestorProblem(folder.toStdString());
        if (problem.empty())
            problem = LengthProblem(folder);
        if (problem.empty())
        {
            LogFolderLines({});
            return QFile::decodeName(folder);
        }
        runtimeLine = std::string("The local socket folder ") + runtime + " " + problem;
        runtimeError = true;
    }
    QByteArray fallback;
    const std::string problem = HomeSocketFolder(fallback);
    if (problem.empty())
    {
        LogFolderLines({{runtimeError, runtimeLine + ": the socket goes to " + fallback.toStdString()}});
        return QFile::decodeName(fallback);
    }
    LogFolderLines({{runtimeError, runtimeLine + ": the socket goes to " + fallback.toStdString()},
                    {true, "The local socket folder " + fallback.toStdString() + " " + problem +
                               ": the launcher and its programs cannot meet"}});
    return QString();
}

QString ULocalMessage::NotHostedReason()
{
    return qEnvironmentVariable(NotHostedVariable);
}

QString ULocalMessage::ServerName()
{
    const QString folder = SocketFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + SocketName();
}

bool ULocalMessage::PeerIsOwnUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (socketDescriptor < 0 ||
        ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof(peer))
        return false;
    return peer.uid == ::geteuid();
}

QString ULocalMessage::Decode(const QByteArray& bytes)
{
    const int end = bytes.indexOf(Terminator);
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

QByteArray ULocalMessage::Encode(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(Terminator))
        return QByteArray();
    bytes.append(Terminator);
    return bytes;
}

ULocalMessage ULocalMessage::Parse(const QString& text)
{
    ULocalMessage message;
    message.m_Fields = text.split(QLatin1Char(','));
    // A save-as carries a path and a typed name, either of which may hold
    // any other word (the programs replace only commas in them): its own
    // first field decides before the words are looked for anywhere.
    if (message.m_Fields.constFirst() == QLatin1String("SaveAs"))
        message.m_eKind = Kind::ChangeOpenFileInfo;
    else
    {
        for (const auto& [word, kind] : kLocalMessageWords)
        {
            if (text.contains(QLatin1String(word)))
            {
                message.m_eKind = kind;
                break;
            }
        }
    }
    const QStringList& fields = message.m_Fields;
    if (fields.size() == 4 && fields.at(3) == QLatin1String("WID"))
    {
        message.m_bRegistration = true;
        message.m_strRegistrationKey = fields.at(2);
    }
    else if (fields.size() == 3 && fields.at(2) == QLatin1String("ReadyExport"))
    {
        message.m_bRegistration = true;
        message.m_strRegistrationKey = fields.at(1);
    }
    return message;
}

QString ULocalMessage::Field(int n) const
{
    return n >= 1 && n <= m_Fields.size() ? m_Fields.at(n - 1) : QString();
}

bool ULocalMessage::GetWindowId(qint64& id) const
{
    if (m_eKind != Kind::AddPage || m_Fields.size() < 3 || !IsDecimalNumber(m_Fields.at(1)))
        return false;
    bool ok = false;
    const qint64 value = m_Fields.at(1).toLongLong(&ok, 10);
    if (!ok)
        return false;
    id = value;
    return true;
}
