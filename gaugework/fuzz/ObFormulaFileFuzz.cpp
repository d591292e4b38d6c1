// The custom table and formula file reader: nothing crashes and what
// reaches a page fits its fields (see ObFormulaFileFuzz.h).

#include "FuzzQuietAsserts.h"
#include "ObFormulaFileFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const std::string path = "/tmp/ob_formula_file_fuzz_" + std::to_string(getpid()) + ".txt";
    ob_formula_file_fuzz::CheckOneInput(data, size, path, 9101);
    return 0;
}
