/*
 * Joins folder and name in a bounded buffer and reports an empty result by assertion.
 */
#include "UFinegrainPath.h"

#include "UException.h"
#include "UPathTool.h"

#include <vector>

std::string UFinegrainPath::Compose(const std::string& folder, const char* name, int max_chars)
{
    // One char extra for the closing NUL; the zeros make a skipped join read as empty.
    std::vector<char> out(static_cast<std::size_t>(max_chars) + 1, '\0');
    if (!folder.empty())
        UPathTool::CompsiteFullPathName(folder.c_str(), name, out.data(), max_chars + 1);
    const std::string path(out.data());
    if (path.empty()) {
        UException::Assert("count > 0 && count < MAX_PATH", "", __FILE__, __LINE__);
        return std::string();
    }
    return path;
}
