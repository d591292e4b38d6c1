#pragma once

#include "ZufBaseExport.h"

#include <string>

// The kernel's information files (/proc, /sys) as the library reads them.
// Every path goes through here so that tests can point the reads at a folder
// of hand-made files and try damaged or missing ones.
class ZUF_BASE_EXPORT USystemFiles
{
public:
    // The file's path under the current root; `absolute` starts with '/'.
    static std::string Path(const std::string& absolute);

    // Reads the whole file under the current root. The kernel reports a size
    // of 0 for most of these files, so it reads until the end. False when the
    // file cannot be opened or read.
    static bool ReadText(const std::string& absolute, std::string& text);

    // For tests: a folder that stands for "/" in every later read; null or
    // empty puts back the real root.
    static void SetRootForTesting(const char* root);

    USystemFiles() = delete;
};
