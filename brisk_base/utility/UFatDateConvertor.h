#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Calendar dates in the 16-bit date form of the FAT file system: the day in
// bits 0 to 4, the month in bits 5 to 8, the years since 1980 in bits 9
// to 15.
class BRISK_BASE_EXPORT UFatDateConvertor
{
public:
    static constexpr int32_t DAY_BITS = 5;
    static constexpr int32_t MONTH_BITS = 4;
    static constexpr int32_t YEAR_BITS = 7;
    static constexpr int32_t FAT_EPOCH = 1980;
    // The days of each month of a common year minus 30, January first.
    static constexpr int32_t MonthAdjuster[12] = {1, -2, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1};

    // A year outside 1980 to 2107 counts as 1980. Month and day are taken as
    // they come (1 to 12, 1 to 31): they are neither checked nor masked.
    static uint16_t DateToFatDate(int year, int month, int day);
    // The date as a 16-bit value widened without sign.
    static void FatDateToDate(int fatDate, int& year, int& month, int& day);

    // The days to add to 30 days per month to span from the first of month
    // fromMonth of fromYear to the first of month toMonth of toYear, by the
    // calendar: every month crossed adds its length minus 30, February that
    // of its own year. A span that runs backwards gives the negative of the
    // span forwards. A month outside 1 to 12 is reported and gives 0.
    static int AdjustMonth(int fromYear, int toYear, int fromMonth, int toMonth);

    UFatDateConvertor() = delete;

private:
    static int MonthCorrection(int year, int month);
    // The correction of a month counted from January of year 0.
    static int CorrectionOf(int64_t monthIndex);
};
