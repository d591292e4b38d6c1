#include "UFolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

std::vector<std::string> UFolderNames::Of(int folderFd)
{
    std::vector<std::string> names;
    const int listed = folderFd >= 0 ? ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (dir == nullptr)
    {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}
