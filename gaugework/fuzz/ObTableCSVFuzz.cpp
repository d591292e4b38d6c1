// The OB table file reader: nothing crashes, lines split into clean values
// and what is imported keeps its rows in order (see ObTableCSVFuzz.h).

#include "ObTableCSVFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/ob_table_csv_fuzz_" + std::to_string(getpid()) + ".csv";
    ob_table_csv_fuzz::CheckOneInput(data, size, path, 9101);
    return 0;
}
