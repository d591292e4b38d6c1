#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Whether the launcher receives over the network, for its window to tell
// the user where received images are looked for: into which landing
// folder, and while it cannot hold that folder, why (another program that
// runs holds it, named as the system tells) or what the system answered.
// Lives on the launcher's main thread.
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
    };

    explicit UReceivingState(QObject* parent = nullptr);

    State Now() const { return m_eState; }
    QString Folder() const { return m_strFolder; }
    // Who holds the folder ("process 1234, Velmora_Start"; empty when the
    // system does not tell), or why it cannot be used.
    QString Why() const { return m_strWhy; }
    // When the launcher took the folder after it had not held it at its
    // start (or before); null while it never had to wait for it.
    QDateTime TakenLater() const { return m_TakenLater; }

    // Says the state; `changed` follows when anything differs.
    void Set(State state, const QString& folder, const QString& why = QString());

signals:
    void changed();

private:
    State m_eState = State::kNoFolder;
    QString m_strFolder;
    QString m_strWhy;
    QDateTime m_TakenLater;
};
