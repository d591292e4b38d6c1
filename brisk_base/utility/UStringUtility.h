#pragma once

#include "BriskBaseExport.h"

#include <string>
#include <vector>

class BRISK_BASE_EXPORT UStringUtility
{
public:
    // Appends the parts of the text between any of the separator characters,
    // in order; empty parts are dropped, so an empty text appends nothing.
    static void SplitString(const std::string& text, const std::string& separators, std::vector<std::string>& out);
    // Appends the lines of a multi-value text (separated by "\n"), each
    // trimmed of white space at both ends; lines left empty are dropped.
    static void SplitValueString(const std::string& text, std::vector<std::string>& out);
};
