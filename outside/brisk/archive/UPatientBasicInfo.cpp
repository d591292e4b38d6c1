/*
 * Restores a patient record's defaults and converts a birthday between its parts and one integer.
 */
#include "UPatientBasicInfo.h"

#include "UDate.h"

void UPatientBasicInfo::Reset()
{
    *this = UPatientBasicInfo();
}

std::int32_t UPatientBasicInfo::PackBirthday(int year, int month, int day)
{
    return (year << 16) | ((month & 0xFF) << 8) | (day & 0xFF);
}

bool UPatientBasicInfo::UnpackBirthday(std::int32_t birthday, int& year, int& month, int& day)
{
    year = birthday >> 16;
    month = (birthday >> 8) & 0xFF;
    day = birthday & 0xFF;
    // The three parts are written even when the result is false.
    return birthday > 0 && UDate::IsValid(year, month, day);
}
