#include "UReportFileUri.h"

#include <cstring>

namespace
{
void ReplaceAll(std::string& text, const char* from, const char* to)
{
    const size_t fromLength = std::strlen(from), toLength = std::strlen(to);
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + toLength))
        text.replace(at, fromLength, to);
}
} // namespace

bool UReportFileUri::IsFileUri(const std::string& text)
{
    return text.compare(0, std::strlen(kScheme), kScheme) == 0;
}

std::string UReportFileUri::UriToLocalPath(const std::string& uri)
{
    if (!IsFileUri(uri))
        return std::string();
    // "file://" goes; the third slash is the path's root.
    std::string path = uri.substr(std::strlen(kScheme) - 1);
    ReplaceAll(path, "%25", "%");
    ReplaceAll(path, "%23", "#");
    ReplaceAll(path, "%7b", "{");
    ReplaceAll(path, "%7d", "}");
    ReplaceAll(path, "%5e", "^");
    return path;
}
