#include "UFolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace
{
// Notes the failure of `call` with the errno it set (EIO where it set none:
// a failure is never a success for want of words).
bool Failed(UCallFailure* why, const char* call, const std::string& path)
{
    const int error = errno != 0 ? errno : EIO;
    if (why != nullptr)
        *why = UCallFailure::OfSystem(call, path, error);
    errno = error;
    return false;
}

// Reads the open folder `listed`, which it takes over.
bool ReadListed(int listed, std::vector<std::string>& names, UCallFailure* why, const std::string& path)
{
    errno = 0;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listed), &::closedir);
    if (dir == nullptr)
    {
        const int error = errno;
        ::close(listed);
        errno = error;
        return Failed(why, "fdopendir", path);
    }
    // readdir answers null at the end and on a failure alike: errno tells.
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
        {
            if (errno != 0)
            {
                names.clear();
                return Failed(why, "readdir", path);
            }
            return true;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
}
} // namespace

bool UFolderNames::Read(int folderFd, std::vector<std::string>& names, UCallFailure* why, const std::string& path)
{
    names.clear();
    if (why != nullptr)
        *why = UCallFailure();
    errno = EBADF;
    const int listed = folderFd >= 0 ? ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (listed < 0)
        return Failed(why, "open", path);
    return ReadListed(listed, names, why, path);
}

bool UFolderNames::Read(const std::string& path, std::vector<std::string>& names, UCallFailure* why,
                        Missing missing)
{
    names.clear();
    if (why != nullptr)
        *why = UCallFailure();
    errno = 0;
    const int listed = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return missing == Missing::kIsEmpty && errno == ENOENT ? true : Failed(why, "open", path);
    return ReadListed(listed, names, why, path);
}

std::vector<std::string> UFolderNames::Of(int folderFd)
{
    std::vector<std::string> names;
    if (!Read(folderFd, names))
        names.clear();
    return names;
}
