// Formula texts typed by users or read from formula files: the calculator
// and the parser must end with a finite value or the error value, never
// crash, hang or write past their tables (see CalculatorFuzz.h).

#include "CalculatorFuzz.h"
#include "UException.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_quiet = [] {
        UException().SetAssertHook(&QuietAsserts);
        return true;
    }();
    (void)s_quiet;
    calc_fuzz::CheckOneInput(data, size);
    return 0;
}
