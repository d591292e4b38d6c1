#pragma once

#include "VelmoraPlatformExport.h"

#include <QLocalSocket>
#include <QObject>
#include <QString>

class QTimer;

// A program's end of the local protocol: connects to the launcher's server
// and sends its key as the first text; after every error its connection
// reports (a failed connect included) it closes and tries again 1000 ms
// later, for as long as the launcher is missing. A disconnection is only
// logged. Lives on the program's Qt main thread.
class VELMORA_PLATFORM_EXPORT ULocalClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReconnectIntervalMs = 1000;

    explicit ULocalClient(const QString& key = QString(), QObject* parent = nullptr);
    ~ULocalClient() override;

    // What the connection's write of the text's UTF-8 bytes answers: -1
    // while it is not connected (the text is not kept for later).
    qint64 SendData(const QString& text);

signals:
    void SigRecvData(QString text);

public slots:
    void ReconnectToServer();
    void ErrorProc(QLocalSocket::LocalSocketError error);
    void ConnectSuccess();
    void DisconnectFromServer();
    void RcvData();

private:
    QString m_strKey;
    QTimer* m_pReconnectTimer;
    QLocalSocket* m_pSocket;
};
