// The find definition parser: nothing crashes and what is read keeps the
// parser's rules (see FindDefinitionFuzz.h).

#include "FindDefinitionFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const std::string path = "/tmp/find_definition_fuzz_" + std::to_string(getpid()) + ".xml";
    find_definition_fuzz::CheckOneInput(data, size, path);
    return 0;
}
