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
    // Listens when it does not yet (its first try, when it was made, was
    // refused): a refusal of the machine, a full disk that could not take
    // the socket, may be over. Whether it listens now.
    bool ListenAgain();
    // Why the last try to listen was refused: the socket's path and the
    // system's words ("the disk of /root/.velmora-run is full (... No space
    // left on device)"); empty while it listens.
    QString WhyNotListening() const { return m_strWhyNotListening; }

signals:
    void SigRecvData(QString text);

public slots:
    void HasNewConnection();
    void RecvData();

private:
    bool Listen();
    // The refusal of a try to listen (the errno of the call that failed, 0
    // when none was left, and Qt's words), in words for the user and the
    // log.
    void NoteRefusal(int error, const QString& qtWords);

    QString m_strServerName;
    QLocalServer* m_pLocalServer;
    QString m_strWhyNotListening;
    QMap<QString, QLocalSocket*> m_mapSockets;
    // What each accepted connection has sent of a text not yet ended.
    QHash<QLocalSocket*, ULocalMessageReader> m_mapReaders;
};
