#include "UImageFilingLock.h"

#include "FileBytes.h"
#include "UArchiveToolLog.h"
#include "UFolderNames.h"
#include "UOwnerOnlyFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>

namespace
{
// A lock file is removed by the holder that settles, as it lets go: a taker
// that opened it before then finds its lock on a file that no longer has the
// name, and tries again. Each try after the first follows a whole filing of
// the image by someone else, so this many are never needed but under a
// fault.
constexpr int kTakeAttempts = 1000;
// The notes read back from a lock file; a filing writes a line or two.
constexpr std::size_t kMostNotes = 64 * 1024;

bool WriteAll(int fd, const char* data, std::size_t count)
{
    while (count > 0)
    {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}


// Locks the open file: at once, or waiting when `wait`. 0, or the errno.
int LockFile(int fd, bool wait)
{
    for (;;)
    {
        if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// The open file still has the name it was opened by.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A lock file a holder of this process settled and could not remove: the
// file as it was left (its device, inode and size), to be removed again.
struct LeftLock
{
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int tries = 0;
    URetryClock::TimePoint due;
};

struct LeftLocks
{
    std::mutex lock;
    std::deque<LeftLock> left;
};

LeftLocks& LeftInThisProcess()
{
    // Goes with the library: an unloaded one leaves nothing behind.
    static LeftLocks left;
    return left;
}

constexpr std::chrono::seconds kLeftLockFirstBackOff{2};
constexpr std::chrono::seconds kLeftLockLongestBackOff{64};

std::chrono::milliseconds LeftLockBackOffAfter(int tries)
{
    return std::min<std::chrono::milliseconds>(kLeftLockFirstBackOff * (1LL << std::min(tries, 6)),
                                               kLeftLockLongestBackOff);
}

enum class Removal
{
    kDone,
    kTryAgain,
};

// One try at a lock file left behind: gone, another's now, or removed while
// this try holds it; kTryAgain when a call failed (`why` says which).
Removal RemoveLeft(const LeftLock& left, UCallFailure& why)
{
    const int fd = ::open(left.path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return Removal::kDone;
        why = UCallFailure::OfSystem("open", left.path, errno);
        return Removal::kTryAgain;
    }
    Removal removal = Removal::kDone;
    struct stat held = {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Held: its holder settles it. Any other refusal is the machine's.
        const int error = errno;
        if (error != EWOULDBLOCK)
        {
            why = UCallFailure::OfSystem("flock", left.path, error);
            removal = Removal::kTryAgain;
        }
    }
    else if (::fstat(fd, &held) != 0)
    {
        why = UCallFailure::OfSystem("fstat", left.path, errno);
        removal = Removal::kTryAgain;
    }
    // Another file took the name, or a holder took it since and noted in
    // it: not this process's to remove.
    else if (held.st_dev == left.device && held.st_ino == left.inode && held.st_size == left.size &&
             StillNamed(fd, left.path) && ::unlink(left.path.c_str()) != 0 && errno != ENOENT)
    {
        why = UCallFailure::OfSystem("unlink", left.path, errno);
        removal = Removal::kTryAgain;
    }
    ::close(fd);
    return removal;
}

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
} // namespace

UImageFilingLock::UImageFilingLock(std::string uid, std::string path, int fd, Claimant& claimant,
                                   std::string notes)
    : m_strUid(std::move(uid)), m_strPath(std::move(path)), m_nFd(fd), m_Claimant(claimant),
      m_strLeftBehind(std::move(notes))
{
    ++m_Claimant.m_nHeld;
}

UImageFilingLock::~UImageFilingLock()
{
    // A holder that noted nothing made nothing.
    if (!m_bNoted)
        Settle();
    ::close(m_nFd);
    --m_Claimant.m_nHeld;
}

void UImageFilingLock::Settle()
{
    // Removed while it is still locked: whoever waits for it finds it gone
    // and makes it anew, so the image is free from here on. Notes left
    // behind that this holder could not deal with stay for the next one.
    // One that cannot be removed is no filing under way: it is removed
    // again on the back-off (RemoveLeftLocks), emptied first, as its notes
    // are done with and the next holder of the image must not take them for
    // a filing cut short; the next filing of the image, or the next start,
    // removes it as well.
    if (!m_bSettled && m_strLeftBehind.empty() && ::unlink(m_strPath.c_str()) != 0 && errno != ENOENT)
    {
        const UCallFailure failure = UCallFailure::OfSystem("unlink", m_strPath, errno);
        UArchiveToolLog::FailToRemoveLock(m_strPath.c_str(), failure.Text().c_str());
        // Memory not had for its entry leaves it for the next filing of
        // the image or the next start.
        try
        {
            LeftLock left;
            struct stat st = {};
            if (::ftruncate(m_nFd, 0) == 0 && ::fstat(m_nFd, &st) == 0)
            {
                left.path = m_strPath;
                left.device = st.st_dev;
                left.inode = st.st_ino;
                left.size = st.st_size;
                left.tries = 1;
                left.due = URetryClock::Now() + kLeftLockFirstBackOff;
                LeftLocks& locks = LeftInThisProcess();
                std::lock_guard<std::mutex> guard(locks.lock);
                locks.left.push_back(std::move(left));
            }
        }
        catch (...)
        {
        }
    }
    m_bSettled = true;
}

void UImageFilingLock::RemoveLeftLocks()
{
    // Memory not had for the list's moves leaves what it dropped for the
    // next filing of its image or the next start: no take fails for it.
    try
    {
        RemoveLeftLocksDue();
    }
    catch (...)
    {
    }
}

void UImageFilingLock::RemoveLeftLocksDue()
{
    LeftLocks& locks = LeftInThisProcess();
    std::deque<LeftLock> due;
    {
        std::lock_guard<std::mutex> guard(locks.lock);
        if (locks.left.empty())
            return;
        const URetryClock::TimePoint now = URetryClock::Now();
        for (auto it = locks.left.begin(); it != locks.left.end();)
            if (it->due <= now)
            {
                due.push_back(std::move(*it));
                it = locks.left.erase(it);
            }
            else
                ++it;
    }
    // Tried outside the list's lock: a try never waits (its flock is taken
    // at once or not at all), yet another thread's settle need not wait for
    // it either.
    for (LeftLock& left : due)
    {
        UCallFailure why;
        if (RemoveLeft(left, why) == Removal::kDone)
            continue;
        UArchiveToolLog::FailToRemoveLock(left.path.c_str(), why.Text().c_str());
        left.due = URetryClock::Now() + LeftLockBackOffAfter(left.tries);
        ++left.tries;
        std::lock_guard<std::mutex> guard(locks.lock);
        locks.left.push_back(std::move(left));
    }
}

URetryClock::TimePoint UImageFilingLock::LeftLocksDue()
{
    LeftLocks& locks = LeftInThisProcess();
    std::lock_guard<std::mutex> guard(locks.lock);
    URetryClock::TimePoint due = URetryClock::TimePoint::max();
    for (const LeftLock& left : locks.left)
        due = std::min(due, left.due);
    return due;
}

UImageFilingLock::Outcome UImageFilingLock::Take(const std::string& archive_folder, const std::string& uid,
                                                 Claimant& claimant, bool wait, std::unique_ptr<UImageFilingLock>& lock,
                                                 std::string* why, UCallFailure* failure)
{
    lock.reset();
    // What this process left behind and may go now goes first.
    RemoveLeftLocks();
    std::string ignored;
    std::string& reason = why != nullptr ? *why : ignored;
    reason.clear();
    UCallFailure unused;
    UCallFailure& cause = failure != nullptr ? *failure : unused;
    cause = UCallFailure();
    if (archive_folder.empty() || !IsPlainName(uid))
    {
        reason = "no lock can be named for the image " + uid;
        cause.call = "name the image's lock";
        cause.path = archive_folder;
        cause.words = reason;
        return Outcome::kFailed;
    }
    const std::string folder = archive_folder + "/" + kFolder;
    const std::string path = folder + "/" + uid + kExtension;
    // A claimant that holds a lock waits for none: another claimant may wait
    // for the one it holds.
    wait = wait && claimant.Held() == 0 && claimant.m_bMayWait;
    bool logged = false;
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt)
    {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        const char* call = "open";
        if (fd < 0 && errno == ENOENT)
        {
            errno = 0;
            if (UOwnerOnlyFiles::MakeFolders(folder))
                fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            else if (errno != 0)
                call = "mkdir";
        }
        if (fd < 0)
        {
            const int error = errno != 0 ? errno : EIO;
            reason = "its lock " + path + " could not be opened: " + std::strerror(error);
            cause = UCallFailure::OfSystem(call, call == std::string("mkdir") ? folder : path, error);
            errno = error;
            return Outcome::kFailed;
        }
        int error = LockFile(fd, false);
        if (error == EWOULDBLOCK && wait)
        {
            if (!logged)
                UArchiveToolLog::WaitsForFiling(uid.c_str());
            logged = true;
            error = LockFile(fd, true);
        }
        if (error != 0)
        {
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Outcome::kBusy;
            reason = "its lock " + path + " could not be taken: " + std::strerror(error);
            cause = UCallFailure::OfSystem("flock", path, error);
            errno = error;
            return Outcome::kFailed;
        }
        if (StillNamed(fd, path))
        {
            // Memory that cannot be had leaves the image free.
            try
            {
                // The notes earlier holders left, read whole: a read that
                // fails is no holder that left none.
                std::string notes;
                if (!ReadDescriptorBytes(fd, 0, kMostNotes, notes, &cause, path))
                {
                    const int error = cause.error;
                    reason = "its lock " + path + " could not be read: " + std::strerror(error);
                    // One that holds no notes, as this take may have made
                    // it, goes while it is held; one with notes stays for
                    // the next holder.
                    struct stat st = {};
                    if (::fstat(fd, &st) == 0 && st.st_size == 0)
                        ::unlink(path.c_str());
                    ::close(fd);
                    errno = error;
                    return Outcome::kFailed;
                }
                lock.reset(new UImageFilingLock(uid, path, fd, claimant, std::move(notes)));
            }
            catch (...)
            {
                ::close(fd);
                throw;
            }
            return Outcome::kTaken;
        }
        ::close(fd);
    }
    reason = "its lock " + path + " was taken from under it again and again";
    cause.call = "take the image's lock";
    cause.path = path;
    cause.words = "it was taken from under it again and again";
    return Outcome::kFailed;
}

bool UImageFilingLock::ForgetLeftBehind()
{
    if (m_strLeftBehind.empty())
        return true;
    if (::ftruncate(m_nFd, 0) != 0)
        return false;
    m_strLeftBehind.clear();
    return true;
}

bool UImageFilingLock::Note(const std::string& line, UCallFailure* why)
{
    // A settled holder's file is gone: it makes nothing more.
    if (m_bSettled)
    {
        if (why != nullptr)
        {
            *why = UCallFailure();
            why->call = "note the filing";
            why->path = m_strPath;
            why->words = "the image's lock is let go";
        }
        return false;
    }
    const std::string text = line + "\n";
    m_bNoted = true;
    if (::lseek(m_nFd, 0, SEEK_END) < 0)
    {
        if (why != nullptr)
            *why = UCallFailure::OfSystem("lseek", m_strPath, errno);
        return false;
    }
    errno = 0;
    if (!WriteAll(m_nFd, text.data(), text.size()))
    {
        // A write that takes nothing finds no room.
        const int error = errno != 0 ? errno : ENOSPC;
        if (why != nullptr)
            *why = UCallFailure::OfSystem("write", m_strPath, error);
        errno = error;
        return false;
    }
    return true;
}

std::string UImageFilingLock::FolderPath() const
{
    return m_strPath.substr(0, m_strPath.rfind('/'));
}

bool UImageFilingLock::IsHeld(const std::string& archive_folder, const std::string& uid)
{
    if (archive_folder.empty() || !IsPlainName(uid))
        return false;
    // Opened without being made: a lock file that is not there is held by
    // nobody, and a look must leave none behind.
    const std::string path = archive_folder + "/" + kFolder + "/" + uid + kExtension;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = LockFile(fd, false) == EWOULDBLOCK;
    // Closing lets go of a lock this look took.
    ::close(fd);
    return held;
}

bool UImageFilingLock::UidsIn(const std::string& archive_folder, std::vector<std::string>& uids, UCallFailure* why)
{
    uids.clear();
    const std::string folder = archive_folder + "/" + kFolder;
    std::vector<std::string> names;
    if (!UFolderNames::Read(folder, names, why, UFolderNames::Missing::kIsEmpty))
        return false;
    const std::size_t extension = std::strlen(kExtension);
    for (const std::string& name : names)
    {
        struct stat st = {};
        if (name.size() <= extension || name.compare(name.size() - extension, extension, kExtension) != 0 ||
            ::lstat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::string uid = name.substr(0, name.size() - extension);
        if (IsPlainName(uid))
            uids.push_back(uid);
    }
    std::sort(uids.begin(), uids.end());
    return true;
}

std::vector<std::string> UImageFilingLock::UidsIn(const std::string& archive_folder)
{
    std::vector<std::string> uids;
    UidsIn(archive_folder, uids, nullptr);
    return uids;
}
