#pragma once

#include "ZufGuiExport.h"

#include <string>

// The local path of a "file:///" reference that report XML and area-tree
// files carry: the reverse of the escaping done when the report's local
// paths were written as references.
class ZUF_GUI_EXPORT UReportFileUri
{
public:
    // "file:///" off with the path's own "/" kept, and "%25", "%23", "%7b",
    // "%7d" and "%5e" decoded in one pass from left to right. Other escapes
    // (upper-case ones too) stay. Empty when the text does not start with
    // the scheme.
    static std::string UriToLocalPath(const std::string& uri);
    static bool IsFileUri(const std::string& text);

    static constexpr const char* kScheme = "file:///";

    UReportFileUri() = delete;
};
