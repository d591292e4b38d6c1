#include "DcmStorageJob.h"

#include "DcmJobInfo.h"
#include "DcmLandingName.h"
#include "DcmOutOfResources.h"
#include "DcmStoredResult.h"
#include "UFolderNames.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace
{
// Landing names tried for one object before giving up: only files left by
// another writer can take names this job counts up to.
constexpr int kNameAttempts = 100000;
// What a sender hears when the folder its object landed in was moved before
// the object could be answered: it may send it again, into the folder the
// keeper gives then.
constexpr const char* kFolderMoved = "Out of resources: the landing folder moved";
constexpr const char* kFolderGone = "Out of resources: the landing folder is gone";

bool IsFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` leads to the folder open as `fd`. A look that failed is no
// answer about the folder: kNotSeen, `failedCall` naming the call and errno
// its cause. A name that leads nowhere does not lead there.
enum class Lead
{
    kThere,
    kElsewhere,
    kNotSeen,
};

Lead LeadOf(const std::string& name, int fd, const char*& failedCall)
{
    struct stat named = {};
    struct stat open = {};
    if (::stat(name.c_str(), &named) != 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return Lead::kElsewhere;
        failedCall = "stat";
        return Lead::kNotSeen;
    }
    if (::fstat(fd, &open) != 0)
    {
        failedCall = "fstat";
        return Lead::kNotSeen;
    }
    return SameFile(named, open) ? Lead::kThere : Lead::kElsewhere;
}

// The sender's comment for the call that failed with errno, where no other
// was given; errno stays as it was.
void Said(std::string* refusal, const char* call)
{
    const int error = errno;
    if (refusal != nullptr && refusal->empty())
        *refusal = DcmOutOfResources(call, error);
    errno = error;
}

// Moves `from` to `name` in the folder open as `folderFd` unless that name
// exists; errno tells why not, and `call` which call failed.
bool MoveNoReplace(const std::string& from, int folderFd, const std::string& name, const char*& call)
{
    call = "renameat2";
    if (::renameat2(AT_FDCWD, from.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name
    // just as well.
    call = "linkat";
    if (::linkat(AT_FDCWD, from.c_str(), folderFd, name.c_str(), 0) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// Whether paths through a descriptor's entry in /proc lead to its folder:
// a partial file's path then holds wherever its folder is moved.
bool DescriptorPathsWork()
{
    static const bool work = ::access("/proc/self/fd", X_OK) == 0;
    return work;
}

// The folder the name led to when first asked, without a keeper of its own:
// nothing is made again, and no object lands once the name leads elsewhere.
class NamedFolder : public DcmFrmDataStruct::DcmLandingFolder
{
public:
    explicit NamedFolder(std::string name) : m_strName(std::move(name)) {}
    ~NamedFolder() override
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    NamedFolder(const NamedFolder&) = delete;
    NamedFolder& operator=(const NamedFolder&) = delete;

    Place Now() override
    {
        const char* failedCall = "open";
        Lead lead = Lead::kElsewhere;
        if (m_nFd < 0 && !m_strName.empty())
        {
            m_nFd = ::open(m_strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (m_nFd < 0 && errno != ENOENT && errno != ENOTDIR)
                lead = Lead::kNotSeen;
        }
        if (m_nFd >= 0)
            lead = LeadOf(m_strName, m_nFd, failedCall);
        Place place;
        if (lead == Lead::kThere)
            place.fd = m_nFd;
        else if (lead == Lead::kNotSeen)
            place.refusal = DcmOutOfResources(failedCall, errno);
        else
            place.refusal = kFolderGone;
        return place;
    }

private:
    std::string m_strName;
    int m_nFd = -1;
};
} // namespace

DcmStorageJob::DcmStorageJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
                             std::shared_ptr<DcmNotifyList> notifies)
    : DcmJob(id, config, std::move(notifies)), m_pFolder(config.pLandingFolder)
{
    if (!m_pFolder)
        m_pFolder = std::make_shared<NamedFolder>(config.strStorageFolder);
}

DcmStorageJob::~DcmStorageJob()
{
    for (const Incoming& incoming : m_Incoming)
        ::close(incoming.fd);
}

DcmFrmDataStruct::DcmLandingFolder::Place DcmStorageJob::PlaceNow(bool announce)
{
    DcmFrmDataStruct::DcmLandingFolder::Place place = m_pFolder->Now();
    // Files brought into the folder (from the one its name led to before,
    // or found in a folder taken over) are announced where they lie now;
    // one announced twice is filed under one of its announcements.
    try
    {
        m_Arrived.insert(m_Arrived.end(), place.arrived.begin(), place.arrived.end());
    }
    catch (const std::bad_alloc&)
    {
        // They wait in the folder, where the next start finds them.
    }
    if (announce)
    {
        // One whose announcement found no memory is announced with the
        // next object.
        m_Arrived.erase(std::remove_if(m_Arrived.begin(), m_Arrived.end(),
                                       [this](const std::string& path) { return Announce(path); }),
                        m_Arrived.end());
    }
    return place;
}

int DcmStorageJob::IncomingOf(int folderFd, const char** failedCall)
{
    struct stat there = {};
    const bool present = ::fstatat(folderFd, kIncomingFolder, &there, AT_SYMLINK_NOFOLLOW) == 0;
    for (const Incoming& incoming : m_Incoming)
    {
        struct stat open = {};
        if (incoming.folderFd == folderFd && present && ::fstat(incoming.fd, &open) == 0 && SameFile(open, there))
            return incoming.fd;
    }
    // Partial files are patient data as much as landed ones: their folder
    // is the owner's alone, also one an earlier version made open to all
    // (where it may be changed: the files in it are the owner's alone
    // anyway).
    if (::mkdirat(folderFd, kIncomingFolder, 0700) != 0 && errno != EEXIST)
    {
        if (failedCall != nullptr)
            *failedCall = "mkdirat";
        return -1;
    }
    const int fd = ::openat(folderFd, kIncomingFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (failedCall != nullptr)
            *failedCall = "openat";
        return -1;
    }
    ::fchmod(fd, 0700);
    try
    {
        m_Incoming.push_back(Incoming{folderFd, fd});
    }
    catch (const std::bad_alloc&)
    {
        ::close(fd);
        if (failedCall != nullptr)
            *failedCall = "operator new";
        errno = ENOMEM;
        return -1;
    }
    return fd;
}

bool DcmStorageJob::Start()
{
    if (!IsFolder(GetFolder()))
        return false;
    std::lock_guard<std::mutex> lock(m_LandLock);
    m_bEnded = false;
    const DcmFrmDataStruct::DcmLandingFolder::Place place = PlaceNow(false);
    const int incoming = place.fd >= 0 ? IncomingOf(place.fd) : -1;
    if (incoming < 0)
        return false;
    for (const std::string& name : UFolderNames::Of(incoming))
        ::unlinkat(incoming, name.c_str(), 0);
    uint64_t highest = 0;
    for (const std::string& name : UFolderNames::Of(place.fd))
        highest = std::max(highest, DcmLandingName::CounterOf(name));
    m_nCounter = highest;
    return true;
}

void DcmStorageJob::End()
{
    std::lock_guard<std::mutex> lock(m_LandLock);
    m_bEnded = true;
    // Only the ".incoming" this job made or used, in each folder it landed
    // in, and only when empty.
    for (const Incoming& incoming : m_Incoming)
    {
        struct stat there = {};
        struct stat open = {};
        if (::fstatat(incoming.folderFd, kIncomingFolder, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstat(incoming.fd, &open) == 0 && SameFile(there, open))
            ::unlinkat(incoming.folderFd, kIncomingFolder, AT_REMOVEDIR);
    }
}

int DcmStorageJob::OpenPartial(std::string& partialPath, std::string* refusal)
{
    int incoming = -1;
    const char* incomingCall = "openat";
    {
        std::lock_guard<std::mutex> lock(m_LandLock);
        const DcmFrmDataStruct::DcmLandingFolder::Place place = PlaceNow();
        if (place.fd < 0)
        {
            if (refusal != nullptr)
                *refusal = place.refusal;
            return -1;
        }
        incoming = IncomingOf(place.fd, &incomingCall);
    }
    if (incoming < 0)
    {
        Said(refusal, incomingCall);
        return -1;
    }
    std::string pattern = (DescriptorPathsWork() ? "/proc/self/fd/" + std::to_string(incoming)
                                                 : GetFolder() + "/" + kIncomingFolder) +
                          "/objectXXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
    {
        Said(refusal, "mkostemp");
        return -1;
    }
    // Received objects are patient data: the owner's alone, whatever the
    // umask, from the first byte until the archive files them.
    if (::fchmod(fd, 0600) != 0)
    {
        Said(refusal, "fchmod");
        const int error = errno;
        ::unlink(pattern.c_str());
        ::close(fd);
        errno = error;
        return -1;
    }
    partialPath = pattern;
    return fd;
}

bool DcmStorageJob::Announce(const std::string& path)
{
    if (m_bEnded)
        return true;
    try
    {
        DcmStoredResult result(path);
        Tell(DcmFrmDataStruct::DcmJobInfo::kStateRunning, DcmFrmDataStruct::DcmJobInfo::kInterestStored,
             result.GetDataset());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

std::string DcmStorageJob::Land(const std::string& partialPath, int fd, const std::string& sopInstanceUID,
                                std::string* refusal)
{
    // The bytes go out before the name changes: on a journaling file system
    // the commit that records the new name then flushes them with it, and a
    // landing name never reaches the device ahead of its file's bytes.
    // Where that cannot be waited for, the file is synced whole first.
    const bool written =
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) ==
            0 ||
        ::fdatasync(fd) == 0;
    if (!written)
        Said(refusal, "fdatasync");
    std::string name;
    int folderFd = -1;
    const char* moveCall = "renameat2";
    if (written)
    {
        std::lock_guard<std::mutex> lock(m_LandLock);
        const DcmFrmDataStruct::DcmLandingFolder::Place place = PlaceNow();
        folderFd = place.fd;
        if (folderFd < 0 && refusal != nullptr)
            *refusal = place.refusal;
        for (int attempt = 0; folderFd >= 0 && attempt < kNameAttempts && name.empty(); ++attempt)
        {
            const std::string candidate = DcmLandingName::Make(++m_nCounter, sopInstanceUID);
            if (MoveNoReplace(partialPath, folderFd, candidate, moveCall))
                name = candidate;
            else if (errno != EEXIST)
                break;
        }
        if (folderFd >= 0 && name.empty())
            Said(refusal, moveCall);
        // Announced under the folder's name only while that leads to the
        // folder it landed in: one moved since the keeper was asked gets
        // this object back, and the next lands where the keeper says then.
        // A look at the name that failed says nothing of where it leads:
        // the object is not kept, and the sender hears why.
        const char* leadCall = "stat";
        const Lead lead = name.empty() ? Lead::kThere : LeadOf(GetFolder(), folderFd, leadCall);
        if (lead != Lead::kThere)
        {
            const int error = errno;
            ::unlinkat(folderFd, name.c_str(), 0);
            name.clear();
            if (refusal != nullptr)
                *refusal = lead == Lead::kNotSeen ? DcmOutOfResources(leadCall, error) : kFolderMoved;
            return {};
        }
    }
    if (name.empty())
    {
        const int error = errno;
        ::unlink(partialPath.c_str());
        errno = error;
        return {};
    }
    std::string landed = GetFolder();
    if (landed.back() != '/')
        landed.push_back('/');
    landed += name;
    // Synced outside the lock: associations landing at the same time share
    // the device's waits instead of queueing for them one by one.
    const char* syncCall = "fdatasync";
    bool synced = ::fdatasync(fd) == 0;
    if (synced)
    {
        syncCall = "fsync";
        synced = ::fsync(folderFd) == 0;
    }
    const int syncError = errno;
    if (!synced)
    {
        Said(refusal, syncCall);
        // Neither announced nor answered yet: a file that may not survive a
        // power cut is not kept as received (the peer is told to send it
        // again). By its name in the folder: should the folder have been
        // made again meanwhile, the file went with what it held.
        ::unlink(landed.c_str());
        errno = syncError;
        return {};
    }
    std::lock_guard<std::mutex> lock(m_LandLock);
    // Without the memory to announce it, it is not kept either: the peer is
    // told to send it again.
    if (!Announce(landed))
    {
        if (refusal != nullptr && refusal->empty())
            *refusal = DcmOutOfResources("no memory to announce it");
        ::unlink(landed.c_str());
        errno = ENOMEM;
        return {};
    }
    return landed;
}
