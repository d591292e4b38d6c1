/*
 * Keeps one local socket connected to the launcher, announces the client's key on it and emits
 * each text that arrives. Socket signals drive the flow: a connection goes to ConnectSuccess,
 * which sends the key, an error goes to ErrorProc, and arriving bytes pass through m_Reader in
 * RcvData. ErrorProc and LeaveForeignServer both start the reconnect timer, whose timeout leads
 * back to connectToServer. They share the failure count, which spaces the log lines and is cleared
 * only by a connection to a server of the same user.
 */
#include "ULocalClient.h"

#include "ULocalMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <chrono>

namespace
{
qint64 SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Read and replaced on the Qt main thread only, as the clients live there.
ULocalClient::Clock& ClientClock()
{
    static ULocalClient::Clock clock = SteadyMs;
    return clock;
}
} // namespace

void ULocalClient::SetClockForTesting(Clock clock)
{
    // An empty function is replaced here because calling one in CountFailure would throw
    // std::bad_function_call.
    ClientClock() = clock ? std::move(clock) : Clock(SteadyMs);
}

ULocalClient::ULocalClient(const QString& key, QObject* parent)
    : QObject(parent), m_strKey(key), m_pReconnectTimer(new QTimer(this)), m_pSocket(nullptr)
{
    connect(m_pReconnectTimer, &QTimer::timeout, this, &ULocalClient::ReconnectToServer);
    m_pSocket = new QLocalSocket(this);
    connect(m_pSocket, &QLocalSocket::errorOccurred, this, &ULocalClient::ErrorProc);
    connect(m_pSocket, &QLocalSocket::connected, this, &ULocalClient::ConnectSuccess);
    connect(m_pSocket, &QLocalSocket::disconnected, this, &ULocalClient::DisconnectFromServer);
    connect(m_pSocket, &QLocalSocket::readyRead, this, &ULocalClient::RcvData);
    // Comes last because a local connect can succeed or fail inside this call: the slots must
    // already be wired and the timer made, or the first result would be lost and no retry started.
    m_pSocket->connectToServer(ULocalMessage::ServerName(), QIODevice::ReadWrite);
}

ULocalClient::~ULocalClient() = default;

qint64 ULocalClient::SendData(const QString& text)
{
    if (m_pSocket == nullptr || m_pSocket->state() != QLocalSocket::ConnectedState)
        return -1;
    const QByteArray bytes = ULocalMessage::Encode(text);
    // Encode gives no bytes for a text that itself holds the terminator, so such a text is
    // refused. An empty text is still sent, as its terminator alone, and returns 0; "abc" writes 4
    // bytes and returns 3.
    if (bytes.isEmpty() || m_pSocket->write(bytes) != bytes.size())
        return -1;
    return bytes.size() - 1;
}

void ULocalClient::ReconnectToServer()
{
    // The timer repeats by default; without the stop it would fire again during an attempt that is
    // still open.
    m_pReconnectTimer->stop();
    // A retry in a run of failures is counted by the error line instead.
    if (m_nFailedAttempts == 0)
        USysLog::Instance()->Info(ULocalMessage::LoggerName,
                                  UStrLogItem("ReconnectToServer , Key =   %s", m_strKey.toUtf8().constData()));
    // The name is worked out anew at each attempt, so a socket folder that becomes usable later is
    // found.
    m_pSocket->connectToServer(ULocalMessage::ServerName(), QIODevice::ReadWrite);
}

// Call it once per failure, as it changes the count even when it answers false. With failures at
// 0, 1000 and 60000 ms, the first and the last are logged: 60000 - 0 is no longer below the
// interval.
bool ULocalClient::CountFailure()
{
    ++m_nFailedAttempts;
    const qint64 now = ClientClock()();
    if (m_nFailedAttempts != 1 && now - m_nLastLoggedMs < FailureLogIntervalMs)
        return false;
    m_nLastLoggedMs = now;
    return true;
}

bool ULocalClient::IsConnected() const
{
    return m_pSocket != nullptr && m_pSocket->state() == QLocalSocket::ConnectedState;
}

QString ULocalClient::WhyNotConnected() const
{
    return IsConnected() ? QString() : m_strWhyNotConnected;
}

void ULocalClient::ErrorProc(QLocalSocket::LocalSocketError error)
{
    const QString name = ULocalMessage::ServerName();
    // Taken before the close below, which resets the socket's error string.
    m_strWhyNotConnected = name.isEmpty() ? QStringLiteral("no folder of this user's own can hold the launcher's socket")
                                          : QStringLiteral("connecting to %1: %2").arg(name, m_pSocket->errorString());
    if (CountFailure())
        USysLog::Instance()->Error(ULocalMessage::LoggerName,
                                   UStrLogItem("Connect server error. state = %d, key = %s, attempts = %d",
                                               static_cast<int>(error), m_strKey.toUtf8().constData(),
                                               m_nFailedAttempts));
    m_pSocket->close();
    // Starting a running timer only restarts it, so several errors in a row lead to one retry.
    m_pReconnectTimer->start(ReconnectIntervalMs);
}

void ULocalClient::LeaveForeignServer()
{
    m_strWhyNotConnected = QStringLiteral("the server %1 runs as another user").arg(ULocalMessage::ServerName());
    if (CountFailure())
        USysLog::Instance()->Error(ULocalMessage::LoggerName,
                                   UStrLogItem("The server %s runs as another user, key = %s, attempts = %d",
                                               ULocalMessage::ServerName().toUtf8().constData(),
                                               m_strKey.toUtf8().constData(), m_nFailedAttempts));
    // Quietly: this is no disconnection from a launcher.
    const QSignalBlocker quiet(m_pSocket);
    // Would emit disconnected, and so log a lost launcher, were the signals not blocked.
    m_pSocket->abort();
    m_Reader = ULocalMessageReader();
    m_pReconnectTimer->start(ReconnectIntervalMs);
}

void ULocalClient::ConnectSuccess()
{
    // Checked before the count is reset and the key sent, so a foreign server counts as one more
    // failed attempt.
    if (!ULocalMessage::PeerIsOwnUser(m_pSocket->socketDescriptor()))
    {
        LeaveForeignServer();
        return;
    }
    // A new connection starts with a new text.
    m_Reader = ULocalMessageReader();
    if (m_nFailedAttempts > 0)
        USysLog::Instance()->Info(ULocalMessage::LoggerName,
                                  UStrLogItem("ConnectSuccess, Key =  %s, after %d failed attempts",
                                              m_strKey.toUtf8().constData(), m_nFailedAttempts));
    else
        USysLog::Instance()->Info(ULocalMessage::LoggerName,
                                  UStrLogItem("ConnectSuccess, Key =  %s", m_strKey.toUtf8().constData()));
    m_nFailedAttempts = 0;
    SendData(m_strKey);
}

void ULocalClient::DisconnectFromServer()
{
    // Starts no retry itself; that is left to ErrorProc.
    USysLog::Instance()->Error(ULocalMessage::LoggerName,
                               UStrLogItem("DisconnectFromServer , Key =  %s", m_strKey.toUtf8().constData()));
}

void ULocalClient::RcvData()
{
    // One read may complete several texts or none; an unfinished one waits in the reader for the
    // next bytes.
    const QStringList texts = m_Reader.Feed(m_pSocket->readAll());
    // A receiver may delete the client while it handles a text.
    const QPointer<ULocalClient> alive(this);
    for (const QString& text : texts)
    {
        if (alive.isNull())
            return;
        emit SigRecvData(text);
    }
}
