// Patient-information layout files: nothing crashes and the parsed tree
// keeps its shape (see PatInfoLayoutFuzz.h).

#include "FuzzQuietAsserts.h"
#include "PatInfoLayoutFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const std::string path = "/tmp/patinfo_layout_fuzz_" + std::to_string(getpid()) + ".xml";
    patinfo_layout_fuzz::CheckOneInput(data, size, path);
    return 0;
}
