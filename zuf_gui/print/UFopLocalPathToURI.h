#pragma once

#include "ZufGuiExport.h"

#include <string>

class UXmlNode;

// Rewrites the pictures' local paths in report XML as file URIs just before
// the conversion server reads the file: every "src" attribute that does not
// start with "file:///" becomes one. Holds nothing; made on the stack by
// each caller.
class ZUF_GUI_EXPORT UFopLocalPathToURI
{
public:
    // Rewrites the XML file in place; a file that cannot be parsed is
    // reported ("0") and left as it is.
    void ConvertFile(const std::string& path);
    // The node and every node below it, depth first in document order.
    void ConvertNode(UXmlNode* node);
    // "file://" and a path that starts with "/" (three slashes in all);
    // for any other path "file:///" and the path with backslashes turned
    // into slashes. Then, pass by pass, "%" becomes "%25", "#" "%23", "{"
    // "%7b", "}" "%7d" and "^" "%5e"; blanks and other characters stay.
    std::string LocalPathToURI(const std::string& path);
};
