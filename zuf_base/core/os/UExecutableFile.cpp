/*
 * Splits the target of /proc/self/exe into folder and name, unless a test has put its own values
 * in the shared override. The override is looked at under its mutex on each call, so a change
 * takes effect at the next one. PathOf builds on Folder and so follows the override as well.
 */
#include "UExecutableFile.h"

#include <mutex>
#include <unistd.h>

namespace
{
struct Override
{
    std::mutex lock;
    bool active = false;
    std::string folder;
    std::string baseName;
};

Override& TheOverride()
{
    static Override* o = new Override;
    return *o;
}

std::string ExecutablePath()
{
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}
} // namespace

std::string UExecutableFile::Folder()
{
    {
        Override& o = TheOverride();
        std::lock_guard<std::mutex> guard(o.lock);
        if (o.active)
            return o.folder;
    }
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash);
}

std::string UExecutableFile::BaseName()
{
    {
        Override& o = TheOverride();
        std::lock_guard<std::mutex> guard(o.lock);
        if (o.active)
            return o.baseName;
    }
    const std::string path = ExecutablePath();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UExecutableFile::PathOf(const char* name)
{
    const std::string folder = Folder();
    const std::string file = name ? name : "";
    return folder.empty() ? file : folder + "/" + file;
}

void UExecutableFile::SetForTesting(const char* folder, const char* baseName)
{
    Override& o = TheOverride();
    std::lock_guard<std::mutex> guard(o.lock);
    // With one null the override stays active and that part is empty; only two nulls bring the
    // real values back.
    o.active = folder != nullptr || baseName != nullptr;
    o.folder = folder ? folder : "";
    o.baseName = baseName ? baseName : "";
}
