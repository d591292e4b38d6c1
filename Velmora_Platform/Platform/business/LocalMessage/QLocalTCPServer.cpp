#include "QLocalTCPServer.h"

#include "ULocalMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace
{
enum class NameOwner
{
    Nobody,   // no socket file under the name
    Stale,    // a socket file nobody listens on any more
    Listening // someone answers, or the file is not ours to judge
};

// Who holds the name now. Connecting to a Unix socket completes or fails at
// once, so nothing waits here.
NameOwner FindNameOwner(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name, QIODevice::ReadWrite);
    const QLocalSocket::LocalSocketState state = probe.state();
    const QLocalSocket::LocalSocketError error = probe.error();
    probe.abort();
    if (state != QLocalSocket::UnconnectedState)
        return NameOwner::Listening;
    if (error == QLocalSocket::ServerNotFoundError)
        return NameOwner::Nobody;
    if (error == QLocalSocket::ConnectionRefusedError)
        return NameOwner::Stale;
    return NameOwner::Listening;
}
} // namespace

QLocalTCPServer::QLocalTCPServer(const QString& name, QObject* parent)
    : QObject(parent), m_strServerName(name), m_pLocalServer(new QLocalServer(this))
{
    if (!Listen())
    {
        USysLog::Instance()->Error(ULocalMessage::LoggerName,
                                   UStrLogItem("local server does not listen: %s",
                                               m_strWhyNotListening.toUtf8().constData()));
    }
    connect(m_pLocalServer, &QLocalServer::newConnection, this, &QLocalTCPServer::HasNewConnection);
}

QLocalTCPServer::~QLocalTCPServer() = default;

bool QLocalTCPServer::Listen()
{
    // No folder of the user's own to put the socket in (said in the log).
    if (m_strServerName.isEmpty())
    {
        m_strWhyNotListening = QStringLiteral("no folder of this user's own can hold its socket");
        return false;
    }
    // Only the launcher's user may register keys, have windows embedded or
    // rename its files.
    m_pLocalServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A user-only socket is made aside and renamed onto the name, which
    // would silently replace a running launcher's socket: look first.
    switch (FindNameOwner(m_strServerName))
    {
    case NameOwner::Listening:
        m_strWhyNotListening = QStringLiteral("another launcher listens on ") + m_strServerName;
        return false;
    case NameOwner::Stale:
        // Left behind by a launcher that crashed.
        QLocalServer::removeServer(m_strServerName);
        break;
    case NameOwner::Nobody:
        break;
    }
    errno = 0;
    if (!m_pLocalServer->listen(m_strServerName))
    {
        // Qt's own table of the system's words lacks some ("Unknown error
        // 28" for a full disk): the system's, from the call that failed.
        const int error = errno;
        NoteRefusal(error, m_pLocalServer->errorString());
        return false;
    }
    m_strWhyNotListening.clear();
    return true;
}

void QLocalTCPServer::NoteRefusal(int error, const QString& qtWords)
{
    const QString words = error != 0 ? QStringLiteral("QLocalServer::listen: ") + QString::fromLocal8Bit(std::strerror(error))
                                     : qtWords;
    // The socket is made in a new folder beside its name and moved onto
    // it: a disk that cannot take one more file or folder refuses it.
    if (error == ENOSPC || error == EDQUOT)
    {
        const QString folder = m_strServerName.left(m_strServerName.lastIndexOf(QLatin1Char('/')));
        m_strWhyNotListening =
            QStringLiteral("the disk of %1 is full (listening on %2: %3)").arg(folder, m_strServerName, words);
        return;
    }
    m_strWhyNotListening = QStringLiteral("listening on %1: %2").arg(m_strServerName, words);
}

bool QLocalTCPServer::IsListening() const
{
    return m_pLocalServer->isListening();
}

bool QLocalTCPServer::ListenAgain()
{
    if (IsListening())
        return true;
    if (!Listen())
        return false;
    USysLog::Instance()->Info(ULocalMessage::LoggerName,
                              UStrLogItem("local server listens on %s now", m_strServerName.toUtf8().constData()));
    return true;
}

void QLocalTCPServer::HasNewConnection()
{
    QLocalSocket* socket = m_pLocalServer->nextPendingConnection();
    if (socket == nullptr)
        return;
    if (!ULocalMessage::PeerIsOwnUser(socket->socketDescriptor()))
    {
        USysLog::Instance()->Warn(ULocalMessage::LoggerName,
                                  UStrLogItem("local server refused a connection of another user"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_mapReaders.insert(socket, ULocalMessageReader());
    connect(socket, &QLocalSocket::readyRead, this, &QLocalTCPServer::RecvData);
}

void QLocalTCPServer::RecvData()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (socket == nullptr || !m_mapReaders.contains(socket))
        return;
    const QByteArray bytes = socket->readAll();
    qDebug() << bytes;
    const QStringList texts = m_mapReaders[socket].Feed(bytes);
    // A receiver may release the server, or close the connection, while it
    // handles a text.
    const QPointer<QLocalTCPServer> alive(this);
    const QPointer<QLocalSocket> connection(socket);
    for (const QString& text : texts)
    {
        if (alive.isNull())
            return;
        const ULocalMessage message = ULocalMessage::Parse(text);
        if (message.IsRegistration() && !connection.isNull())
            m_mapSockets.insert(message.RegistrationKey(), socket);
        emit SigRecvData(text);
    }
}

bool QLocalTCPServer::HasRecvSocket(const QString& key) const
{
    return m_mapSockets.contains(key);
}

qint64 QLocalTCPServer::SendData(const QString& key, const QString& text)
{
    const auto it = m_mapSockets.constFind(key);
    if (it == m_mapSockets.constEnd())
        return -1;
    const QByteArray bytes = ULocalMessage::Encode(text);
    if (bytes.isEmpty() || it.value()->write(bytes) != bytes.size())
        return -1;
    return bytes.size() - 1;
}
