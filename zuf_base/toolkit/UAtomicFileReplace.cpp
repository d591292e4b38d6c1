#include "UAtomicFileReplace.h"

#include "UFile.h"
#include "UFolderTemporaries.h"
#include "UFsObj.h"
#include "UMediumFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string RandomSuffix()
{
    unsigned int value = 0;
    if (::getrandom(&value, sizeof(value), 0) != static_cast<ssize_t>(sizeof(value)))
        value = static_cast<unsigned int>(::getpid()) * 2654435761u ^ static_cast<unsigned int>(reinterpret_cast<uintptr_t>(&value));
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", value);
    return text;
}

constexpr size_t kSuffixDigits = 8;

// What the temporary names beside a path near the limit started with
// before they were made to fit the file layer: names of this start and 8
// hex digits are the writer's too.
constexpr const char kEarlierFolderMark[] = ".zuf~";

// The temporary names of a target: a start and a number of lower-case hex
// digits.
struct TempNaming
{
    std::string start;
    size_t digits = 0;
};

// target + "~" and 8 digits; or, when that would pass the path limit of the
// file layer, the folder + "/" + the writer's mark and as many digits, up to
// 8, as the limit leaves room for: beside a target whose name is as long as
// the mark and one digit, a temporary name fits wherever the target does.
// No digit at all leaves no name to make.
TempNaming TempNames(const std::string& target)
{
    if (target.size() + 1 + kSuffixDigits < static_cast<size_t>(UFile::kMaxPath))
        return {target + "~", kSuffixDigits};
    const std::string folder = FolderOf(target);
    TempNaming naming{folder + (folder == "/" ? "" : "/") + UFolderTemporaries::kFolderMark, 0};
    const size_t longest = static_cast<size_t>(UFile::kMaxPath) - 1;
    if (naming.start.size() < longest)
        naming.digits = std::min(UFolderTemporaries::kMaxMarkedDigits, longest - naming.start.size());
    return naming;
}

