#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Whether the disk of the patient archive is full, for the exam browser's
// line, and how many received images wait to be filed meanwhile: looked at
// every kLookMs, and whenever a filing's outcome may have changed it
// (Look). Full is the system's word on the archive's file system
// (UArchiveDisk): less room than the largest received image that waits
// needs, or no file left. Once room is made while received images still
// wait, the state says so (kRoomMade) until none waits. Lives on the main
// thread.
class UArchiveDiskState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLookMs = 2000;

    enum class State
    {
        kRoom,
        kFull,
        // Room was made while received images waited for it: they are
        // filed now.
        kRoomMade,
    };

    explicit UArchiveDiskState(QObject* parent = nullptr);

    State Now() const { return m_eState; }
    // The patient archive's folder looked at.
    QString Folder() const { return m_strFolder; }
    // The received images that wait to be filed; -1 when their folders
    // could not be read (said in the log).
    int Waiting() const { return m_nWaiting; }

public slots:
    void Look();

signals:
    void changed();

private:
    QTimer* m_pTimer;
    State m_eState = State::kRoom;
    QString m_strFolder;
    int m_nWaiting = 0;
    // The last listing failure said, said once while it lasts.
    std::string m_strListingSaid;
};
