#pragma once

#include "ULocalMessageReader.h"
#include "VelmoraPlatformExport.h"

#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// A program's end of the local protocol: connects to the launcher's server
// of its own user and sends its key as the first text; after every error
// its connection reports (a failed connect included) it closes and tries
// again 1000 ms later, for as long as the launcher is missing. A server
// that runs as another user is no launcher of its own: it is left at once
// and tried again as after an error, before anything is sent to it. A
// disconnection is only logged. Lives on the program's Qt main thread.
//
// A launcher that stays away must not fill the log: of a run of failed
// attempts the first is logged, then at most one a minute with the count of
// attempts so far; the connection that ends the run logs the count too.
class VELMORA_PLATFORM_EXPORT ULocalClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReconnectIntervalMs = 1000;
    static constexpr qint64 FailureLogIntervalMs = 60000;
    // Milliseconds on a clock that only goes forward.
    using Clock = std::function<qint64()>;

    explicit ULocalClient(const QString& key = QString(), QObject* parent = nullptr);
    ~ULocalClient() override;

    // The count of the text's UTF-8 bytes once written whole (its
    // terminator not counted); -1 while it is not connected (the text is
    // not kept for later) or when the text cannot be written.
    qint64 SendData(const QString& text);

    // The failed attempts since the last connection.
    int FailedAttempts() const { return m_nFailedAttempts; }
    // Whether it is connected to the launcher now, and, while it is not,
    // why its last attempt failed: the server's name and the system's
    // words ("connecting to /run/user/0/VelmoraDockyard-0:
    // QLocalSocket::connectToServer: Connection refused"); empty before
    // any attempt failed.
    bool IsConnected() const;
    QString WhyNotConnected() const;
    // For tests: the clock the failure lines of every client are spaced by;
    // an empty one goes back to the steady clock.
    static void SetClockForTesting(Clock clock);

signals:
    void SigRecvData(QString text);

public slots:
    void ReconnectToServer();
    void ErrorProc(QLocalSocket::LocalSocketError error);
    void ConnectSuccess();
    void DisconnectFromServer();
    void RcvData();

private:
    // Left at once: the server is not the launcher of this user.
    void LeaveForeignServer();
    // Counts a failed attempt; whether it is one to log.
    bool CountFailure();

    QString m_strKey;
    QTimer* m_pReconnectTimer;
    QLocalSocket* m_pSocket;
    int m_nFailedAttempts = 0;
    QString m_strWhyNotConnected;
    qint64 m_nLastLoggedMs = 0;
    ULocalMessageReader m_Reader;
};
