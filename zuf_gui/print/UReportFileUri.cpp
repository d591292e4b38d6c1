#include "UReportFileUri.h"

#include <cstring>

namespace
{
// The escapes the report writer uses, lower case only.
constexpr struct
{
    const char* escape;
    char plain;
} kEscapes[] = {{"%25", '%'}, {"%23", '#'}, {"%7b", '{'}, {"%7d", '}'}, {"%5e", '^'}};
} // namespace

bool UReportFileUri::IsFileUri(const std::string& text)
{
    return text.compare(0, std::strlen(kScheme), kScheme) == 0;
}

std::string UReportFileUri::UriToLocalPath(const std::string& uri)
{
    if (!IsFileUri(uri))
        return std::string();
    // "file://" goes; the third slash is the path's root. One scan decodes
    // every escape, so that what one escape gives back ("%" of "%2523") is
    // never read as the start of another.
    std::string path;
    for (size_t at = std::strlen(kScheme) - 1; at < uri.size();)
    {
        bool decoded = false;
        for (const auto& e : kEscapes)
            if (uri.compare(at, 3, e.escape) == 0)
            {
                path += e.plain;
                at += 3;
                decoded = true;
                break;
            }
        if (!decoded)
            path += uri[at++];
    }
    return path;
}
