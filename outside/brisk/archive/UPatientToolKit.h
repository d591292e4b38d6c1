#pragma once

#include <cstdint>

#include "BriskExport.h"

class UDate;

// Helpers over the archive's patient records.
class BRISK_EXPORT UPatientToolKit {
public:
    static constexpr std::int32_t s_nAgeUnitDays = 21000;
    static constexpr std::int32_t s_nAgeUnitMonths = 21002;
    static constexpr std::int32_t s_nAgeUnitYears = 21003;

    // The age today of a patient born on the packed birthday (year << 16 |
    // month << 8 | day): whole years from the first birthday on, else whole
    // months from one month on, else days. False, with age and unit
    // untouched, for a birthday that is no date or lies after today.
    static bool CalcAge(std::int32_t birthday, std::int32_t& age, std::int32_t& unit);
    // The same on a given day.
    static bool CalcAge(std::int32_t birthday, const UDate& today, std::int32_t& age, std::int32_t& unit);
};
