// A host that loads libraries one after another with dlopen, as a host
// program loads the storage service late, after others of its own:
//
//   StoreSvcLateLoadHost <library path>...
//
// Prints "<path>: loaded" or "<path>: <the loader's error>" for each, in
// order, and exits 0 once all were tried.

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        void* handle = ::dlopen(argv[i], RTLD_NOW | RTLD_LOCAL);
        const char* error = handle == nullptr ? ::dlerror() : nullptr;
        std::printf("%s: %s\n", argv[i], handle != nullptr ? "loaded" : (error != nullptr ? error : "not loaded"));
        std::fflush(stdout);
    }
    return 0;
}
