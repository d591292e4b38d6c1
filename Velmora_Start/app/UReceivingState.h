#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Whether the launcher receives over the network, for its window to tell
// the user where received images are looked for: into which landing
// folder and on which port, and while it cannot hold both, why (another
// program that runs holds the folder, named as the system tells, or listens
// on the port) or what the system answered. Lives on the launcher's main
// thread.
class UReceivingState : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        // No landing folder is configured: nothing is received, nor said.
        kNoFolder,
        kReceiving,
        // Another service or launcher that runs holds the folder.
        kHeldElsewhere,
        // The folder cannot be made or opened.
        kUnusable,
        // Another program listens on the port (it receives what is sent to
        // this computer there).
        kPortHeldElsewhere,
        // The port cannot be listened on for another reason.
        kPortUnusable,
    };

    explicit UReceivingState(QObject* parent = nullptr);

    State Now() const { return m_eState; }
    QString Folder() const { return m_strFolder; }
    // The port received on, or tried (0 when none is told).
    int Port() const { return m_nPort; }
    // Who holds the folder ("process 1234, Velmora_Start"; empty when the
    // system does not tell), or why the folder or the port cannot be used.
    QString Why() const { return m_strWhy; }
    // When the launcher took the folder and the port after it had not held
    // them at its start (or before); null while it never had to wait for
    // them.
    QDateTime TakenLater() const { return m_TakenLater; }
    // Why the launcher did not hold them until it took them (TakenLater),
    // with who held the folder (as Why said it) and the port it had tried:
    // where images sent meanwhile went, as far as the launcher knows.
    // kNoFolder while it never had to wait.
    State HeldBefore() const { return m_eHeldBefore; }
    QString HolderBefore() const { return m_strHolderBefore; }
    int PortBefore() const { return m_nPortBefore; }
    // Whether the launcher receives nothing for want of its folder or port.
    bool Waiting() const;

    // Says the state; `changed` follows when anything differs.
    void Set(State state, const QString& folder, const QString& why = QString(), int port = 0);

signals:
    void changed();

private:
    State m_eState = State::kNoFolder;
    QString m_strFolder;
    QString m_strWhy;
    int m_nPort = 0;
    QDateTime m_TakenLater;
    State m_eHeldBefore = State::kNoFolder;
    QString m_strHolderBefore;
    int m_nPortBefore = 0;
};
