#include "ULocalMessage.h"

#include <sys/socket.h>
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

QString ULocalMessage::ServerName()
{
    return QStringLiteral("%1-%2").arg(QLatin1String(ServerBaseName)).arg(static_cast<qulonglong>(::geteuid()));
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
