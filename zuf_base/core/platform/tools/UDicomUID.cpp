#include "UDicomUID.h"

#include "UGUID.h"

#include <cstdint>
#include <cstring>

std::string UDicomUID::NewUUIDDerived()
{
    return FromUUID(UGUID());
}

std::string UDicomUID::FromUUID(const UGUID& id)
{
    if (id.IsNull())
        return {};
    // The text form shows the first half's digits, then the second's: the
    // UUID as a number is the first half followed by the second.
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, id.BytePointer(), 8);
    std::memcpy(&second, id.BytePointer() + 8, 8);
    unsigned __int128 value = (static_cast<unsigned __int128>(first) << 64) | second;
    char digits[40];
    int start = sizeof(digits);
    do
    {
        digits[--start] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(UUIDRoot) + std::string(digits + start, sizeof(digits) - static_cast<size_t>(start));
}