bool IsTempName(const char* name, const std::string& start, size_t digits)
{
    size_t length = std::strlen(name);
    if (length != start.size() + digits || start.compare(0, start.size(), name, start.size()) != 0)
        return false;
    for (const char* p = name + start.size(); *p != '\0'; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f')))
            return false;
    return true;
}

// Removes the temporary files of `target` in its folder that no live save
// holds: the ones that saves killed part-way left behind. Only regular files
// under the target's own temporary names are looked at; a link is never
// followed (nor removed: no save makes one), and a file that changed between
// the look and the removal is left alone.
void RemoveDeadTemporaries(const std::string& target)
{
    const TempNaming naming = TempNames(target);
    std::string folder = FolderOf(target);
    size_t slash = naming.start.rfind('/');
    std::string nameStart = slash == std::string::npos ? naming.start : naming.start.substr(slash + 1);
    // The folder's marked names are every long target's of the folder, and
    // their number of digits depends on the path the folder was named by.
    const bool folderNames = nameStart == UFolderTemporaries::kFolderMark;

    UFolderTemporaries::ForEach(folder, [&](int dirFd, const char* name) {
        const bool ours = folderNames ? UFolderTemporaries::IsMarkedName(name) ||
                                            IsTempName(name, kEarlierFolderMark, kSuffixDigits)
                                      : IsTempName(name, nameStart, kSuffixDigits);
        if (!ours)
            return;
        struct stat before;
        if (::fstatat(dirFd, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode))
            return;
        int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        // The lock of a live save makes this fail; a dead process holds none.
        struct stat held;
        struct stat now;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(dirFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == before.st_dev &&
            held.st_ino == before.st_ino && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            ::unlinkat(dirFd, name, 0);
        ::close(fd);
    });
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

UAtomicFileReplace::~UAtomicFileReplace()
{
    if (!m_bDone && !m_Temp.empty())
        ::unlink(m_Temp.c_str());
    if (m_nHoldFd >= 0)
        ::close(m_nHoldFd);
}

bool UAtomicFileReplace::Replace(const char* target, const std::string& content, Access access)
{
    // The errno of the call that failed, kept across the clean-up (the
    // temporary file removed, the hold let go) for the caller to tell why.
    int error = 0;
    {
        UAtomicFileReplace replace;
        if (!replace.Prepare(target, access))
            return false;
        // A second open of its own, so that the close below reports a late
        // write error while the hold on the temporary file stays.
        const int fd = ::open(replace.TempPath(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        // Without the sync the rename could reach the disk before the data,
        // and a crash would leave an empty file in place of the old one.
        bool written = fd >= 0 && WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
        error = written ? 0 : errno;
        if (fd >= 0 && ::close(fd) != 0 && written)
        {
            written = false;
            error = errno;
        }
        if (written && replace.Commit())
            return true;
        if (written)
            error = errno;
    }
    errno = error;
    return false;
}

bool UAtomicFileReplace::Prepare(const char* target, Access access)
{
    // A refusal of its own says so with errno 0: a call that succeeded on
    // the way may have left a value of its own there.
    const auto refused = [] {
        errno = 0;
        return false;
    };
    if (target == nullptr || target[0] == '\0')
        return refused();
    m_Target = target;

    struct stat st;
    if (::lstat(target, &st) == 0)
    {
        // The full real path: replacing a link would cut it, so the new file
        // goes where the link points; and the file layer below answers for
        // full paths only.
        char resolved[PATH_MAX];
        if (::realpath(target, resolved) == nullptr)
            return false;
        m_Target = resolved;
        if (::stat(resolved, &st) != 0)
            return false;
        if (!S_ISREG(st.st_mode))
            return refused();
        // A read-only file is not replaced, even by root, for whom access()
        // always succeeds: the file layer tells read-only from the mode bits.
        uint32_t attributes = 0;
        UFsObj fs;
        if (!fs.GetAttributes(m_Target.c_str(), attributes) || (attributes & FS_ATTR_READONLY) != 0)
            return refused();
        // Nor is a file that another user keeps from this one.
        if (::access(m_Target.c_str(), W_OK) != 0)
            return false;
        m_bFixedMode = true;
        m_nMode = st.st_mode & 07777;
    }
    if (access == kOwnerOnly)
    {
        m_bFixedMode = true;
        m_nMode = 0600;
    }

    // The temporary name keeps within the path limit of the file layer.
    const TempNaming naming = TempNames(m_Target);
    if (naming.digits == 0)
        return refused();
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        std::string candidate = naming.start + RandomSuffix().substr(kSuffixDigits - naming.digits);
        // A file of a fixed mode starts as the owner's alone and gets that
        // mode before anything is written: whoever opens the temporary file
        // keeps what the open allowed, and the finished file may allow less
        // than the umask would.
        int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        m_bFixedMode ? 0600 : 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (m_bFixedMode && ::fchmod(fd, m_nMode) != 0)
        {
            const int error = errno;
            ::unlink(candidate.c_str());
            ::close(fd);
            errno = error;
            return false;
        }
        // Between the create and the lock, another save's clean-up may have
        // taken the new file for a dead one and removed it: then it waits
        // for that clean-up to let go and tries another name. Where the file
        // system has no locks, no clean-up can take the file either.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0)
        {
            ::close(fd);
            continue;
        }
        m_Temp = candidate;
        m_nHoldFd = fd;
        return true;
    }
    return false;
}

void UAtomicFileReplace::RemoveLeftovers(const char* target)
{
    if (target == nullptr || target[0] == '\0')
        return;
    // The temporary files lie beside the file a link names, as a save
    // replaces that file.
    char resolved[PATH_MAX];
    RemoveDeadTemporaries(::realpath(target, resolved) != nullptr ? std::string(resolved) : std::string(target));
}

bool UAtomicFileReplace::Commit()
{
    if (m_Temp.empty() || m_bDone)
        return false;
    bool renamed = ::rename(m_Temp.c_str(), m_Target.c_str()) == 0;
    const int error = errno;
    if (!renamed)
        ::unlink(m_Temp.c_str());
    m_bDone = true;
    if (m_nHoldFd >= 0)
    {
        ::close(m_nHoldFd);
        m_nHoldFd = -1;
    }
    if (!renamed)
    {
        errno = error;
        return false;
    }
    RemoveDeadTemporaries(m_Target);
    // Make the new directory entry itself durable. Some file systems refuse
    // to sync a folder; the file is in place either way.
    int dir = ::open(FolderOf(m_Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
