/*
 * Wraps the dynamic loader's open, lookup and close calls, logging failed loads and releases but
 * leaving failed lookups silent.
 */
#include "UDllUtils.h"

#include "UStrLogItem.h"
#include "USysLog.h"

#include <dlfcn.h>

namespace
{
constexpr const char* kLogger = "zuvavir.utility";

// dlerror is per thread and cleared by reading it.
const char* LastLoaderError()
{
    // Read once into a variable, since a second call would already return null.
    const char* error = ::dlerror();
    return error != nullptr ? error : "unknown error";
}
} // namespace

UDllUtils* UDllUtils::Instance()
{
    static UDllUtils instance;
    return &instance;
}

void* UDllUtils::DllLoadLibrary(const char* path)
{
    if (path == nullptr)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("DllLoadLibrary: no library path given"));
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here, not at their first call; RTLD_LOCAL keeps the
    // library's symbols from resolving references in libraries loaded later.
    void* module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        USysLog::Instance()->Error(kLogger, UStrLogItem("DllLoadLibrary: cannot load %s: %s", path, LastLoaderError()));
    return module;
}

void* UDllUtils::DllGetProcFunc(void* module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    ::dlerror();
    return ::dlsym(module, name);
}

int UDllUtils::DllFreeLibrary(void* module)
{
    if (module == nullptr)
        return 0;
    if (::dlclose(module) != 0)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("DllFreeLibrary: %s", LastLoaderError()));
        return 0;
    }
    // dlclose reports success as 0, so the result is turned round for callers.
    return 1;
}
