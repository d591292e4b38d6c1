#include "USessionCommon.h"

#include "UEnvironmentConfig.h"
#include "UException.h"

#include <cctype>
#include <cstring>

namespace
{
bool IsPlainPathComponent(const char* name)
{
    return name != nullptr && name[0] != '\0' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
           std::strpbrk(name, "/\\") == nullptr;
}

// A Windows path names a drive ("D:...") or uses backslashes; anything else
// is taken for a POSIX path.
bool IsWindowsPath(const std::string& path)
{
    const bool drive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive || path.find('\\') != std::string::npos;
}
} // namespace

std::string USessionCommon::SynthesizePath(const char* user_name)
{
    ZUF_ASSERT_MSG(IsPlainPathComponent(user_name), "a user name must be one plain path component");
    if (!IsPlainPathComponent(user_name))
        return std::string();

    const char* loc = UEnvironmentConfig::GetInstance()->GetLocation("USER_PROFILE_PREFIX", true);
    ZUF_ASSERT(loc);
    std::string path = loc != nullptr ? loc : "";
    if (!path.empty())
    {
        const char separator = IsWindowsPath(path) ? '\\' : '/';
        if (path.back() != separator)
            path += separator;
    }
    return path + user_name + ".conf";
}
