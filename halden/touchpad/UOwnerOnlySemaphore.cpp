#include "UOwnerOnlySemaphore.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Where the system's named semaphores live, each in a file "sem.<name>".
constexpr const char* kSemaphoreFolder = "/dev/shm";
constexpr const char* kSemaphorePrefix = "sem.";
// A name taken and freed again by another process between two looks is
// tried this often.
constexpr int kOpenAttempts = 8;

sem_t* MapSemaphore(int fd)
{
    void* view = ::mmap(nullptr, sizeof(sem_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return view == MAP_FAILED ? SEM_FAILED : static_cast<sem_t*>(view);
}

// This user's alone: a regular file of the semaphore's size that this user
// owns and no other may open.
bool OwnedAlone(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
           static_cast<size_t>(st.st_size) >= sizeof(sem_t);
}

// Makes the semaphore as a file without a name, initialised, and then gives
// it the name: no process can open it half made. -1 and errno EEXIST when the
// name was taken meanwhile.
int CreateNamed(int folder, const std::string& file, unsigned value)
{
    const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    sem_t initial;
    std::memset(&initial, 0, sizeof initial);
    bool made = ::fchmod(fd, 0600) == 0 && ::sem_init(&initial, 1, value) == 0 &&
                ::write(fd, &initial, sizeof initial) == static_cast<ssize_t>(sizeof initial);
    if (made)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        made = ::linkat(AT_FDCWD, self.c_str(), folder, file.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    if (!made)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
} // namespace

sem_t* UOwnerOnlySemaphore::Open(const char* name, unsigned value, Result* result)
{
    Result answer = kFailed;
    sem_t* semaphore = SEM_FAILED;
    const std::string file = name != nullptr && name[0] == '/' ? kSemaphorePrefix + std::string(name + 1) : "";
    const int folder = ::open(kSemaphoreFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (name != nullptr && name[0] == '/' && name[1] != '\0' && std::strchr(name + 1, '/') == nullptr &&
        file.size() <= NAME_MAX && folder >= 0)
    {
        for (int attempt = 0; attempt < kOpenAttempts && answer == kFailed; ++attempt)
        {
            int fd = ::openat(folder, file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
            {
                fd = CreateNamed(folder, file, value);
                if (fd < 0 && errno == EEXIST)
                    continue;
            }
            else if (fd < 0 && (errno == ELOOP || errno == EISDIR || errno == EACCES || errno == ENXIO))
            {
                // A link, a folder or a file this user may not open: not
                // a semaphore of this user's.
                answer = kNotOwned;
                break;
            }
            if (fd < 0)
                break;
            if (!OwnedAlone(fd))
                answer = kNotOwned;
            else if ((semaphore = MapSemaphore(fd)) != SEM_FAILED)
                answer = kOpened;
            ::close(fd);
            break;
        }
    }
    if (folder >= 0)
        ::close(folder);
    if (result != nullptr)
        *result = answer;
    return semaphore;
}

void UOwnerOnlySemaphore::Close(sem_t* semaphore)
{
    if (semaphore != SEM_FAILED && semaphore != nullptr)
        ::munmap(semaphore, sizeof(sem_t));
}
