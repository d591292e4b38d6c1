/*
 * Finds the desktop module beside this library, loads it once and hands each new session from its
 * entry point to the caller as an owned pointer.
 */
#include "UDesktopSession.h"

#include <dlfcn.h>
#include <mutex>
#include <string>

namespace
{
const char kModuleName[] = "libzuf_xdesktop.so";
const char kEntryPoint[] = "ZufOpenDesktopSession";

// The module lies in the folder of this library; it is loaded once and kept.
ZufOpenDesktopSessionFunc EntryPoint()
{
    static std::once_flag once;
    static ZufOpenDesktopSessionFunc entry = nullptr;
    // A failed load is remembered too: entry stays null and later calls do not try again.
    std::call_once(once, [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&EntryPoint), &info) == 0 || info.dli_fname == nullptr)
            return;
        std::string path = info.dli_fname;
        const size_t slash = path.rfind('/');
        // "/opt/zuf/lib/libbase.so" becomes "/opt/zuf/lib/libzuf_xdesktop.so"; slash + 1 keeps the
        // separator.
        path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kModuleName;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr)
            entry = reinterpret_cast<ZufOpenDesktopSessionFunc>(dlsym(module, kEntryPoint));
    });
    return entry;
}
} // namespace

std::unique_ptr<UDesktopSession> UDesktopSession::Open()
{
    const ZufOpenDesktopSessionFunc open = EntryPoint();
    return std::unique_ptr<UDesktopSession>(open ? open() : nullptr);
}
