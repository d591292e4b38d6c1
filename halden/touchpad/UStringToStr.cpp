/*
 * Passes the value as an address to Strdup; the class adds no state, so copies of it convert
 * alike.
 */
#include "UStringToStr.h"

#include "CStringFunctions.h"

#include <cstdint>

UStringToStr::UStringToStr() = default;
UStringToStr::UStringToStr(const UStringToStr& other) = default;
UStringToStr& UStringToStr::operator=(const UStringToStr& other) = default;
UStringToStr::~UStringToStr() = default;

char* UStringToStr::Execute(long long value) const
{
    return Strdup(reinterpret_cast<const char*>(static_cast<intptr_t>(value)));
}
