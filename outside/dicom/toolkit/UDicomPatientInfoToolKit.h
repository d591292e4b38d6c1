#pragma once

#include "DicomExport.h"
#include "UDateTime.h"

#include <cstdint>

// The archive's codes for what DICOM patient and study attributes say.
class DICOM_EXPORT UDicomPatientInfoToolKit
{
public:
    static constexpr int kGenderMale = 0;
    static constexpr int kGenderFemale = 1;
    static constexpr int kGenderOther = 2;

    // The gender code of the first character of Patient's Sex (0010,0040):
    // 'M' male, 'F' female (either case), anything else other.
    static int GetGenderFromDcmStr(char sex);

    // The exam type index of a Protocol Name (0018,1030): the index of the
    // name in 0 "OB", 1 "GYN", 2 "CARD", 3 "VAS", 4 "ABD", 5 "URO", 6 "SMP",
    // 7 "PED", 8 "BREAST", 9 "UNKNOWN", 10 "EXAM", 11 "EM_FAST", 12 "EM_ABD",
    // 13 "EM_OB", 14 "EM_VAS", 15 "EM_SUPERFICIAL", 16 "Nerve Blocks",
    // compared without regard to case and surrounding blanks; 9 for a null
    // text and any other name.
    static int GetExamTypeFromDcmStr(const char* protocolName);
    static constexpr int kExamTypeUnknown = 9;

    // The date and time of an archive time stamp: Julian day number x
    // 86 400 000 + milliseconds of the day. A stamp before day 0 or past
    // the last day a 32-bit day number holds gives the empty date-time.
    static UDateTime ConvertInt64ToTimeStruct(std::int64_t value);
};
