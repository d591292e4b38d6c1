// Fuzzes the WAV reader: every chunk size and format field comes from the input.
#include "WaveFileFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// A plain array, so that it is still there when the folder is removed at exit.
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
        std::snprintf(g_WorkFolder, sizeof(g_WorkFolder), "%s/zuf_wave_fuzz_XXXXXX",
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
    if (!wave_fuzz::RunOne(WorkFolder(), data, size))
        std::abort();
    return 0;
}
