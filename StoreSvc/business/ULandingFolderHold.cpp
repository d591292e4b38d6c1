#include "ULandingFolderHold.h"

#include "UOwnerOnlyFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace
{
// Times a folder removed (and maybe made again) between its open and its
// lock is opened afresh: only a folder removed and made again without end
// takes them all.
constexpr int kAttempts = 16;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

ULandingFolderHold::~ULandingFolderHold()
{
    Release();
}

void ULandingFolderHold::Release()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
    m_nFd = -1;
}

bool ULandingFolderHold::SameFolder(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

pid_t ULandingFolderHold::HolderPid(const std::string& folder)
{
    struct stat named = {};
    if (::stat(folder.c_str(), &named) != 0)
        return 0;
    // Each held lock is a line "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF" (the numbers
    // of the device in hexadecimal); a lock waited for has "->" before its
    // kind.
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", ::major(named.st_dev), ::minor(named.st_dev),
                  static_cast<unsigned long long>(named.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line))
    {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        fields >> number >> kind;
        if (kind != "FLOCK")
            continue;
        fields >> mode >> access >> pid >> file;
        if (file != device || pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        return static_cast<pid_t>(std::stol(pid));
    }
    return 0;
}

std::string ULandingFolderHold::HolderOf(const std::string& folder)
{
    const pid_t pid = HolderPid(folder);
    if (pid <= 0)
        return std::string();
    // The program by the name it was started with (the system's short
    // name of a process is cut at 15 characters).
    std::ifstream arguments("/proc/" + std::to_string(pid) + "/cmdline");
    std::string program;
    std::getline(arguments, program, '\0');
    program = std::filesystem::path(program).filename().string();
    return "process " + std::to_string(pid) + (program.empty() ? std::string() : ", " + program);
}

bool ULandingFolderHold::Holds(const std::string& folder) const
{
    if (m_nFd < 0 || folder.empty())
        return false;
    struct stat held = {};
    struct stat named = {};
    if (::fstat(m_nFd, &held) != 0 || ::stat(folder.c_str(), &named) != 0)
    {
        // A look the system refuses (an I/O error, no memory), unlike a name
        // that leads nowhere, tells nothing of the folder: the one this
        // object took stays held until a look tells otherwise.
        const int error = errno;
        return folder == m_strFolder && error != ENOENT && error != ENOTDIR;
    }
    return SameFile(held, named);
}

ULandingFolderHold::Outcome ULandingFolderHold::Take(const std::string& folder)
{
    m_strWhy.clear();
    m_Failure = UCallFailure();
    if (Holds(folder))
    {
        m_strFolder = folder;
        return Outcome::kHeld;
    }
    Release();
    m_strFolder = folder;
    const auto failed = [this, &folder](const char* call, const char* what, int error) {
        m_strWhy = std::string(what) + ": " + std::strerror(error);
        m_Failure = UCallFailure::OfSystem(call, folder, error);
        return Outcome::kFailed;
    };
    if (folder.empty())
    {
        m_strWhy = "no landing folder is named";
        return Outcome::kFailed;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (!UOwnerOnlyFiles::MakeFolders(folder))
            return failed("mkdir", "it cannot be made", errno != 0 ? errno : ENOTDIR);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
        {
            // Removed since it was made: made again.
            if (errno == ENOENT)
                continue;
            return failed("open", "it cannot be opened", errno);
        }
        int locked = -1;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
        {
        }
        if (locked != 0)
        {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
            {
                m_strWhy = "another service or launcher that runs holds it";
                return Outcome::kHeldElsewhere;
            }
            return failed("flock", "it cannot be locked", error);
        }
        // The name must still lead to the folder locked: one removed between
        // the open and the lock (by a holder that let go) is held by no one
        // who matters, and its name may name a new folder already.
        struct stat held = {};
        struct stat named = {};
        if (::fstat(fd, &held) != 0 || ::stat(folder.c_str(), &named) != 0)
        {
            const int error = errno;
            if (error != ENOENT && error != ENOTDIR)
            {
                ::close(fd);
                return failed("stat", "it cannot be looked at", error);
            }
        }
        else if (SameFile(held, named))
        {
            m_nFd = fd;
            return Outcome::kHeld;
        }
        ::close(fd);
    }
    m_strWhy = "it was removed each time it was made";
    return Outcome::kFailed;
}
