#include "PulseLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// The run-time name of the library the headers belong to.
constexpr const char* kLibrary = "libpulse.so.0";

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "zuf_sound: %s: %s\n", what, dlerror());
    std::abort();
}
} // namespace

PulseLibrary::PulseLibrary()
{
    // Kept open for the life of the process, like a linked library.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        Fail(kLibrary);
#define ZUF_PULSE_RESOLVE(name)                                      \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (name == nullptr)                                             \
        Fail(#name);
    ZUF_PULSE_FUNCTIONS(ZUF_PULSE_RESOLVE)
#undef ZUF_PULSE_RESOLVE
}

const PulseLibrary& PulseLibrary::Get()
{
    static const PulseLibrary library;
    return library;
}
