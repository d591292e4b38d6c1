#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The one launcher of a user: a lock file "VelmoraSingleApp" in the folder
// of the launcher's socket (ULocalMessage::SocketFolder: the user's run-time
// folder, else the user's own in the home), held while the launcher runs. A
// lock left by a launcher that was killed is seen to be stale and taken over
// (shared memory would outlive it). The restart that a changed language or data folder asks for
// releases the lock first, so the new launcher finds its start free.
class USingleStart
{
public:
    static constexpr int kRestartCode = 10;
    static constexpr const char* kLockName = "VelmoraSingleApp";

    USingleStart();
    ~USingleStart();

    // Takes the lock in `runtimeFolder`; false when another running launcher
    // holds it, or the folder is not given.
    bool Take(const QString& runtimeFolder);
    // After the event loop: with the restart code the lock is released and
    // `program` started detached, without arguments. True when it started.
    bool Restart(int exitCode, const QString& program);

private:
    std::unique_ptr<QLockFile> m_pLock;
};
