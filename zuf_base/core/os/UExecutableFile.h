#pragma once

#include "ZufBaseExport.h"

#include <string>

// The running program's own file: the folder that holds it (where the
// program's envconfig.ini and test-tool switches live) and its base name
// (which names the objects a process shares with its helper programs).
// Tests put a folder and name of their own in place, so that they neither
// write next to the test program nor collide with a parallel run.
class ZUF_BASE_EXPORT UExecutableFile
{
public:
    // The folder of the executable, without a trailing '/'; empty when the
    // link /proc/self/exe cannot be read.
    static std::string Folder();
    // The executable's file name; empty when it cannot be read.
    static std::string BaseName();
    // Folder() + "/" + name, or the name alone when the folder is unknown.
    static std::string PathOf(const char* name);

    // For tests: the folder and base name every later call reports. Null
    // for both puts back the real ones.
    static void SetForTesting(const char* folder, const char* baseName);
    static void ResetForTesting() { SetForTesting(nullptr, nullptr); }

    UExecutableFile() = delete;
};
