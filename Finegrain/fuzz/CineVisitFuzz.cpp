// Fuzzes the unpacking of a super-resolution exam's private elements.
#include "CineVisitFuzz.h"
#include "UDcmLibraryGuard.h"
#include "UException.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

// The first call makes the folder, sets the assert hook and starts the library guard; later calls
// only return the path.
const std::string& Work()
{
    static const std::string path = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/finegrain_cine_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        UException().SetAssertHook(&QuietAsserts);
        // Static, so that the guard outlives this lambda and covers every later input.
        static UDcmLibraryGuard guard;
        guard.Startup();
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cine_visit_fuzz::RunOne(data, size, Work());
    return 0;
}
