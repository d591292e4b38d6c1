/*
 * Turns prefix matching into a LIKE test, which knows a match or none but no order, so a mismatch
 * is -1 whichever text sorts first.
 */
#include "UPYNameCompare.h"

#include "UDBUserDefineFunc.h"

#include <string>

int UPYNameCompare::Compare(const char* code, const char* other)
{
    // A null or empty code leaves the bare pattern "%".
    const std::string pattern = std::string(code != nullptr ? code : "") + "%";
    const bool match = UDBUserDefineFunc::DBIsLike(reinterpret_cast<const unsigned char*>(pattern.c_str()),
                                                   reinterpret_cast<const unsigned char*>(other), false);
    return match ? 0 : -1;
}
