// Zone files are read from the machine's zone folder, which any package or
// administrator may replace: a damaged file must be refused or give offsets
// in range, never crash or read past the buffer.

#include "UZoneInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UZoneInfo zone;
    if (zone.Parse(data, size))
    {
        for (int64_t t : {INT64_C(-4000000000), INT64_C(0), INT64_C(1750000000), INT64_C(4000000000)})
        {
            int32_t offset = 0;
            if (!zone.OffsetAt(t, &offset) || offset < -90000 || offset > 93600)
                std::abort();
        }
    }
    // The rule line on its own.
    UZoneInfo::Rule rule;
    if (UZoneInfo::ParseRule(std::string(reinterpret_cast<const char*>(data), size), &rule))
        (void)UZoneInfo::RuleOffsetAt(rule, 1750000000);
    return 0;
}
