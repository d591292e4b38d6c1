// Picture files: any input must load or be refused with an error code, in
// every format, without reading or allocating past what its headers may
// honestly claim.
#include "PictureFileFuzz.h"

#include "LargeBufPool.h"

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
        std::snprintf(g_WorkFolder, sizeof(g_WorkFolder), "%s/zuf_picture_fuzz_XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        if (::mkdtemp(g_WorkFolder) == nullptr)
            std::abort();
        std::atexit(RemoveWorkFolder);
        // Bitmaps take their pixels from the large buffer pools, as in the
        // application; they stay for the whole run.
        static size_t size = 64 * 1024 * 1024;
        static void* region = std::aligned_alloc(4096, size);
        linit(region, 1, &size, &size);
    }
    return g_WorkFolder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!picture_file_fuzz::RunOne(WorkFolder(), data, size))
        std::abort();
    return 0;
}
