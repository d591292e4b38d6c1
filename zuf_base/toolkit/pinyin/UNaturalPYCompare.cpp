/*
 * Compares one typed code with one syllable, by prefix when the code is an initial and by the
 * whole text otherwise, and reduces the result to -1, 0 or 1.
 */
#include "UNaturalPYCompare.h"

#include "UShengMuCompare.h"

#include <cstring>

namespace
{
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

int UNaturalPYCompare::Compare(const char* code, const char* other)
{
    code = code != nullptr ? code : "";
    other = other != nullptr ? other : "";
    if (UShengMuCompare::IsShengMu(code))
    {
        const size_t n = std::strlen(code);
        // Without this test "z" against "zhang" would compare one byte and match.
        if (n == 1 && other[0] != '\0' && other[1] == 'h')
            return 1;
        return Sign(std::strncmp(code, other, n));
    }
    // strcmp compares as unsigned bytes.
    return Sign(std::strcmp(code, other));
}
