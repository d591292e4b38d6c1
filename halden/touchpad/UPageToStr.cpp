/*
 * Splits the low 32 bits of a value into two signed halves and formats them as text.
 */
#include "UPageToStr.h"

#include "CStringFunctions.h"

#include <cstdint>
#include <cstdio>

UPageToStr::UPageToStr() = default;
UPageToStr::UPageToStr(const UPageToStr& other) = default;
UPageToStr& UPageToStr::operator=(const UPageToStr& other) = default;
UPageToStr::~UPageToStr() = default;

char* UPageToStr::Execute(long long value) const
{
    const auto bits = static_cast<uint64_t>(value);
    // For 0x00030001 the text is "(3/1)"; a half of 0xFFFF reads as -1.
    const auto upper = static_cast<int16_t>(static_cast<uint16_t>((bits >> 16) & 0xFFFFu));
    const auto lower = static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFFu));
    char text[32];
    snprintf(text, sizeof(text), "(%d/%d)", upper, lower);
    // The buffer ends with this call, so a copy is returned.
    return Strdup(text);
}
