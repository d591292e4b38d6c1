#pragma once

#include "ZufBaseExport.h"

// Runs Lua 5.3 script files, each in a fresh interpreter with the standard
// libraries, so nothing one script defines is seen by the next.
class ZUF_BASE_EXPORT UScriptHelper
{
public:
    // True when the file loaded and its chunk ran without error. A file that
    // does not load prints "load file error", a chunk that raises prints
    // "pcall error" (standard output), and the result is false.
    static bool DoFile(const char* file_name);
    // Runs nothing: false for any text.
    static bool DoString(const char* text);

    UScriptHelper() = delete;
};
