#include "UFolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

bool UFolderNames::Read(int folderFd, std::vector<std::string>& names)
{
    names.clear();
    const int listed = folderFd >= 0 ? ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (listed < 0)
        return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listed), &::closedir);
    if (dir == nullptr)
    {
        ::close(listed);
        return false;
    }
    // readdir answers null at the end and on a failure alike: errno tells.
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            return errno == 0;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
}

std::vector<std::string> UFolderNames::Of(int folderFd)
{
    std::vector<std::string> names;
    if (!Read(folderFd, names))
        names.clear();
    return names;
}
