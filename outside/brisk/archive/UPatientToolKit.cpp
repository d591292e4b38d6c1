#include "UPatientToolKit.h"

#include "UDate.h"
#include "UPatientBasicInfo.h"
#include "USysTimer.h"

#include <ctime>

namespace {
// The framework's date; the machine's local date while no framework keeps
// its clock (in a process that only uses the archive).
UDate Today()
{
    const UDate date = USysTimer::CurrentDate();
    if (date.IsValid())
        return date;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return UDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
} // namespace

bool UPatientToolKit::CalcAge(std::int32_t birthday, std::int32_t& age, std::int32_t& unit)
{
    return CalcAge(birthday, Today(), age, unit);
}

bool UPatientToolKit::CalcAge(std::int32_t birthday, const UDate& today, std::int32_t& age, std::int32_t& unit)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!UPatientBasicInfo::UnpackBirthday(birthday, year, month, day) || !today.IsValid())
        return false;
    const UDate born(year, month, day);
    if (today < born)
        return false;
    // Whole months: a month is complete once the day of the month is reached.
    int months = (today.Year() - year) * 12 + today.Month() - month;
    if (today.Day() < day)
        --months;
    if (months >= 12) {
        age = months / 12;
        unit = s_nAgeUnitYears;
    } else if (months >= 1) {
        age = months;
        unit = s_nAgeUnitMonths;
    } else {
        age = born.DaysTo(today);
        unit = s_nAgeUnitDays;
    }
    return true;
}
