// Path data of SVG files through the tokenizer (see SvgStringParseFuzz.h).

#include "SvgStringParseFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    svg_string_fuzz::CheckOneInput(data, size);
    return 0;
}
