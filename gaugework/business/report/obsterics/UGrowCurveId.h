#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

// One growth curve of a report: its item, the growth table in use and how
// it is shown.
struct GAUGEWORK_EXPORT UGrowCurveId
{
    // A measurement item id, or -(item id x 100 + location) for a value
    // with a left/right location.
    int32_t nItemId = 0;
    // The growth-table author (table name).
    std::string strAuthor;
    bool bPrint = false;
    // 0 none, 1 +-1 SD, 2 +-2 SD, 3 97th/3rd, 4 95th/5th, 5 90th/10th percentile.
    int32_t eSDType = 0;
};
