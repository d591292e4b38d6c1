#include "CupsLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// The run-time name of the library the headers belong to.
constexpr const char* kLibrary = "libcups.so.2";

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "zuf_spooler: %s: %s\n", what, dlerror());
    std::abort();
}
} // namespace

CupsLibrary::CupsLibrary()
{
    // Kept open for the life of the process, like a linked library.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        Fail(kLibrary);
#define ZUF_CUPS_RESOLVE(name)                                       \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (name == nullptr)                                             \
        Fail(#name);
    ZUF_CUPS_FUNCTIONS(ZUF_CUPS_RESOLVE)
#undef ZUF_CUPS_RESOLVE
}

const CupsLibrary& CupsLibrary::Get()
{
    static const CupsLibrary library;
    return library;
}
