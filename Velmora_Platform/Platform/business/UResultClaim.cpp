#include "UResultClaim.h"

#include "UOwnerOnlyFiles.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// What a claim file holds once its save may have made something: an
// operator who finds one knows what it is.
constexpr char kClaimLine[] = "A save of this result runs, or stopped before the result was whole; the next save "
                              "of the exam takes its number again.\n";

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is still the one at `path`: a save that finished,
// or a take-over of an empty claim, removes the name, and another save may
// have made a new file there since.
bool StillAt(int fd, const std::string& path)
{
    struct stat held{};
    struct stat now{};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
           SameFile(held, now);
}

int LockRetrying(int fd, int operation)
{
    int locked = -1;
    do
        locked = ::flock(fd, operation);
    while (locked != 0 && errno == EINTR);
    return locked;
}

enum class Made
{
    Locked,    // the claim file is at its name, held
    Exists,    // a claim file is there already
    Elsewhere, // this way cannot make one here: make it at its name
};

// Makes a fresh claim file that is locked from the moment it has its name:
// made unnamed in its folder (O_TMPFILE), locked, then linked to its name,
// which fails as O_EXCL does when the name is taken. A file made at its name
// and locked after stands there unlocked for a moment, and another save
// then takes it for the file of a save that stopped right after making it,
// removes it and sends its maker to claim again: with many saves claiming
// at once, makers and removers kept undoing each other until all of them
// had passed over a number nobody held.
Made MakeLocked(const std::string& path, int& made)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, UOwnerOnlyFiles::s_nFileMode);
    if (fd < 0)
        return Made::Elsewhere;
    // The umask may have taken the owner's own rights.
    ::fchmod(fd, UOwnerOnlyFiles::s_nFileMode);
    if (LockRetrying(fd, LOCK_EX) != 0)
    {
        ::close(fd);
        return Made::Elsewhere;
    }
    // By the descriptor where the process may (root may), else by its name
    // in /proc.
    int linked = ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    if (linked != 0 && errno != EEXIST)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    }
    if (linked != 0)
    {
        const bool exists = errno == EEXIST;
        ::close(fd);
        return exists ? Made::Exists : Made::Elsewhere;
    }
    made = fd;
    return Made::Locked;
}
} // namespace

UResultClaim::~UResultClaim()
{
    Release();
}

UResultClaim::UResultClaim(UResultClaim&& other) noexcept
    : m_nFd(std::exchange(other.m_nFd, -1)), m_nNumber(std::exchange(other.m_nNumber, 0)),
      m_strPath(std::move(other.m_strPath))
{
}

UResultClaim& UResultClaim::operator=(UResultClaim&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_nFd = std::exchange(other.m_nFd, -1);
        m_nNumber = std::exchange(other.m_nNumber, 0);
        m_strPath = std::move(other.m_strPath);
    }
    return *this;
}

void UResultClaim::Release()
{
    // Closing the only descriptor of the open file lets the lock go.
    if (m_nFd >= 0)
        ::close(m_nFd);
    m_nFd = -1;
    m_nNumber = 0;
    m_strPath.clear();
}

bool UResultClaim::Complete()
{
    if (m_nFd < 0)
        return false;
    // Removed under the lock: a save that opened the file meanwhile finds,
    // once it has the lock, that the name no longer leads to it.
    const bool removed = ::unlink(m_strPath.c_str()) == 0;
    Release();
    return removed;
}

UResultClaim::State UResultClaim::Look(const std::string& resultFolder)
{
    const std::string path = resultFolder + s_szClaimExtension;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? State::None : State::Unknown;
    if (!S_ISREG(st.st_mode))
        return State::Foreign;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? State::None : State::Unknown;
    // A shared lock for the look: it fails while a save holds its lock, and
    // keeps no taker from its own for longer than the look.
    State state = State::Abandoned;
    if (LockRetrying(fd, LOCK_SH | LOCK_NB) != 0)
        state = errno == EWOULDBLOCK ? State::Live : State::Unknown;
    ::close(fd);
    return state;
}

UResultClaim::Taking UResultClaim::Take(const std::string& resultFolder, int number)
{
    Release();
    const std::string path = resultFolder + s_szClaimExtension;
    bool fresh = true;
    int fd = -1;
    const Made made = MakeLocked(path, fd);
    // Where a file cannot be made unnamed (a file system without it), it is
    // made at its name and locked after.
    if (made == Made::Elsewhere)
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, UOwnerOnlyFiles::s_nFileMode);
    if (fd < 0)
    {
        if (made != Made::Exists && errno != EEXIST)
            return Taking::Failed;
        fresh = false;
        fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? Taking::Again : Taking::Failed;
    }
    else if (made == Made::Elsewhere)
    {
        // The umask may have taken the owner's own rights.
        ::fchmod(fd, UOwnerOnlyFiles::s_nFileMode);
    }
    // A fresh file made at its name is waited for: only a look or the
    // take-over of an empty claim file holds it meanwhile, each for a
    // moment. An old one is not: its lock held is a running save's.
    if (made != Made::Locked && LockRetrying(fd, fresh ? LOCK_EX : LOCK_EX | LOCK_NB) != 0)
    {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Taking::Live : Taking::Failed;
    }
    if (!StillAt(fd, path))
    {
        ::close(fd);
        return Taking::Again;
    }
    if (!fresh)
    {
        // An empty claim file is one whose save made nothing yet: it was
        // stopped right after making the file, or (where claim files are
        // made at their name) it is about to lock it. Either way its name
        // goes, and its maker, finding its file gone, claims again.
        struct stat st{};
        if (::fstat(fd, &st) != 0 || st.st_size == 0)
        {
            ::unlink(path.c_str());
            ::close(fd);
            return Taking::Again;
        }
    }
    m_nFd = fd;
    m_nNumber = number;
    m_strPath = path;
    return fresh ? Taking::Fresh : Taking::TakenOver;
}

bool UResultClaim::Mark()
{
    if (m_nFd < 0)
        return false;
    // One write: a short one (a full disk) fails the claim as a failed one
    // does.
    const ssize_t size = static_cast<ssize_t>(sizeof(kClaimLine) - 1);
    if (::write(m_nFd, kClaimLine, static_cast<std::size_t>(size)) != size)
        return false;
    // The line must be on the disk before the folder it speaks for: a claim
    // file found empty is taken for one whose save made nothing.
    return ::fsync(m_nFd) == 0;
}
