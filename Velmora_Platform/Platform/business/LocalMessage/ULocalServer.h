#pragma once

#include "VelmoraPlatformExport.h"

#include <QObject>
#include <QString>

class QLocalTCPServer;
class QWindow;

// The launcher's end of the local protocol, one per process: listens under
// the launcher's server name and turns the programs' texts into signals.
//
// A "WID" text hands out a new foreign window for the program's window id;
// the receiver of sigAddPage owns it. Lives on the Qt main thread.
class VELMORA_PLATFORM_EXPORT ULocalServer : public QObject
{
    Q_OBJECT

public:
    // The process's server, made (without a parent) on first use.
    static ULocalServer* GetInstance();
    // Deletes the server with its connections; the next GetInstance makes a
    // new one.
    static void ReleaseInstance();

    qint64 SendData(const QString& key, const QString& text);
    // Whether it listens, and why not (QLocalTCPServer); ListenAgain tries
    // once more when it does not.
    bool IsListening() const;
    bool ListenAgain();
    QString WhyNotListening() const;

signals:
    void sigDestroyPage(QString key);
    void sigAddPage(QString key, QWindow* window);
    void sigCancelDestroyPage();
    void sigCloseFile(QString key);
    void sigUpdateUI();
    void sigChangeOpenFileInfo(const QString& key, const QString& path, QString& title);
    void sigReadyExport(QString first);

public slots:
    void SlotParseServerData(QString text);

private:
    ULocalServer();
    ~ULocalServer() override;

    QLocalTCPServer* m_pServer;

    static ULocalServer* m_sIntance;
};
