#pragma once

#include <cstdint>
#include <string>

// What the result files and the follow-up comparison share in naming their
// files and keys.

// Whether the path ends with the ending, letters compared without regard
// to case; false unless the path is longer than the ending.
bool PathEndsWithNoCase(const std::string& path, const char* ending);

// The separator of the path's own style, as UPathTool decides it: '/' for a
// path that starts with it, the backslash otherwise.
char PathSeparatorOf(const std::string& path);

// A key of an indexed element: the name and the decimal index ("%s%d").
std::string IndexedKey(const char* name, int32_t index);
