// Fuzzes the INI profiles: both loaders, the queries and the writers.
#include "IniProfileFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A folder for the files of the run, on a memory file system where there is
// one: every save syncs its file, which costs nothing there. A plain array,
// so that it is still there when the folder is removed at exit.
char g_WorkFolder[64];

void RemoveWorkFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(g_WorkFolder, ec);
}

const char* WorkFolder()
{
    if (g_WorkFolder[0] == '\0')
    {
        std::snprintf(g_WorkFolder, sizeof(g_WorkFolder), "%s/zuf_ini_fuzz_XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        if (::mkdtemp(g_WorkFolder) == nullptr)
            std::abort();
        std::atexit(RemoveWorkFolder);
    }
    return g_WorkFolder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ini_fuzz::RunOne(WorkFolder(), data, size))
        std::abort();
    return 0;
}
