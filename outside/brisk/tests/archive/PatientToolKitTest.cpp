/*
 * Checks how a birthday packed into one int is unpacked and turned into an age in years, months or
 * days. The table passes fixed reference dates so its results never drift, while the last test
 * uses the current date and can therefore only set a lower bound on the age.
 */
#include "UDate.h"
#include "UPatientBasicInfo.h"
#include "UPatientToolKit.h"

#include <gtest/gtest.h>

namespace {

TEST(PatientToolKit, AgeInTheLargestWholeUnit)
{
    // The unit is the largest one with a whole step completed. From 2023-05-07 to 2024-05-06 the
    // twelfth month is a day short, giving 11 months; from 2024-01-31 to 2024-02-29 no month
    // completes, giving 29 days.
    struct Case {
        int born_year, born_month, born_day;
        int year, month, day;
        bool ok;
        int age, unit;
    } cases[] = {
        {2000, 1, 1, 2024, 5, 6, true, 24, UPatientToolKit::s_nAgeUnitYears},
        {2000, 5, 7, 2024, 5, 6, true, 23, UPatientToolKit::s_nAgeUnitYears},
        {2000, 5, 6, 2024, 5, 6, true, 24, UPatientToolKit::s_nAgeUnitYears},
        {2023, 5, 7, 2024, 5, 6, true, 11, UPatientToolKit::s_nAgeUnitMonths},
        {2024, 4, 6, 2024, 5, 6, true, 1, UPatientToolKit::s_nAgeUnitMonths},
        {2024, 1, 31, 2024, 2, 29, true, 29, UPatientToolKit::s_nAgeUnitDays},
        {2024, 4, 7, 2024, 5, 6, true, 29, UPatientToolKit::s_nAgeUnitDays},
        {2024, 5, 6, 2024, 5, 6, true, 0, UPatientToolKit::s_nAgeUnitDays},
        {2024, 5, 7, 2024, 5, 6, false, -1, -1},
        {2023, 2, 29, 2024, 5, 6, false, -1, -1},
        {0, 0, 0, 2024, 5, 6, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.born_year) + "-" + std::to_string(c.born_month) + "-" +
                     std::to_string(c.born_day));
        // Failing rows expect -1 back, so a rejected birthday that still wrote an age would show.
        int age = -1;
        int unit = -1;
        const int birthday = UPatientBasicInfo::PackBirthday(c.born_year, c.born_month, c.born_day);
        EXPECT_EQ(UPatientToolKit::CalcAge(birthday, UDate(c.year, c.month, c.day), age, unit), c.ok);
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(PatientToolKit, BirthdayPacksAsYearMonthDay)
{
    EXPECT_EQ(UPatientBasicInfo::PackBirthday(2000, 1, 1), 2000 * 65536 + 256 + 1);
    int year = 0, month = 0, day = 0;
    EXPECT_TRUE(UPatientBasicInfo::UnpackBirthday(2000 * 65536 + 12 * 256 + 31, year, month, day));
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 31);
    // 30 February fits the packed fields but is no calendar date, so splitting the fields is not
    // enough.
    EXPECT_FALSE(UPatientBasicInfo::UnpackBirthday(2000 * 65536 + 2 * 256 + 30, year, month, day));
    EXPECT_FALSE(UPatientBasicInfo::UnpackBirthday(0, year, month, day));
}

TEST(PatientToolKit, AgeTodayOfABirthdayYearsAgo)
{
    int age = -1;
    int unit = -1;
    ASSERT_TRUE(UPatientToolKit::CalcAge(UPatientBasicInfo::PackBirthday(1950, 1, 1), age, unit));
    EXPECT_EQ(unit, UPatientToolKit::s_nAgeUnitYears);
    EXPECT_GE(age, 74);
}

} // namespace
