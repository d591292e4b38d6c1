#pragma once

#include "UString.h"

#include <cstdint>
#include <string>

// The texts the on-screen keyboard makes from key values and captions.
namespace screenkeyboard
{
// The text of a key value: its bytes, lowest first, up to the first zero
// byte (a value below 128 is its ASCII character, 0 the empty text).
std::string ValueText(uint32_t value);
// "0x", two upper-case hexadecimal digits per byte of the text and a line
// end: captions with UTF-8 characters reach the operation log readably.
UString HexLogCaption(const char* text);
} // namespace screenkeyboard
