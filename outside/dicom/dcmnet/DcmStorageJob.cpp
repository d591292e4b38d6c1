#include "DcmStorageJob.h"

#include "DcmJobInfo.h"
#include "DcmLandingName.h"
#include "DcmStoredResult.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace
{
// Landing names tried for one object before giving up: only files left by
// another writer can take names this job counts up to.
constexpr int kNameAttempts = 100000;

bool IsFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves `from` to `to` unless `to` exists; errno tells why not.
bool MoveNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name
    // just as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}
} // namespace

std::string DcmStorageJob::IncomingFolder() const
{
    std::string folder = GetFolder();
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder + kIncomingFolder;
}

bool DcmStorageJob::Start()
{
    if (!IsFolder(GetFolder()))
        return false;
    const std::string incoming = IncomingFolder();
    // Partial files are patient data as much as landed ones: their folder
    // is the owner's alone, also one an earlier version made open to all
    // (where it may be changed: the files in it are the owner's alone
    // anyway).
    if (::mkdir(incoming.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    if (!IsFolder(incoming))
        return false;
    ::chmod(incoming.c_str(), 0700);
    std::error_code error;
    for (std::filesystem::directory_iterator it(incoming, error), end; !error && it != end; it.increment(error))
    {
        std::error_code removed;
        std::filesystem::remove(it->path(), removed);
    }
    uint64_t highest = 0;
    for (std::filesystem::directory_iterator it(GetFolder(), error), end; !error && it != end; it.increment(error))
        highest = std::max(highest, DcmLandingName::CounterOf(it->path().filename().string()));
    std::lock_guard<std::mutex> lock(m_LandLock);
    m_nCounter = highest;
    m_bEnded = false;
    return true;
}

void DcmStorageJob::End()
{
    {
        std::lock_guard<std::mutex> lock(m_LandLock);
        m_bEnded = true;
    }
    ::rmdir(IncomingFolder().c_str());
}

int DcmStorageJob::OpenPartial(std::string& partialPath)
{
    std::string pattern = IncomingFolder() + "/objectXXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Received objects are patient data: the owner's alone, whatever the
    // umask, from the first byte until the archive files them.
    if (::fchmod(fd, 0600) != 0)
    {
        const int error = errno;
        ::unlink(pattern.c_str());
        ::close(fd);
        errno = error;
        return -1;
    }
    partialPath = pattern;
    return fd;
}

std::string DcmStorageJob::Land(const std::string& partialPath, int fd, const std::string& sopInstanceUID)
{
    std::string folder = GetFolder();
    if (folder.back() != '/')
        folder.push_back('/');
    // The bytes go out before the name changes: on a journaling file system
    // the commit that records the new name then flushes them with it, and a
    // landing name never reaches the device ahead of its file's bytes.
    // Where that cannot be waited for, the file is synced whole first.
    const bool written =
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) ==
            0 ||
        ::fdatasync(fd) == 0;
    std::string landed;
    if (written)
    {
        std::lock_guard<std::mutex> lock(m_LandLock);
        for (int attempt = 0; attempt < kNameAttempts && landed.empty(); ++attempt)
        {
            const std::string path = folder + DcmLandingName::Make(++m_nCounter, sopInstanceUID);
            if (MoveNoReplace(partialPath, path))
                landed = path;
            else if (errno != EEXIST)
                break;
        }
    }
    if (landed.empty())
    {
        const int error = errno;
        ::unlink(partialPath.c_str());
        errno = error;
        return {};
    }
    // Synced outside the lock: associations landing at the same time share
    // the device's waits instead of queueing for them one by one.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = ::fdatasync(fd) == 0 && folderFd >= 0 && ::fsync(folderFd) == 0;
    const int syncError = errno;
    if (folderFd >= 0)
        ::close(folderFd);
    if (!synced)
    {
        // Neither announced nor answered yet: a file that may not survive a
        // power cut is not kept as received (the peer is told to send it
        // again).
        ::unlink(landed.c_str());
        errno = syncError;
        return {};
    }
    std::lock_guard<std::mutex> lock(m_LandLock);
    if (!m_bEnded)
    {
        // Without the memory to announce it, it is not kept either: the
        // peer is told to send it again.
        try
        {
            DcmStoredResult result(landed);
            Tell(DcmFrmDataStruct::DcmJobInfo::kStateRunning, DcmFrmDataStruct::DcmJobInfo::kInterestStored,
                 result.GetDataset());
        }
        catch (const std::bad_alloc&)
        {
            ::unlink(landed.c_str());
            errno = ENOMEM;
            return {};
        }
    }
    return landed;
}
