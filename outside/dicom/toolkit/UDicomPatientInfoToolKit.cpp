/*
 * Turns DICOM attribute texts and archive time stamps into the archive's codes and date-time
 * values. The functions share no state, and input they cannot place gives a fallback value, not an
 * error.
 */
#include "UDicomPatientInfoToolKit.h"

#include <cctype>
#include <limits>
#include <string>
#include <strings.h>

namespace
{
// A name's position is its code, so new names go at the end and "UNKNOWN" stays at index 9, the
// value of kExamTypeUnknown.
const char* const kExamTypes[] = {"OB",     "GYN",   "CARD",          "VAS",          "ABD",     "URO",
                                  "SMP",    "PED",   "BREAST",        "UNKNOWN",      "EXAM",    "EM_FAST",
                                  "EM_ABD", "EM_OB", "EM_VAS",        "EM_SUPERFICIAL", "Nerve Blocks"};
} // namespace

int UDicomPatientInfoToolKit::GetGenderFromDcmStr(char sex)
{
    // The cast keeps a negative char out of toupper, where it would be undefined behaviour.
    switch (std::toupper(static_cast<unsigned char>(sex)))
    {
    case 'M':
        return kGenderMale;
    case 'F':
        return kGenderFemale;
    default:
        return kGenderOther;
    }
}

int UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(const char* protocolName)
{
    if (protocolName == nullptr)
        return kExamTypeUnknown;
    std::string name(protocolName);
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return kExamTypeUnknown;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    for (int i = 0; i < static_cast<int>(sizeof(kExamTypes) / sizeof(kExamTypes[0])); ++i)
        if (::strcasecmp(name.c_str(), kExamTypes[i]) == 0)
            return i;
    return kExamTypeUnknown;
}

UDateTime UDicomPatientInfoToolKit::ConvertInt64ToTimeStruct(std::int64_t value)
{
    constexpr std::int64_t kMSecondsPerDay = 86400000;
    // Tested before the day number is narrowed to int. A value of 172801500 passes and gives day 2
    // and 1500 ms.
    if (value < 0 || value / kMSecondsPerDay > std::numeric_limits<int>::max())
        return UDateTime();
    return UDateTime(UDate(static_cast<int>(value / kMSecondsPerDay)), UTime(static_cast<int>(value % kMSecondsPerDay)));
}
