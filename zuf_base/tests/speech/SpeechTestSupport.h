#pragma once

// Scene and command-word lists of the speech tests as plain strings, so that
// expectations read as lists.

#include "UString.h"
#include "UStringArray.h"

#include <string>
#include <vector>

inline std::vector<std::string> ToNames(const UStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.size(); ++i)
        out.push_back(array[i]);
    return out;
}

inline UStringArray ToArray(const std::vector<std::string>& names)
{
    UStringArray out;
    for (const std::string& n : names)
        out.insert(UString(n.c_str()));
    return out;
}
