/*
 * Builds landing file names from a counter and reads the counter back, so that numbering can
 * continue after the highest name in a folder.
 */
#include "DcmLandingName.h"

#include <cstdio>

bool DcmLandingName::IsPlainUID(const std::string& uid)
{
    if (uid.empty() || uid.size() > 64)
        return false;
    for (char c : uid)
        if ((c < '0' || c > '9') && c != '.')
            return false;
    return true;
}

std::string DcmLandingName::Make(uint64_t counter, const std::string& uid)
{
    char number[32];
    // At least eight digits, more when needed: 42 with UID "1.2.3" gives "00000042_1.2.3.dcm".
    std::snprintf(number, sizeof number, "%08llu", static_cast<unsigned long long>(counter));
    std::string name(number);
    if (IsPlainUID(uid))
        name += "_" + uid;
    return name + ".dcm";
}

uint64_t DcmLandingName::CounterOf(const std::string& name)
{
    uint64_t counter = 0;
    size_t digits = 0;
    // Nineteen digits always fit in 64 bits; a twentieth fails the separator check below and gives
    // 0.
    while (digits < name.size() && digits < 19 && name[digits] >= '0' && name[digits] <= '9')
        counter = counter * 10 + static_cast<uint64_t>(name[digits++] - '0');
    if (digits == 0 || digits == name.size() || (name[digits] != '_' && name[digits] != '.'))
        return 0;
    return counter;
}
