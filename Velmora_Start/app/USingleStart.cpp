/*
 * Take keeps the lock object in m_pLock only once it is held, and Restart gives that lock up just
 * before it starts the new process.
 */
#include "USingleStart.h"

#include <QLockFile>
#include <QProcess>
#include <QStringList>

USingleStart::USingleStart() = default;

USingleStart::~USingleStart() = default;

bool USingleStart::Take(const QString& runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(runtimeFolder + "/" + kLockName);
    // Only a lock whose launcher is gone is stale, however old.
    lock->setStaleLockTime(0);
    // Zero means no waiting, so a held lock fails at once.
    if (!lock->tryLock(0))
        return false;
    m_pLock = std::move(lock);
    return true;
}

bool USingleStart::Restart(int exitCode, const QString& program)
{
    if (exitCode != kRestartCode)
        return false;
    if (m_pLock)
        m_pLock->unlock();
    return QProcess::startDetached(program, QStringList());
}
