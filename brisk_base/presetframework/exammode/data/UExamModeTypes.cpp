/*
 * Turns a name into an identifier by copying its bytes; null is treated as empty so that strlen
 * never receives a null pointer.
 */
#include "UExamModeTypes.h"

#include "UException.h"

#include <algorithm>
#include <cstring>

using std::strlen;

UGUID GenerateStdGUID(const char* sz_value)
{
    if (sz_value == nullptr)
        sz_value = "";
    ZUF_ASSERT(strlen(sz_value) <= 16);
    unsigned char bytes[16] = {};
    std::memcpy(bytes, sz_value, std::min<std::size_t>(strlen(sz_value), sizeof(bytes)));
    return UGUID(static_cast<const unsigned char*>(bytes));
}
