#pragma once

#include "ULocalMessage.h"
#include "ULocalMessageReader.h"
#include "VelmoraPlatformExport.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The launcher's listening end of the local protocol: accepts the programs'
// connections, registers each under the key its "WID" (or an export
// program's "ReadyExport") text names, hands every received text on, and
// sends a text to the connection registered under a key.
//
// The socket lives in a folder that only the launcher's user can write
// (ULocalMessage::SocketFolder), so no other account can hold its name
// first. It is open to that user only, and a connection of any other user
// (the super-user passes any file mode) is closed unread. A socket file
// that a crashed launcher left behind is taken over; a running launcher's
// is not.
//
// Accepted connections stay children of the listening server until it goes,
// so a registration stays valid after its program has ended (sending to it
// then fails). Lives on the Qt main thread; nothing is locked.
class VELMORA_PLATFORM_EXPORT QLocalTCPServer : public QObject
{
    Q_OBJECT

public:
    explicit QLocalTCPServer(const QString& name = ULocalMessage::ServerName(), QObject* parent = nullptr);
    ~QLocalTCPServer() override;

    bool HasRecvSocket(const QString& key) const;
    // -1 when no connection is registered under the key or the text cannot
    // be written whole; otherwise the count of the text's UTF-8 bytes (its
    // terminator not counted).
    qint64 SendData(const QString& key, const QString& text);
    // Whether the server listens under its name.
    bool IsListening() const;

signals:
    void SigRecvData(QString text);

public slots:
    void HasNewConnection();
    void RecvData();

private:
    bool Listen();

    QString m_strServerName;
    QLocalServer* m_pLocalServer;
    QMap<QString, QLocalSocket*> m_mapSockets;
    // What each accepted connection has sent of a text not yet ended.
    QHash<QLocalSocket*, ULocalMessageReader> m_mapReaders;
};
