// The font folder's own files, "fontconfig.txt" and "fontgrp.xml", come from
// whoever set up the machine: reading them must never crash or write past
// the 256-byte name buffers (see FontFilesFuzz.h).

#include "FontFilesFuzz.h"
#include "UException.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// Damaged files are reported through assertions; they would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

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
        std::snprintf(g_WorkFolder, sizeof(g_WorkFolder), "%s/zuf_font_fuzz_XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        if (::mkdtemp(g_WorkFolder) == nullptr)
            std::abort();
        std::atexit(RemoveWorkFolder);
        UException().SetAssertHook(&QuietAsserts);
    }
    return g_WorkFolder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!font_fuzz::RunOne(WorkFolder(), data, size))
        std::abort();
    return 0;
}
