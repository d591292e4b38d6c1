#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// Base64 with the standard alphabet ("A-Z a-z 0-9 + /") and "=" padding,
// written without line breaks.
class ZUF_BASE_EXPORT UBase64
{
public:
    // The Base64 text of `length` bytes; empty for length 0. A null pointer
    // with a length is reported and gives an empty text.
    static std::string Encode(const unsigned char* data, uint32_t length);

    // Decodes from the start of the text up to the first "=" or the first
    // byte outside the alphabet (a blank or a line break ends the data, and
    // so does any byte of 0x80 or above); the rest is ignored. A final group
    // of two or three characters gives one or two bytes, so a missing pad
    // still decodes.
    static std::string Decode(const std::string& text);
};
