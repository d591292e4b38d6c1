/*
 * Answers both path queries by working out a string and handing it to one bounded copy, which
 * turns an empty result into false.
 */
#include "USysFileNameToolKit.h"

#include <cstring>
#include <string>

namespace
{
bool CopyOut(char* sz_out, int n_capacity, const std::string& str_text)
{
    if (sz_out == nullptr || n_capacity < 0)
        return false;
    // A text of exactly n_capacity characters still fits, because its closing zero then goes at
    // index n_capacity.
    if (str_text.empty() || str_text.size() > static_cast<size_t>(n_capacity))
    {
        sz_out[0] = '\0';
        return false;
    }
    std::memcpy(sz_out, str_text.data(), str_text.size());
    sz_out[str_text.size()] = '\0';
    return true;
}
} // namespace

bool USysFileNameToolKit::GetAppInfoFilePath(char* sz_out, int n_capacity, const char* sz_path)
{
    return CopyOut(sz_out, n_capacity, sz_path != nullptr ? std::string(sz_path) : std::string());
}

bool USysFileNameToolKit::GetSysFileFolderPath(char* sz_out, int n_capacity, const char* sz_path)
{
    const std::string str_path = sz_path != nullptr ? sz_path : "";
    const size_t n_slash = str_path.find_last_of('/');
    // A path with no slash or a trailing one has no folder: "/data/a.xml" gives "/data", while
    // "a.xml" and "/data/" answer false.
    if (n_slash == std::string::npos || n_slash + 1 == str_path.size())
        return CopyOut(sz_out, n_capacity, std::string());
    // The parent of a file right under the top folder is the top folder.
    return CopyOut(sz_out, n_capacity, n_slash == 0 ? std::string("/") : str_path.substr(0, n_slash));
}
