// Fuzzes the XML parser with documents from memory.
#include "XmlParserFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!xml_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}
