#pragma once

// The report settings a report application keeps for the measurement
// package, exchanged whole through UMeasReportAccessor. Both sides rely on
// this layout.

#include <cstddef>
#include <cstdint>

struct UMeasReportSettings
{
    // Curves per growth page: 1 gives 2, 2 gives 4, any other value 1.
    int32_t m_eTrendFormat = 3;
    uint8_t m_uLeadingFlag = 0;
    // Non-zero: the growth-compare page is printed.
    uint8_t m_uGrowComparePrint = 0;
    uint8_t m_uTrailingFlag = 0;
    uint8_t m_uPadding = 0;
};
static_assert(sizeof(UMeasReportSettings) == 8, "an int32 and four bytes");
static_assert(offsetof(UMeasReportSettings, m_eTrendFormat) == 0);
static_assert(offsetof(UMeasReportSettings, m_uLeadingFlag) == 4);
static_assert(offsetof(UMeasReportSettings, m_uGrowComparePrint) == 5);
static_assert(offsetof(UMeasReportSettings, m_uTrailingFlag) == 6);
static_assert(offsetof(UMeasReportSettings, m_uPadding) == 7);
