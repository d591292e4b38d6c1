/*
 * Measures the free room of a folder's file system and turns a failed filing into a message when a
 * full disk explains it. NoRoomFor finds the archive's and the temporary folder, measures the one
 * the failed step writes to with Of, and judges the result with FullFor. Nothing is cached, so
 * each call sees the disk as it is at that moment.
 */
#include "UArchiveDisk.h"

#include "UArchiveToolForDcm.h"
#include "UEnvironmentConfig.h"
#include "UExamHostArchive.h"
#include "UFilingOutcomeText.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
// Compares the device numbers of the two folders. A folder that cannot be looked at counts as
// being on another disk.
bool SameDisk(const std::string& a, const std::string& b)
{
    struct stat first;
    struct stat second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}
} // namespace

UArchiveDisk::Room UArchiveDisk::Of(const std::string& folder)
{
    Room room;
    struct statvfs disk;
    if (folder.empty())
    {
        room.why = "no folder is configured";
        return room;
    }
    if (::statvfs(folder.c_str(), &disk) != 0)
    {
        room.why = "statvfs " + folder + ": " + std::strerror(errno);
        return room;
    }
    room.known = true;
    const std::uintmax_t blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    // statvfs counts free blocks in units of f_frsize: 1000 blocks of 4096 bytes are 4096000
    // bytes.
    room.freeBytes = blocks * static_cast<std::uintmax_t>(disk.f_frsize);
    // A file system that counts its files says how many more it can make.
    room.noFileLeft = disk.f_files > 0 && (::geteuid() == 0 ? disk.f_ffree : disk.f_favail) == 0;
    return room;
}

bool UArchiveDisk::FullFor(const Room& room, std::uintmax_t bytes)
{
    // An unknown room is never called full. With the margin of 1048576 bytes, a file of 5000000
    // bytes needs 6048576 free.
    return room.known && (room.noFileLeft || room.freeBytes < bytes + kMargin);
}

std::string UArchiveDisk::ArchiveFolder()
{
    if (UPatientArchives* archive = UExamHostArchive::Get(); archive != nullptr && !archive->GetDBFolder().empty())
        return archive->GetDBFolder();
    return UPatientArchives::FolderAsUsed(UPatientArchivesConfigure::GetInstance()->GetPatientDBPath());
}

std::string UArchiveDisk::TemporaryFolder()
{
    const char* folder = UEnvironmentConfig::GetInstance()->GetLocation("DcmPatTempDir", true);
    return folder != nullptr ? std::string(folder) : std::string();
}

QString UArchiveDisk::NoRoomFor(int reason, std::uintmax_t bytes)
{
    using Outcome = UArchiveToolForDcm::FilingOutcome;
    const std::string archive = ArchiveFolder();
    const std::string temporary = TemporaryFolder();
    switch (reason)
    {
    case Outcome::kUnreadable:
    {
        // Its copy comes first: a disk with room made it, and then the
        // file's own bytes were read.
        if (temporary.empty() || !FullFor(Of(temporary), bytes))
            return QString();
        // On a shared disk the message names the archive's folder, though the temporary copy is
        // what failed.
        return SameDisk(temporary, archive) ? UFilingOutcomeText::ArchiveDiskFull(QString::fromStdString(archive))
                                            : UFilingOutcomeText::TemporaryDiskFull(QString::fromStdString(temporary));
    }
    case Outcome::kNoArchive:
    case Outcome::kPatientNotStored:
    case Outcome::kImageNotStored:
    case Outcome::kNotReadNow:
        if (!archive.empty() && FullFor(Of(archive), bytes))
            return UFilingOutcomeText::ArchiveDiskFull(QString::fromStdString(archive));
        // The archive's disk was looked at first. The temporary folder is blamed only for
        // kNotReadNow, and only when it is on a disk of its own.
        if (reason == Outcome::kNotReadNow && !temporary.empty() && !SameDisk(temporary, archive) &&
            FullFor(Of(temporary), bytes))
            return UFilingOutcomeText::TemporaryDiskFull(QString::fromStdString(temporary));
        return QString();
    default:
        return QString();
    }
}
