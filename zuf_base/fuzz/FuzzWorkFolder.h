#pragma once

// The folder a file-reading harness writes its inputs into: made on first
// use, on a memory file system where there is one (a file per input costs
// nothing there), and removed when the run ends.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz_work_folder_detail
{
// A plain array, so that it is still there when the folder is removed at exit.
inline char g_Folder[64];

inline void Remove()
{
    std::error_code ec;
    std::filesystem::remove_all(g_Folder, ec);
}
} // namespace fuzz_work_folder_detail

// `name` tells the runs' folders apart ("zuf_<name>_fuzz_XXXXXX");
// `firstUse`, when given, runs once after the folder is made.
inline const char* FuzzWorkFolder(const char* name, void (*firstUse)() = nullptr)
{
    using namespace fuzz_work_folder_detail;
    if (g_Folder[0] == '\0')
    {
        std::snprintf(g_Folder, sizeof(g_Folder), "%s/zuf_%s_fuzz_XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp", name);
        if (::mkdtemp(g_Folder) == nullptr)
            std::abort();
        std::atexit(Remove);
        if (firstUse)
            firstUse();
    }
    return g_Folder;
}
