#include "ULocalMessage.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

const char* const ULocalMessage::ServerBaseName = "VelmoraDockyard";
const char* const ULocalMessage::LoggerName = "zuvavir.dicom";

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

// Says once why a folder is refused: the programs ask for the name at
// every attempt to connect, once a second while the launcher is away.
void LogRefusedFolder(const QByteArray& folder, const std::string& problem, const char* consequence)
{
    static std::mutex s_Lock;
    static std::string s_Logged;
    const std::string line = "The local socket folder " + folder.toStdString() + " " + problem + ": " + consequence;
    {
        const std::lock_guard<std::mutex> lock(s_Lock);
        if (line == s_Logged)
            return;
        s_Logged = line;
    }
    USysLog::Instance()->Error(ULocalMessage::LoggerName, UStrLogItem("%s", line.c_str()));
}

// The folder of the user's own below the temporary folder; made 0700 when
// missing, whatever the umask.
QByteArray OwnTemporaryFolder()
{
    return QFile::encodeName(QDir::tempPath()) + "/velmora-" + QByteArray::number(static_cast<qulonglong>(::geteuid()));
}
} // namespace

QString ULocalMessage::SocketName()
{
    return QStringLiteral("%1-%2").arg(QLatin1String(ServerBaseName)).arg(static_cast<qulonglong>(::geteuid()));
}

QString ULocalMessage::SocketFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
    {
        const QByteArray folder(runtime);
        const std::string problem = FolderProblem(folder);
        if (problem.empty())
            return QFile::decodeName(folder);
        LogRefusedFolder(folder, problem, "the socket goes to a folder of the user's own in the temporary folder");
    }
    const QByteArray folder = OwnTemporaryFolder();
    if (::mkdir(folder.constData(), 0700) == 0)
        ::chmod(folder.constData(), 0700);
    const std::string problem = FolderProblem(folder);
    if (problem.empty())
        return QFile::decodeName(folder);
    LogRefusedFolder(folder, problem, "the launcher and its programs cannot meet");
    return QString();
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
