#include "UBasicInfoLock.h"

#include "UOwnerOnlyFiles.h"
#include "UPatientArchiveInfo.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

UBasicInfoLock::UBasicInfoLock(const std::string& folder)
{
    if (!UOwnerOnlyFiles::MakeFolders(folder))
        return;
    // A lock of the open folder itself: the file in it is replaced by each
    // write, so a lock on the file would not last from a read to the write.
    m_nFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nFd < 0)
        return;
    int locked = -1;
    do
        locked = ::flock(m_nFd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        ::close(m_nFd);
        m_nFd = -1;
    }
}

UBasicInfoLock::~UBasicInfoLock()
{
    // Closing the only descriptor of the open folder lets the lock go.
    if (m_nFd >= 0)
        ::close(m_nFd);
}

bool UBasicInfoLock::CountSavedResult(const std::string& folder, int resultNumber)
{
    const UBasicInfoLock lock(folder);
    if (!lock.IsHeld())
        return false;
    QSettings info(QFile::decodeName(folder.c_str()) + "/" +
                       QString::fromStdString(UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmBasicInfo()),
                   QSettings::IniFormat);
    info.setValue("SaveInfo/SaveIndex", std::max(info.value("SaveInfo/SaveIndex", 1).toInt(), resultNumber) + 1);
    info.setValue("SaveInfo/saveResultCount", info.value("SaveInfo/saveResultCount", 0).toInt() + 1);
    info.sync();
    return info.status() == QSettings::NoError;
}
