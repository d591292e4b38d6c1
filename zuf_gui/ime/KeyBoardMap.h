#pragma once

#include <cstdint>

// One entry of a keyboard table: a key code and the character it gives,
// held as its UTF-8 bytes with the first byte in the lowest byte (an ASCII
// character is its own code).
struct KeyBoardMap
{
    uint32_t key;
    uint32_t character;
};

// The character of a UTF-8 text of up to four bytes, packed as the tables
// hold it.
constexpr uint32_t U8C(const char* utf8)
{
    uint32_t value = 0;
    for (int i = 0; i < 4 && utf8[i] != '\0'; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
    return value;
}
