/*
 * Small string helpers without shared state; they work on the text alone and never touch the file
 * system.
 */
#include "VaveResultPaths.h"

#include <cctype>
#include <cstdio>

// For "x.AVI" and ".avi" the comparison starts at index 1; a path that is just ".avi" is refused.
bool PathEndsWithNoCase(const std::string& path, const char* ending)
{
    const size_t n = std::char_traits<char>::length(ending);
    if (path.size() <= n)
        return false;
    for (size_t i = 0; i < n; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) !=
            std::tolower(static_cast<unsigned char>(ending[i])))
            return false;
    }
    return true;
}

char PathSeparatorOf(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? '/' : '\\';
}

std::string IndexedKey(const char* name, int32_t index)
{
    // The terminator and the longest index (11 characters, with its sign) leave room for names of
    // up to 52 characters.
    char key[64];
    std::snprintf(key, sizeof(key), "%s%d", name, index);
    return key;
}
