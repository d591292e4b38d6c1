/*
 * Polls the archive's disk and the received folder on a timer and keeps the last result for the
 * exam browser. Look may be called at any time in between; it emits changed only when the state,
 * the folder or the count differs from before.
 */
#include "UArchiveDiskState.h"

#include "UArchiveDisk.h"
#include "UDicomManager.h"
#include "UReceivedFileKeeper.h"
#include "UReceivedFolder.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QTimer>

#include <limits>

UArchiveDiskState::UArchiveDiskState(QObject* parent) : QObject(parent), m_pTimer(new QTimer(this))
{
    m_pTimer->setInterval(kLookMs);
    connect(m_pTimer, &QTimer::timeout, this, &UArchiveDiskState::Look);
    m_pTimer->start();
    Look();
}

void UArchiveDiskState::Look()
{
    const std::string archive = UArchiveDisk::ArchiveFolder();
    UReceivedFileKeeper::Waiting waiting;
    std::string why;
    // Received images wait in the received folder of the landing folder,
    // wherever the landing folder's name leads now.
    const bool counted = UReceivedFileKeeper::CountWaiting(
        UReceivedFolder::OfConfigured(UDicomManager::ConfiguredLandingFolder()), waiting, why);
    if (!counted && why != m_strListingSaid)
        USysLog::Instance()->Warn("zuvavir.application",
                                  UStrLogItem("The received images that wait to be filed cannot be counted: %s",
                                              why.c_str()));
    m_strListingSaid = counted ? std::string() : why;
    // A count too large for int is held at its maximum, so it cannot turn negative and pass for
    // the -1 of a failed count.
    const int count = !counted ? -1
                      : waiting.count > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(waiting.count);
    State state = State::kRoom;
    // With three images waiting, kFull turns to kRoomMade once there is room, and to kRoom when
    // the count reaches 0. From kRoom, waiting images alone never lead to kRoomMade.
    if (UArchiveDisk::FullFor(UArchiveDisk::Of(archive), waiting.largest))
        state = State::kFull;
    else if (m_eState != State::kRoom && count > 0)
        state = State::kRoomMade;
    const QString folder = QString::fromStdString(archive);
    if (state == m_eState && folder == m_strFolder && count == m_nWaiting)
        return;
    // Stored before the signal, because its receivers read the values back through Now, Folder and
    // Waiting.
    m_eState = state;
    m_strFolder = folder;
    m_nWaiting = count;
    emit changed();
}
